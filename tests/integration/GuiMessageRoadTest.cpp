// The road from the run time to the front end as a host walks it: handlers
// from the manager, subscriptions, deliveries on the run time's own thread,
// answers given inside the delivery.

#include "base/NqSingleton.h"
#include "bridge/KyCAPIMessageManager.h"
#include "generated/bridge/handlers/gui.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCProduct.h"
#include "runtime/StandInJournal.h"
#include "runtime/TzVerivoCommonRT.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace KyCommonAPI;

namespace {

class GuiMessageRoadTest : public ::testing::Test {
protected:
  void SetUp() override {
    Main().ResetForTests();
    Partner().ResetForTests();
    StandInJournal::Instance().Clear();
    KyCProduct::m_sProductInfo = ::KySProductInfo();
    KyCAPIMessageHandlerBase::SetErrorCallback(nullptr);
    Manager().InitInstance();
  }
  void TearDown() override {
    Manager().ExitInstance();
    KyCAPIMessageHandlerBase::SetErrorCallback(nullptr);
    KyCProduct::m_sProductInfo = ::KySProductInfo();
    Main().ResetForTests();
    Partner().ResetForTests();
  }
  static KyCAPIMessageManager& Manager() { return KyCAPIMessageManager::Instance(); }
  static KyCCommonRT& Main() { return NqSingleton<KyCCommonRT>::GetInstance(); }
  static TzVerivoCommonRT& Partner() { return NqSingleton<TzVerivoCommonRT>::GetInstance(); }

  static KyCRTMessageGUIDialog DialogMessage(const wchar_t* pszId) {
    ::KySDialogInfo info;
    info.m_sID = pszId;
    info.m_eDialogType = ::KyEDialogType::eDT_Generic;
    return KyCRTMessageGUIDialog(KyCMessageGUIDialog(info));
  }
};

using DialogSubscriber = KyCAPIMessageGUIDialog::MsgDelegate;

TEST_F(GuiMessageRoadTest, DialogReachesBothSubscribersOnTheRunTimesThread) {
  auto handler = Manager().GetHandler<KyCAPIMessageGUIDialog>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(Manager().GetHandler<KyCAPIMessageGUIDialog>(), handler);

  std::mutex mutex;
  std::vector<fe::Ref<Consts::KySDialogInfo>> received;
  std::vector<std::thread::id> threads;
  auto subscriber = [&] {
    return fe::MakeDelegate<void(const fe::Ref<Consts::KySDialogInfo>&)>(
        [&](const fe::Ref<Consts::KySDialogInfo>& data) {
          std::lock_guard lock(mutex);
          received.push_back(data);
          threads.push_back(std::this_thread::get_id());
        });
  };
  handler->AddMessageArrived(subscriber());
  handler->AddMessageArrived(subscriber());
  EXPECT_EQ(Main().CountRegistrations(L"KyCRTMessageGUIDialogCallback"), 1u);

  EXPECT_EQ(Main().DeliverOnRuntimeThread<KyCRTMessageGUIDialogCallback>(DialogMessage(L"welcome")).get(), 1);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], received[1]);
  EXPECT_EQ(received[0]->m_sID, L"welcome");
  EXPECT_EQ(received[0]->m_eDialogType, Consts::KyEDialogType::eDT_Generic);
  EXPECT_NE(threads[0], std::this_thread::get_id());
  EXPECT_EQ(threads[0], threads[1]);

  Manager().ExitInstance();
  EXPECT_EQ(Main().CountRegistrations(L"KyCRTMessageGUIDialogCallback"), 0u);
}

