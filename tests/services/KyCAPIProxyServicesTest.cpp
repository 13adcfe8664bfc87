#include "services/KyCAPIDialogManager.h"
#include "services/KyCAPIMessageBoxRegistryManager.h"
#include "services/KyCAPIWorkIndicatorManager.h"

#include "base/NqSingleton.h"
#include "frontend/Exception.h"
#include "frontend/Trampoline.h"
#include "native/NqException.h"
#include "runtime/StandInJournal.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <vector>

using namespace KyCommonAPI;
using ::testing::ElementsAre;

namespace {

struct CallbackFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ProxyServicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dialogs().ResetForTests();
    MessageBoxes().ResetForTests();
    WorkIndicator().ResetForTests();
    StandInJournal::Instance().Clear();
  }

  static KyCDialogBaseManager& Dialogs() { return NqSingleton<KyCDialogBaseManager>::GetInstance(); }
  static KyCMessageBoxRegistryBaseManager& MessageBoxes() {
    return NqSingleton<KyCMessageBoxRegistryBaseManager>::GetInstance();
  }
  static KyCWorkIndicatorManager& WorkIndicator() {
    return NqSingleton<KyCWorkIndicatorManager>::GetInstance();
  }

  // A dialog callback answering `answer` and keeping the ids it saw.
  fe::Ref<DialogProxyCallback> DialogAnswering(int32_t answer) {
    return fe::New<DialogProxyCallback>([this, answer](const fe::Ref<Consts::KySDialogInfo>& data) {
      m_aSeen.push_back(data->m_sID.ToStdWString());
      data->m_sID = fe::String(L"changed by the front end");
      return answer;
    });
  }

  std::vector<std::wstring> m_aSeen;
};

TEST_F(ProxyServicesTest, WithoutACallbackEachServiceGivesItsNeutralAnswer) {
  EXPECT_EQ(KyCAPIDialogManager::Instance().GetDialogResult(fe::New<Consts::KySDialogInfo>()), -1);
  EXPECT_EQ(
      KyCAPIMessageBoxRegistryManager::Instance().GetMessageBoxResult(fe::New<Consts::KySMessageBoxData>()),
      Consts::EMessageBoxResult::eMBR_Unkown);
  KyCAPIWorkIndicatorManager::Instance().ShowOrHideWorkIndicator(fe::New<Consts::SWorkIndicatorMsgData>());
  // Nothing reached the native managers.
  EXPECT_TRUE(StandInJournal::Instance().GetEntries().empty());
}

TEST_F(ProxyServicesTest, NativeEntryConvertsTheRecordForwardsItAndLeavesTheNativeRecordAsItWas) {
  KyCAPIDialogManager::Instance().RegisterProxyCallback(DialogAnswering(7));
  ASSERT_TRUE(Dialogs().HasCallback());

  KySDialogInfo info;
  info.m_sID = CString(L"dlg-3");
  EXPECT_EQ(Dialogs().CallCallback(info), 7);
  EXPECT_THAT(m_aSeen, ElementsAre(L"dlg-3"));
  EXPECT_TRUE(info.m_sID == L"dlg-3");
}

TEST_F(ProxyServicesTest, NullRegistrationIsIgnoredAndTheHeldCallbackKeepsWorking) {
  KyCAPIDialogManager::Instance().RegisterProxyCallback(DialogAnswering(1));
  const auto pfnFirst = Dialogs().GetCallback();
  KyCAPIDialogManager::Instance().RegisterProxyCallback(nullptr);

  EXPECT_EQ(Dialogs().GetCallback(), pfnFirst);
  EXPECT_EQ(KyCAPIDialogManager::Instance().GetDialogResult(fe::New<Consts::KySDialogInfo>()), 1);
  EXPECT_EQ(StandInJournal::Instance().GetOperationsOf(L"KyCDialogBaseManager").size(), 1u);
}

TEST_F(ProxyServicesTest, LaterRegistrationHandsANewPointerAndTheOldOneForwardsToTheNewCallback) {
  KyCAPIDialogManager::Instance().RegisterProxyCallback(DialogAnswering(1));
  const auto pfnFirst = Dialogs().GetCallback();
  KyCAPIDialogManager::Instance().RegisterProxyCallback(DialogAnswering(2));
  const auto pfnSecond = Dialogs().GetCallback();

  ASSERT_NE(pfnSecond, pfnFirst);
  KySDialogInfo info;
  EXPECT_EQ(Dialogs().CallCallback(info), 2);
  EXPECT_EQ(pfnFirst(info), 2);
}

TEST_F(ProxyServicesTest, GetDialogResultNeedsNoNativeSide) {
  KyCAPIDialogManager::Instance().RegisterProxyCallback(DialogAnswering(5));
  StandInJournal::Instance().Clear();
  auto data = fe::New<Consts::KySDialogInfo>();
  data->m_sID = fe::String(L"direct");
  EXPECT_EQ(KyCAPIDialogManager::Instance().GetDialogResult(data), 5);
  EXPECT_THAT(m_aSeen, ElementsAre(L"direct"));
  EXPECT_TRUE(StandInJournal::Instance().GetEntries().empty());
}

