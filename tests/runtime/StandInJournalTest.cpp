#include "runtime/StandInJournal.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

class StandInJournalTest : public ::testing::Test {
protected:
  void SetUp() override { Journal().Clear(); }
  static StandInJournal& Journal() { return StandInJournal::Instance(); }
};

TEST_F(StandInJournalTest, KeepsTheOrderAcrossStandInsAndFiltersByStandIn) {
  Journal().Record(L"KyCCommonRT", L"InitInstance", L"true");
  // Recorded without a detail, which reads back as an empty text.
  Journal().Record(L"KyCHIDDeviceManager", L"InitInstance");
  Journal().Record(L"KyCCommonRT", L"ExitInstance", L"0");

  EXPECT_THAT(Journal().GetEntries(),
              ElementsAre(StandInJournalEntry{L"KyCCommonRT", L"InitInstance", L"true"},
                          StandInJournalEntry{L"KyCHIDDeviceManager", L"InitInstance", L""},
                          StandInJournalEntry{L"KyCCommonRT", L"ExitInstance", L"0"}));
  EXPECT_THAT(Journal().GetEntriesOf(L"KyCCommonRT"),
              ElementsAre(StandInJournalEntry{L"KyCCommonRT", L"InitInstance", L"true"},
                          StandInJournalEntry{L"KyCCommonRT", L"ExitInstance", L"0"}));
  EXPECT_THAT(Journal().GetOperationsOf(L"KyCHIDDeviceManager"), ElementsAre(L"InitInstance"));
  // A name that recorded nothing gives an empty list, not an error.
  EXPECT_TRUE(Journal().GetEntriesOf(L"KyCResManager").empty());

  Journal().Clear();
  EXPECT_TRUE(Journal().GetEntries().empty());
}
