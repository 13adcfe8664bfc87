/*
 * Turns numbers, enumeration values and composite format strings into text. FormatArgs walks a
 * format string, copies its literal text and hands each item's argument to FormatValue, which
 * picks a formatter by the kind of the value. Integers meet in IntegerText and floating-point
 * values in FormatReal; both split the specification with ParseSpec and switch on its upper-cased
 * letter. The functions share no state between calls, and the provider matters only to
 * IFormattable objects, which receive it unchanged. Malformed format strings and specifications
 * end in FormatException.
 */
#include "frontend/Format.h"

#include "frontend/Exception.h"
#include "frontend/Type.h"
#include "frontend/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace fe {

namespace {

[[noreturn]] void ThrowBadSpecifier() {
  throw FormatException(L"Format specifier was invalid.");
}
[[noreturn]] void ThrowBadFormat() {
  throw FormatException(L"Input string was not in a correct format.");
}

// A standard specification: one letter and an optional precision of up to
// two digits; the empty specification is "G".
struct Spec {
  wchar_t letter = L'G';
  // -1 means that no precision was given, which differs from an explicit 0: F prints two decimals,
  // F0 none.
  int precision = -1;
};

Spec ParseSpec(std::wstring_view spec) {
  Spec s;
  if (spec.empty())
    return s;
  wchar_t c = spec[0];
  // The length limit caps the precision at 99, and the buffer in ToChars relies on that cap.
  if (!((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z')) || spec.size() > 3)
    ThrowBadSpecifier();
  s.letter = c;
  if (spec.size() > 1) {
    s.precision = 0;
    for (wchar_t d : spec.substr(1)) {
      if (d < L'0' || d > L'9')
        ThrowBadSpecifier();
      s.precision = s.precision * 10 + (d - L'0');
    }
  }
  return s;
}

wchar_t Upper(wchar_t c) {
  return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c;
}

std::wstring Digits(std::uint64_t magnitude) {
  return std::to_wstring(magnitude);
}

std::wstring Hex(std::uint64_t bits, bool lower) {
  const wchar_t* set = lower ? L"0123456789abcdef" : L"0123456789ABCDEF";
  std::wstring s;
  // The body runs before the test so that zero gives "0" and not an empty text.
  do {
    s.insert(s.begin(), set[bits & 15]);
    bits >>= 4;
  } while (bits != 0);
  return s;
}

void PadLeft(std::wstring& s, int width, wchar_t fill = L'0') {
  // A precision of -1 passes through without effect, and text already longer than the width is
  // never cut.
  if (width > 0 && s.size() < static_cast<std::size_t>(width))
    s.insert(0, static_cast<std::size_t>(width) - s.size(), fill);
}

std::wstring Group(std::wstring_view integerDigits) {
  std::wstring out;
  std::size_t n = integerDigits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes in where the number of digits left is a multiple of three: for "1234567" that
    // is before the 2 (six left) and the 5 (three left), giving "1,234,567".
    if (i > 0 && (n - i) % 3 == 0)
      out += L',';
    out += integerDigits[i];
  }
  return out;
}

std::wstring Widen(std::string_view s) {
  // Widening char by char is enough because std::to_chars writes ASCII only.
  return std::wstring(s.begin(), s.end());
}

// The text of std::to_chars. The buffer holds the longest text any
// precision of 0 to 99 gives: fixed notation of the largest double has 309
// integer digits, a sign, a point and 99 decimals.
template <class... Args> std::string ToChars(double value, Args... args) {
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, value, args...);
  if (r.ec != std::errc())
    throw FormatException(L"Format specifier was invalid.");
  return std::string(buf, r.ptr);
}

// Scientific text "d.ddd" + exponent in the platform's form: a sign and at
// least minExponentDigits digits (E+003 for E, E+15 and E-05 for G).
std::wstring Scientific(std::string_view text, wchar_t letter, std::size_t minExponentDigits) {
  auto e = text.find('e');
  // The exponent digits start two places after the 'e', because std::to_chars always writes a sign
  // there. With a minimum of 3 digits, "1.5e+20" splits into "1.5", '+' and "20" and becomes
  // "1.5E+020".
  std::string_view mantissa = text.substr(0, e), exponent = text.substr(e + 2);
  std::wstring s = Widen(mantissa);
  s += letter;
  s += wchar_t(text[e + 1]);
  if (exponent.size() < minExponentDigits)
    s.append(minExponentDigits - exponent.size(), L'0');
  s += Widen(exponent);
  return s;
}

// Fixed notation with the given number of decimals, optionally grouped.
std::wstring Fixed(double value, int decimals, bool grouped) {
  std::wstring s = Widen(ToChars(value, std::chars_format::fixed, decimals));
  if (!grouped)
    return s;
  // The sign is set aside because Group would count it as a digit: "-123" would come out as
  // "-,123".
  bool negative = !s.empty() && s[0] == L'-';
  std::wstring_view body(s);
  if (negative)
    body.remove_prefix(1);
  // With zero decimals there is no point; npos then makes substr take the whole body.
  std::size_t point = body.find(L'.');
  std::wstring out = Group(body.substr(0, point));
  if (point != std::wstring_view::npos)
    out.append(body.substr(point));
  return negative ? L"-" + out : out;
}

// The shortest text that reads back as the same value (G without a
// precision, and R): its digits in fixed notation while the point lies
// within max(digits, roundTripDigits) of the first digit and no more than
// three zeros follow it, otherwise scientific (1E+15, 1.5E-05).
std::wstring Shortest(std::string_view scientific, int roundTripDigits, wchar_t letter) {
  // Traced: "1.25e+01" gives digits "125" and point 2, so "12.5"; "1.5e+03" gives "15" and point
  // 4, so "1500"; "2.5e-03" gives "25" and point -2, so "0.0025".
  bool negative = scientific.front() == '-';
  if (negative)
    scientific.remove_prefix(1);
  auto e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e))
    if (c != '.')
      digits += c;
  int exponent = 0;
  // std::from_chars does not accept a leading '+', so parsing starts after the sign, which is
  // applied by hand below.
  std::from_chars(scientific.data() + e + 2, scientific.data() + scientific.size(), exponent);
  if (scientific[e + 1] == '-')
    exponent = -exponent;
  const int point = exponent + 1; // digits before the point
  const int count = static_cast<int>(digits.size());
  std::wstring s = negative ? L"-" : L"";
  // Taking the larger of the two limits keeps a long integer in fixed notation: 12345678901234568
  // has 17 digits, all before the point, and stays fixed although the double limit is 15.
  if (point > std::max(count, roundTripDigits) || point < -3) {
    s += Scientific(scientific, letter, 2);
  } else if (point <= 0) {
    s += L"0." + std::wstring(static_cast<std::size_t>(-point), L'0') + Widen(digits);
  } else if (point >= count) {
    s += Widen(digits) + std::wstring(static_cast<std::size_t>(point - count), L'0');
  } else {
    s += Widen(std::string_view(digits).substr(0, static_cast<std::size_t>(point))) + L'.' +
         Widen(std::string_view(digits).substr(static_cast<std::size_t>(point)));
  }
  return s;
}

