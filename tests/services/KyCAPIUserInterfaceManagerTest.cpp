#include "services/KyCAPIUserInterfaceManager.h"

#include "frontend/Exception.h"
#include "native/NqException.h"
#include "support/SceneFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

using namespace KyCommonAPI;
using ::testing::ElementsAre;
using Ids = Consts::ED3DImageScenes;
using NotificationDelegate = KyCAPIShowUserNotificationCallback::Delegate;
using InformationDelegate = KyCAPIGetSystemInformationManagerValueCallback::Delegate;

namespace {

constexpr const wchar_t* kMainScene = L"KyCD3DImageSceneBase#1";
constexpr const wchar_t* kPreviewScene = L"KyCD3DImageSceneBase#2";

class UserInterfaceManagerTest : public SceneFixture {
protected:
  static KyCAPIUserInterfaceManager& Manager() { return KyCAPIUserInterfaceManager::Instance(); }
  fe::Ref<KyCAPID3DImageScene> Create(Ids eId) {
    return Manager().CreateD3DImageScene(eId, Frame(), fe::String(L"Host"), 320, 240);
  }
  // "<scene> ActivateSpaceball <0|1>" of both scenes, in order.
  static std::vector<std::wstring> SpaceballCalls() {
    std::vector<std::wstring> out;
    for (const StandInJournalEntry& e : StandInJournal::Instance().GetEntries())
      if (e.sOperation == L"ActivateSpaceball")
        out.push_back(e.sStandIn + L" " + e.sDetail);
    return out;
  }
};

TEST_F(UserInterfaceManagerTest, InitInstanceOnlySetsItsFlagOnce) {
  EXPECT_FALSE(Manager().IsInited());
  EXPECT_TRUE(Manager().InitInstance());
  EXPECT_FALSE(Manager().InitInstance());
  Manager().ExitInstance();
  EXPECT_TRUE(Manager().IsInited());
  EXPECT_TRUE(StandInJournal::Instance().GetEntriesOf(L"KyCCommonRT").empty());
}

TEST_F(UserInterfaceManagerTest, HeldSceneIsReturnedWithoutANewWindow) {
  auto main = Create(Ids::eD3DIS_Main);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Manager().GetD3DImageScene(Ids::eD3DIS_Main), main);
  EXPECT_EQ(Manager().CreateD3DImageScene(Ids::eD3DIS_Main, 0, fe::String(), 1, 1), main);
  EXPECT_EQ(Win32WindowTable::Instance().GetChildren(m_hFrame).size(), 1u);
  EXPECT_EQ(Count(L"KyCCommonRT", L"CreateD3DImageScene"), 1u);
  EXPECT_EQ(Manager().GetD3DImageScene(Ids::eD3DIS_3DPreview), nullptr);
}

TEST_F(UserInterfaceManagerTest, NewMainSceneTakesTheSpaceballAndFocusMovesPreviewThenMainThenRequested) {
  auto preview = Create(Ids::eD3DIS_3DPreview);
  EXPECT_TRUE(SpaceballCalls().empty()); // only the main scene takes it on creation
  auto main = Create(Ids::eD3DIS_Main);
  EXPECT_THAT(SpaceballCalls(),
              ElementsAre(std::wstring(kPreviewScene) + L" 0", std::wstring(kMainScene) + L" 0",
                          std::wstring(kMainScene) + L" 1"));
  EXPECT_TRUE(Manager().IsSpaceballActive(Ids::eD3DIS_Main));

  StandInJournal::Instance().Clear();
  EXPECT_TRUE(Manager().ActivateSpaceball(Ids::eD3DIS_3DPreview));
  EXPECT_THAT(SpaceballCalls(),
              ElementsAre(std::wstring(kPreviewScene) + L" 0", std::wstring(kMainScene) + L" 0",
                          std::wstring(kPreviewScene) + L" 1"));
  EXPECT_FALSE(Manager().IsSpaceballActive(Ids::eD3DIS_Main));

  StandInJournal::Instance().Clear();
  EXPECT_FALSE(Manager().ActivateSpaceball(Ids::eD3DIS_Undefined));
  EXPECT_THAT(SpaceballCalls(),
              ElementsAre(std::wstring(kPreviewScene) + L" 0", std::wstring(kMainScene) + L" 0"));
  EXPECT_FALSE(Manager().IsSpaceballActive(Ids::eD3DIS_3DPreview));
  EXPECT_FALSE(Manager().IsSpaceballActive(Ids::eD3DIS_Undefined));
}

