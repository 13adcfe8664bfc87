#pragma once
#include "frontend/Box.h"
#include "frontend/Decimal.h"
#include "frontend/Object.h"
#include "frontend/String.h"

#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>

namespace fe {

// The kinds of a front-end value, in the order of Value's alternatives.
enum class ValueKind : std::uint8_t {
  Null,
  Boolean,
  Char,
  SByte,
  Byte,
  Int16,
  UInt16,
  Int32,
  UInt32,
  Int64,
  UInt64,
  Single,
  Double,
  Decimal,
  String,
  Object,
};

// A dynamically typed front-end value: null, a boolean, a character, an
// integer of 8 to 64 bits either signed or not, a float, a double, a decimal,
// a text, or a reference to any other object (an instance, a type object...).
class Value {
public:
  Value() noexcept = default;
  Value(std::nullptr_t) noexcept {}
  Value(bool v) : m_v(v) {}
  Value(wchar_t v) : m_v(v) {}
  Value(std::int8_t v) : m_v(v) {}
  Value(std::uint8_t v) : m_v(v) {}
  Value(std::int16_t v) : m_v(v) {}
  Value(std::uint16_t v) : m_v(v) {}
  Value(std::int32_t v) : m_v(v) {}
  Value(std::uint32_t v) : m_v(v) {}
  Value(std::int64_t v) : m_v(v) {}
  Value(std::uint64_t v) : m_v(v) {}
  Value(float v) : m_v(v) {}
  Value(double v) : m_v(v) {}
  Value(Decimal v) : m_v(v) {}
  // An absent text gives null.
  Value(String v);
  Value(const wchar_t* v) : Value(String(v)) {}
  // A null reference gives null.
  Value(Ref<Object> v);
  template <class T>
  requires(std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>) Value(Ref<T> v)
      : Value(Ref<Object>(std::move(v))) {}

  ValueKind Kind() const noexcept { return static_cast<ValueKind>(m_v.index()); }
  bool IsNull() const noexcept { return Kind() == ValueKind::Null; }

  // Holds exactly a T (one of the alternatives: bool, wchar_t, the integers,
  // float, double, Decimal, String, Ref<Object>).
  template <class T> bool Is() const noexcept { return std::holds_alternative<T>(m_v); }
  // The held T; InvalidCastException when the value holds another kind.
  template <class T> const T& Get() const {
    if (auto* p = std::get_if<T>(&m_v))
      return *p;
    ThrowInvalidCast(fe::TypeOf<T>());
  }

  // The type of the held value (of the object for a reference); null has none.
  const Type* GetType() const;
  // The value as an object: numbers, texts and the rest boxed; null stays null.
  Ref<Object> ToObject() const;
  // The reverse of ToObject: a boxed primitive becomes that primitive again.
  static Value FromObject(Ref<Object> obj);
  // The text form: empty for null, "True"/"False", numbers in invariant form,
  // an object's ToString().
  String ToString() const;

  // Same kind and equal content; objects by Equals.
  friend bool operator==(const Value& a, const Value& b);

  [[noreturn]] void ThrowInvalidCast(const Type& target) const;

private:
  std::variant<std::monostate, bool, wchar_t, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
               std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, Decimal, String,
               Ref<Object>>
      m_v;
};

// A C++ value of a field, parameter or result as a front-end value:
// enumerations are boxed, the optional boolean gives null or a boolean,
// references of any class become object references.
template <class T> Value ToValue(const T& v) {
  if constexpr (std::is_enum_v<T>)
    return Value(Ref<Object>(Box<T>::Of(v)));
  else if constexpr (std::is_same_v<T, std::optional<bool>>)
    return v.has_value() ? Value(*v) : Value();
  else
    return Value(v);
}

// A front-end value as the C++ type T. The kind must fit exactly (an
// enumeration wants its own boxed type); a reference may be null, or of class
// T or derived. Anything else raises InvalidCastException.
template <class T> T FromValue(const Value& v) {
  if constexpr (std::is_same_v<T, Value>) {
    return v;
  } else if constexpr (std::is_enum_v<T>) {
    if (v.Is<Ref<Object>>()) {
      if (auto box = As<Box<T>>(v.Get<Ref<Object>>()))
        return box->Get();
      if (auto box = As<EnumBox>(v.Get<Ref<Object>>()); box && &box->GetType() == &fe::TypeOf<T>())
        return static_cast<T>(box->Get());
    }
    v.ThrowInvalidCast(fe::TypeOf<T>());
  } else if constexpr (std::is_same_v<T, std::optional<bool>>) {
    if (v.IsNull())
      return std::nullopt;
    return v.Get<bool>();
  } else if constexpr (std::is_same_v<T, String>) {
    if (v.IsNull())
      return String();
    return v.Get<String>();
  } else if constexpr (requires { typename T::element_type; }) {
    using E = typename T::element_type;
    if (v.IsNull())
      return nullptr;
    if (auto obj = As<E>(v.Get<Ref<Object>>()))
      return obj;
    v.ThrowInvalidCast(fe::TypeOf<E>());
  } else {
    return v.Get<T>();
  }
}

} // namespace fe

namespace fe {
// A parameter or field declared as a plain value accepts any object.
template <> struct TypeTraits<Value> : TypeTraits<Object> {};
} // namespace fe
