/*
 * Checks the argument object that a script function receives, the conversion of script values to
 * enumerations, and the encoder that turns texts into code page bytes. The argument object pairs
 * fixed parameters and a context with a result list that the called function fills. The conversion
 * tests use one scene enumeration and compare the full error texts.
 */
#include "script/KyCAPILuaEventArgs.h"

#include "frontend/Box.h"
#include "generated/twin/enums/scene.h"
#include "script/KyCEncoding.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace KyCommonAPI;
using KyCommonAPI::Consts::ED3DImageSceneLocations;

namespace {

TEST(KyCAPILuaEventArgsTest, GetParametersCopiesFromTheStartIndex) {
  const fe::Value one[] = {fe::Value(1.0)};
  KyCAPILuaEventArgs args(one, fe::Value());
  // With one parameter, start 0 copies one value, start 1 none; the end itself is still a valid
  // start.
  EXPECT_EQ(args.GetParameters(0)->Length(), 1u);
  EXPECT_EQ(args.GetParameters(1)->Length(), 0u) << "at the count: an empty array";
  EXPECT_EQ(args.GetParameters(2), nullptr) << "beyond the count: null";
  EXPECT_THROW(args.GetParameters(-1), fe::ArgumentException);
  const fe::Value three[] = {fe::Value(1.0), fe::Value(fe::String(L"b")), fe::Value(true)};
  KyCAPILuaEventArgs more(three, fe::Value());
  auto tail = more.GetParameters(1);
  ASSERT_EQ(tail->Length(), 2u);
  EXPECT_EQ((*tail)[0], three[1]);
  EXPECT_EQ((*tail)[1], three[2]);
}

TEST(KyCAPILuaEventArgsTest, ResultsExistOnlyOnceAsked) {
  KyCAPILuaEventArgs args({}, fe::Value(std::int32_t{3}));
  EXPECT_FALSE(args.HasResults());
  // Asking for the list creates it, but HasResults looks at its content, so the bare call changes
  // nothing.
  args.Results();
  EXPECT_FALSE(args.HasResults()) << "an empty list holds no results";
  args.Results().push_back(fe::Value());
  EXPECT_TRUE(args.HasResults());
  EXPECT_EQ(args.Context(), fe::Value(std::int32_t{3}));
}

TEST(KyCAPILuaEventArgsTest, ConvertToEnumAcceptsTextsWholeDoublesAndTheEnumeration) {
  using E = ED3DImageSceneLocations;
  EXPECT_EQ(KyCAPILuaEventArgs::ConvertToEnum<E>(fe::Value(2.0)), E::eD3DISL_Acquisition);
  // The number need not belong to a named enumerator.
  EXPECT_EQ(KyCAPILuaEventArgs::ConvertToEnum<E>(fe::Value(-5.0)), static_cast<E>(-5)) << "any integer";
  EXPECT_EQ(KyCAPILuaEventArgs::ConvertToEnum<E>(fe::Value(fe::String(L"eD3DISL_Mill"))), E::eD3DISL_Mill);
  EXPECT_EQ(KyCAPILuaEventArgs::ConvertToEnum<E>(fe::Value(fe::String(L"3"))), E::eD3DISL_Margin);
  EXPECT_EQ(KyCAPILuaEventArgs::ConvertToEnum<E>(fe::ToValue(E::eD3DISL_Analysis)), E::eD3DISL_Analysis);
  EXPECT_THROW(KyCAPILuaEventArgs::ConvertToEnum<E>(fe::Value(fe::String(L"nothing"))),
               fe::ArgumentException);
  // A null value is reported by its own exception type, not by the KyCLuaException of the refusals
  // below.
  EXPECT_THROW(KyCAPILuaEventArgs::ConvertToEnum<E>(fe::Value()), fe::NullReferenceException);
}

TEST(KyCAPILuaEventArgsTest, ConvertToEnumRefusesWithItsTexts) {
  using E = ED3DImageSceneLocations;
  const wchar_t* wrong = L"Wrong Format for KyCommonAPI.Consts.ED3DImageSceneLocations";
  // Each row gives a value, the caller's extra text and the whole message. The extra text follows
  // on a new line unless it is empty or blank. 2147483648 and -2147483649 lie one step outside the
  // 32-bit range, and an Int32 is refused for its type although 2 would fit.
  const struct {
    fe::Value value;
    fe::String errorText;
    std::wstring text;
  } cases[] = {
      {fe::Value(2.5), fe::String(), wrong},
      {fe::Value(2.5), fe::String(L"  "), wrong},
      {fe::Value(2.5), fe::String(L"at x"), std::wstring(wrong) + L"\nat x"},
      {fe::Value(std::nan("")), fe::String(), wrong},
      {fe::Value(std::numeric_limits<double>::infinity()), fe::String(), wrong},
      {fe::Value(2147483648.0), fe::String(), wrong},
      {fe::Value(-2147483649.0), fe::String(), wrong},
      {fe::Value(std::int32_t{2}), fe::String(),
       L"Cannot Convert Type System.Int32 to KyCommonAPI.Consts.ED3DImageSceneLocations"},
      {fe::Value(true), fe::String(L"why"),
       L"Cannot Convert Type System.Boolean to KyCommonAPI.Consts.ED3DImageSceneLocations\nwhy"},
  };
  for (const auto& c : cases) {
    try {
      KyCAPILuaEventArgs::ConvertToEnum<E>(c.value, c.errorText);
      // Reached when nothing was thrown; the pointer difference is the row's index.
      ADD_FAILURE() << "accepted case " << (&c - cases);
    } catch (const KyCLuaException& e) {
      EXPECT_EQ(e.Message().View(), c.text);
    }
  }
  // The lowest 32-bit value is still accepted, which fixes the limit that the row with -2147483649
  // passes by one.
  EXPECT_EQ(KyCAPILuaEventArgs::ConvertToEnum<E>(fe::Value(-2147483648.0)), static_cast<E>(INT32_MIN));
}

TEST(KyCEncodingTest, GetBytesEndsInFourZeroBytes) {
  const struct {
    const wchar_t* text;
    // In code page 1252, U+00FC, U+20AC and U+0153 become FC, 80 and 9C; characters it lacks
    // become a question mark each.
    std::string bytes;
  } cases[] = {
      {L"", ""},
      {L"abc", "abc"},
      {L"\u00fc\u20ac\u0153", "\xfc\x80\x9c"},
      {L"\u0100\u4e2d", "??"},
  };
  for (const auto& c : cases) {
    const char* buffer = KyCEncoding::Default().GetBytes(fe::String(c.text));
    EXPECT_EQ(std::memcmp(buffer, c.bytes.data(), c.bytes.size()), 0);
    // memcmp rather than a string comparison, because the four zeros past the text are part of
    // what is checked.
    EXPECT_EQ(std::memcmp(buffer + c.bytes.size(), "\0\0\0\0", 4), 0);
    // The caller owns each buffer and gives it back through Free.
    KyCEncoding::Free(buffer);
  }
  EXPECT_EQ(KyCEncoding::Default().CodePage(), 1252u);
  EXPECT_THROW(KyCEncoding(65001), fe::NotSupportedException);
}

} // namespace
