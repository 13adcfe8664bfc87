// The platform's number and enumeration reading: ParseInt32, ParseUInt32 and
// ParseEnum of any text. A parse gives the value of the text (checked against
// a plain reading of white space, sign and decimal digits) whose invariant
// text parses back to it, or raises the format, overflow or argument error.
//
// Input: the text to read.

#include "frontend/Exception.h"
#include "frontend/IFormattable.h"
#include "frontend/Parse.h"
#include "generated/twin/enums/keys.h"
#include "support/FuzzSupport.h"

#include <limits>
#include <optional>
#include <string>

using namespace KyCommonAPI::Consts;

namespace {

enum class Reading { Value, Format, Overflow };

// [white][sign]digits[white] of a signed 128-bit range, which no input of a
// reasonable length leaves (longer digit runs only ever overflow).
struct Expected {
  Reading reading;
  __int128 value = 0;
};

// The white space a number may have around it: tab to carriage return and
// the space, no other.
bool IsNumberWhiteSpace(wchar_t c) {
  return c == L' ' || (c >= L'\t' && c <= L'\r');
}

Expected ReadDecimal(std::wstring_view text, __int128 min, __int128 max) {
  while (!text.empty() && IsNumberWhiteSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsNumberWhiteSpace(text.back()))
    text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == L'+' || text.front() == L'-')) {
    negative = text.front() == L'-';
    text.remove_prefix(1);
  }
  if (text.empty())
    return {Reading::Format};
  __int128 value = 0;
  bool huge = false;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9')
      return {Reading::Format};
    if (value > (__int128{1} << 100))
      huge = true;
    else
      value = value * 10 + (c - L'0');
  }
  if (negative)
    value = -value;
  if (huge || value < min || value > max)
    return {Reading::Overflow};
  return {Reading::Value, value};
}

template <class T, class Parse> void CheckInteger(const fe::String& text, Parse parse) {
  const Expected expected =
      ReadDecimal(text.View(), std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  Reading got = Reading::Value;
  T value{};
  try {
    value = parse(text);
  } catch (const fe::FormatException&) {
    got = Reading::Format;
  } catch (const fe::OverflowException&) {
    got = Reading::Overflow;
  }
  FUZZ_CHECK(got == expected.reading, fuzz::Narrow(text.View()));
  if (got != Reading::Value)
    return;
  FUZZ_CHECK(static_cast<__int128>(value) == expected.value, fuzz::Narrow(text.View()));
  FUZZ_CHECK(parse(fe::String(std::to_wstring(value))) == value);
}

template <class E> void CheckEnum(const fe::String& text) {
  const fe::Type& type = fe::TypeOf<E>();
  std::int64_t value = 0;
  try {
    value = fe::ParseEnum(type, text);
  } catch (const fe::ArgumentException& e) {
    // Blank text and unknown names; never the absent-text error here.
    FUZZ_CHECK(dynamic_cast<const fe::ArgumentNullException*>(&e) == nullptr);
    FUZZ_CHECK(e.ParamName() == L"value");
    return;
  } catch (const fe::OverflowException&) {
    return;
  }
  FUZZ_CHECK(value >= INT32_MIN && value <= INT32_MAX, std::to_string(value));
  // A number reads as itself, member or not.
  const Expected number = ReadDecimal(text.View(), INT32_MIN, INT32_MAX);
  if (number.reading == Reading::Value)
    FUZZ_CHECK(value == static_cast<std::int64_t>(number.value), fuzz::Narrow(text.View()));
  // The names (or number) that the value prints as read back as the value.
  const fe::String name = fe::FormatEnum(type, value, L"");
  FUZZ_CHECK(fe::ParseEnum(type, name) == value, fuzz::Narrow(name.View()));
  FUZZ_CHECK(fe::ParseEnum(type, fe::FormatEnum(type, value, L"D")) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fe::String text(fuzz::Text(data, size));
  CheckInteger<std::int32_t>(text, [](const fe::String& s) { return fe::ParseInt32(s); });
  CheckInteger<std::uint32_t>(text, [](const fe::String& s) { return fe::ParseUInt32(s); });
  // A flag set, a long plain enumeration, one with a negative member.
  CheckEnum<KyEGuiKeyFilter>(text);
  CheckEnum<KyEMenuTarget>(text);
  CheckEnum<KyEControlTargetKind>(text);
  return 0;
}
