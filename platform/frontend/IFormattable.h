#pragma once
#include "frontend/Object.h"
#include "frontend/String.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace fe {

// Supplies formatting information; cultures are providers.
class IFormatProvider {
public:
  virtual ~IFormatProvider() = default;
  // An object that formats for formatType, or null when the provider has none.
  virtual Ref<Object> GetFormat(const Type& formatType) const = 0;
};

// An object with a text form that takes a format specification.
class IFormattable {
public:
  virtual ~IFormattable() = default;
  virtual String ToString(const String& format, const IFormatProvider* provider) const = 0;
};

// Standard formatting of one value under a specification (the part after the
// colon of a format item). Supported: integers "", G, D<n> (at least n digits),
// X<n>/x<n> (hexadecimal; negative values as their two's complement), N<n>
// (digit groups, n decimals); enumeration values "", G, F (member name, flag
// sets joined by ", ", the number where no member fits), D, X; floating point
// "", G, R (shortest round trip), G<n> (n significant digits), F<n>, N<n>, E<n>,
// exact for every n of 0 to 99. Any other specification raises FormatException.
// byteWidth is the width of the value's own type (for hexadecimal negatives).
String FormatInteger(std::int64_t value, std::wstring_view spec, const IFormatProvider* provider = nullptr,
                     unsigned byteWidth = 8);
String FormatInteger(std::uint64_t value, std::wstring_view spec, const IFormatProvider* provider = nullptr);
String FormatDouble(double value, std::wstring_view spec, const IFormatProvider* provider = nullptr);
String FormatSingle(float value, std::wstring_view spec, const IFormatProvider* provider = nullptr);
String FormatEnum(const Type& enumType, std::int64_t value, std::wstring_view spec);

} // namespace fe
