// The menu messages on their roads through the stand-in run time: keyboard
// shortcuts that the run time registers, and the step-menu selection that the
// front end posts back.

#include "base/NqSingleton.h"
#include "bridge/KyCAPIMessageManager.h"
#include "frontend/Exception.h"
#include "generated/bridge/actions/actions.h"
#include "generated/bridge/handlers/gui.h"
#include "generated/runtime/messages/actions.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCProduct.h"
#include "runtime/StandInJournal.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace KyCommonAPI;

namespace {

class MenuRoadTest : public ::testing::Test {
protected:
  void SetUp() override {
    Main().ResetForTests();
    StandInJournal::Instance().Clear();
    KyCProduct::m_sProductInfo = ::KySProductInfo();
    Manager().InitInstance();
  }
  void TearDown() override {
    Manager().ExitInstance();
    Main().ResetForTests();
  }
  static KyCAPIMessageManager& Manager() { return KyCAPIMessageManager::Instance(); }
  static KyCCommonRT& Main() { return NqSingleton<KyCCommonRT>::GetInstance(); }
};

TEST_F(MenuRoadTest, ShortcutsArriveConvertedOnTheRunTimesThread) {
  auto registered = Manager().GetHandler<KyCAPIMessageGUIShortcutAction>();
  auto activated = Manager().GetHandler<KyCAPIMessageWFAShortcutAction>();
  std::vector<fe::Ref<Consts::KySMessageGUIShortcutActionData>> shortcuts;
  std::vector<fe::Ref<Consts::KySMessageWFAShortcutActionData>> activations;
  std::thread::id thread;
  registered->AddMessageArrived(
      fe::MakeDelegate<void(const fe::Ref<Consts::KySMessageGUIShortcutActionData>&)>(
          [&](const fe::Ref<Consts::KySMessageGUIShortcutActionData>& data) {
            shortcuts.push_back(data);
            thread = std::this_thread::get_id();
          }));
  activated->AddMessageArrived(
      fe::MakeDelegate<void(const fe::Ref<Consts::KySMessageWFAShortcutActionData>&)>(
          [&](const fe::Ref<Consts::KySMessageWFAShortcutActionData>& data) {
            activations.push_back(data);
          }));
  EXPECT_EQ(Main().CountRegistrations(L"KyCRTMessageGUIShortcutActionCallback"), 1u);
  EXPECT_EQ(Main().CountRegistrations(L"KyCRTMessageWFAShortcutActionCallback"), 1u);

  ::KySMessageGUIShortcutActionData shortcut;
  shortcut.m_eMode = ::KyERegisterMode::eRegM_Register;
  shortcut.m_eAction = ::KyEShortcutAction::eSA_ColorBlindMode;
  Main()
      .DeliverOnRuntimeThread<KyCRTMessageGUIShortcutActionCallback>(
          KyCRTMessageGUIShortcutAction(KyCMessageGUIShortcutAction(shortcut)))
      .get();
  ASSERT_EQ(shortcuts.size(), 1u);
  EXPECT_EQ(shortcuts[0]->m_eMode, Consts::KyERegisterMode::eRegM_Register);
  EXPECT_EQ(shortcuts[0]->m_eAction, Consts::KyEShortcutAction::eSA_ColorBlindMode);
  EXPECT_EQ(shortcuts[0]->eMsgAction, Consts::KyEMessageAction::eMA_Create);
  EXPECT_NE(thread, std::this_thread::get_id());

  ::KySMessageWFAShortcutActionData activation;
  activation.m_eCurrentActivationMode = ::KyEActivationMode::eM_Activate;
  Main()
      .DeliverOnRuntimeThread<KyCRTMessageWFAShortcutActionCallback>(
          KyCRTMessageWFAShortcutAction(KyCMessageWFAShortcutAction(activation)))
      .get();
  ASSERT_EQ(activations.size(), 1u);
  EXPECT_EQ(activations[0]->m_eCurrentActivationMode, Consts::KyEActivationMode::eM_Activate);

  Manager().ExitInstance();
  EXPECT_EQ(Main().CountRegistrations(L"KyCRTMessageGUIShortcutActionCallback"), 0u);
  EXPECT_EQ(Main().CountRegistrations(L"KyCRTMessageWFAShortcutActionCallback"), 0u);
}

TEST_F(MenuRoadTest, StepMenuSelectionIsPostedAndOneWithoutItsMenuKeyPostsNothing) {
  auto data = fe::New<Consts::KySMessageWFAMenuSelectedData>();
  data->menuKey =
      fe::New<Consts::KyCMenuKey>(Consts::KyEMenuTarget{}, Consts::KyEMenuTargetKind{}, fe::String(L"steps"));
  data->eMenuItemFunction = Consts::KyEMenuItemFunction::eMIF_AcquireNext;
  data->eMenuItemCommand = Consts::KyEMenuItemCommand::eSMC_Selected;
  auto action = fe::New<KyCAPIMessageWFAStepMenuSelectedLevel2>(data);
  action->Post();

  auto messages = Main().GetMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].sName, L"KyCRTMessageWFAStepMenuSelectedLevel2");
  const auto* posted =
      dynamic_cast<const ::KyCRTMessageWFAStepMenuSelectedLevel2*>(messages[0].pMessage.get());
  ASSERT_NE(posted, nullptr);
  EXPECT_EQ(posted->GetMsg().eMenuItemFunction, ::KyEMenuItemFunction::eMIF_AcquireNext);
  EXPECT_EQ(posted->GetMsg().eMenuItemCommand, ::KyEMenuItemCommand::eSMC_Selected);
  EXPECT_EQ(posted->GetMsg().menuKey.m_sTargetID, CString(L"steps"));

  data->menuKey = nullptr;
  EXPECT_THROW(action->Post(data), fe::NullReferenceException);
  EXPECT_THROW(fe::New<KyCAPIMessageWFAStepMenuSelectedLevel2>(data), fe::NullReferenceException);
  EXPECT_EQ(Main().GetMessages().size(), 1u);
}

} // namespace