// Takes the value twice: magnitude and sign serve the decimal forms, while bits is the raw two's
// complement pattern for hexadecimal.
String IntegerText(bool negative, std::uint64_t magnitude, std::uint64_t bits, unsigned byteWidth,
                   std::wstring_view specText) {
  Spec spec = ParseSpec(specText);
  std::wstring s;
  switch (Upper(spec.letter)) {
  case L'G':
  case L'D':
    s = Digits(magnitude);
    // Padding comes before the sign, so the precision counts digits only: -7 under D3 gives
    // "-007".
    if (Upper(spec.letter) == L'D')
      PadLeft(s, spec.precision);
    if (negative)
      s.insert(0, 1, L'-');
    break;
  case L'X':
    // A negative value arrives sign-extended to 64 bits; the mask cuts it to its own width, so -1
    // of one byte gives "FF". Eight bytes skip the mask, as a shift by 64 is undefined.
    if (byteWidth < 8)
      bits &= (std::uint64_t{1} << (byteWidth * 8)) - 1;
    s = Hex(bits, spec.letter == L'x');
    PadLeft(s, spec.precision);
    break;
  case L'N':
    s = Group(Digits(magnitude));
    // The decimals of an integer are plain zeros, two unless stated: 1234 under N gives
    // "1,234.00".
    if (int decimals = spec.precision < 0 ? 2 : spec.precision; decimals > 0)
      s += L'.' + std::wstring(static_cast<std::size_t>(decimals), L'0');
    if (negative)
      s.insert(0, 1, L'-');
    break;
  default:
    ThrowBadSpecifier();
  }
  return String(std::wstring_view(s));
}