TEST_F(GuiMessageRoadTest, PortalOrderArrivesWholeOnTheRunTimesThread) {
  auto handler = Manager().GetHandler<KyCAPIMessageGUIPortalOrderLevel2>();
  std::vector<fe::Ref<Consts::KySPortalComOrder>> received;
  std::thread::id thread;
  handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySPortalComOrder>&)>(
      [&](const fe::Ref<Consts::KySPortalComOrder>& order) {
        received.push_back(order);
        thread = std::this_thread::get_id();
      }));
  EXPECT_EQ(Main().CountRegistrations(L"KyCRTMessageGUIPortalOrderLevel2Callback"), 1u);

  ::KySPortalComOrder order;
  order.sPortalClientId = L"portal-7";
  order.m_infoPatient.m_sLastName = L"Miller";
  order.m_infoCase.m_sCaseID = L"C-2031";
  ::KySPortalComRestorationInfo restoration;
  restoration.m_material.m_sMaterial = L"zirconia";
  ::KySPortalComRestorationElement element;
  element.m_iToothNumber = 36;
  element.m_infoFeatures.m_bPreparationMargin = true;
  restoration.m_lstElements.AddTail(element);
  order.m_lstRestorations.AddTail(restoration);
  order.m_lstImageAreas.AddTail(CString(L"lower"));
  KyCRTMessageGUIPortalOrderLevel2 message{KyCMessageGUIPortalOrder(order)};
  EXPECT_EQ(Main().DeliverOnRuntimeThread<KyCRTMessageGUIPortalOrderLevel2Callback>(message).get(), 1);

  ASSERT_EQ(received.size(), 1u);
  EXPECT_NE(thread, std::this_thread::get_id());
  const auto& twin = *received[0];
  EXPECT_EQ(twin.sPortalClientId, L"portal-7");
  EXPECT_EQ(twin.m_infoPatient->m_sLastName, L"Miller");
  EXPECT_EQ(twin.m_infoPatient->m_sDateOfBirth, L"0000-00-00");
  EXPECT_EQ(twin.m_infoFile->m_sGUID, L"00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(twin.m_infoCase->m_sCaseID, L"C-2031");
  ASSERT_EQ(twin.m_lstRestorations->Count(), 1u);
  const auto& r = *(*twin.m_lstRestorations)[0];
  EXPECT_EQ(r.m_material->m_sMaterial, L"zirconia");
  EXPECT_EQ(r.m_shadeFinal->m_sShadeGuide, L"none");
  ASSERT_EQ(r.m_lstElements->Count(), 1u);
  EXPECT_EQ((*r.m_lstElements)[0]->m_iToothNumber, 36);
  EXPECT_TRUE((*r.m_lstElements)[0]->m_infoFeatures->m_bPreparationMargin);
  EXPECT_EQ((*twin.m_lstImageAreas)[0], L"lower");
  EXPECT_TRUE(*handler->GetHeldMessage() == message);
}

TEST_F(GuiMessageRoadTest, AFailingSubscriberReachesTheErrorCallbackAndStopsThatDeliveryOnly) {
  auto handler = Manager().GetHandler<KyCAPIMessageGUIDialog>();
  std::vector<std::wstring> log;
  std::vector<KyCAPIMessageHandlerBase*> failedHandlers;
  KyCAPIMessageHandlerBase::SetErrorCallback(
      fe::MakeDelegate<void(KyCAPIMessageHandlerBase&, std::exception_ptr)>(
          [&](KyCAPIMessageHandlerBase& failed, std::exception_ptr) { failedHandlers.push_back(&failed); }));
  handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySDialogInfo>&)>(
      [&](const fe::Ref<Consts::KySDialogInfo>& data) {
        log.push_back(L"first " + data->m_sID.ToStdWString());
        if (data->m_sID == L"broken")
          throw std::runtime_error("the front end could not show it");
      }));
  handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySDialogInfo>&)>(
      [&](const fe::Ref<Consts::KySDialogInfo>& data) {
        log.push_back(L"second " + data->m_sID.ToStdWString());
      }));

  // The failure never reaches the run time: the delivery completes.
  EXPECT_EQ(Main().DeliverOnRuntimeThread<KyCRTMessageGUIDialogCallback>(DialogMessage(L"broken")).get(), 1);
  EXPECT_EQ(Main().DeliverOnRuntimeThread<KyCRTMessageGUIDialogCallback>(DialogMessage(L"fine")).get(), 1);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"first broken", L"first fine", L"second fine"}));
  ASSERT_EQ(failedHandlers.size(), 1u);
  EXPECT_EQ(failedHandlers[0], handler.get());
}

