#pragma once
#include "frontend/Box.h"
#include "frontend/Decimal.h"
#include "frontend/Object.h"
#include "frontend/String.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <type_traits>

namespace fe {

// The kinds of a front-end value.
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
  Value(bool v) noexcept { Hold(v); }
  Value(wchar_t v) noexcept { Hold(v); }
  Value(std::int8_t v) noexcept { Hold(v); }
  Value(std::uint8_t v) noexcept { Hold(v); }
  Value(std::int16_t v) noexcept { Hold(v); }
  Value(std::uint16_t v) noexcept { Hold(v); }
  Value(std::int32_t v) noexcept { Hold(v); }
  Value(std::uint32_t v) noexcept { Hold(v); }
  Value(std::int64_t v) noexcept { Hold(v); }
  Value(std::uint64_t v) noexcept { Hold(v); }
  Value(float v) noexcept { Hold(v); }
  Value(double v) noexcept { Hold(v); }
  Value(Decimal v) noexcept { Hold(v); }
  // An absent text gives null.
  Value(String v);
  Value(const wchar_t* v) : Value(String(v)) {}
  // A null reference gives null.
  Value(Ref<Object> v);
  template <class T>
  requires(std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>) Value(Ref<T> v)
      : Value(Ref<Object>(std::move(v))) {}

  // Out of line, with every switch over the kinds: a header with a
  // std::variant of these sixteen kinds cost every file that includes it the
  // variant's instantiation and visit tables.
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  ValueKind Kind() const noexcept { return m_kind; }
  bool IsNull() const noexcept { return Kind() == ValueKind::Null; }

  // Holds exactly a T (one of the alternatives: bool, wchar_t, the integers,
  // float, double, Decimal, String, Ref<Object>).
  template <class T> bool Is() const noexcept { return m_kind == KindOf<T>(); }
  // The held T; InvalidCastException when the value holds another kind.
  template <class T> const T& Get() const {
    if (Is<T>())
      return *std::launder(reinterpret_cast<const T*>(&m_slot));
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
  template <class T> static constexpr ValueKind KindOf() noexcept {
    if constexpr (std::is_same_v<T, bool>)
      return ValueKind::Boolean;
    else if constexpr (std::is_same_v<T, wchar_t>)
      return ValueKind::Char;
    else if constexpr (std::is_same_v<T, std::int8_t>)
      return ValueKind::SByte;
    else if constexpr (std::is_same_v<T, std::uint8_t>)
      return ValueKind::Byte;
    else if constexpr (std::is_same_v<T, std::int16_t>)
      return ValueKind::Int16;
    else if constexpr (std::is_same_v<T, std::uint16_t>)
      return ValueKind::UInt16;
    else if constexpr (std::is_same_v<T, std::int32_t>)
      return ValueKind::Int32;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
      return ValueKind::UInt32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
      return ValueKind::Int64;
    else if constexpr (std::is_same_v<T, std::uint64_t>)
      return ValueKind::UInt64;
    else if constexpr (std::is_same_v<T, float>)
      return ValueKind::Single;
    else if constexpr (std::is_same_v<T, double>)
      return ValueKind::Double;
    else if constexpr (std::is_same_v<T, Decimal>)
      return ValueKind::Decimal;
    else if constexpr (std::is_same_v<T, String>)
      return ValueKind::String;
    else if constexpr (std::is_same_v<T, Ref<Object>>)
      return ValueKind::Object;
    else
      static_assert(sizeof(T) == 0, "not a kind of value");
  }

  // A number, character, boolean or decimal into the slot, of the kind its
  // class gives.
  template <class T> void Hold(T v) noexcept {
    if constexpr (sizeof(T) <= sizeof(std::uint64_t)) {
      // A narrow value goes in as the whole first word, which a copy or a
      // move of the value then reads in one piece from one store.
      std::uint64_t word = 0;
      std::memcpy(&word, &v, sizeof(T));
      std::memcpy(&m_slot, &word, sizeof(word));
    } else {
      ::new (static_cast<void*>(&m_slot)) T(v);
    }
    m_kind = KindOf<T>();
  }

  void Destroy() noexcept;
  void ConstructFrom(const Value& other);
  void ConstructFrom(Value&& other) noexcept;

  // The held value lives in m_slot, of the class m_kind names.
  ValueKind m_kind = ValueKind::Null;
  static constexpr std::size_t
      kSlotSize = sizeof(String) > sizeof(Ref<Object>)
                      ? (sizeof(String) > sizeof(Decimal) ? sizeof(String) : sizeof(Decimal))
                      : (sizeof(Ref<Object>) > sizeof(Decimal) ? sizeof(Ref<Object>) : sizeof(Decimal));
  alignas(String) alignas(Ref<Object>) alignas(Decimal) alignas(
      std::uint64_t) unsigned char m_slot[kSlotSize];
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
