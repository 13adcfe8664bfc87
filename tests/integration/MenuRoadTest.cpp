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

// The run time shows a step menu two levels deep; the user picks a sub-step
// and the front end answers while the delivery is still running, so the run
// time has the selection before its call returns. Later the front end sends
// a menu of its own through a handler object of its own.
TEST_F(MenuRoadTest, StepMenuIsAnsweredInsideTheDeliveryAndAFrontEndMenuIsPostedConverted) {
  using Menu = Consts::KySMessageGUIMenuData;
  using Item = Consts::KySMenuItem;
  auto handler = Manager().GetHandler<KyCAPIMessageGUIStepMenuLevel2>();
  std::vector<fe::Ref<Menu>> menus;
  std::thread::id deliveredOn;
  size_t postedInside = 0;
  handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Menu>&)>([&](const fe::Ref<Menu>& menu) {
    menus.push_back(menu);
    deliveredOn = std::this_thread::get_id();
    const auto& picked = (*(*menu->items)[0]->m_aSubSteps)[1];
    auto selected = fe::New<Consts::KySMessageWFAMenuSelectedData>();
    selected->menuKey = menu->menuKey;
    selected->eMenuItemFunction = picked->eMenuItemFunction;
    selected->eMenuItemCommand = Consts::KyEMenuItemCommand::eSMC_Selected;
    fe::New<KyCAPIMessageWFAStepMenuSelectedLevel2>(selected)->Post();
    postedInside = Main().GetMessages().size();
  }));
  EXPECT_EQ(Main().CountRegistrations(L"KyCRTMessageGUIStepMenuLevel2Callback"), 1u);

  auto nativeItem = [](::KyEMenuItemFunction func, const wchar_t* data) {
    ::KySMenuItem item;
    item.eMenuItemFunction = func;
    item.sData = CString(data);
    return item;
  };
  ::KySMessageGUIMenuData shown;
  shown.menuKey = KyCMenuKey(static_cast<::KyEMenuTarget>(1), static_cast<::KyEMenuTargetKind>(0), CString(L"steps"));
  shown.eMsgAction = ::KyEMessageAction::eMA_Create;
  ::KySMenuItem acquire = nativeItem(::KyEMenuItemFunction::eMIF_AcquireNext, L"acquire");
  acquire.m_aSubSteps.AddTail(nativeItem(::KyEMenuItemFunction::eMIF_Ok, L"upper"));
  acquire.m_aSubSteps.AddTail(nativeItem(::KyEMenuItemFunction::eMIF_Cancel, L"lower"));
  shown.items.AddTail(acquire);
  shown.items.AddTail(nativeItem(::KyEMenuItemFunction::eMIF_AcquireBack, L"back"));
  EXPECT_EQ(Main()
                .DeliverOnRuntimeThread<KyCRTMessageGUIStepMenuLevel2Callback>(KyCRTMessageGUIStepMenuLevel2(shown))
                .get(),
            1);

  ASSERT_EQ(menus.size(), 1u);
  EXPECT_NE(deliveredOn, std::this_thread::get_id());
  ASSERT_EQ(menus[0]->items->Count(), 2u);
  EXPECT_EQ((*menus[0]->items)[1]->sData, fe::String(L"back"));
  ASSERT_NE((*menus[0]->items)[1]->m_aSubSteps, nullptr);
  EXPECT_EQ((*menus[0]->items)[1]->m_aSubSteps->Count(), 0u);
  EXPECT_EQ(postedInside, 1u);
  auto messages = Main().GetMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].sName, L"KyCRTMessageWFAStepMenuSelectedLevel2");
  const auto& answer = dynamic_cast<const ::KyCRTMessageWFAStepMenuSelectedLevel2&>(*messages[0].pMessage).GetMsg();
  EXPECT_EQ(answer.menuKey.m_sTargetID, CString(L"steps"));
  EXPECT_EQ(answer.eMenuItemFunction, ::KyEMenuItemFunction::eMIF_Cancel);
  EXPECT_EQ(answer.eMenuItemCommand, ::KyEMenuItemCommand::eSMC_Selected);
  // The manager's handler keeps the copy of what was delivered.
  EXPECT_EQ(handler->GetHeldMessage()->GetMsg().GetData().items.GetCount(), 2u);

  // The front end's own menu: a separate handler object, not the manager's.
  auto twinItem = [](Consts::KyEMenuItemFunction func, const wchar_t* data) {
    auto item = fe::New<Item>();
    item->eMenuItemFunction = func;
    item->sData = fe::String(data);
    return item;
  };
  auto menu = fe::New<Menu>();
  menu->menuKey = fe::New<Consts::KyCMenuKey>(static_cast<Consts::KyEMenuTarget>(1), Consts::KyEMenuTargetKind{},
                                              fe::String(L"mine"));
  menu->isVisible = true;
  auto top = twinItem(Consts::KyEMenuItemFunction::eMIF_AcquireNext, L"top");
  top->m_aSubSteps = fe::New<fe::List<fe::Ref<Item>>>();
  top->m_aSubSteps->Add(twinItem(Consts::KyEMenuItemFunction::eMIF_Yes, L"sub"));
  menu->items = fe::New<fe::List<fe::Ref<Item>>>();
  menu->items->Add(top);
  auto poster = fe::New<KyCAPIMessageGUIStepMenuLevel2>();
  ASSERT_NE(poster.get(), handler.get());
  poster->Post(menu);

  messages = Main().GetMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].sName, L"KyCRTMessageGUIStepMenuLevel2");
  const ::KySMessageGUIMenuData& posted =
      dynamic_cast<const ::KyCRTMessageGUIStepMenuLevel2&>(*messages[1].pMessage).GetMsg().GetData();
  EXPECT_EQ(posted.menuKey.m_sTargetID, CString(L"mine"));
  EXPECT_EQ(static_cast<int32_t>(posted.isVisible), 1);
  ASSERT_EQ(posted.items.GetCount(), 1u);
  const ::KySMenuItem& postedTop = posted.items.GetHeadNode()->m_Element;
  EXPECT_EQ(postedTop.eMenuItemFunction, ::KyEMenuItemFunction::eMIF_AcquireNext);
  EXPECT_EQ(postedTop.sData, CString(L"top"));
  ASSERT_EQ(postedTop.m_aSubSteps.GetCount(), 1u);
  EXPECT_EQ(postedTop.m_aSubSteps.GetHeadNode()->m_Element.eMenuItemFunction, ::KyEMenuItemFunction::eMIF_Yes);
  EXPECT_EQ(postedTop.m_aSubSteps.GetHeadNode()->m_Element.sData, CString(L"sub"));
  // Posting changed neither the manager's handler nor its registration.
  EXPECT_EQ(handler->GetHeldMessage()->GetMsg().GetData().items.GetCount(), 2u);
  EXPECT_EQ(Main().CountRegistrations(L"KyCRTMessageGUIStepMenuLevel2Callback"), 1u);
}

} // namespace
