/*
 * Gives tests of a run time singleton a clean start and filtered views of the shared journal.
 * Since the singleton and the journal outlive a test, SetUp resets both.
 */
#pragma once

#include "base/NqSingleton.h"
#include "runtime/CommonRTStandIn.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/StandInJournal.h"
#include "runtime/TzVerivoCommonRT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Sets one run time up from scratch and reads back what it journalled.
template <class TRuntime> class CommonRTFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // Reset comes before the clearing, so anything the reset might journal is not seen by the
    // test.
    Runtime().ResetForTests();
    StandInJournal::Instance().Clear();
  }
  void TearDown() override { Runtime().ResetForTests(); }

  static TRuntime& Runtime() { return NqSingleton<TRuntime>::GetInstance(); }

  std::vector<StandInJournalEntry> Journal() const {
    return StandInJournal::Instance().GetEntriesOf(Runtime().GetName());
  }
  std::vector<std::wstring> JournalOperations() const {
    return StandInJournal::Instance().GetOperationsOf(Runtime().GetName());
  }
};