TEST_F(UserInterfaceManagerTest, FailedCreationReleasesTheNewSceneAndKeepsNothing) {
  Main().FailNextCall(CommonRTOperation::CreateD3DImageScene);
  EXPECT_EQ(Create(Ids::eD3DIS_Main), nullptr);
  EXPECT_EQ(Manager().GetD3DImageScene(Ids::eD3DIS_Main), nullptr);
  EXPECT_EQ(Count(L"KyCUserInterfaceManager", L"ShowMessageBox"), 1u);
  // Released at once: its Destroy asked the run time to destroy the scene.
  EXPECT_EQ(Count(L"KyCCommonRT", L"DestroyD3DImageScene"), 1u);
  EXPECT_TRUE(SpaceballCalls().empty());
  // The next request tries again.
  EXPECT_NE(Create(Ids::eD3DIS_Main), nullptr);
}

TEST_F(UserInterfaceManagerTest, DispatchGoesToTheSceneOfThatIdOnly) {
  EXPECT_EQ(Manager().DispatchSendMessage(Ids::eD3DIS_Main, 0x100, 1, 2), 0);
  Manager().DispatchPostMessage(Ids::eD3DIS_Main, 0x100, 1, 2);
  auto main = Create(Ids::eD3DIS_Main);
  KyCD3DImageSceneAnswers answers;
  answers.lDispatchSendMsg = -5;
  NativeMain()->SetAnswers(answers);
  EXPECT_EQ(Manager().DispatchSendMessage(Ids::eD3DIS_Main, 0x100, 1, 2), -5);
  Manager().DispatchPostMessage(Ids::eD3DIS_Main, 0x101, 3, 4);
  EXPECT_EQ(Manager().DispatchSendMessage(Ids::eD3DIS_3DPreview, 0x100, 1, 2), 0);
  EXPECT_THAT(NativeMain()->GetDispatches(), ElementsAre(KyCD3DImageSceneDispatch{true, 0x100, 1, 2},
                                                         KyCD3DImageSceneDispatch{false, 0x101, 3, 4}));
}

TEST_F(UserInterfaceManagerTest, ExitInstanceDestroysPreviewThenMainThenUnregistersCallbacks) {
  auto main = Create(Ids::eD3DIS_Main);
  auto preview = Create(Ids::eD3DIS_3DPreview);
  EXPECT_TRUE(Manager().RegisterDelegate(fe::New<NotificationDelegate>([](auto) {})));
  StandInJournal::Instance().Clear();
  Manager().ExitInstance();
  std::vector<std::wstring> steps;
  for (const StandInJournalEntry& e : StandInJournal::Instance().GetEntries())
    if (e.sOperation.find(L"Unregister") != std::wstring::npos || e.sOperation == L"DestroyD3DImageScene")
      steps.push_back(e.sStandIn + L" " + e.sOperation + L" " + e.sDetail.substr(0, 1));
  EXPECT_THAT(steps, ElementsAre(std::wstring(kPreviewScene) + L" UnregisterCallbacks 0",
                                 L"KyCCommonRT DestroyD3DImageScene 2",
                                 std::wstring(kMainScene) + L" UnregisterCallbacks 0",
                                 L"KyCCommonRT DestroyD3DImageScene 1",
                                 L"KyCUserInterfaceManager UnregisterCallbacks 1",
                                 L"KyCUserInterfaceManager UnregisterCallback K"));
  EXPECT_EQ(Main().CountD3DImageScenes(), 0u);
  EXPECT_EQ(Manager().GetD3DImageScene(Ids::eD3DIS_Main), nullptr);
  EXPECT_EQ(UiManager().GetRegistrations().size(), 0u);
}

TEST_F(UserInterfaceManagerTest, ExitInstanceWithoutScenesOnlyUnregistersTheCallbacks) {
  Manager().ExitInstance();
  EXPECT_THAT(AllOperations(), ElementsAre(L"KyCUserInterfaceManager UnregisterCallbacks"));
}

