#include "frontend/Convert.h"

#include "frontend/Decimal.h"
#include "frontend/Exception.h"

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <string>

namespace fe {

namespace {
// A number on its way between two kinds.
struct Number {
  enum class Kind { Signed, Unsigned, Floating } kind;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0;
};

[[noreturn]] void InvalidCast(const Type& from, const Type& to) {
  throw InvalidCastException(String::Concat(
      {L"Invalid cast from '", from.FullName().View(), L"' to '", to.FullName().View(), L"'."}));
}

[[noreturn]] void Overflow(const Type& to) {
  const wchar_t first = to.Name().Length() > 0 ? to.Name()[0] : L'x';
  const bool an = first == L'I' || first == L'A' || first == L'E' || first == L'O';
  throw OverflowException(String::Concat(
      {L"Value was either too large or too small for ", an ? L"an " : L"a ", to.Name().View(), L"."}));
}

std::wstring_view Trimmed(std::wstring_view t) {
  while (!t.empty() && String::IsWhiteSpace(t.front()))
    t.remove_prefix(1);
  while (!t.empty() && String::IsWhiteSpace(t.back()))
    t.remove_suffix(1);
  return t;
}

bool IsIntegerType(const Type& t) {
  return &t == &TypeOf<std::int8_t>() || &t == &TypeOf<std::uint8_t>() || &t == &TypeOf<std::int16_t>() ||
         &t == &TypeOf<std::uint16_t>() || &t == &TypeOf<std::int32_t>() || &t == &TypeOf<std::uint32_t>() ||
         &t == &TypeOf<std::int64_t>() || &t == &TypeOf<std::uint64_t>();
}

Number ParseNumber(std::wstring_view text, bool integer) {
  text = Trimmed(text);
  if (text.empty())
    throw FormatException();
  if (integer) {
    bool negative = false;
    std::size_t i = 0;
    if (text[0] == L'-' || text[0] == L'+')
      negative = text[i++] == L'-';
    if (i == text.size())
      throw FormatException();
    std::uint64_t mag = 0;
    bool tooLarge = false;
    for (; i < text.size(); ++i) {
      if (text[i] < L'0' || text[i] > L'9')
        throw FormatException();
      const auto digit = static_cast<std::uint64_t>(text[i] - L'0');
      if (mag > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
        tooLarge = true;
      else
        mag = mag * 10 + digit;
    }
    if (tooLarge)
      return Number{Number::Kind::Floating, 0, 0, negative ? -1e300 : 1e300};
    if (!negative)
      return Number{Number::Kind::Unsigned, 0, mag, 0};
    if (mag > std::uint64_t{1} << 63)
      return Number{Number::Kind::Floating, 0, 0, -1e300};
    return Number{Number::Kind::Signed, static_cast<std::int64_t>(0 - mag), 0, 0};
  }
  for (wchar_t c : text)
    if (!((c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E'))
      throw FormatException();
  std::wstring s(text);
  wchar_t* end = nullptr;
  const double d = std::wcstod(s.c_str(), &end);
  if (end != s.c_str() + s.size())
    throw FormatException();
  return Number{Number::Kind::Floating, 0, 0, d};
}

template <class T> Value ToInteger(const Number& n, const Type& target) {
  using Limits = std::numeric_limits<T>;
  switch (n.kind) {
  case Number::Kind::Signed:
    if (n.i < static_cast<std::int64_t>(Limits::min()) ||
        (n.i > 0 && static_cast<std::uint64_t>(n.i) > static_cast<std::uint64_t>(Limits::max())))
      Overflow(target);
    return Value(static_cast<T>(n.i));
  case Number::Kind::Unsigned:
    if (n.u > static_cast<std::uint64_t>(Limits::max()))
      Overflow(target);
    return Value(static_cast<T>(n.u));
  case Number::Kind::Floating: {
    // Ties to even, as the front ends round.
    const double r = std::nearbyint(n.d);
    // 2^64 and -2^63 are exact doubles; max() of 64-bit kinds is not.
    const double upper = std::ldexp(1.0, Limits::digits);
    if (std::isnan(r) || r < static_cast<double>(Limits::min()) || r >= upper)
      Overflow(target);
    return Value(static_cast<T>(r));
  }
  }
  Overflow(target);
}

Number FromValue(const Value& v, const Type& target) {
  const Type& source = *v.GetType();
  switch (v.Kind()) {
  case ValueKind::Boolean:
    return Number{Number::Kind::Signed, v.Get<bool>() ? 1 : 0, 0, 0};
  case ValueKind::Char:
    if (&target == &TypeOf<float>() || &target == &TypeOf<double>() || &target == &TypeOf<Decimal>() ||
        &target == &TypeOf<bool>())
      InvalidCast(source, target);
    return Number{Number::Kind::Unsigned, 0, static_cast<std::uint64_t>(v.Get<wchar_t>()), 0};
  case ValueKind::SByte:
    return Number{Number::Kind::Signed, v.Get<std::int8_t>(), 0, 0};
  case ValueKind::Byte:
    return Number{Number::Kind::Unsigned, 0, v.Get<std::uint8_t>(), 0};
  case ValueKind::Int16:
    return Number{Number::Kind::Signed, v.Get<std::int16_t>(), 0, 0};
  case ValueKind::UInt16:
    return Number{Number::Kind::Unsigned, 0, v.Get<std::uint16_t>(), 0};
  case ValueKind::Int32:
    return Number{Number::Kind::Signed, v.Get<std::int32_t>(), 0, 0};
  case ValueKind::UInt32:
    return Number{Number::Kind::Unsigned, 0, v.Get<std::uint32_t>(), 0};
  case ValueKind::Int64:
    return Number{Number::Kind::Signed, v.Get<std::int64_t>(), 0, 0};
  case ValueKind::UInt64:
    return Number{Number::Kind::Unsigned, 0, v.Get<std::uint64_t>(), 0};
  case ValueKind::Single:
    return Number{Number::Kind::Floating, 0, 0, v.Get<float>()};
  case ValueKind::Double:
    return Number{Number::Kind::Floating, 0, 0, v.Get<double>()};
  case ValueKind::Decimal:
    return Number{Number::Kind::Floating, 0, 0, v.Get<Decimal>().ToDouble()};
  case ValueKind::String:
    return ParseNumber(v.Get<String>().View(), IsIntegerType(target) || &target == &TypeOf<wchar_t>());
  default:
    InvalidCast(source, target);
  }
}

double AsDouble(const Number& n) {
  return n.kind == Number::Kind::Signed     ? static_cast<double>(n.i)
         : n.kind == Number::Kind::Unsigned ? static_cast<double>(n.u)
                                            : n.d;
}

Decimal ToDecimal(const Number& n, const Type& target) {
  if (n.kind == Number::Kind::Signed)
    return Decimal(n.i);
  if (n.kind == Number::Kind::Unsigned) {
    if (n.u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      Overflow(target);
    return Decimal(static_cast<std::int64_t>(n.u));
  }
  if (!std::isfinite(n.d) || std::fabs(n.d) >= 9.2e18)
    Overflow(target);
  // The shortest scale that holds the double's 15 significant digits.
  for (std::uint8_t scale = 0; scale <= 15; ++scale) {
    const double scaled = n.d * std::pow(10.0, scale);
    if (std::fabs(scaled) >= 9.2e18)
      break;
    if (std::fabs(scaled - std::nearbyint(scaled)) < 1e-9 * std::fmax(1.0, std::fabs(scaled)) || scale == 15)
      return Decimal(static_cast<std::int64_t>(std::nearbyint(scaled)), scale);
  }
  return Decimal(static_cast<std::int64_t>(std::nearbyint(n.d)));
}
} // namespace

Value Convert::ChangeType(const Value& value, const Type& target) {
  if (value.IsNull())
    return value;
  const Type& source = *value.GetType();
  if (target.IsAssignableFrom(source))
    return value;
  if (&target == &TypeOf<String>())
    return Value(value.ToString());
  if (value.Kind() == ValueKind::Object)
    InvalidCast(source, target);
  if (&target == &TypeOf<bool>()) {
    if (value.Kind() == ValueKind::String) {
      std::wstring_view t = Trimmed(value.Get<String>().View());
      auto equalsNoCase = [&](std::wstring_view word) {
        if (t.size() != word.size())
          return false;
        for (std::size_t i = 0; i < t.size(); ++i)
          if (static_cast<wchar_t>(std::towlower(t[i])) != word[i])
            return false;
        return true;
      };
      if (equalsNoCase(L"true"))
        return Value(true);
      if (equalsNoCase(L"false"))
        return Value(false);
      throw FormatException(L"String was not recognized as a valid Boolean.");
    }
    return Value(AsDouble(FromValue(value, target)) != 0.0);
  }
  if (&target == &TypeOf<wchar_t>()) {
    if (value.Kind() == ValueKind::String) {
      const String& s = value.Get<String>();
      if (s.Length() != 1)
        throw FormatException(L"String must be exactly one character long.");
      return Value(s[0]);
    }
    if (value.Kind() == ValueKind::Boolean || value.Kind() == ValueKind::Single ||
        value.Kind() == ValueKind::Double || value.Kind() == ValueKind::Decimal)
      InvalidCast(source, target);
    const Value wide = ToInteger<std::uint16_t>(FromValue(value, target), target);
    return Value(static_cast<wchar_t>(wide.Get<std::uint16_t>()));
  }
  const Number n = FromValue(value, target);
  if (&target == &TypeOf<std::int8_t>())
    return ToInteger<std::int8_t>(n, target);
  if (&target == &TypeOf<std::uint8_t>())
    return ToInteger<std::uint8_t>(n, target);
  if (&target == &TypeOf<std::int16_t>())
    return ToInteger<std::int16_t>(n, target);
  if (&target == &TypeOf<std::uint16_t>())
    return ToInteger<std::uint16_t>(n, target);
  if (&target == &TypeOf<std::int32_t>())
    return ToInteger<std::int32_t>(n, target);
  if (&target == &TypeOf<std::uint32_t>())
    return ToInteger<std::uint32_t>(n, target);
  if (&target == &TypeOf<std::int64_t>())
    return ToInteger<std::int64_t>(n, target);
  if (&target == &TypeOf<std::uint64_t>())
    return ToInteger<std::uint64_t>(n, target);
  if (&target == &TypeOf<float>())
    return Value(static_cast<float>(AsDouble(n)));
  if (&target == &TypeOf<double>())
    return Value(AsDouble(n));
  if (&target == &TypeOf<Decimal>())
    return Value(ToDecimal(n, target));
  InvalidCast(source, target);
}

} // namespace fe
