#pragma once
#include "frontend/String.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace fe {

class Type;
class Decimal;

// A reference to a front-end object; null is absent.
template <class T> using Ref = std::shared_ptr<T>;

template <class T, class... Args> Ref<T> New(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

// Where the type object of a C++ type comes from. Classes derived from Object
// give a static TypeOf(); the platform specialises this for its primitive
// types, and enumerations get a specialisation written next to them:
//   template <> struct fe::TypeTraits<E> { static const fe::Type& TypeOf(); };
template <class T> struct TypeTraits {
  static const Type& TypeOf() { return T::TypeOf(); }
};
// A reference to T, and a constant T, are described by the type of T.
template <class T> struct TypeTraits<Ref<T>> : TypeTraits<std::remove_const_t<T>> {};
template <class T> struct TypeTraits<const T> : TypeTraits<T> {};

template <class T> const Type& TypeOf() {
  return TypeTraits<T>::TypeOf();
}

#define FE_PRIMITIVE_TYPE(T)                                                                                 \
  template <> struct TypeTraits<T> { static const Type& TypeOf(); }
FE_PRIMITIVE_TYPE(bool);
FE_PRIMITIVE_TYPE(wchar_t);
FE_PRIMITIVE_TYPE(std::int8_t);
FE_PRIMITIVE_TYPE(std::uint8_t);
FE_PRIMITIVE_TYPE(std::int16_t);
FE_PRIMITIVE_TYPE(std::uint16_t);
FE_PRIMITIVE_TYPE(std::int32_t);
FE_PRIMITIVE_TYPE(std::uint32_t);
FE_PRIMITIVE_TYPE(std::int64_t);
FE_PRIMITIVE_TYPE(std::uint64_t);
FE_PRIMITIVE_TYPE(float);
FE_PRIMITIVE_TYPE(double);
FE_PRIMITIVE_TYPE(Decimal);
FE_PRIMITIVE_TYPE(String);
// The optional boolean shares the boolean's type; absent is null.
template <> struct TypeTraits<std::optional<bool>> : TypeTraits<bool> {};
#undef FE_PRIMITIVE_TYPE

// Root of every reference object of the front ends.
class Object {
public:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
  virtual ~Object() = default;

  static const Type& TypeOf();
  // The exact run-time class; compared by address.
  virtual const Type& GetType() const { return TypeOf(); }
  // Identity unless a class defines value equality.
  virtual bool Equals(const Object* other) const { return other == this; }
  virtual std::int32_t GetHashCode() const;
  // The full type name unless a class gives its own text form.
  virtual String ToString() const;
};

// Every class derived from Object states its type information in its public
// section with this line, and defines TypeOf() with a TypeBuilder.
#define FE_DECLARE_TYPE()                                                                                    \
  static const ::fe::Type& TypeOf();                                                                         \
  const ::fe::Type& GetType() const override {                                                               \
    return TypeOf();                                                                                         \
  }

// Exactly of class T: a derived class does not pass.
template <class T> bool IsExactly(const Object* obj) {
  return obj != nullptr && &obj->GetType() == &TypeOf<T>();
}
template <class T, class U> bool IsExactly(const Ref<U>& obj) {
  return IsExactly<T>(obj.get());
}

// Of class T or derived from it.
template <class T> bool Is(const Object* obj) {
  return dynamic_cast<const T*>(obj) != nullptr;
}
template <class T, class U> bool Is(const Ref<U>& obj) {
  return Is<T>(static_cast<const Object*>(obj.get()));
}

// The object as a T (or derived), else null.
template <class T, class U> Ref<T> As(const Ref<U>& obj) {
  return std::dynamic_pointer_cast<T>(obj);
}

// Equality as the front ends see it: both absent, or a.Equals(b).
inline bool Equals(const Object* a, const Object* b) {
  if (a == b)
    return true;
  return a != nullptr && b != nullptr && a->Equals(b);
}

} // namespace fe
