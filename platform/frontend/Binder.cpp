/*
 * Picks an overload for a list of argument types, and widens argument values to fit the parameters
 * of a chosen one. Both Select wrappers run one template, which first keeps the candidates whose
 * parameters accept the arguments and then looks for one more specific than each other one.
 * Acceptance and ranking rest on two number tables: Widens holds lossless conversions and decides
 * what fits, while ConvertsImplicitly adds lossy ones for ranking alone. Widen works on the values
 * themselves and uses the lossless table again, so it follows the same rule as the selection.
 */
#include "frontend/Binder.h"

#include "frontend/Convert.h"
#include "frontend/Decimal.h"
#include "frontend/Exception.h"

#include <cstdint>

namespace fe {

namespace {
// None stands for every type that is not one of these numbers; it widens to nothing and nothing
// widens to it.
enum class Num { None, SByte, Byte, Int16, UInt16, Char, Int32, UInt32, Int64, UInt64, Single, Double };

// Compares addresses, not names, so it relies on TypeOf giving the same Type object for a type
// each time.
Num NumberKind(const Type& t) {
  if (&t == &TypeOf<std::int8_t>())
    return Num::SByte;
  if (&t == &TypeOf<std::uint8_t>())
    return Num::Byte;
  if (&t == &TypeOf<std::int16_t>())
    return Num::Int16;
  if (&t == &TypeOf<std::uint16_t>())
    return Num::UInt16;
  if (&t == &TypeOf<wchar_t>())
    return Num::Char;
  if (&t == &TypeOf<std::int32_t>())
    return Num::Int32;
  if (&t == &TypeOf<std::uint32_t>())
    return Num::UInt32;
  if (&t == &TypeOf<std::int64_t>())
    return Num::Int64;
  if (&t == &TypeOf<std::uint64_t>())
    return Num::UInt64;
  if (&t == &TypeOf<float>())
    return Num::Single;
  if (&t == &TypeOf<double>())
    return Num::Double;
  return Num::None;
}

// Every value of the row's kind is exactly a value of the column's kind
// (a float has 24 bits of mantissa, a double 53).
bool Widens(Num from, Num to) {
  // A kind is not listed as widening to itself; Accepts covers equal types through
  // IsAssignableFrom. Int32 to Single is missing because 16777217 has no exact float. Int64,
  // UInt64 and Double have no lossless target here and fall to the default.
  switch (from) {
  case Num::SByte:
    return to == Num::Int16 || to == Num::Int32 || to == Num::Int64 || to == Num::Single || to == Num::Double;
  case Num::Byte:
    return to == Num::Int16 || to == Num::UInt16 || to == Num::Int32 || to == Num::UInt32 ||
           to == Num::Int64 || to == Num::UInt64 || to == Num::Single || to == Num::Double;
  case Num::Int16:
    return to == Num::Int32 || to == Num::Int64 || to == Num::Single || to == Num::Double;
  case Num::UInt16:
  case Num::Char:
    // Char goes to UInt16 but not back, so the shared case needs the extra test on from.
    return to == Num::Int32 || to == Num::UInt32 || to == Num::Int64 || to == Num::UInt64 ||
           to == Num::Single || to == Num::Double || (from == Num::Char && to == Num::UInt16);
  case Num::Int32:
    return to == Num::Int64 || to == Num::Double;
  case Num::UInt32:
    return to == Num::Int64 || to == Num::UInt64 || to == Num::Double;
  case Num::Single:
    return to == Num::Double;
  default:
    return false;
  }
}

// The implicit numeric conversions of the front ends' languages, lossy ones
// included (Int64 to Double): they rank candidates, they do not make one apply.
bool ConvertsImplicitly(Num from, Num to) {
  if (Widens(from, to))
    return true;
  switch (from) {
  case Num::Int32:
  case Num::UInt32:
    return to == Num::Single;
  case Num::Int64:
  case Num::UInt64:
    return to == Num::Single || to == Num::Double;
  default:
    return false;
  }
}

template <class Member>
const Member* Select(std::span<const Member* const> candidates, const std::vector<const Type*>* types) {
  if (types == nullptr)
    throw ArgumentNullException(L"types");
  std::vector<const Member*> fitting;
  for (const Member* m : candidates) {
    auto params = m->GetParameters();
    if (params.size() != types->size())
      continue;
    // Stays true for a candidate without parameters when the type list is empty too, so such a
    // candidate fits.
    bool all = true;
    for (std::size_t i = 0; i < params.size() && all; ++i)
      all = Binder::Accepts(params[i].ParameterType(), *(*types)[i]);
    if (all)
      fitting.push_back(m);
  }
  if (fitting.empty())
    return nullptr;
  // a is at least as specific as b: each of a's parameters is accepted by b's.
  auto asSpecific = [](const Member* a, const Member* b) {
    auto pa = a->GetParameters();
    auto pb = b->GetParameters();
    // Indexing pb by the size of pa holds because both passed the count test above.
    for (std::size_t i = 0; i < pa.size(); ++i)
      if (!Binder::Accepts(pb[i].ParameterType(), pa[i].ParameterType()) &&
          !ConvertsImplicitly(NumberKind(pa[i].ParameterType()), NumberKind(pb[i].ParameterType())))
        return false;
    return true;
  };
  // A winner must be at least as specific as each other fitting candidate, and none of them as
  // specific as it, so at most one exists. For an Int32 argument with overloads taking Int64 and
  // Double, both fit; Int64 converts implicitly to Double but not the reverse, so Int64 wins. Two
  // candidates with equal parameter types tie and leave best null.
  const Member* best = nullptr;
  for (const Member* m : fitting) {
    bool beatsAll = true;
    for (const Member* other : fitting)
      if (other != m && !(asSpecific(m, other) && !asSpecific(other, m)))
        beatsAll = false;
    if (beatsAll)
      best = m;
  }
  if (best == nullptr)
    throw AmbiguousMatchException();
  return best;
}
} // namespace

bool Binder::IsLosslessWidening(const Type& from, const Type& to) {
  return Widens(NumberKind(from), NumberKind(to));
}

// The parameter order is to, from here but from, to in IsLosslessWidening; swapping them reverses
// the test.
bool Binder::Accepts(const Type& to, const Type& from) {
  return to.IsAssignableFrom(from) || IsLosslessWidening(from, to);
}

const MethodInfo* Binder::SelectMethod(std::span<const MethodInfo* const> candidates,
                                       const std::vector<const Type*>* types) {
  return Select(candidates, types);
}

const ConstructorInfo* Binder::SelectConstructor(std::span<const ConstructorInfo* const> candidates,
                                                 const std::vector<const Type*>* types) {
  return Select(candidates, types);
}

void Binder::Widen(std::span<const ParameterInfo> parameters, std::span<Value> args) {
  for (std::size_t i = 0; i < parameters.size() && i < args.size(); ++i) {
    const Type* have = args[i].GetType();
    const Type& want = parameters[i].ParameterType();
    // Arguments without a type, of the exact type, or with no lossless widening stay as they are,
    // and no error is raised for them.
    if (have != nullptr && have != &want && IsLosslessWidening(*have, want))
      args[i] = Convert::ChangeType(args[i], want);
  }
}

} // namespace fe
