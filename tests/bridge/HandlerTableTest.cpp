// Every handler of the handler table, taken from the message manager:
// the callback class it registers under and the run time it registers with,
// for the suite's own product and for the partner product.

#include "support/BridgeFixture.h"
#include "support/SchemaNames.h"

#include "bridge/KyCAPIMessageManager.h"
#include "generated/bridge/handlers/gui.h"
#include "runtime/KyCProduct.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace KyCommonAPI;

namespace {

enum RunTime { kProduct, kMain };

template <class D> struct SignatureOf;
template <class S> struct SignatureOf<fe::Delegate<S>> {
  using type = S;
};

struct Row {
  const wchar_t* callback;
  RunTime runTime;
  std::function<void()> subscribe;   // through the manager's handler
  std::function<void()> unsubscribe; // every subscriber
  const fe::Type* type;
};

template <class H> Row Of(const wchar_t* callback, RunTime runTime) {
  return Row{callback, runTime,
             [] {
               auto handler = KyCAPIMessageManager::Instance().GetHandler<H>();
               using Sig = typename SignatureOf<typename H::MsgDelegate>::type;
               handler->AddMessageArrived(fe::MakeDelegate<Sig>([](const auto&) {}));
             },
             [] { KyCAPIMessageManager::Instance().GetHandler<H>()->UnregisterAll(); }, &H::TypeOf()};
}

// One row per handler of the handler table, in its order.
const Row kRows[] = {
    Of<KyCAPIMessageGUIAboutDialogLevel1>(L"KyCRTMessageGUIAboutDialogLevel1Callback", kProduct),
    Of<KyCAPIMessageGUIActivateSubsystemLevel1>(L"KyCRTMessageGUIActivateSubsystemLevel1Callback", kProduct),
    Of<KyCAPIMessageGUICADSetValueLevel3>(L"KyCRTMessageGUICADSetValueLevel3Callback", kProduct),
    Of<KyCAPIMessageGUICADToolsLevel3>(L"KyCRTMessageGUICADToolsLevel3Callback", kProduct),
    Of<KyCAPIMessageGUICAIAcquireDeviceStatusLevel2>(L"KyCRTMessageGUICAIAcquireDeviceStatusLevel2Callback", kProduct),
    Of<KyCAPIMessageGUICAISetValueLevel3>(L"KyCRTMessageGUICAISetValueLevel3Callback", kProduct),
    Of<KyCAPIMessageGUICAIShowLiveImageLevel3>(L"KyCRTMessageGUICAIShowLiveImageLevel3Callback", kProduct),
    Of<KyCAPIMessageGUICAMSetValueLevel3>(L"KyCRTMessageGUICAMSetValueLevel3Callback", kProduct),
    Of<KyCAPIMessageGUICAMShowDeviceInfoLevel3>(L"KyCRTMessageGUICAMShowDeviceInfoLevel3Callback", kProduct),
    Of<KyCAPIMessageGUIControlLevel3>(L"KyCRTMessageGUIControlLevel3Callback", kProduct),
    Of<KyCAPIMessageGUICountdown>(L"KyCRTMessageGUICountdownCallback", kProduct),
    Of<KyCAPIMessageGUICrystalLayerLevel2>(L"KyCRTMessageGUICrystalLayerLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIDeviceChange>(L"KyCRTMessageGUIDeviceChangeCallback", kProduct),
    Of<KyCAPIMessageGUIDialog>(L"KyCRTMessageGUIDialogCallback", kProduct),
    Of<KyCAPIMessageGUIDockbarMenu>(L"KyCRTMessageGUIDockbarMenuCallback", kProduct),
    Of<KyCAPIMessageGUIEnableWindowAdministrationLevel2>(L"KyCRTMessageGUIEnableWindowAdministrationLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIEnableWindowCADLevel2>(L"KyCRTMessageGUIEnableWindowCADLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIEnableWindowCAILevel2>(L"KyCRTMessageGUIEnableWindowCAILevel2Callback", kProduct),
    Of<KyCAPIMessageGUIEnableWindowCAMLevel2>(L"KyCRTMessageGUIEnableWindowCAMLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIEnableWindowLevel1>(L"KyCRTMessageGUIEnableWindowLevel1Callback", kProduct),
    Of<KyCAPIMessageGUIEnableWindowMarginLevel3>(L"KyCRTMessageGUIEnableWindowMarginLevel3Callback", kProduct),
    Of<KyCAPIMessageGUIEnableWindowRestorationLevel3>(L"KyCRTMessageGUIEnableWindowRestorationLevel3Callback", kProduct),
    Of<KyCAPIMessageGUIEnableWindowStackCollectLevel2>(L"KyCRTMessageGUIEnableWindowStackCollectLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIEnableWindowStackDesignLevel2>(L"KyCRTMessageGUIEnableWindowStackDesignLevel2Callback", kMain),
    Of<KyCAPIMessageGUIFeatureHint>(L"KyCRTMessageGUIFeatureHintCallback", kProduct),
    Of<KyCAPIMessageGUIHelp>(L"KyCRTMessageGUIHelpCallback", kProduct),
    Of<KyCAPIMessageGUIInsertionAxisLevel3>(L"KyCRTMessageGUIInsertionAxisLevel3Callback", kMain),
    Of<KyCAPIMessageGUIInstrumentsChangeLevel3>(L"KyCRTMessageGUIInstrumentsChangeLevel3Callback", kProduct),
    Of<KyCAPIMessageGUILegend>(L"KyCRTMessageGUILegendCallback", kProduct),
    Of<KyCAPIMessageGUIListMenuLevel2>(L"KyCRTMessageGUIListMenuLevel2Callback", kProduct),
    Of<KyCAPIMessageGUILockInterface>(L"KyCRTMessageGUILockInterfaceCallback", kProduct),
    Of<KyCAPIMessageGUIMarginJawLevel2>(L"KyCRTMessageGUIMarginJawLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIMarginToolsLevel3>(L"KyCRTMessageGUIMarginToolsLevel3Callback", kProduct),
    Of<KyCAPIMessageGUIMediaPlayer>(L"KyCRTMessageGUIMediaPlayerCallback", kProduct),
    Of<KyCAPIMessageGUIMessageBoxReset>(L"KyCRTMessageGUIMessageBoxResetCallback", kProduct),
    Of<KyCAPIMessageGUINewMillSelectionListLevel3>(L"KyCRTMessageGUINewMillSelectionListLevel3Callback", kProduct),
    Of<KyCAPIMessageGUINewMillShowMillInfoLevel3>(L"KyCRTMessageGUINewMillShowMillInfoLevel3Callback", kProduct),
    Of<KyCAPIMessageGUINewMillUpdateProgressLevel3>(L"KyCRTMessageGUINewMillUpdateProgressLevel3Callback", kProduct),
    Of<KyCAPIMessageGUINotificationBubble>(L"KyCRTMessageGUINotificationBubbleCallback", kProduct),
    Of<KyCAPIMessageGUIPatientShowDetailsLevel2>(L"KyCRTMessageGUIPatientShowDetailsLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIPlaySound>(L"KyCRTMessageGUIPlaySoundCallback", kProduct),
    Of<KyCAPIMessageGUIPortalCaseInfoLevel2>(L"KyCRTMessageGUIPortalCaseInfoLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIPortalChatIconLevel1>(L"KyCRTMessageGUIPortalChatIconLevel1Callback", kMain),
    Of<KyCAPIMessageGUIPortalChatLevel2>(L"KyCRTMessageGUIPortalChatLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIPortalCommonContextLevel2>(L"KyCRTMessageGUIPortalCommonContextLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIPortalConfigurationLevel2>(L"KyCRTMessageGUIPortalConfigurationLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIPortalControlLevel2>(L"KyCRTMessageGUIPortalControlLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIPortalLogoutLevel2>(L"KyCRTMessageGUIPortalLogoutLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIPortalOrderLevel2>(L"KyCRTMessageGUIPortalOrderLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIPortalReceiveOrderLevel2>(L"KyCRTMessageGUIPortalReceiveOrderLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIPortalUserContextLevel2>(L"KyCRTMessageGUIPortalUserContextLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIReportGenerator>(L"KyCRTMessageGUIReportGeneratorCallback", kMain),
    Of<KyCAPIMessageGUIRestorationCreatedInitLevel3>(L"KyCRTMessageGUIRestorationCreatedInitLevel3Callback", kProduct),
    Of<KyCAPIMessageGUIRestorationCreatedUpdateLevel3>(L"KyCRTMessageGUIRestorationCreatedUpdateLevel3Callback", kProduct),
    Of<KyCAPIMessageGUIScanLiveView>(L"KyCRTMessageGUIScanLiveViewCallback", kProduct),
    Of<KyCAPIMessageGUISelectionListLevel2>(L"KyCRTMessageGUISelectionListLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIServerStatus>(L"KyCRTMessageGUIServerStatusCallback", kProduct),
    Of<KyCAPIMessageGUISetUIValueLevel3>(L"KyCRTMessageGUISetUIValueLevel3Callback", kMain),
    Of<KyCAPIMessageGUIShortcutAction>(L"KyCRTMessageGUIShortcutActionCallback", kProduct),
    Of<KyCAPIMessageGUIShowBrowser>(L"KyCRTMessageGUIShowBrowserCallback", kMain),
    Of<KyCAPIMessageGUIShowFileDialog>(L"KyCRTMessageGUIShowFileDialogCallback", kProduct),
    Of<KyCAPIMessageGUIShowMagazinInputLevel3>(L"KyCRTMessageGUIShowMagazinInputLevel3Callback", kProduct),
    Of<KyCAPIMessageGUIShowMessageBox>(L"KyCRTMessageGUIShowMessageBoxCallback", kProduct),
    Of<KyCAPIMessageGUIShowMillInfo>(L"KyCRTMessageGUIShowMillInfoCallback", kProduct),
    Of<KyCAPIMessageGUIStackShowDetailsLevel2>(L"KyCRTMessageGUIStackShowDetailsLevel2Callback", kProduct),
    Of<KyCAPIMessageGUIStepMenuLevel2>(L"KyCRTMessageGUIStepMenuLevel2Callback", kProduct),
    Of<KyCAPIMessageGUISystemActivity>(L"KyCRTMessageGUISystemActivityCallback", kMain),
    Of<KyCAPIMessageGUISystemStatus>(L"KyCRTMessageGUISystemStatusCallback", kProduct),
    Of<KyCAPIMessageGUIUserMessage>(L"KyCRTMessageGUIUserMessageCallback", kProduct),
    Of<KyCAPIMessageGUIWindowAppearance>(L"KyCRTMessageGUIWindowAppearanceCallback", kMain),
    Of<KyCAPIMessageLuaConsoleAddDeveloperScript>(L"KyCRTMessageLuaConsoleAddDeveloperScriptCallback", kProduct),
    Of<KyCAPIMessageLuaConsoleOutput>(L"KyCRTMessageLuaConsoleOutputCallback", kProduct),
    Of<KyCAPIMessageWFAShortcutAction>(L"KyCRTMessageWFAShortcutActionCallback", kMain),
};

class HandlerTableTest : public BridgeFixture {
protected:
  void TearDown() override {
    KyCProduct::m_sProductInfo = ::KySProductInfo();
    BridgeFixture::TearDown();
  }
  static void Select(::EProduct eProduct) {
    ::KySProductInfo info;
    info.eProduct = eProduct;
    KyCProduct::m_sProductInfo = info;
  }
};

TEST_F(HandlerTableTest, EveryHandlerRegistersItsCallbackWithItsRunTime) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::wstring(row.callback));
    // The manager keeps exactly one handler of exactly the class asked for.
    auto handler = KyCAPIMessageManager::Instance().GetHandler(*row.type);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(&handler->GetType(), row.type);
    EXPECT_EQ(KyCAPIMessageManager::Instance().GetHandler(*row.type), handler);

    for (::EProduct eProduct : {::EProduct::ePROD_Unknown, ::EProduct::ePROD_Verivo}) {
      Select(eProduct);
      const bool toPartner = eProduct == ::EProduct::ePROD_Verivo && row.runTime == kProduct;
      row.subscribe();
      EXPECT_EQ(Main().CountRegistrations(row.callback), toPartner ? 0u : 1u);
      EXPECT_EQ(Partner().CountRegistrations(row.callback), toPartner ? 1u : 0u);
      row.unsubscribe();
      EXPECT_EQ(Main().CountRegistrations(row.callback) + Partner().CountRegistrations(row.callback), 0u);
    }
  }
}

TEST(HandlerTableNamesTest, TheRowsAreTheHandlersOfTheSchemaEachOnce) {
  std::set<std::wstring> rows;
  for (const Row& row : kRows) {
    const std::wstring name = row.type->Name().ToStdWString();
    EXPECT_TRUE(rows.insert(name).second) << "twice: " << std::string(name.begin(), name.end());
    // The callback class belongs to the handler's own native message.
    EXPECT_EQ(std::wstring(row.callback), L"KyCRTMessage" + name.substr(std::wstring(L"KyCAPIMessage").size()) +
                                              L"Callback");
  }
  EXPECT_EQ(rows, SchemaNames::Of("handlers/gui.schema", "handlers"));
  EXPECT_EQ(rows.size(), 73u);
}

} // namespace