TEST_F(UserInterfaceManagerTest, RegisterDelegateTakesExactlyTheTwoProxyTypesOnceEach) {
  auto first = fe::New<NotificationDelegate>([](auto) {});
  EXPECT_TRUE(Manager().RegisterDelegate(first));
  EXPECT_FALSE(Manager().RegisterDelegate(fe::New<NotificationDelegate>([](auto) {})));
  EXPECT_TRUE(Manager().RegisterDelegate(fe::New<InformationDelegate>([](auto) {})));
  // The same signature in a plain delegate, or any other object, is not taken.
  EXPECT_FALSE(Manager().RegisterDelegate(
      fe::MakeDelegate<void(fe::Ref<Consts::KySUserNotificationData>)>([](auto) {})));
  EXPECT_FALSE(Manager().RegisterDelegate(fe::New<Consts::KySSoundData>()));
  EXPECT_FALSE(Manager().RegisterDelegate(nullptr));
  const auto registrations = UiManager().GetRegistrations();
  ASSERT_EQ(registrations.size(), 2u);
  EXPECT_EQ(registrations[0].sName, CString(L"KyCShowUserNotificationCallback"));
  EXPECT_EQ(registrations[1].sName, CString(L"KyCGetSystemInformationManagerValueCallback"));

  // Unregistering by type: another object of the same type will do.
  StandInJournal::Instance().Clear();
  Manager().UnregisterDelegate(fe::New<NotificationDelegate>([](auto) {}));
  const auto unregistered = StandInJournal::Instance().GetEntriesOf(L"KyCUserInterfaceManager");
  ASSERT_EQ(unregistered.size(), 1u);
  EXPECT_EQ(unregistered[0].sOperation, L"UnregisterCallback");
  // The same name and function pointer as at registration.
  EXPECT_EQ(unregistered[0].sDetail,
            CallbackJournalText(KyCShowUserNotificationCallback(
                registrations[0].sName, reinterpret_cast<KyCShowUserNotificationCallback::FunctionType>(
                                            registrations[0].pfnCallback))));
  EXPECT_EQ(UiManager().GetRegistrations().size(), 1u);
  EXPECT_TRUE(Manager().RegisterDelegate(first));
}

TEST_F(UserInterfaceManagerTest, RefusedRegistrationKeepsTheProxyBusyUntilUnregistered) {
  UiManager().RefuseNextRegistration();
  EXPECT_FALSE(Manager().RegisterDelegate(fe::New<InformationDelegate>([](auto) {})));
  EXPECT_FALSE(Manager().RegisterDelegate(fe::New<InformationDelegate>([](auto) {})));
  Manager().UnregisterDelegate(fe::New<InformationDelegate>([](auto) {}));
  EXPECT_TRUE(Manager().RegisterDelegate(fe::New<InformationDelegate>([](auto) {})));
}

TEST_F(UserInterfaceManagerTest, UserNotificationIsConvertedAnsweredAndWrittenBackWhole) {
  fe::Ref<Consts::KySUserNotificationData> seen;
  EXPECT_TRUE(Manager().RegisterDelegate(
      fe::New<NotificationDelegate>([&](fe::Ref<Consts::KySUserNotificationData> t) {
        seen = t;
        t->eResult = Consts::EUserNotificationResult::eUNR_Confirmed;
        t->sConfirmTooltip = fe::String(L"done");
      })));
  KySUserNotificationData record;
  record.sTargetID = L"target";
  record.eSubsystem = EUserNotificationSubsystem::eUNS_Mill;
  record.uiThreadID = 77;
  EXPECT_EQ(UiManager().ShowUserNotification(record), 1);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->sTargetID, L"target");
  EXPECT_EQ(seen->uiThreadID, 77u);
  EXPECT_EQ(record.eResult, EUserNotificationResult::eUNR_Confirmed);
  EXPECT_EQ(record.sConfirmTooltip, CString(L"done"));
  EXPECT_EQ(record.sTargetID, CString(L"target"));
  EXPECT_EQ(record.eSubsystem, EUserNotificationSubsystem::eUNS_Mill);
  EXPECT_EQ(record.uiThreadID, 77u);
}

