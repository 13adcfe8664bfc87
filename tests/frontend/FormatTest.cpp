/*
 * Checks the way from values to text and back against literal strings and, for doubles, against
 * the C library. Formatting cases put a specification into a "{0:...}" item and pass one value
 * through FormatArgs with the invariant culture, or call Format and FormatDouble directly. Parsing
 * cases run the other way and tell malformed text, out-of-range numbers and null apart by
 * exception type. Two sample enumerations, described by name tables and TypeTraits
 * specializations, serve both directions.
 */
#include "frontend/Format.h"
#include "frontend/Box.h"
#include "frontend/CultureInfo.h"
#include "frontend/Exception.h"
#include "frontend/Module.h"
#include "frontend/Parse.h"
#include "frontend/TypeBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

namespace fmt_sample {
// Two names share the value 41, which makes the order of the name table matter: formatting 41
// gives eM_Design, the first entry with that value.
enum class EMenu : std::int32_t { eM_None = 0, eM_Design = 41, eM_Alias = 41 };
// The non-zero members are single bits, so 5 is eF_Target plus eF_Id, while 9 contains the bit 8
// that no member covers.
enum class EFilter : std::int32_t { eF_All = 0, eF_Target = 1, eF_Kind = 2, eF_Id = 4 };
constexpr fe::EnumMember kMenu[] = {{L"eM_None", 0}, {L"eM_Design", 41}, {L"eM_Alias", 41}};
constexpr fe::EnumMember kFilter[] = {{L"eF_All", 0}, {L"eF_Target", 1}, {L"eF_Kind", 2}, {L"eF_Id", 4}};
} // namespace fmt_sample

// The specialization has to be visible before the first use of TypeTraits for this enumeration; a
// later one would come after the primary template had been instantiated.
template <> struct fe::TypeTraits<fmt_sample::EMenu> {
  static const fe::Type& TypeOf() {
    // Built on the first call and kept for the rest of the run, so every caller gets the same type
    // object.
    static const fe::Type& t =
        fe::TypeBuilder::Enum(&fe::PlatformModule, L"Fmt", L"EMenu", fmt_sample::kMenu).Build();
    return t;
  }
};
// The trailing true in the builder call is the difference from EMenu. With it a combined value is
// written as a list of names, where EMenu falls back to the number.
template <> struct fe::TypeTraits<fmt_sample::EFilter> {
  static const fe::Type& TypeOf() {
    static const fe::Type& t =
        fe::TypeBuilder::Enum(&fe::PlatformModule, L"Fmt", L"EFilter", fmt_sample::kFilter, true).Build();
    return t;
  }
};

using namespace fmt_sample;

namespace {

// One value, the text after the colon of its format item, and the expected result. An empty spec
// stands for an item without a colon.
struct FormatCase {
  fe::Value arg;
  const wchar_t* spec;
  const wchar_t* expected;
};

TEST(FormatTest, FormatItemsWithSpecifications) {
  const auto* invariant = fe::CultureInfo::InvariantCulture().get();
  // D pads the digits and leaves the sign out of the count, so -7 with D3 is -007, and it never
  // cuts: 1234 with D2 stays whole. X follows the width of the type, so -1 has eight digits as
  // Int32 and four as Int16, and the enumeration value 41 becomes 00000029. A flags value with an
  // uncovered bit, such as 9, is written wholly as a number. An empty value gives empty text
  // whatever the specification.
  const FormatCase cases[] = {
      {std::int32_t{7}, L"D3", L"007"},
      {std::int32_t{-7}, L"D3", L"-007"},
      {std::int32_t{1234}, L"D2", L"1234"},
      {std::int32_t{5}, L"", L"5"},
      {std::uint32_t{4000000000u}, L"D", L"4000000000"},
      {std::int32_t{255}, L"X4", L"00FF"},
      {std::int32_t{-1}, L"X", L"FFFFFFFF"},
      {std::int16_t{-1}, L"x", L"ffff"},
      {std::int32_t{1234567}, L"N0", L"1,234,567"},
      {fe::ToValue(EMenu::eM_Design), L"", L"eM_Design"}, // the first name of a value
      {fe::ToValue(EMenu::eM_Design), L"G", L"eM_Design"},
      {fe::ToValue(EMenu::eM_Design), L"D", L"41"},
      {fe::ToValue(static_cast<EMenu>(99)), L"", L"99"},
      {fe::ToValue(static_cast<EFilter>(5)), L"", L"eF_Target, eF_Id"},
      {fe::ToValue(EFilter::eF_All), L"", L"eF_All"},
      {fe::ToValue(static_cast<EFilter>(9)), L"", L"9"},
      {fe::ToValue(static_cast<EMenu>(41)), L"X", L"00000029"},
      {fe::String(L"id"), L"", L"id"},
      {true, L"", L"True"},
      {1.5, L"", L"1.5"},
      {2.0, L"F2", L"2.00"},
      {fe::Value(), L"D3", L""},
  };
  for (const auto& c : cases) {
    std::wstring format = std::wstring(L"{0:") + c.spec + L"}";
    // Without a specification the item is plain "{0}", not "{0:}" with nothing behind the colon.
    if (*c.spec == 0)
      format = L"{0}";
    EXPECT_EQ(fe::FormatArgs(invariant, format, std::span(&c.arg, 1)).View(), c.expected) << c.expected;
  }
}

// The digits of 1e308, exactly.
constexpr const wchar_t* k1e308 =
    L"1000000000000000010979063629440455417404923096773118463368106829031575854049114915371633289784946888990"
    L"61"
    L"2496697211725156115902837431400883283070091981460460312716645029330271856974896995885590433383844661650"
    L"01"
    L"178426897626212945177628091195786707458122783970171784415105291802893207873272974885715430223118336";

// Puts a comma wherever the number of digits still to come is a multiple of three: in 1234567
// before the 2 (six left) and before the 5 (three left). The test for i > 0 keeps 123 from
// starting with a comma. It takes integer digits only, so callers split off sign and fraction
// first.
std::wstring Grouped(std::wstring_view digits) {
  std::wstring out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += L',';
    out += digits[i];
  }
  return out;
}

