// The enable-window, field-by-field and Lua console handlers as a host uses
// them: taken from the manager, called by the run time on its own thread.

#include "base/NqSingleton.h"
#include "bridge/KyCAPIMessageManager.h"
#include "generated/bridge/handlers/gui.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCProduct.h"
#include "runtime/StandInJournal.h"
#include "runtime/TzVerivoCommonRT.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

using namespace KyCommonAPI;

namespace {

class HandlerShapesRoadTest : public ::testing::Test {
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
    KyCProduct::m_sProductInfo = ::KySProductInfo();
    Main().ResetForTests();
    Partner().ResetForTests();
  }
  static KyCAPIMessageManager& Manager() { return KyCAPIMessageManager::Instance(); }
  static KyCCommonRT& Main() { return NqSingleton<KyCCommonRT>::GetInstance(); }
  static TzVerivoCommonRT& Partner() { return NqSingleton<TzVerivoCommonRT>::GetInstance(); }
};

TEST_F(HandlerShapesRoadTest, EnableWindowIsCalledWithPlainValuesWhileTheHandlerKeepsItsPostedElement) {
  auto handler = Manager().GetHandler<KyCAPIMessageGUIEnableWindowCADLevel2>();
  handler->Post(Consts::EWorkflowMessageMapCAD::eWMML2R_SetCamera);

  std::mutex mutex;
  std::vector<fe::Ref<Consts::KySWorkflowMessageLevel2CADData>> received;
  std::thread::id deliveredOn;
  handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySWorkflowMessageLevel2CADData>&)>(
      [&](const fe::Ref<Consts::KySWorkflowMessageLevel2CADData>& data) {
        std::lock_guard lock(mutex);
        received.push_back(data);
        deliveredOn = std::this_thread::get_id();
      }));
  EXPECT_EQ(Main()
                .DeliverOnRuntimeThread<KyCRTMessageGUIEnableWindowCADLevel2Callback>(
                    ::EWorkflowMessageMapCAD::eWMML2R_Zoom, true)
                .get(),
            1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_NE(deliveredOn, std::this_thread::get_id());
  EXPECT_EQ(received[0]->eElement, Consts::EWorkflowMessageMapCAD::eWMML2R_Zoom);
  EXPECT_TRUE(received[0]->bEnableWindow);
  EXPECT_EQ(handler->GetElement(), Consts::EWorkflowMessageMapCAD::eWMML2R_SetCamera);
  ASSERT_EQ(Main().GetMessages().size(), 1u);
  EXPECT_EQ(Main().GetMessages()[0].sName, L"KyCRTMessageGUIEnableWindowCADLevel2");
}

TEST_F(HandlerShapesRoadTest, SetValueAndConsoleOutputArriveFieldByField) {
  auto setValue = Manager().GetHandler<KyCAPIMessageGUICADSetValueLevel3>();
  std::vector<fe::Ref<Consts::KySSetValueMsgData>> values;
  setValue->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySSetValueMsgData>&)>(
      [&](const fe::Ref<Consts::KySSetValueMsgData>& data) { values.push_back(data); }));
  ::KySSetValueMsgData native;
  native.eDataObject = 2;
  native.ValueData.iVal = 42;
  EXPECT_EQ(Main()
                .DeliverOnRuntimeThread<KyCRTMessageGUICADSetValueLevel3Callback>(
                    KyCRTMessageGUICADSetValueLevel3(KyCMessageGUICADSetValue(native)))
                .get(),
            1);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0]->eDataObject, Consts::EValueDataObject::eVDO_DisplayLowerJaw);
  EXPECT_EQ(values[0]->ValueData->iVal, 42);

  auto output = Manager().GetHandler<KyCAPIMessageLuaConsoleOutput>();
  const KyCRTMessageLuaConsoleOutput before(*output->GetHeldMessage());
  std::vector<fe::Ref<Consts::KySMessageLuaConsoleOutputData>> lines;
  output->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySMessageLuaConsoleOutputData>&)>(
      [&](const fe::Ref<Consts::KySMessageLuaConsoleOutputData>& data) { lines.push_back(data); }));
  Main()
      .DeliverOnRuntimeThread<KyCRTMessageLuaConsoleOutputCallback>(
          KyCRTMessageLuaConsoleOutput(KyCMessageLuaConsoleOutput(CString(L"> ok"), true)))
      .get();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->sTextOutput, fe::String(L"> ok"));
  EXPECT_TRUE(lines[0]->bClearFirst);
  EXPECT_TRUE(*output->GetHeldMessage() == before);
}

} // namespace
