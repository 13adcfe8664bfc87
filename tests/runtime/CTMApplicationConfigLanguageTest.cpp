#include "runtime/CTMApplicationConfigLanguage.h"
#include "native/NqException.h"
#include "runtime/StandInJournal.h"

#include <gmock/gmock.h>

#include <memory>

using Analytics::CTMApplicationConfig;
using Analytics::CTMApplicationConfigLanguage;
using Analytics::TelemetryEntry;
using ::testing::ElementsAre;

class CTMApplicationConfigLanguageTest : public ::testing::Test {
protected:
  void SetUp() override {
    CTMApplicationConfig::ResetForTests();
    StandInJournal::Instance().Clear();
  }
};

TEST_F(CTMApplicationConfigLanguageTest, LogRecordsSourceLocationAndCulture) {
  const char* pszSource = "sources\\applications\\common\\kycommonapi\\kyicommonapihandler";
  std::unique_ptr<CTMApplicationConfig> pRecord =
      std::make_unique<CTMApplicationConfigLanguage>(pszSource, 398, L"de-DE");
  pRecord->Log();
  pRecord.reset(); // through the base's virtual destructor
  CTMApplicationConfigLanguage(nullptr, 1, nullptr).Log();

  EXPECT_THAT(CTMApplicationConfig::GetLoggedEntries(),
              ElementsAre(TelemetryEntry{pszSource, 398, L"Language", L"de-DE"},
                          TelemetryEntry{"", 1, L"Language", L""}));
  EXPECT_THAT(StandInJournal::Instance().GetEntriesOf(L"Analytics::CTMApplicationConfig"),
              ElementsAre(StandInJournalEntry{L"Analytics::CTMApplicationConfig", L"Log", L"Language de-DE"},
                          StandInJournalEntry{L"Analytics::CTMApplicationConfig", L"Log", L"Language "}));
}

TEST_F(CTMApplicationConfigLanguageTest, FailingLogThrowsOnceAndRecordsNothing) {
  CTMApplicationConfig::FailNextLog();
  const CTMApplicationConfigLanguage record("file", 2, L"fr-FR");
  EXPECT_THROW(record.Log(), NqException);
  EXPECT_TRUE(CTMApplicationConfig::GetLoggedEntries().empty());
  record.Log();
  EXPECT_EQ(CTMApplicationConfig::GetLoggedEntries().size(), 1u);
}