// Flag-set text: member names joined by ", ", greatest value first taken,
// printed in ascending order; the number when the bits are not all named.
String FlagsText(const Type& enumType, std::int64_t value) {
  auto members = enumType.GetEnumMembers();
  // Zero has no bits for the search below to match and would end as an empty text.
  if (value == 0) {
    const wchar_t* zero = enumType.GetEnumName(0);
    return zero ? String(zero) : String(L"0");
  }
  std::vector<const EnumMember*> distinct;
  for (auto& m : members)
    if (m.value != 0 && enumType.GetEnumName(m.value) == m.name)
      distinct.push_back(&m);
  std::sort(distinct.begin(), distinct.end(), [](auto* a, auto* b) {
    // Compared as unsigned so that a member with the top bit set, negative as a signed number,
    // sorts first and not last.
    return static_cast<std::uint64_t>(a->value) > static_cast<std::uint64_t>(b->value);
  });
  auto rest = static_cast<std::uint64_t>(value);
  std::vector<const EnumMember*> taken;
  for (auto* m : distinct) {
    auto bits = static_cast<std::uint64_t>(m->value);
    // A member is taken only when all its bits are still unclaimed. With values 1, 2 and 4, the
    // value 5 takes 4, skips 2, takes 1, and is printed from 1 up. A member worth 3 would be taken
    // before 1 and 2 and leave nothing for them.
    if ((rest & bits) == bits) {
      rest &= ~bits;
      taken.push_back(m);
    }
  }
  if (rest != 0)
    return FormatInteger(value, L"");
  std::wstring s;
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
    if (!s.empty())
      s += L", ";
    s += (*it)->name;
  }
  return String(std::wstring_view(s));
}

String FormatValue(const Value& v, std::wstring_view spec, const IFormatProvider* provider) {
  switch (v.Kind()) {
  case ValueKind::Null:
    return String::Empty;
  case ValueKind::SByte:
    // The signed kinds pass their width in bytes so that hexadecimal shows only their own bits.
    // The unsigned kinds are zero-extended and need no mask.
    return FormatInteger(std::int64_t{v.Get<std::int8_t>()}, spec, provider, 1);
  case ValueKind::Byte:
    return FormatInteger(std::uint64_t{v.Get<std::uint8_t>()}, spec, provider);
  case ValueKind::Int16:
    return FormatInteger(std::int64_t{v.Get<std::int16_t>()}, spec, provider, 2);
  case ValueKind::UInt16:
    return FormatInteger(std::uint64_t{v.Get<std::uint16_t>()}, spec, provider);
  case ValueKind::Int32:
    return FormatInteger(std::int64_t{v.Get<std::int32_t>()}, spec, provider, 4);
  case ValueKind::UInt32:
    return FormatInteger(std::uint64_t{v.Get<std::uint32_t>()}, spec, provider);
  case ValueKind::Int64:
    return FormatInteger(v.Get<std::int64_t>(), spec, provider, 8);
  case ValueKind::UInt64:
    return FormatInteger(v.Get<std::uint64_t>(), spec, provider);
  case ValueKind::Single:
    return FormatSingle(v.Get<float>(), spec, provider);
  case ValueKind::Double:
    return FormatDouble(v.Get<double>(), spec, provider);
  case ValueKind::Object: {
    const Ref<Object>& obj = v.Get<Ref<Object>>();
    // The object's own formatting wins when it implements IFormattable; otherwise the
    // specification is ignored and the plain text form is used.
    if (auto* f = dynamic_cast<const IFormattable*>(obj.get()))
      return f->ToString(String(spec), provider);
    return obj->ToString();
  }
  default:
    return v.ToString();
  }
}

} // namespace

