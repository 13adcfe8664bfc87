#pragma once
#include "frontend/Type.h"
#include "frontend/Value.h"

#include <span>
#include <vector>

namespace fe {

// Chooses among overloads by the types of the arguments, as the front ends'
// default binder does. A parameter accepts an argument of its own type, of a
// derived class, of an implementation of the interface it names, or of a
// primitive number that widens to it without loss. Of the candidates that
// accept every argument the most specific wins (each of its parameters accepts
// the other's); a tie raises AmbiguousMatchException.
class Binder {
public:
  // The argument types; absent (no type list) raises ArgumentNullException
  // ("types"). Null when no candidate accepts them.
  static const MethodInfo* SelectMethod(std::span<const MethodInfo* const> candidates,
                                        const std::vector<const Type*>* types);
  static const ConstructorInfo* SelectConstructor(std::span<const ConstructorInfo* const> candidates,
                                                  const std::vector<const Type*>* types);

  // A value of type from may be passed for a parameter of type to.
  static bool Accepts(const Type& to, const Type& from);
  // from widens to to without loss (Int32 to Int64 or Double, Single to Double...).
  static bool IsLosslessWidening(const Type& from, const Type& to);
  // The arguments that widen to their parameter, widened in place.
  static void Widen(std::span<const ParameterInfo> parameters, std::span<Value> args);
};

} // namespace fe
