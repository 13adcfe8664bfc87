// Case administration through the stand-in run time, one road each way: the
// mill device's card delivered to a front end, and a restoration of two
// elements created by a front end.

#include "base/NqSingleton.h"
#include "bridge/KyCAPIMessageManager.h"
#include "generated/bridge/actions/actions.h"
#include "generated/bridge/handlers/gui.h"
#include "generated/runtime/messages/actions.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCProduct.h"
#include "runtime/StandInJournal.h"
#include "runtime/TzVerivoCommonRT.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace KyCommonAPI;

namespace {

class CaseAdministrationRoadTest : public ::testing::Test {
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
};

TEST_F(CaseAdministrationRoadTest, MillDeviceCardReachesTheFrontEndAsATypedRecord) {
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

TEST_F(CaseAdministrationRoadTest, RestorationCreationWithTwoElementsArrivesInTheRunTime) {
  auto data = fe::New<Consts::SRestorationCreateData>();
  data->eType = Consts::EInterfaceRestorationType::eIRT_Bridge;
  data->iBlockID = 31;
  data->uiSerialNumber = 4711;
  data->m_uiToothNumber = 45;
  data->m_eMouseClick = Consts::KyEMouseClick::eMC_DoubleClick;
  data->aElements = fe::New<fe::List<fe::Ref<Consts::SRestorationElementInfo>>>();
  for (int32_t tooth : {45, 46}) {
    auto element = fe::New<Consts::SRestorationElementInfo>();
    element->eType = tooth == 45 ? Consts::EInterfaceRestorationType::eIRT_Crown
                                 : Consts::EInterfaceRestorationType::eIRT_Pontic;
    element->iToothNumber = tooth;
    element->eDesignMode = Consts::EInterfaceRestorationDesignMode::eIRDM_Nymaric;
    data->aElements->Add(element);
  }
  auto action = fe::New<KyCAPIMessageWorkflowActionRestorationCreateLevel2>(data);
  EXPECT_TRUE(Main().GetMessages().empty());
  action->Post();

  auto messages = Main().GetMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].sName, L"KyCRTMessageWorkflowActionRestorationCreateLevel2");
  const auto* posted = dynamic_cast<const ::KyCRTMessageWorkflowActionRestorationCreateLevel2*>(messages[0].pMessage.get());
  ASSERT_NE(posted, nullptr);
  const ::SRestorationCreateData& arrived = posted->GetMsg().GetData();
  EXPECT_EQ(arrived.eType, ::EInterfaceRestorationType::eIRT_Bridge);
  EXPECT_EQ(arrived.iBlockID, 31);
  EXPECT_EQ(arrived.uiSerialNumber, 4711u);
  EXPECT_EQ(arrived.m_eMouseClick, ::KyEMouseClick::eMC_DoubleClick);
  ASSERT_EQ(arrived.aElements.GetCount(), 2u);
  const auto& first = arrived.aElements.GetHeadNode()->m_Element;
  const auto& second = arrived.aElements.GetTailNode()->m_Element;
  EXPECT_EQ(first.eType, ::EInterfaceRestorationType::eIRT_Crown);
  EXPECT_EQ(first.iToothNumber, 45);
  EXPECT_EQ(second.eType, ::EInterfaceRestorationType::eIRT_Pontic);
  EXPECT_EQ(second.iToothNumber, 46);
  EXPECT_EQ(second.eDesignMode, ::EInterfaceRestorationDesignMode::eIRDM_Nymaric);
}

} // namespace