TEST_F(GuiMessageRoadTest, MessageBoxIsAnsweredInsideTheDelivery) {
  auto handler = Manager().GetHandler<KyCAPIMessageGUIShowMessageBox>();
  handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySMessageBoxData>&)>(
      [](const fe::Ref<Consts::KySMessageBoxData>& box) {
        // The user picks the second entry and presses Yes.
        box->eResult = Consts::EMessageBoxResult::eMBR_Yes;
        auto chosen = fe::New<Consts::KySListTextData>();
        chosen->sTextData = (*box->aListTextData)[1]->sTextData;
        chosen->uiListId = (*box->aListTextData)[1]->uiListId;
        box->aListTextData = fe::New<fe::List<fe::Ref<Consts::KySListTextData>>>();
        box->aListTextData->Add(chosen);
        KyCAPIMessageGUIShowMessageBox::Confirm(box, box->pData);
      }));

  ::KySMessageBoxData question;
  question.sText = L"Which export?";
  question.eType = ::EMessageBoxType::eMBT_YesNo;
  question.eListControlType = ::KyEListControlType::eTOC_RadioButton;
  for (uint32_t i = 1; i <= 3; ++i) {
    ::KySListTextData entry;
    entry.sTextData = i == 2 ? L"STL" : L"other";
    entry.uiListId = i;
    question.aListTextData.AddTail(entry);
  }
  // The run time keeps the message and reads the answer once the delivery
  // has returned.
  KyCRTMessageGUIShowMessageBox message{KyCMessageGUIShowMessageBox(question)};
  EXPECT_EQ(Main().DeliverOnRuntimeThread<KyCRTMessageGUIShowMessageBoxCallback>(std::ref(message)).get(), 1);
  const ::KySMessageBoxData& answer = *message.GetMsg().GetData();
  EXPECT_EQ(answer.eResult, ::EMessageBoxResult::eMBR_Yes);
  ASSERT_EQ(answer.aListTextData.GetCount(), 1u);
  EXPECT_EQ(answer.aListTextData.GetHeadNode()->m_Element.sTextData, L"STL");
  EXPECT_EQ(answer.aListTextData.GetHeadNode()->m_Element.uiListId, 2u);
  EXPECT_EQ(answer.sText, L"Which export?");
}

