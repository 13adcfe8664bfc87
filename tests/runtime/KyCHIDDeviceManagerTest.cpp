#include "support/SiblingFixture.h"

#include "native/NqException.h"
#include "runtime/KyCHIDDeviceManager.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

using ::testing::ElementsAre;

namespace {

HWND Window(uintptr_t u) {
  return reinterpret_cast<HWND>(u);
}
HRAWINPUT RawInput(uintptr_t u) {
  return reinterpret_cast<HRAWINPUT>(u);
}

} // namespace

using KyCHIDDeviceManagerTest = SiblingFixture<KyCHIDDeviceManager>;

TEST_F(KyCHIDDeviceManagerTest, AnswersAsScripted) {
  struct Case {
    const wchar_t* pszOperation;
    std::function<void(KyCHIDDeviceManagerAnswers&)> script;
    std::function<bool(KyCHIDDeviceManager&)> call;
    bool bDefault;
  };
  const Case cases[] = {
      {L"InitInstance", [](auto& a) { a.bInitInstance = false; },
       [](auto& m) { return bool(m.InitInstance()); }, true},
      {L"ExitInstance", [](auto& a) { a.bExitInstance = false; },
       [](auto& m) { return bool(m.ExitInstance()); }, true},
      {L"Connect", [](auto& a) { a.bConnect = false; }, [](auto& m) { return m.Connect(Window(0x10)); },
       true},
      {L"IsDataEvaluationActive", [](auto& a) { a.bIsDataEvaluationActive = true; },
       [](auto& m) { return m.IsDataEvaluationActive(); }, false},
      {L"OnRawInput", [](auto& a) { a.bOnRawInput = false; },
       [](auto& m) { return m.OnRawInput(0, RawInput(0x20), 0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pszOperation, c.pszOperation + wcslen(c.pszOperation)));
    StandIn().ResetForTests();
    StandInJournal::Instance().Clear();
    EXPECT_EQ(c.call(StandIn()), c.bDefault);
    KyCHIDDeviceManagerAnswers answers;
    c.script(answers);
    StandIn().SetAnswers(answers);
    EXPECT_EQ(c.call(StandIn()), !c.bDefault);
    EXPECT_THAT(JournalOperations(), ElementsAre(c.pszOperation, c.pszOperation));

    StandIn().FailNextCall(c.pszOperation);
    EXPECT_THROW(c.call(StandIn()), NqException);
    EXPECT_EQ(c.call(StandIn()), !c.bDefault) << "only the next call fails";
  }
}

TEST_F(KyCHIDDeviceManagerTest, StartAndStopAnswersAreUncheckedUntilRead) {
  auto started = StandIn().InitInstance();
  EXPECT_FALSE(started.IsChecked());
  EXPECT_TRUE(started.GetValue());
  EXPECT_TRUE(started.IsChecked());
}

TEST_F(KyCHIDDeviceManagerTest, RecordsWindowsAndRawInputAsGiven) {
  StandIn().Connect(Window(0x1234));
  StandIn().OnRawInput(0xFFFFFFFFu, RawInput(0xABCDEF), 7);
  StandIn().OnRawInput(1, nullptr, 0);

  EXPECT_THAT(StandIn().GetConnectedWindows(), ElementsAre(Window(0x1234)));
  EXPECT_THAT(StandIn().GetRawInputCalls(), ElementsAre(HIDRawInputCall{0xFFFFFFFFu, RawInput(0xABCDEF), 7},
                                                        HIDRawInputCall{1, nullptr, 0}));
  const std::wstring detail = Journal()[1].sDetail;
  EXPECT_EQ(detail.substr(0, 11), L"4294967295 ") << detail;
}
