#include "native/CString.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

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
    // SetString takes the buffer alike, into a string of either form.
    for (const wchar_t* before : {L"", L"a text longer than the inline part"}) {
      CString set(before);
      set.SetString(c.p, c.nLength);
      EXPECT_STREQ(set.GetString(), c.expected) << c.nLength;
      EXPECT_EQ(set.GetLength(), static_cast<int>(std::wcslen(c.expected)));
    }
  }
  // Longer than the inline part, a zero after it, and from its own text.
  const std::wstring longText = std::wstring(20, L'x') + L'\0' + L"tail";
  CString set(L"old");
  set.SetString(longText.data(), static_cast<int>(longText.size()));
  EXPECT_EQ(set.GetLength(), 20);
  EXPECT_EQ(set, std::wstring(20, L'x').c_str());
  set.SetString(set.GetString() + 5, 15);
  EXPECT_EQ(set, std::wstring(15, L'x').c_str());
  set.SetString(set.GetString() + 10, 3);
  EXPECT_EQ(set, L"xxx");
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

// Short texts live inside the object, longer ones on the heap; every way a
// text can move between the two forms keeps it whole and zero-terminated.
TEST(CStringTest, TextsAcrossTheInlineLimitSurviveEveryOperation) {
  const std::wstring full = L"abcdefghijklmnopqrstuvwxyz0123456789";
  const int kInline = CString::kInlineCapacity;
  ASSERT_LT(kInline + 1, static_cast<int>(full.size()));
  const int lengths[] = {0, 1, kInline - 1, kInline, kInline + 1, 2 * kInline + 3};
  auto Check = [](const CString& s, const std::wstring& expected, const char* step, int n) {
    EXPECT_EQ(s.GetLength(), static_cast<int>(expected.size())) << step << " " << n;
    EXPECT_EQ(std::wstring(s.GetString()), expected) << step << " " << n;
    EXPECT_EQ(s.GetString()[expected.size()], L'\0') << step << " " << n;
    EXPECT_EQ(s.IsEmpty(), expected.empty()) << step << " " << n;
    EXPECT_TRUE(s == expected.c_str()) << step << " " << n;
  };
  for (int n : lengths) {
    const std::wstring text = full.substr(0, static_cast<std::size_t>(n));
    const CString original(text.c_str());
    Check(original, text, "construct", n);
    Check(CString(text.data(), n), text, "from buffer", n);

    CString copy(original);
    Check(copy, text, "copy", n);
    EXPECT_TRUE(copy == original);
    if (n > 0) {
      EXPECT_NE(copy.GetString(), original.GetString()) << "a copy has its own text " << n;
    }

    CString moved(std::move(copy));
    Check(moved, text, "move", n);
    Check(copy, L"", "moved-from", n);
    copy = L"again"; // a moved-from string takes a new text
    Check(copy, L"again", "reuse after move", n);

    // Into and out of each other form by assignment, each direction.
    for (int m : lengths) {
      const std::wstring other = full.substr(1, static_cast<std::size_t>(m));
      CString target(other.c_str());
      target = original;
      Check(target, text, "copy-assign", n);
      CString source(other.c_str());
      target = std::move(source);
      Check(target, other, "move-assign", m);
      Check(source, L"", "moved-from by assignment", m);
      target = text.c_str();
      Check(target, text, "assign pointer", n);
      target += other.c_str();
      Check(target, text + other, "append", n);
      target = original;
      Check(target, text, "back by assignment", n);
    }

    CString self(original);
    CString& alias = self;
    self = alias;
    Check(self, text, "self-assign", n);
    self = std::move(alias);
    Check(self, text, "self-move", n);
    self += self;
    Check(self, text + text, "append itself", n);
    self = self.GetString() + n; // a tail of its own text
    Check(self, text, "assign own tail", n);
    self.Empty();
    Check(self, L"", "emptied", n);
    self += original;
    Check(self, text, "append after emptying", n);
    self.Format(L"%ls|%ls", self.GetString(), self.GetString()); // arguments from its own text
    Check(self, text + L"|" + text, "format own text", n);
  }
}

TEST(CStringTest, ComparisonUsesLengthAndEveryCharacter) {
  const std::wstring longText(40, L'q');
  const struct {
    std::wstring a, b;
    bool equal;
  } cases[] = {
      {L"", L"", true},
      {L"", L"a", false},
      {L"abc", L"abd", false},
      {L"abc", L"ab", false},
      {longText, longText, true},
      {longText, longText + L"q", false},
      {longText, longText.substr(0, 39) + L"r", false},
  };
  for (const auto& c : cases) {
    const CString a(c.a.c_str()), b(c.b.c_str());
    EXPECT_EQ(a == b, c.equal) << c.a.size() << "/" << c.b.size();
    EXPECT_EQ(b == a, c.equal);
    EXPECT_EQ(a == c.b.c_str(), c.equal);
  }
  EXPECT_TRUE(CString() == static_cast<const wchar_t*>(nullptr));
  EXPECT_FALSE(CString(L"x") == static_cast<const wchar_t*>(nullptr));
}

TEST(CStringTest, RepeatedAppendsBuildALongText) {
  CString text;
  std::wstring expected;
  for (int i = 0; i < 500; ++i) {
    const wchar_t piece[] = {static_cast<wchar_t>(L'a' + i % 26), L'\0'};
    text += piece;
    expected += piece;
  }
  EXPECT_EQ(std::wstring(text.GetString()), expected);
  EXPECT_EQ(text.GetLength(), 500);
}
