#include "runtime/KyCRTVariant.h"

#include <cstdint>
#include <cwchar>
#include <gtest/gtest.h>
#include <string_view>
#include <type_traits>
#include <utility>

namespace {

TEST(KyCRTVariantTest, AssignmentsGiveTheirTags) {
  KyCRTVariant v;
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_Empty);
  v = true;
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_Bool);
  v = static_cast<signed char>(-3);
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_Char);
  EXPECT_EQ(static_cast<signed char&>(v), -3);
  v = 2.5;
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_Double);
  v = nullptr;
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_Empty);
  v = static_cast<const char*>(nullptr);
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_Empty);
  static_assert(!std::is_assignable_v<KyCRTVariant&, char>, "a plain char's sign depends on the compiler");
}

TEST(KyCRTVariantTest, TextIsCopiedAndDecodedFromTheAnsiCodePage) {
  char buffer[] = "a\xfc\x80";
  KyCRTVariant v;
  v = static_cast<const char*>(buffer);
  buffer[0] = 'z';
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_String);
  EXPECT_EQ(static_cast<CString&>(v), L"a\u00fc\u20ac");
}

TEST(KyCRTVariantTest, MoveLeavesTheSourceEmptyAndCopyKeepsIt) {
  KyCRTVariant text;
  text = "long enough to live on the heap";
  KyCRTVariant copy;
  copy = text;
  KyCRTVariant moved(std::move(text));
  EXPECT_EQ(text.GetType(), KyCRTVariant::eVT_Empty);
  EXPECT_EQ(static_cast<CString&>(moved), L"long enough to live on the heap");
  EXPECT_EQ(static_cast<CString&>(copy), L"long enough to live on the heap");
  KyCRTVariant any(static_cast<KyCRTVariant::EVariantType>(42));
  EXPECT_EQ(any.GetType(), 42) << "the run time makes any tag";
}

TEST(KyCRTVariantTest, ANumberMovedOrAssignedOverATextLeavesNoText) {
  const struct {
    const char* pszText;
    const wchar_t* pszWide;
  } cases[] = {{"short", L"short"}, {"long enough to live on the heap", L"long enough to live on the heap"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszText);
    KyCRTVariant moved;
    moved = c.pszText;
    KyCRTVariant number;
    number = 4.5;
    moved = std::move(number);
    EXPECT_EQ(moved.GetType(), KyCRTVariant::eVT_Double);
    EXPECT_EQ(static_cast<double&>(moved), 4.5);
    EXPECT_TRUE(static_cast<CString&>(moved).IsEmpty());
    KyCRTVariant assigned;
    assigned = c.pszText;
    assigned = true;
    EXPECT_TRUE(static_cast<CString&>(assigned).IsEmpty());
    assigned = c.pszText; // the text comes back whole into a kept buffer
    EXPECT_EQ(static_cast<CString&>(assigned), c.pszWide);
    KyCRTVariant from(std::move(assigned));
    EXPECT_EQ(assigned.GetType(), KyCRTVariant::eVT_Empty);
    EXPECT_TRUE(static_cast<CString&>(assigned).IsEmpty());
    EXPECT_EQ(from.GetType(), KyCRTVariant::eVT_String);
  }
}

// A short text made in place is a text like any other: it may be replaced
// by a long one and then by a number, and is copied and moved as one.
TEST(KyCRTVariantTest, AShortTextVariantIsAnOrdinaryText) {
  for (const wchar_t* psz : {L"a", L"abc", L"abcd", L"patient", L"abcdefgh", L"abcdefghijk"}) {
    SCOPED_TRACE(static_cast<int>(std::wcslen(psz)));
    KyCRTVariant v(CString::ShortText{psz, static_cast<int>(std::wcslen(psz))});
    EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_String);
    EXPECT_EQ(static_cast<const CString&>(v), psz);
    EXPECT_EQ(static_cast<const std::uint64_t&>(v), 0u);
    KyCRTVariant copy(v);
    EXPECT_EQ(static_cast<const CString&>(copy), psz);
    v = "a text longer than eleven characters";
    EXPECT_EQ(static_cast<const CString&>(v), L"a text longer than eleven characters");
    KyCRTVariant moved(std::move(copy));
    EXPECT_EQ(static_cast<const CString&>(moved), psz);
    v = 2.5;
    EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_Double);
    EXPECT_EQ(static_cast<const CString&>(v), L"");
  }
}

TEST(KyCRTVariantTest, AWideTextEndsAtItsFirstZeroWithOrWithoutAnEarlierText) {
  using namespace std::string_view_literals;
  const struct {
    std::wstring_view text;
    const wchar_t* pszExpected;
  } cases[] = {{L"abc"sv, L"abc"},
               {L"ab\0c"sv, L"ab"},
               {L""sv, L""},
               {L"a text longer than eleven characters"sv, L"a text longer than eleven characters"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.text.size()));
    KyCRTVariant fresh;
    fresh = c.text;
    EXPECT_EQ(fresh.GetType(), KyCRTVariant::eVT_String);
    EXPECT_EQ(static_cast<const CString&>(fresh), c.pszExpected);
    KyCRTVariant used;
    used = "an earlier text on the heap";
    used = c.text;
    EXPECT_EQ(static_cast<const CString&>(used), c.pszExpected);
  }
}

} // namespace
