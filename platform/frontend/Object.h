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

template <class T> class Ref;
template <class T> class WeakRef;

namespace detail {
// What every Ref and WeakRef holds, whatever its class: a shared owner of
// const void whose stored pointer is the object already converted to the
// Ref's class (an aliasing owner).
using RefOwner = std::shared_ptr<const void>;
using WeakRefOwner = std::weak_ptr<const void>;
template <class U, class T>
concept PointerConvertible = std::is_convertible_v<U*, T*>;
struct RefAccess {
  template <class T> static const RefOwner& Owner(const Ref<T>& r) noexcept { return r.m_owner; }
  template <class T> static RefOwner&& Owner(Ref<T>&& r) noexcept { return std::move(r.m_owner); }
  template <class T> static Ref<T> Make(T* p, RefOwner owner) noexcept { return Ref<T>(p, std::move(owner)); }
};
} // namespace detail

// A reference to a front-end object; null is absent. Shared ownership with
// thread-safe counting, as std::shared_ptr gives it (and the same size), but
// every Ref<T> holds the same non-template owner, and the class has few
// members and no overload sets constrained by type traits. A host file names
// a Ref of every twin class and of every list type, some five hundred of
// them; as std::shared_ptr each cost an instantiation of shared_ptr,
// __shared_ptr and the traits behind their constructors, about a fifth of the
// umbrella header's compile time.
template <class T> class Ref {
public:
  using element_type = T;

  constexpr Ref() noexcept = default;
  constexpr Ref(std::nullptr_t) noexcept {}
  template <detail::PointerConvertible<T> U>
  Ref(const Ref<U>& other) noexcept
      : m_owner(detail::RefAccess::Owner(other), static_cast<T*>(other.get())) {}
  template <detail::PointerConvertible<T> U>
  Ref(Ref<U>&& other) noexcept
      : m_owner(detail::RefAccess::Owner(std::move(other)), static_cast<T*>(other.get())) {}
  // Owns p, made with new (where fe::New cannot reach the constructor).
  template <detail::PointerConvertible<T> U> explicit Ref(U* p) : Ref(std::shared_ptr<U>(p)) {}
  // Points to p and shares owner's ownership; with a null owner it owns
  // nothing.
  template <class U> Ref(const Ref<U>& owner, T* p) noexcept : m_owner(detail::RefAccess::Owner(owner), p) {}
  // Takes over an owner made by the standard library (fe::New, and
  // enable_shared_from_this).
  template <detail::PointerConvertible<T> U> Ref(std::shared_ptr<U> owner) noexcept {
    T* p = owner.get();
    m_owner = detail::RefOwner(std::move(owner), p);
  }

  T* get() const noexcept { return static_cast<T*>(const_cast<void*>(m_owner.get())); }
  T& operator*() const noexcept { return *get(); }
  T* operator->() const noexcept { return get(); }
  explicit operator bool() const noexcept { return m_owner.get() != nullptr; }
  long use_count() const noexcept { return m_owner.use_count(); }
  void reset() noexcept { m_owner.reset(); }
  void swap(Ref& other) noexcept { m_owner.swap(other.m_owner); }

  friend bool operator==(const Ref& r, std::nullptr_t) noexcept { return !r; }

private:
  friend struct detail::RefAccess;
  Ref(T* p, detail::RefOwner owner) noexcept : m_owner(std::move(owner), p) {}

  detail::RefOwner m_owner;
};

template <class T, class U> bool operator==(const Ref<T>& a, const Ref<U>& b) noexcept {
  return a.get() == b.get();
}

// A reference that does not keep the object alive.
template <class T> class WeakRef {
public:
  constexpr WeakRef() noexcept = default;
  WeakRef(const Ref<T>& r) noexcept : m_owner(detail::RefAccess::Owner(r)), m_p(r.get()) {}

  bool expired() const noexcept { return m_owner.expired(); }
  // The object while it lives, else null.
  Ref<T> lock() const noexcept {
    if (auto owner = m_owner.lock())
      return detail::RefAccess::Make(m_p, std::move(owner));
    return nullptr;
  }

private:
  detail::WeakRefOwner m_owner;
  T* m_p = nullptr;
};

// The object, as a T, in one allocation with its count.
template <class T, class... Args> Ref<T> New(Args&&... args) {
  return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

// The casts of references: the same object seen as another class.
template <class T, class U> Ref<T> StaticCast(const Ref<U>& r) noexcept {
  return detail::RefAccess::Make(static_cast<T*>(r.get()), detail::RefAccess::Owner(r));
}
template <class T, class U> Ref<T> ConstCast(const Ref<U>& r) noexcept {
  return detail::RefAccess::Make(const_cast<T*>(r.get()), detail::RefAccess::Owner(r));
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
  if (T* p = dynamic_cast<T*>(obj.get()))
    return detail::RefAccess::Make(p, detail::RefAccess::Owner(obj));
  return nullptr;
}

// Equality as the front ends see it: both absent, or a.Equals(b).
inline bool Equals(const Object* a, const Object* b) {
  if (a == b)
    return true;
  return a != nullptr && b != nullptr && a->Equals(b);
}

} // namespace fe

template <class T> struct std::hash<fe::Ref<T>> {
  std::size_t operator()(const fe::Ref<T>& r) const noexcept { return std::hash<T*>()(r.get()); }
};
