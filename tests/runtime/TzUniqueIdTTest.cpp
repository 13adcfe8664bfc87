/*
 * Checks the generator of unique texts: by default it gives GUID-shaped ids, while ids queued with
 * ScriptNextID are handed out first, in the order they were queued. The queue and the journal are
 * static state, so the scripted test uses up both of its ids before it ends.
 */
#include "runtime/TzUniqueIdT.h"
#include "runtime/StandInJournal.h"

#include <gmock/gmock.h>

#include <cwctype>
#include <set>
#include <string>

namespace {
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case hexadecimal digits.
bool IsGuidShaped(std::wstring_view s) {
  // A dot stands for one digit; the braces and hyphens must match exactly.
  constexpr std::wstring_view shape = L"{........-....-....-....-............}";
  if (s.size() != shape.size())
    return false;
  for (size_t i = 0; i < s.size(); ++i) {
    // iswxdigit accepts both cases, so lower-case letters are ruled out separately.
    const bool bDigit = std::iswxdigit(s[i]) && !std::iswlower(s[i]);
    if (shape[i] == L'.' ? !bDigit : s[i] != shape[i])
      return false;
  }
  return true;
}
} // namespace

TEST(TzUniqueIdTTest, GivesGuidShapedTextsNeverTwice) {
  std::set<std::wstring> seen;
  for (int i = 0; i < 1000; ++i) {
    const CString sID = TzUniqueIdT<CString>::GetUniqueID();
    ASSERT_TRUE(IsGuidShaped(sID.GetString())) << sID.GetLength();
    ASSERT_TRUE(seen.insert(sID.GetString()).second) << "given twice";
  }
}

TEST(TzUniqueIdTTest, ScriptedIdsComeFirstInOrderAndAreJournalled) {
  StandInJournal::Instance().Clear();
  TzUniqueIdT<CString>::ScriptNextID(L"first");
  TzUniqueIdT<CString>::ScriptNextID(L"second");
  EXPECT_STREQ(TzUniqueIdT<CString>::GetUniqueID().GetString(), L"first");
  EXPECT_STREQ(TzUniqueIdT<CString>::GetUniqueID().GetString(), L"second");
  // With the queue empty the generator takes over again, seen from the opening brace.
  EXPECT_EQ(TzUniqueIdT<CString>::GetUniqueID().GetString()[0], L'{');

  const auto journal = StandInJournal::Instance().GetEntriesOf(L"TzUniqueIdT");
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0], (StandInJournalEntry{L"TzUniqueIdT", L"GetUniqueID", L"first"}));
}