TEST_F(UserInterfaceManagerTest, SystemInformationAnswerWritesItsThreeFieldsBack) {
  EXPECT_TRUE(Manager().RegisterDelegate(
      fe::New<InformationDelegate>([](fe::Ref<Consts::KySSystemInformationManagerData> t) {
        EXPECT_EQ(t->sProperty, L"Disk");
        t->sValue = fe::String(L"42 GB");
        t->bUpdateFirst = true;
      })));
  KySSystemInformationManagerData record;
  record.sProperty = L"Disk";
  EXPECT_EQ(UiManager().GetSystemInformationManagerValue(record), 1);
  EXPECT_EQ(record.sProperty, CString(L"Disk"));
  EXPECT_EQ(record.sValue, CString(L"42 GB"));
  EXPECT_TRUE(record.bUpdateFirst);
}

TEST_F(UserInterfaceManagerTest, FrontEndFailureGoesToDebugOutputAndErrorCallbackNativeOnesAreSwallowed) {
  struct Case {
    const char* pszWhat;
    std::function<void()> raise;
    const wchar_t* pszLine; // null: swallowed
  };
  const Case cases[] = {
      {"a front-end exception", [] { throw fe::InvalidOperationException(L"front end refused"); },
       L"KyCommonAPI.KyCAPIGetSystemInformationManagerValueCallback::proxy() failed: front end refused"},
      {"a standard exception", [] { throw std::runtime_error("front end trouble"); },
       L"KyCommonAPI.KyCAPIGetSystemInformationManagerValueCallback::proxy() failed: front end trouble"},
      {"any other type", [] { throw 7; },
       L"KyCommonAPI.KyCAPIGetSystemInformationManagerValueCallback::proxy() failed: unknown failure"},
      {"a native failure", [] { throw NqException("native", 1, "GetValue"); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    KyCAPICallbackProxyBase* pSender = nullptr;
    std::exception_ptr failure;
    KyCAPICallbackProxyBase::SetErrorCallback(
        fe::MakeDelegate<void(KyCAPICallbackProxyBase&, std::exception_ptr)>(
            [&](KyCAPICallbackProxyBase& sender, std::exception_ptr ex) {
              pSender = &sender;
              failure = ex;
            }));
    Manager().UnregisterDelegates();
    EXPECT_TRUE(Manager().RegisterDelegate(
        fe::New<InformationDelegate>([&](fe::Ref<Consts::KySSystemInformationManagerData> t) {
          t->sValue = fe::String(L"changed");
          c.raise();
        })));
    KySSystemInformationManagerData record;
    record.sValue = L"before";
    DebugOutputCapture capture;
    EXPECT_NO_THROW(UiManager().GetSystemInformationManagerValue(record));
    EXPECT_EQ(record.sValue, CString(L"before"));
    if (c.pszLine == nullptr) {
      EXPECT_TRUE(capture.GetLines().empty());
      EXPECT_EQ(pSender, nullptr);
      continue;
    }
    EXPECT_THAT(capture.GetLines(), ElementsAre(c.pszLine));
    ASSERT_NE(pSender, nullptr);
    EXPECT_TRUE(fe::IsExactly<KyCAPIGetSystemInformationManagerValueCallback>(pSender));
    EXPECT_NE(failure, nullptr);
  }
}

TEST_F(UserInterfaceManagerTest, WithoutErrorCallbackAFrontEndFailureIsDropped) {
  EXPECT_TRUE(Manager().RegisterDelegate(fe::New<NotificationDelegate>(
      [](fe::Ref<Consts::KySUserNotificationData>) { throw fe::ArgumentException(L"bad"); })));
  KySUserNotificationData record;
  DebugOutputCapture capture;
  EXPECT_NO_THROW(UiManager().ShowUserNotification(record));
  EXPECT_EQ(capture.GetLines().size(), 1u);
  EXPECT_EQ(record.eResult, EUserNotificationResult::eUNR_Failed);
}

TEST_F(UserInterfaceManagerTest, DestroyForgetsAndDisposesTheScene) {
  auto main = Create(Ids::eD3DIS_Main);
  Manager().DestroyD3DImageScene(Ids::eD3DIS_Main);
  EXPECT_EQ(Manager().GetD3DImageScene(Ids::eD3DIS_Main), nullptr);
  EXPECT_EQ(NativeMain(), nullptr);
  Manager().DestroyD3DImageScene(Ids::eD3DIS_Main);
  main = nullptr; // disposed already: no second destruction
  EXPECT_EQ(Count(L"KyCCommonRT", L"DestroyD3DImageScene"), 1u);
}

} // namespace
