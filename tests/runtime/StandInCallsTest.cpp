#include "runtime/StandInCalls.h"
#include "native/NqException.h"
#include "runtime/StandInJournal.h"

#include <gmock/gmock.h>

#include <stdexcept>

using ::testing::ElementsAre;

TEST(StandInCallsTest, ArmedFailureThrowsOnceForItsOperationOnly) {
  StandInJournal::Instance().Clear();
  StandInCalls calls(L"KyCSomething", "platform\\runtime\\kycsomething", {L"Start", L"Stop"});
  calls.FailNextCall(L"Stop");
  calls.FailNextCall(L"Stop"); // arming twice still fails once

  EXPECT_NO_THROW(calls.Enter(L"Start", L"a"));
  try {
    calls.Enter(L"Stop", L"b");
    ADD_FAILURE() << "no failure";
  } catch (const NqException& e) {
    // The exception's function is built from the class name and the operation, its file from the
    // constructor's second argument.
    EXPECT_STREQ(e.GetFunction(), "KyCSomething::Stop");
    EXPECT_STREQ(e.GetFile(), "platform\\runtime\\kycsomething");
  }
  EXPECT_NO_THROW(calls.Enter(L"Stop", L"c"));

  // The failing call is journalled too, with the failure in place of its detail "b".
  EXPECT_THAT(StandInJournal::Instance().GetEntriesOf(L"KyCSomething"),
              ElementsAre(StandInJournalEntry{L"KyCSomething", L"Start", L"a"},
                          StandInJournalEntry{L"KyCSomething", L"Stop", L"throws NqException"},
                          StandInJournalEntry{L"KyCSomething", L"Stop", L"c"}));
}

TEST(StandInCallsTest, UnknownOperationIsRefusedAndDisarmAllClears) {
  StandInCalls calls(L"KyCSomething", "file", {L"Start"});
  EXPECT_THROW(calls.FailNextCall(L"Strat"), std::invalid_argument);
  calls.FailNextCall(L"Start");
  calls.DisarmAll();
  EXPECT_NO_THROW(calls.Enter(L"Start"));
}