TEST(FormatTest, DoublesAtTheLargestPrecisionsAreExact) {
  const std::wstring zeros99(99, L'0');
  // A double near 1e308 is a whole number, so F99 must show all its integer digits and then 99
  // zeros, with nothing rounded to 17 digits. G counts significant digits instead and drops
  // trailing zeros, which is why 1.5e-7 with g16 stays 1.5e-07. The case of the specification
  // letter sets the case of the exponent letter.
  const struct {
    fe::Value arg;
    const wchar_t* spec;
    std::wstring expected;
  } cases[] = {
      {1e308, L"F99", std::wstring(k1e308) + L"." + zeros99},
      {-1e308, L"N99", L"-" + Grouped(k1e308) + L"." + zeros99},
      {1e308, L"F0", k1e308},
      {1e308, L"G99",
       L"1."
       L"00000000000000001097906362944045541740492309677311846336810682903157585404911491537163328978494689E+"
       L"308"},
      {5e-324, L"E99",
       L"4."
       L"940656458412465441765687928682213723650598026143247644255856825006755072702087518652998363616359924E"
       L"-324"},
      {0.1, L"G17", L"0.10000000000000001"},
      {0.1, L"g20", L"0.10000000000000000555"},
      {1.5e-7, L"g16", L"1.5e-07"},
      {1.0 / 3, L"G16", L"0.3333333333333333"},
  };
  const auto* invariant = fe::CultureInfo::InvariantCulture().get();
  for (const auto& c : cases) {
    std::wstring format = std::wstring(L"{0:") + c.spec + L"}";
    EXPECT_EQ(fe::FormatArgs(invariant, format, std::span(&c.arg, 1)).View(), c.expected) << c.spec;
  }
}

// Every precision of F, N, E and G against the C library's own conversion.
TEST(FormatTest, EveryPrecisionOfDoublesMatchesTheExactConversion) {
  auto printed = [](const char* format, int precision, double value) {
    // The longest text is a sign, 309 integer digits, a point and 99 decimals, 410 characters in
    // all, so the result is not cut and n stays within the buffer.
    char buf[1024];
    int n = std::snprintf(buf, sizeof buf, format, precision, value);
    return std::wstring(buf, buf + n);
  };
  for (double value : {1e308, -1e308, 5e-324, -2.2250738585072014e-308, 0.1, 123456.789, 9.5, -0.0,
                       std::numeric_limits<double>::max()}) {
    for (int precision = 0; precision <= 99; ++precision) {
      // The loops run through 900 combinations; the trace names the one that failed.
      SCOPED_TRACE(testing::Message() << value << " precision " << precision);
      const std::wstring digits = std::to_wstring(precision);
      const std::wstring fixed = printed("%.*f", precision, value);
      EXPECT_EQ(fe::FormatDouble(value, L"F" + digits).View(), fixed);
      // The sign is read from the text because -0.0 prints with a minus but does not compare below
      // zero.
      const bool negative = fixed[0] == L'-';
      std::wstring_view body = std::wstring_view(fixed).substr(negative ? 1 : 0);
      // At precision 0 there is usually no point and find returns npos; the minimum then makes the
      // whole body the integer part and leaves the fraction empty.
      const std::size_t point = std::min(body.find(L'.'), body.size());
      EXPECT_EQ(fe::FormatDouble(value, L"N" + digits).View(),
                (negative ? L"-" : L"") + Grouped(body.substr(0, point)) + std::wstring(body.substr(point)));
      // E has at least three exponent digits, G two, as printf.
      std::wstring scientific = printed("%.*E", precision, value);
      const std::size_t e = scientific.find(L'E');
      // Four characters from the E on mean a sign and two exponent digits, so a zero goes in after
      // the sign: 9.5E+00 becomes 9.5E+000. Exponents such as E+308 already have three digits and
      // stay as they are.
      if (scientific.size() - e == 4)
        scientific.insert(e + 2, 1, L'0');
      EXPECT_EQ(fe::FormatDouble(value, L"E" + digits).View(), scientific);
      // For printf a G precision of 0 means one significant digit, whereas G0 here asks for the
      // shortest form, so the two cannot be compared.
      if (precision > 0) {
        EXPECT_EQ(fe::FormatDouble(value, L"G" + digits).View(), printed("%.*G", precision, value));
      }
    }
  }
}

