#pragma once

#include "base/NqSingleton.h"
#include "runtime/StandInJournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Sets one sibling-library stand-in up from scratch and reads back what it
// journalled.
template <class TStandIn> class SiblingFixture : public ::testing::Test {
protected:
  void SetUp() override {
    StandIn().ResetForTests();
    StandInJournal::Instance().Clear();
  }
  // The singleton lives on after the test, so callbacks registered with it are dropped here rather
  // than left for the next test.
  void TearDown() override { StandIn().ResetForTests(); }

  static TStandIn& StandIn() { return NqSingleton<TStandIn>::GetInstance(); }

  std::vector<StandInJournalEntry> Journal() const {
    return StandInJournal::Instance().GetEntriesOf(StandIn().GetName());
  }
  std::vector<std::wstring> JournalOperations() const {
    return StandInJournal::Instance().GetOperationsOf(StandIn().GetName());
  }
};
