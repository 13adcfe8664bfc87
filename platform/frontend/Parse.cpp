/*
 * Turns decimal text and enumeration names into integers. One scanner checks the shape of the text
 * and collects sign and magnitude apart; its callers then apply the range they accept, so
 * malformed text and out-of-range values raise different exceptions. Enumeration text goes through
 * the same scanner when it starts like a number, and is otherwise matched name by name.
 */
#include "frontend/Parse.h"

#include "frontend/Exception.h"
#include "frontend/Type.h"

#include <limits>

namespace fe {

namespace {

// The white space that may surround a number: tab, line feed, vertical tab,
// form feed, carriage return and space, no other.
bool IsNumberWhiteSpace(wchar_t c) noexcept {
  return c == L' ' || (c >= L'\t' && c <= L'\r');
}

// Reads [white][sign]digits[white]. False when the text has another shape.
bool ReadInteger(std::wstring_view text, bool& negative, std::uint64_t& magnitude, bool& tooLarge) {
  std::size_t i = 0, n = text.size();
  while (i < n && IsNumberWhiteSpace(text[i]))
    ++i;
  while (n > i && IsNumberWhiteSpace(text[n - 1]))
    --n;
  negative = false;
  if (i < n && (text[i] == L'-' || text[i] == L'+'))
    negative = text[i++] == L'-';
  if (i == n)
    return false;
  magnitude = 0;
  tooLarge = false;
  for (; i < n; ++i) {
    wchar_t c = text[i];
    if (c < L'0' || c > L'9')
      return false;
    // The limit is 1844674407370955160, so one more digit, even 9, still fits in 64 bits. Past it
    // the magnitude stays put and the loop runs on, because a later non-digit must still make the
    // text malformed rather than too large.
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - 9) / 10)
      tooLarge = true;
    else
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - L'0');
  }
  return true;
}

template <class T> T ParseBounded(const String& s, const wchar_t* overflowText) {
  if (s.IsNull())
    throw ArgumentNullException(L"s");
  bool negative, tooLarge;
  std::uint64_t magnitude;
  if (!ReadInteger(s.View(), negative, magnitude, tooLarge))
    throw FormatException();
  constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  // How far below zero T reaches: 2147483648 for Int32, and 0 for UInt32, which is why "-0" passes
  // there and "-1" overflows.
  constexpr auto minMagnitude =
      static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(std::numeric_limits<T>::min());
  if (tooLarge || (negative ? magnitude > minMagnitude : magnitude > max))
    throw OverflowException(overflowText);
  // The unsigned subtraction wraps and the cast keeps the low bits: 5 becomes 2^64 - 5, then -5.
  // This also reaches the minimum, whose magnitude T itself cannot hold.
  return negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
}

} // namespace

std::int32_t ParseInt32(const String& s) {
  return ParseBounded<std::int32_t>(s, L"Value was either too large or too small for an Int32.");
}

std::uint32_t ParseUInt32(const String& s) {
  return ParseBounded<std::uint32_t>(s, L"Value was either too large or too small for a UInt32.");
}

std::int64_t ParseEnum(const Type& enumType, const String& value) {
  if (value.IsNull())
    throw ArgumentNullException(L"value");
  String trimmed = value.Trim();
  if (trimmed.Length() == 0)
    throw ArgumentException(L"Must specify valid information for parsing in the string.", L"value");
  wchar_t first = trimmed[0];
  if ((first >= L'0' && first <= L'9') || first == L'-' || first == L'+') {
    bool negative, tooLarge;
    std::uint64_t magnitude;
    // Text such as "1,2" starts like a number but fails here, and goes on to be looked up as
    // names.
    if (ReadInteger(trimmed.View(), negative, magnitude, tooLarge)) {
      // Enumerations here are 32 bits wide.
      if (tooLarge || (negative ? magnitude > 2147483648u : magnitude > 2147483647u))
        throw OverflowException(L"Value was either too large or too small for an Int32.");
      return negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    }
  }
  std::int64_t result = 0;
  for (const String& part : trimmed.Split(L',')) {
    String name = part.Trim();
    bool found = false;
    for (const EnumMember& m : enumType.GetEnumMembers())
      if (name.View() == std::wstring_view(m.name)) {
        // Values combine by bitwise or: names worth 1 and 4 give 5, and a repeated name changes
        // nothing.
        result |= m.value;
        found = true;
        break;
      }
    if (!found)
      throw ArgumentException(String::Concat({L"Requested value '", name.View(), L"' was not found."}),
                              L"value");
  }
  return result;
}

} // namespace fe