// Without a precision, G and R give the shortest digits that read back, in
// fixed notation up to 15 integer digits (7 for singles) and down to 0.0001.
TEST(FormatTest, ShortestDoublesChooseTheirNotationByTheDecimalPoint) {
  // A value may stay in fixed notation beyond 15 integer digits if its own shortest digits reach
  // the units place. 1234567890123456 has 16 digits and fills 16 places, so it stays fixed;
  // 1.234567890123456E+16 would need a padding zero in the 17th place and turns scientific, as
  // 1E+15 does. Singles follow the same pattern at 7 digits: 1234567 is fixed, 1E+07 is not.
  const struct {
    fe::Value arg;
    const wchar_t* spec;
    const wchar_t* expected;
  } cases[] = {
      {100000.0, L"", L"100000"},
      {123456789012345.0, L"", L"123456789012345"},
      {1e15, L"", L"1E+15"},
      {1234567890123456.0, L"R", L"1234567890123456"},
      {1.234567890123456e16, L"R", L"1.234567890123456E+16"},
      {12345678901234567.0, L"G", L"12345678901234568"},
      {0.0001, L"", L"0.0001"},
      {0.00001, L"", L"1E-05"},
      {-1.5e-7, L"g", L"-1.5e-07"},
      {1e308, L"G0", L"1E+308"},
      {0.1, L"R", L"0.1"},
      {0.0, L"", L"0"},
      {-0.0, L"", L"-0"},
      {1.1f, L"", L"1.1"},
      {1e7f, L"", L"1E+07"},
      {1234567.0f, L"", L"1234567"},
      {1.1f, L"F9", L"1.100000024"},
      {std::numeric_limits<double>::quiet_NaN(), L"F99", L"NaN"},
      {-std::numeric_limits<double>::infinity(), L"G99", L"-Infinity"},
  };
  const auto* invariant = fe::CultureInfo::InvariantCulture().get();
  for (const auto& c : cases) {
    std::wstring format = std::wstring(L"{0:") + c.spec + L"}";
    EXPECT_EQ(fe::FormatArgs(invariant, format, std::span(&c.arg, 1)).View(), c.expected) << c.expected;
  }
  // The box has to format its value as a single; widened to double first, 1.1f would show the
  // digits 1.10000002384 and more.
  EXPECT_EQ(fe::New<fe::Box<float>>(1.1f)->ToString().View(), L"1.1");
}

TEST(FormatTest, CompositeTextEscapesAndAlignment) {
  EXPECT_EQ(fe::Format(L"{0};{1};{2}", 41, 0, fe::String(L"x")).View(), L"41;0;x");
  // Read as an escaped brace, the item {0} and another escaped brace.
  EXPECT_EQ(fe::Format(L"{{{0}}}", 1).View(), L"{1}");
  // A positive width aligns to the right, a negative one to the left; both pad 12 to four
  // characters.
  EXPECT_EQ(fe::Format(L"[{0,4}][{0,-4}]", 12).View(), L"[  12][12  ]");
  EXPECT_EQ(fe::Format(L"{0}{0:D}", EMenu::eM_Design).View(), L"eM_Design41");
}

TEST(FormatTest, MalformedFormatsAndSpecificationsFail) {
  // Most of these are broken in their syntax; "{1}" is well formed but asks for a second argument
  // when one is given.
  for (const wchar_t* bad : {L"{", L"}", L"{x}", L"{0", L"{1}", L"{0,}"})
    EXPECT_THROW(fe::Format(bad, 1), fe::FormatException) << bad;
  EXPECT_THROW(fe::Format(L"{0:Q}", 1), fe::FormatException);
  EXPECT_THROW(fe::Format(L"{0:D3x}", 1), fe::FormatException);
  EXPECT_THROW(fe::Format(L"{0:Z}", EMenu::eM_None), fe::FormatException);
}

