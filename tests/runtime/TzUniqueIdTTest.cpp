#include "runtime/TzUniqueIdT.h"
#include "runtime/StandInJournal.h"

#include <gmock/gmock.h>

#include <regex>
#include <set>
#include <string>

TEST(TzUniqueIdTTest, GivesGuidShapedTextsNeverTwice) {
  const std::wregex guid(L"\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
  std::set<std::wstring> seen;
  for (int i = 0; i < 1000; ++i) {
    const CString sID = TzUniqueIdT<CString>::GetUniqueID();
    ASSERT_TRUE(std::regex_match(sID.GetString(), guid)) << sID.GetLength();
    ASSERT_TRUE(seen.insert(sID.GetString()).second) << "given twice";
  }
}

TEST(TzUniqueIdTTest, ScriptedIdsComeFirstInOrderAndAreJournalled) {
  StandInJournal::Instance().Clear();
  TzUniqueIdT<CString>::ScriptNextID(L"first");
  TzUniqueIdT<CString>::ScriptNextID(L"second");
  EXPECT_STREQ(TzUniqueIdT<CString>::GetUniqueID().GetString(), L"first");
  EXPECT_STREQ(TzUniqueIdT<CString>::GetUniqueID().GetString(), L"second");
  EXPECT_EQ(TzUniqueIdT<CString>::GetUniqueID().GetString()[0], L'{');

  const auto journal = StandInJournal::Instance().GetEntriesOf(L"TzUniqueIdT");
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0], (StandInJournalEntry{L"TzUniqueIdT", L"GetUniqueID", L"first"}));
}