String FormatInteger(std::int64_t value, std::wstring_view spec, const IFormatProvider*, unsigned byteWidth) {
  bool negative = value < 0;
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return IntegerText(negative, magnitude, static_cast<std::uint64_t>(value), byteWidth, spec);
}

String FormatInteger(std::uint64_t value, std::wstring_view spec, const IFormatProvider*) {
  return IntegerText(false, value, value, 8, spec);
}

namespace {
// roundTripDigits: 15 for double, 7 for float, the precision that decides
// between fixed and scientific notation of the shortest text.
template <class T> String FormatReal(T value, std::wstring_view specText) {
  Spec spec = ParseSpec(specText);
  // Handled ahead of the switch because std::to_chars writes these values without an exponent, and
  // Scientific and Shortest depend on finding one.
  if (std::isnan(value))
    return String(L"NaN");
  if (std::isinf(value))
    return String(value > 0 ? L"Infinity" : L"-Infinity");
  std::wstring s;
  const wchar_t exponent = spec.letter >= L'a' ? L'e' : L'E';
  switch (Upper(spec.letter)) {
  case L'G':
  case L'R':
    // G0 falls through to the shortest text, just like G without a precision.
    if (spec.precision > 0 && Upper(spec.letter) == L'G') {
      std::string t = ToChars(value, std::chars_format::general, spec.precision);
      s = t.find('e') == std::string::npos ? Widen(t) : Scientific(t, exponent, 2);
    } else {
      char buf[64];
      // Called with T itself, not through ToChars, which would widen a float to double: 0.1f has
      // the shortest text 0.1 as a float but many more digits as a double.
      auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
      s = Shortest(std::string_view(buf, r.ptr), std::is_same_v<T, float> ? 7 : 15, exponent);
    }
    break;
  case L'F':
    s = Fixed(value, spec.precision < 0 ? 2 : spec.precision, false);
    break;
  case L'N':
    s = Fixed(value, spec.precision < 0 ? 2 : spec.precision, true);
    break;
  case L'E':
    // E without a precision means six decimals, and the exponent has at least three digits: 1234.5
    // gives "1.234500E+003".
    s = Scientific(ToChars(value, std::chars_format::scientific, spec.precision < 0 ? 6 : spec.precision),
                   exponent, 3);
    break;
  default:
    ThrowBadSpecifier();
  }
  return String(std::wstring_view(s));
}
} // namespace

String FormatDouble(double value, std::wstring_view spec, const IFormatProvider*) {
  return FormatReal(value, spec);
}

String FormatSingle(float value, std::wstring_view spec, const IFormatProvider*) {
  return FormatReal(value, spec);
}

