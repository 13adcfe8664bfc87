#pragma once
#include "frontend/Decimal.h"
#include "frontend/IFormattable.h"
#include "frontend/Object.h"
#include "frontend/String.h"

#include <bit>
#include <cstdint>
#include <type_traits>

namespace fe {

// A value passed as an object. Its type is the value's own type, so a boxed
// enumeration is not a boxed integer of the same value.
template <class T> class Box final : public Object, public IFormattable {
  static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, String> ||
                    std::is_same_v<T, Decimal>,
                "Box holds values: numbers, characters, booleans, enumerations, decimals and texts");

public:
  explicit Box(T value) : m_value(std::move(value)) {}
  static Ref<Box> Of(T value) { return New<Box>(std::move(value)); }

  const T& Get() const noexcept { return m_value; }

  static const Type& TypeOf() { return fe::TypeOf<T>(); }
  const Type& GetType() const override { return TypeOf(); }

  bool Equals(const Object* other) const override {
    auto* box = dynamic_cast<const Box*>(other);
    return box != nullptr && box->m_value == m_value;
  }

  std::int32_t GetHashCode() const override {
    if constexpr (std::is_same_v<T, String>) {
      return m_value.GetHashCode();
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<std::int32_t>(m_value);
    } else if constexpr (std::is_integral_v<T>) {
      auto v = static_cast<std::uint64_t>(m_value);
      return static_cast<std::int32_t>(v ^ (v >> 32));
    } else if constexpr (std::is_same_v<T, Decimal>) {
      return static_cast<std::int32_t>(m_value.ToDouble());
    } else {
      auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(m_value));
      return static_cast<std::int32_t>(bits ^ (bits >> 32));
    }
  }

  String ToString() const override { return ToString(String(), nullptr); }

  String ToString(const String& format, const IFormatProvider* provider) const override {
    if constexpr (std::is_same_v<T, String>) {
      return m_value;
    } else if constexpr (std::is_same_v<T, bool>) {
      return m_value ? String(L"True") : String(L"False");
    } else if constexpr (std::is_same_v<T, wchar_t>) {
      return String(&m_value, 1);
    } else if constexpr (std::is_same_v<T, Decimal>) {
      return m_value.ToString();
    } else if constexpr (std::is_enum_v<T>) {
      return FormatEnum(TypeOf(), static_cast<std::int64_t>(m_value), format.View());
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      return FormatInteger(static_cast<std::int64_t>(m_value), format.View(), provider, sizeof(T));
    } else if constexpr (std::is_integral_v<T>) {
      return FormatInteger(static_cast<std::uint64_t>(m_value), format.View(), provider);
    } else if constexpr (std::is_same_v<T, float>) {
      return FormatSingle(m_value, format.View(), provider);
    } else {
      return FormatDouble(static_cast<double>(m_value), format.View(), provider);
    }
  }

private:
  T m_value;
};

// An enumeration value made from type information alone (a script's number
// for an enumeration parameter), where no C++ enumeration is at hand. It is a
// value of its enumeration as much as a Box of the C++ enumeration is.
class EnumBox final : public Object, public IFormattable {
public:
  EnumBox(const Type& enumType, std::int64_t value) : m_type(&enumType), m_value(value) {}

  std::int64_t Get() const noexcept { return m_value; }
  const Type& GetType() const override { return *m_type; }
  bool Equals(const Object* other) const override {
    auto* box = dynamic_cast<const EnumBox*>(other);
    return box != nullptr && box->m_type == m_type && box->m_value == m_value;
  }
  std::int32_t GetHashCode() const override { return static_cast<std::int32_t>(m_value); }
  String ToString() const override { return FormatEnum(*m_type, m_value, {}); }
  String ToString(const String& format, const IFormatProvider*) const override {
    return FormatEnum(*m_type, m_value, format.View());
  }

private:
  const Type* m_type;
  std::int64_t m_value;
};

} // namespace fe
