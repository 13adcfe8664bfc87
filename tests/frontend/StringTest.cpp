#include "frontend/String.h"

#include <gtest/gtest.h>

using fe::String;

TEST(StringTest, AbsentIsDistinctFromEmpty) {
  String absent;
  String empty(L"");
  EXPECT_TRUE(absent.IsNull());
  EXPECT_FALSE(empty.IsNull());
  EXPECT_FALSE(absent == empty);
  EXPECT_TRUE(empty == String::Empty);
  EXPECT_TRUE(absent == String(static_cast<const wchar_t*>(nullptr)));
  EXPECT_STREQ(absent.Data(), L"");
  EXPECT_EQ(absent.Length(), 0u);
  EXPECT_TRUE(String::IsNullOrEmpty(absent));
  EXPECT_TRUE(String::IsNullOrEmpty(empty));
  EXPECT_TRUE(absent == nullptr);
  EXPECT_FALSE(empty == nullptr);
}

TEST(StringTest, ComparisonIsOrdinal) {
  EXPECT_TRUE(String(L"##ignore##") == String(L"##ignore##"));
  EXPECT_FALSE(String(L"##ignore##") == String(L"##IGNORE##"));
  EXPECT_LT(String::CompareOrdinal(String(L"B"), String(L"a")), 0); // code units, not culture
  EXPECT_LT(String::CompareOrdinal(String(), String(L"")), 0);
  EXPECT_EQ(String::CompareOrdinal(String(), String()), 0);
  // Embedded zero characters take part in the comparison.
  EXPECT_FALSE(String(L"a\0b", 3) == String(L"a\0c", 3));
}

TEST(StringTest, EqualTextsHashAlikeAndAbsentHashesLikeEmpty) {
  EXPECT_EQ(String(L"abc").GetHashCode(), String(std::wstring(L"abc")).GetHashCode());
  EXPECT_NE(String(L"abc").GetHashCode(), String(L"abd").GetHashCode());
  EXPECT_EQ(String().GetHashCode(), String(L"").GetHashCode());
}

TEST(StringTest, CopiesShareAndOutliveTheSource) {
  String copy;
  {
    String s(L"shared text");
    copy = s;
    String moved = std::move(s);
    EXPECT_TRUE(s.IsNull());
    EXPECT_EQ(moved.Data(), copy.Data());
  }
  EXPECT_EQ(copy.View(), L"shared text");
  const auto& sameCopy = copy;
  copy = sameCopy;
  EXPECT_EQ(copy.View(), L"shared text");
}

TEST(StringTest, TryOverwriteRewritesOnlyABufferNobodyElseHolds) {
  String s(L"patient");
  const wchar_t* buffer = s.Data();
  ASSERT_TRUE(s.TryOverwrite(L"ab"));
  EXPECT_EQ(s.Data(), buffer) << "the same buffer";
  EXPECT_EQ(s, L"ab");
  EXPECT_EQ(s.Data()[2], L'\0');
  ASSERT_TRUE(s.TryOverwrite(L"patient")) << "the buffer keeps its size";
  EXPECT_EQ(s, L"patient");

  EXPECT_FALSE(s.TryOverwrite(L"patients")) << "too large";
  EXPECT_FALSE(s.TryOverwrite(L"")) << "the empty text is the shared one";
  EXPECT_EQ(s, L"patient");
  {
    const String copy = s;
    EXPECT_FALSE(s.TryOverwrite(L"x")) << "shared";
    EXPECT_EQ(copy, L"patient");
  }
  EXPECT_TRUE(s.TryOverwrite(L"x")) << "unshared again";

  // Every length up to the buffer's, across the sizes that are copied in
  // two overlapping windows (4 to 8) and those that are not.
  String wide(L"ABCDEFGHIJKL");
  const std::wstring_view letters = L"abcdefghijkl";
  for (std::size_t n = 1; n <= letters.size(); ++n) {
    ASSERT_TRUE(wide.TryOverwrite(letters.substr(0, n))) << n;
    EXPECT_EQ(wide.View(), letters.substr(0, n)) << n;
    EXPECT_EQ(wide.Data()[n], L'\0') << n;
  }

  String empty(L"");
  String absent;
  EXPECT_FALSE(empty.TryOverwrite(L"x"));
  EXPECT_FALSE(absent.TryOverwrite(L"x"));
  EXPECT_EQ(String::Empty, L"");
  EXPECT_TRUE(absent.IsNull());
}

TEST(StringTest, TrimSplitAndConcat) {
  EXPECT_EQ(String(L" \t 41 \r\n").Trim().View(), L"41");
  EXPECT_TRUE(String().Trim().IsNull());
  auto parts = String(L"a,,b,").Split(L',');
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0].View(), L"a");
  EXPECT_FALSE(parts[1].IsNull());
  EXPECT_EQ(parts[1].Length(), 0u);
  EXPECT_EQ(parts[3].Length(), 0u);
  EXPECT_EQ((String(L"ab") + String()).View(), L"ab");
  EXPECT_FALSE((String() + String()).IsNull()); // concatenation always gives text
}