String FormatEnum(const Type& enumType, std::int64_t value, std::wstring_view spec) {
  if (spec.size() > 1)
    throw FormatException(
        L"Format String can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or \"d\".");
  switch (spec.empty() ? L'G' : Upper(spec[0])) {
  case L'G':
    // Without the flag-set mark, G looks for a member with exactly this value and falls back to
    // the number; F further down splits into members whatever the type's flags.
    if (!HasFlag(enumType.Flags(), TypeFlags::FlagSet)) {
      const wchar_t* name = enumType.GetEnumName(value);
      return name ? String(name) : FormatInteger(value, L"");
    }
    return FlagsText(enumType, value);
  case L'F':
    return FlagsText(enumType, value);
  case L'D':
    return FormatInteger(value, L"");
  case L'X': {
    // Keeps the low 32 bits and pads to eight digits, so 10 gives "0000000A".
    std::wstring s = Hex(static_cast<std::uint32_t>(value), false);
    PadLeft(s, 8);
    return String(std::wstring_view(s));
  }
  default:
    throw FormatException(
        L"Format String can be only \"G\", \"g\", \"X\", \"x\", \"F\", \"f\", \"D\" or \"d\".");
  }
}

// Reads the format once from left to right, with i on the next unread character. For "{0,5:D3}|"
// and the argument 7, the item yields "007", two spaces bring it to width 5, and the result is "
// 007|".
String FormatArgs(const IFormatProvider* provider, std::wstring_view format, std::span<const Value> args) {
  std::wstring out;
  std::size_t i = 0, n = format.size();
  while (i < n) {
    wchar_t c = format[i++];
    if (c == L'}') {
      if (i < n && format[i] == L'}') {
        ++i;
        out += L'}';
        continue;
      }
      // A single closing brace outside an item is an error; only a doubled one stands for itself.
      ThrowBadFormat();
    }
    if (c != L'{') {
      out += c;
      continue;
    }
    if (i < n && format[i] == L'{') {
      ++i;
      out += L'{';
      continue;
    }
    // {index[,alignment][:spec]}
    std::size_t index = 0;
    bool anyDigit = false;
    while (i < n && format[i] >= L'0' && format[i] <= L'9') {
      index = index * 10 + static_cast<std::size_t>(format[i++] - L'0');
      anyDigit = true;
      // Checked after every digit, so the next multiplication by ten cannot overflow however long
      // the number is.
      if (index > 1000000)
        ThrowBadFormat();
    }
    if (!anyDigit)
      ThrowBadFormat();
    while (i < n && format[i] == L' ')
      ++i;
    int alignment = 0;
    if (i < n && format[i] == L',') {
      ++i;
      while (i < n && format[i] == L' ')
        ++i;
      bool left = i < n && format[i] == L'-';
      if (left)
        ++i;
      bool digits = false;
      while (i < n && format[i] >= L'0' && format[i] <= L'9') {
        alignment = alignment * 10 + (format[i++] - L'0');
        digits = true;
        if (alignment > 1000000)
          ThrowBadFormat();
      }
      if (!digits)
        ThrowBadFormat();
      // A negative alignment means left-aligned, with the padding after the text.
      if (left)
        alignment = -alignment;
      while (i < n && format[i] == L' ')
        ++i;
    }
    std::wstring_view spec;
    if (i < n && format[i] == L':') {
      std::size_t start = ++i;
      // Stopping at an opening brace as well makes a brace inside a specification fail the check
      // for '}' that follows.
      while (i < n && format[i] != L'}' && format[i] != L'{')
        ++i;
      spec = format.substr(start, i - start);
    }
    if (i >= n || format[i] != L'}')
      ThrowBadFormat();
    ++i;
    // Tested only after the item has parsed, so a malformed item is reported as such even when its
    // index is also out of range.
    if (index >= args.size())
      throw FormatException(L"Index (zero based) must be greater than or equal to zero and less than the "
                            L"size of the argument list.");
    String text = FormatValue(args[index], spec, provider);
    std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    // Text longer than the width is kept whole; the test also keeps the unsigned subtraction from
    // wrapping.
    std::size_t pad = text.Length() < width ? width - text.Length() : 0;
    if (alignment > 0)
      out.append(pad, L' ');
    out.append(text.View());
    if (alignment < 0)
      out.append(pad, L' ');
  }
  return String(std::wstring_view(out));
}

} // namespace fe