TEST_F(ProxyServicesTest, MessageBoxAndWorkIndicatorForwardTheirRecords) {
  KyCAPIMessageBoxRegistryManager::Instance().RegisterProxyCallback(
      fe::New<MessageBoxRegistryProxyCallback>([](const fe::Ref<Consts::KySMessageBoxData>& data) {
        return data->sText.View() == L"Save?" ? Consts::EMessageBoxResult::eMBR_Yes
                                              : Consts::EMessageBoxResult::eMBR_No;
      }));
  KySMessageBoxData box;
  box.sText = CString(L"Save?");
  EXPECT_EQ(MessageBoxes().CallCallback(box), EMessageBoxResult::eMBR_Yes);

  std::vector<uint32_t> progress;
  KyCAPIWorkIndicatorManager::Instance().RegisterProxyCallback(fe::New<WorkIndicatorProxyCallback>(
      [&](const fe::Ref<Consts::SWorkIndicatorMsgData>& data) { progress.push_back(data->iProgress); }));
  SWorkIndicatorMsgData work;
  work.iProgress = 40;
  WorkIndicator().CallCallback(work);
  EXPECT_THAT(progress, ElementsAre(40u));
}

TEST_F(ProxyServicesTest, CallbackFailureTravelsBackToTheNativeCaller) {
  KyCAPIWorkIndicatorManager::Instance().RegisterProxyCallback(fe::New<WorkIndicatorProxyCallback>(
      [](const fe::Ref<Consts::SWorkIndicatorMsgData>&) { throw CallbackFailure("front end"); }));
  SWorkIndicatorMsgData work;
  EXPECT_THROW(WorkIndicator().CallCallback(work), CallbackFailure);
}

TEST_F(ProxyServicesTest, NativeFailureOfSetCallbackReachesTheCaller) {
  Dialogs().FailNextCall(L"SetCallback");
  EXPECT_THROW(KyCAPIDialogManager::Instance().RegisterProxyCallback(DialogAnswering(1)), NqException);
  EXPECT_FALSE(Dialogs().HasCallback());
}

TEST_F(ProxyServicesTest, ExhaustedEntryPoolRaisesAndChangesNothing) {
  KyCAPIDialogManager::Instance().RegisterProxyCallback(DialogAnswering(1));
  const auto pfnHeld = Dialogs().GetCallback();

  // Take every entry point that is left for the dialog's signature.
  std::vector<fe::Trampoline<int(KySDialogInfo&)>> taken;
  for (;;) {
    fe::Trampoline<int(KySDialogInfo&)> t(
        fe::MakeDelegate<int(KySDialogInfo&)>([](KySDialogInfo&) { return 0; }));
    if (!t)
      break;
    taken.push_back(std::move(t));
  }
  StandInJournal::Instance().Clear();
  try {
    KyCAPIDialogManager::Instance().RegisterProxyCallback(DialogAnswering(2));
    FAIL() << "expected the exhausted-pool error";
  } catch (const fe::InvalidOperationException& e) {
    EXPECT_EQ(e.Message().View(), L"No native entry point is free for the callback.");
  }
  EXPECT_EQ(Dialogs().GetCallback(), pfnHeld);
  EXPECT_TRUE(StandInJournal::Instance().GetEntries().empty());
  EXPECT_EQ(KyCAPIDialogManager::Instance().GetDialogResult(fe::New<Consts::KySDialogInfo>()), 1);
}

TEST_F(ProxyServicesTest, AfterDisposeTheEntriesGiveTheNeutralAnswerAndKeepTheirSlots) {
  KyCAPIMessageBoxRegistryManager::Instance().RegisterProxyCallback(fe::New<MessageBoxRegistryProxyCallback>(
      [](const fe::Ref<Consts::KySMessageBoxData>&) { return Consts::EMessageBoxResult::eMBR_Ok; }));
  const auto pfnEntry = MessageBoxes().GetCallback();
  KyCAPIMessageBoxRegistryManager::Instance().Dispose();
  KyCAPIMessageBoxRegistryManager::Instance().Dispose();

  KySMessageBoxData box;
  EXPECT_EQ(MessageBoxes().CallCallback(box), EMessageBoxResult::eMBR_Unkown);

  // The slot is still taken: a new trampoline of the signature never gets
  // the pointer the manager holds.
  std::vector<fe::Trampoline<EMessageBoxResult(KySMessageBoxData&)>> taken;
  for (;;) {
    fe::Trampoline<EMessageBoxResult(KySMessageBoxData&)> t(
        fe::MakeDelegate<EMessageBoxResult(KySMessageBoxData&)>(
            [](KySMessageBoxData&) { return EMessageBoxResult::eMBR_Cancel; }));
    if (!t)
      break;
    EXPECT_NE(t.Get(), pfnEntry);
    taken.push_back(std::move(t));
  }
  EXPECT_EQ(pfnEntry(box), EMessageBoxResult::eMBR_Unkown);
}

} // namespace