TEST_F(GuiMessageRoadTest, PartnerProductRegistersTheHandlersWithThePartnerRunTime) {
  ::KySProductInfo product;
  product.eProduct = ::EProduct::ePROD_Verivo;
  KyCProduct::m_sProductInfo = product;

  std::vector<fe::Ref<KyCAPIMessageHandlerBase>> handlers = {
      Manager().GetHandler<KyCAPIMessageGUIAboutDialogLevel1>(),
      Manager().GetHandler<KyCAPIMessageGUIDialog>(),
      Manager().GetHandler<KyCAPIMessageGUIMessageBoxReset>(),
      Manager().GetHandler<KyCAPIMessageGUIUserMessage>(),
      Manager().GetHandler<KyCAPIMessageGUIShowMessageBox>(),
      Manager().GetHandler<KyCAPIMessageGUIShowFileDialog>()};
  auto subscribe = [](auto handler) {
    using Data = typename std::remove_cvref_t<decltype(*handler)>::MsgDelegate;
    handler->AddMessageArrived(fe::New<Data>([](const auto&) {}));
  };
  subscribe(Manager().GetHandler<KyCAPIMessageGUIAboutDialogLevel1>());
  subscribe(Manager().GetHandler<KyCAPIMessageGUIDialog>());
  subscribe(Manager().GetHandler<KyCAPIMessageGUIMessageBoxReset>());
  subscribe(Manager().GetHandler<KyCAPIMessageGUIUserMessage>());
  subscribe(Manager().GetHandler<KyCAPIMessageGUIShowMessageBox>());
  subscribe(Manager().GetHandler<KyCAPIMessageGUIShowFileDialog>());

  EXPECT_TRUE(Main().GetRegistrations().empty());
  std::vector<std::wstring> names;
  for (const auto& r : Partner().GetRegistrations())
    names.emplace_back(r.sName.GetString());
  EXPECT_EQ(names, (std::vector<std::wstring>{
                       L"KyCRTMessageGUIAboutDialogLevel1Callback", L"KyCRTMessageGUIDialogCallback",
                       L"KyCRTMessageGUIMessageBoxResetCallback", L"KyCRTMessageGUIUserMessageCallback",
                       L"KyCRTMessageGUIShowMessageBoxCallback", L"KyCRTMessageGUIShowFileDialogCallback"}));

  // A dialog from the partner run time reaches the front end as well.
  int calls = 0;
  Manager().GetHandler<KyCAPIMessageGUIDialog>()->AddMessageArrived(
      fe::MakeDelegate<void(const fe::Ref<Consts::KySDialogInfo>&)>([&](const auto& data) {
        EXPECT_EQ(data->m_sID, L"partner");
        ++calls;
      }));
  Partner().DeliverOnRuntimeThread<KyCRTMessageGUIDialogCallback>(DialogMessage(L"partner")).get();
  EXPECT_EQ(calls, 1);

  Manager().ExitInstance();
  EXPECT_TRUE(Partner().GetRegistrations().empty());
  for (const auto& h : handlers)
    EXPECT_FALSE(h->IsRegistered());
}

TEST_F(GuiMessageRoadTest, MillDeviceCardReachesTheFrontEndAsATypedRecord) {
  auto handler = Manager().GetHandler<KyCAPIMessageGUICAMShowDeviceInfoLevel3>();
  ASSERT_NE(handler, nullptr);
  std::vector<fe::Ref<Consts::KySDeviceInfo>> received;
  handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySDeviceInfo>&)>(
      [&](const fe::Ref<Consts::KySDeviceInfo>& card) { received.push_back(card); }));
  EXPECT_EQ(Main().CountRegistrations(L"KyCRTMessageGUICAMShowDeviceInfoLevel3Callback"), 1u);

  ::KySDeviceInfo device;
  device.uiSerialNumber = 4711;
  device.sName = L"Mill 5";
  device.eDeviceType = ::KyEDeviceType::eDT_RV_XL2;
  device.eStatus = ::KyEDeviceStatus::eDS_Ready;
  device.m_bReserved = true;
  KyCRTMessageGUICAMShowDeviceInfoLevel3 message{KyCMessageGUICAMShowDeviceInfo(device)};
  EXPECT_EQ(Main().DeliverOnRuntimeThread<KyCRTMessageGUICAMShowDeviceInfoLevel3Callback>(message).get(), 1);

  ASSERT_EQ(received.size(), 1u);
  const auto& card = received[0];
  EXPECT_EQ(card->uiSerialNumber, 4711u);
  EXPECT_EQ(card->sName, L"Mill 5");
  EXPECT_EQ(card->eDeviceType, Consts::KyEDeviceType::eDT_RV_XL2);
  EXPECT_EQ(card->eStatus, Consts::KyEDeviceStatus::eDS_Ready);
  EXPECT_EQ(card->sInterface, L"##ignore##");
  EXPECT_EQ(card->isEnabled, std::optional<bool>(false));
  EXPECT_EQ(card->eMsgAction, Consts::KyEMessageAction::eMA_Create);

  Manager().ExitInstance();
  EXPECT_EQ(Main().CountRegistrations(L"KyCRTMessageGUICAMShowDeviceInfoLevel3Callback"), 0u);
}

} // namespace