TEST(FormatTest, FormattableObjectsGetTheSpecification) {
  // The overload declared here would hide the base class ToString, hence the using declaration.
  // The specification arrives as raw text, so "abc", which no number would accept, is fine for
  // this object.
  struct Pair : fe::Object, fe::IFormattable {
    using fe::Object::ToString;
    fe::String ToString(const fe::String& format, const fe::IFormatProvider* provider) const override {
      seen = provider;
      return fe::String::Concat({L"<", format.View(), L">"});
    }
    // Written from a const method, therefore mutable. It lets the test check that the provider is
    // handed on as the same object.
    mutable const fe::IFormatProvider* seen = nullptr;
  };
  auto p = std::make_shared<Pair>();
  auto culture = fe::New<fe::CultureInfo>(fe::String(L"de-DE"), 1031);
  EXPECT_EQ(fe::Format(culture.get(), L"{0:abc}", fe::Ref<fe::Object>(p)).View(), L"<abc>");
  EXPECT_EQ(p->seen, culture.get());
}

struct ParseCase {
  const wchar_t* text;
  std::int64_t value; // for success
  int failure;        // 0 none, 1 format, 2 overflow
};

TEST(ParseTest, Int32AndUInt32) {
  // Text that is a number but too large is an overflow even when it would not fit 64 bits either;
  // text that is no number at all is a format error. The limits are tried on both sides:
  // 2147483647 passes and 2147483648 does not.
  const ParseCase signedCases[] = {
      {L"41", 41, 0},
      {L"  -12\t", -12, 0},
      {L"+7", 7, 0},
      {L"2147483647", 2147483647, 0},
      {L"-2147483648", std::numeric_limits<std::int32_t>::min(), 0},
      {L"2147483648", 0, 2},
      {L"99999999999999999999999", 0, 2},
      {L"12ab", 0, 1},
      {L"", 0, 1},
      {L" ", 0, 1},
      {L"-", 0, 1},
      {L"1 2", 0, 1},
      {L"--1", 0, 1},
      {L"0x10", 0, 1},
      {L"\v\f\r\n 5 \t", 5, 0}, // the six white-space characters, and only they
      {L"\u00A05", 0, 1},
      {L"5\u0085", 0, 1},
      {L"\u20285", 0, 1},
      {L"\u30005", 0, 1},
  };
  for (const auto& c : signedCases) {
    fe::String s(c.text);
    if (c.failure == 0)
      EXPECT_EQ(fe::ParseInt32(s), c.value) << c.text;
    else if (c.failure == 1)
      EXPECT_THROW(fe::ParseInt32(s), fe::FormatException) << c.text;
    else
      EXPECT_THROW(fe::ParseInt32(s), fe::OverflowException) << c.text;
  }
  EXPECT_EQ(fe::ParseUInt32(fe::String(L" 4294967295 ")), 4294967295u);
  EXPECT_EQ(fe::ParseUInt32(fe::String(L"-0")), 0u);
  // A minus sign is valid syntax for the unsigned parser too, so -0 is accepted and -1 fails by
  // range, not by format.
  EXPECT_THROW(fe::ParseUInt32(fe::String(L"-1")), fe::OverflowException);
  EXPECT_THROW(fe::ParseUInt32(fe::String(L"4294967296")), fe::OverflowException);
  EXPECT_THROW(fe::ParseUInt32(fe::String(L"\u00A07")), fe::FormatException);
  // Caught by hand because the test also looks at the parameter name; FAIL covers the case that
  // nothing is thrown.
  try {
    fe::ParseInt32(fe::String());
    FAIL();
  } catch (const fe::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName().View(), L"s");
  }
}

TEST(ParseTest, EnumerationsByNameOrNumber) {
  EXPECT_EQ(fe::ParseEnum<EMenu>(fe::String(L"eM_Design")), EMenu::eM_Design);
  EXPECT_EQ(fe::ParseEnum<EMenu>(fe::String(L" 41 ")), EMenu::eM_Design);
  // A number needs no matching member, only a fit in the underlying type, so -3 passes and
  // 99999999999 overflows. Names must match in case.
  EXPECT_EQ(fe::ParseEnum<EMenu>(fe::String(L"-3")), static_cast<EMenu>(-3));
  EXPECT_EQ(fe::ParseEnum<EFilter>(fe::String(L"eF_Target, eF_Id")), static_cast<EFilter>(5));
  EXPECT_THROW(fe::ParseEnum<EMenu>(fe::String(L"em_design")), fe::ArgumentException);
  EXPECT_THROW(fe::ParseEnum<EMenu>(fe::String(L"  ")), fe::ArgumentException);
  EXPECT_THROW(fe::ParseEnum<EMenu>(fe::String(L"99999999999")), fe::OverflowException);
  EXPECT_THROW(fe::ParseEnum<EMenu>(fe::String()), fe::ArgumentNullException);
}

} // namespace
