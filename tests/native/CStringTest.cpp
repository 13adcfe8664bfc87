#include "native/CString.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringTest, BufferConstructionStopsAtTheFirstZero) {
  const wchar_t buffer[] = {L'a', L'b', L'\0', L'c', L'd'};
  const struct {
    const wchar_t* p;
    int nLength;
    const wchar_t* expected;
  } cases[] = {
      {buffer, 5, L"ab"}, {buffer, 2, L"ab"}, {buffer, 1, L"a"},   {buffer, 0, L""},
      {buffer, -3, L""},  {nullptr, 4, L""},  {L"xyz", 3, L"xyz"},
  };
  for (const auto& c : cases) {
    const CString text(c.p, c.nLength);
    EXPECT_STREQ(text.GetString(), c.expected) << c.nLength;
    EXPECT_EQ(text.GetLength(), static_cast<int>(std::wcslen(c.expected)));
  }
}

TEST(CStringTest, NullAndEmptyTextsAreEmptyAndNeverNull) {
  const CString fromNull(static_cast<const wchar_t*>(nullptr));
  const CString byDefault;
  for (const CString* p : {&fromNull, &byDefault}) {
    EXPECT_TRUE(p->IsEmpty());
    ASSERT_NE(p->GetString(), nullptr);
    EXPECT_STREQ(p->GetString(), L"");
  }
  CString text(L"abc");
  text.Empty();
  EXPECT_TRUE(text.IsEmpty());
  text = static_cast<const wchar_t*>(nullptr);
  EXPECT_TRUE(text.IsEmpty());
}

TEST(CStringTest, ComparesConcatenatesAndAssigns) {
  CString a(L"ab");
  EXPECT_TRUE(a == L"ab");
  EXPECT_TRUE(a != L"abc");
  EXPECT_TRUE(a == CString(L"ab"));
  EXPECT_TRUE(a != CString(L"b"));
  EXPECT_EQ(a + CString(L"cd"), L"abcd");
  EXPECT_EQ(L"<" + a + L">", L"<ab>");
  a += CString(L"!");
  EXPECT_EQ(a, L"ab!");
  a = a.GetString() + 1; // from its own text
  EXPECT_EQ(a, L"b!");
  CString moved(std::move(a));
  EXPECT_EQ(moved, L"b!");
  const wchar_t* psz = moved;
  EXPECT_STREQ(psz, L"b!");
}

TEST(CStringTest, FormatsLikeSwprintf) {
  CString text;
  text.Format(L"%u-%d-%ls", 42u, -7, L"x");
  EXPECT_EQ(text, L"42--7-x");
  const CString longText(std::wstring(1000, L'z').c_str());
  text.Format(L"[%ls]", longText.GetString());
  EXPECT_EQ(text.GetLength(), 1002);
}

} // namespace
