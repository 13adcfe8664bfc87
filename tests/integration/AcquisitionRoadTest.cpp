// The acquisition and insertion-axis messages on their roads through the
// stand-in run times: a dartboard that the main run time delivers whatever the
// product, and a scan live view that the front end posts back.

#include "base/NqSingleton.h"
#include "bridge/KyCAPIMessageManager.h"
#include "frontend/Exception.h"
#include "generated/bridge/actions/actions.h"
#include "generated/bridge/handlers/gui.h"
#include "generated/runtime/messages/actions.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCProduct.h"
#include "runtime/StandInJournal.h"
#include "runtime/TzVerivoCommonRT.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KyCommonAPI;

namespace {

class AcquisitionRoadTest : public ::testing::Test {
protected:
  void SetUp() override {
    Main().ResetForTests();
    Partner().ResetForTests();
    StandInJournal::Instance().Clear();
    ::KySProductInfo product;
    product.eProduct = ::EProduct::ePROD_Verivo;
    KyCProduct::m_sProductInfo = product;
    Manager().InitInstance();
  }
  void TearDown() override {
    // The manager goes first, so that its handlers leave the run times before these are reset. A
    // test may already have called ExitInstance itself, as the dartboard test does, so a second
    // call has to be harmless.
    Manager().ExitInstance();
    KyCProduct::m_sProductInfo = ::KySProductInfo();
    Main().ResetForTests();
    Partner().ResetForTests();
  }
  static KyCAPIMessageManager& Manager() { return KyCAPIMessageManager::Instance(); }
  static KyCCommonRT& Main() { return NqSingleton<KyCCommonRT>::GetInstance(); }
  static TzVerivoCommonRT& Partner() { return NqSingleton<TzVerivoCommonRT>::GetInstance(); }
};

TEST_F(AcquisitionRoadTest, DartboardArrivesFromTheMainRunTimeUnderThePartnerProduct) {
  auto axis = Manager().GetHandler<KyCAPIMessageGUIInsertionAxisLevel3>();
  auto liveView = Manager().GetHandler<KyCAPIMessageGUIScanLiveView>();
  std::vector<fe::Ref<Consts::KySDartboardInfo>> received;
  axis->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySDartboardInfo>&)>(
      [&](const fe::Ref<Consts::KySDartboardInfo>& data) { received.push_back(data); }));
  // An empty target is enough, because this test counts the live view's registration and delivers
  // no live-view message.
  liveView->AddMessageArrived(
      fe::MakeDelegate<void(const fe::Ref<Consts::KySMessageScanLiveViewData>&)>([](const auto&) {}));
  // The insertion axis always talks to the main run time; the live view follows the product.
  EXPECT_EQ(Main().CountRegistrations(L"KyCRTMessageGUIInsertionAxisLevel3Callback"), 1u);
  // Zero here shows that the axis handler is registered with the main run time instead of the
  // partner, not with both.
  EXPECT_EQ(Partner().CountRegistrations(L"KyCRTMessageGUIInsertionAxisLevel3Callback"), 0u);
  EXPECT_EQ(Partner().CountRegistrations(L"KyCRTMessageGUIScanLiveViewCallback"), 1u);

  ::KySDartboardInfo dartboard;
  // Three fields are given values; the others keep the record's defaults, and the checks below
  // cover both sorts.
  dartboard.m_eMouseEvent = ::KyERangeManipulation::eRM_ValueChanged;
  dartboard.m_dCursorPositionX = 0.25;
  dartboard.m_dRadiusYOfValidArea = 3.0;
  // get() waits for the run time's thread to finish the delivery, so received can be read
  // afterwards without a lock.
  EXPECT_EQ(Main()
                .DeliverOnRuntimeThread<KyCRTMessageGUIInsertionAxisLevel3Callback>(
                    KyCRTMessageGUIInsertionAxisLevel3(KyCMessageGUIInsertionAxisCAD(dartboard)))
                .get(),
            1);
  // An assertion, because the lines below index the first element.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0]->m_eMouseEvent, Consts::KyERangeManipulation::eRM_ValueChanged);
  EXPECT_EQ(received[0]->m_dCursorPositionX, 0.25);
  EXPECT_EQ(received[0]->m_dRadiusYOfValidArea, 3.0);
  // Never set above, so this is the default of the record, carried across like any other value.
  EXPECT_EQ(received[0]->m_dCenterXOfValidArea, -1000.0);

  Manager().ExitInstance();
  // Leaving must undo the registrations at both run times, whichever product is selected.
  EXPECT_EQ(Main().CountRegistrations(L"KyCRTMessageGUIInsertionAxisLevel3Callback"), 0u);
  EXPECT_EQ(Partner().CountRegistrations(L"KyCRTMessageGUIScanLiveViewCallback"), 0u);
}

TEST_F(AcquisitionRoadTest, ScanLiveViewIsPostedConvertedAndAnAbsentRecordPostsNothing) {
  // The product changes after InitInstance has run, and the message still goes to the main run
  // time: the choice is made later than at initialisation.
  KyCProduct::m_sProductInfo = ::KySProductInfo();
  auto data = fe::New<Consts::KySMessageScanLiveViewData>();
  data->eMsgAction = Consts::KyEMessageAction::eMA_Update;
  data->m_tsHDRActive = true;
  data->m_tsSingleDieActive = false;
  auto action = fe::New<KyCAPIMessageWFAScanLiveView>(data);
  action->Post();

  auto messages = Main().GetMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].sName, L"KyCRTMessageWFAScanLiveView");
  // The journal hands out messages through a base pointer; the cast gives null for a message of
  // another class, and the assertion then stops before the dereference.
  const auto* posted = dynamic_cast<const ::KyCRTMessageWFAScanLiveView*>(messages[0].pMessage.get());
  ASSERT_NE(posted, nullptr);
  // Refers into the message that messages holds, so messages has to stay in scope while sent is
  // used.
  const ::KySMessageScanLiveViewData& sent = posted->GetMsg();
  EXPECT_EQ(sent.eMsgAction, ::KyEMessageAction::eMA_Update);
  // An optional flag becomes a number with three states: true gives 1, false gives -1, and a flag
  // left unset, such as m_tsHDRVisible, gives 0.
  EXPECT_EQ(static_cast<int>(sent.m_tsHDRActive), 1);
  EXPECT_EQ(static_cast<int>(sent.m_tsSingleDieActive), -1);
  EXPECT_EQ(static_cast<int>(sent.m_tsHDRVisible), 0);

  // A missing record is refused both when the action is built and when it is passed to Post, and
  // the unchanged count at the end shows that neither attempt reached the run time.
  EXPECT_THROW(fe::New<KyCAPIMessageWFAScanLiveView>(fe::Ref<Consts::KySMessageScanLiveViewData>()),
               fe::NullReferenceException);
  EXPECT_THROW(action->Post(fe::Ref<Consts::KySMessageScanLiveViewData>()), fe::NullReferenceException);
  EXPECT_EQ(Main().GetMessages().size(), 1u);
}

TEST_F(AcquisitionRoadTest, LiveImageParamsArriveAndTheInsertionAxisGoesBack) {
  KyCProduct::m_sProductInfo = ::KySProductInfo();
  auto handler = Manager().GetHandler<KyCAPIMessageGUICAIShowLiveImageLevel3>();
  fe::Ref<Consts::KySShowLiveImageParams> received;
  handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySShowLiveImageParams>&)>(
      [&](const fe::Ref<Consts::KySShowLiveImageParams>& data) { received = data; }));
  ::KySShowLiveImageParams params;
  params.m_iMaxWidth = 800;
  Main()
      .DeliverOnRuntimeThread<KyCRTMessageGUICAIShowLiveImageLevel3Callback>(
          KyCRTMessageGUICAIShowLiveImageLevel3(KyCMessageGUICAIShowLiveImage(params)))
      .get();
  // received starts out null, so this proves that the delegate ran before its fields are read.
  ASSERT_NE(received, nullptr);
  // Only the width was set; the shown flag and the height of -1 are the native record's defaults.
  EXPECT_EQ(received->m_bShow, std::optional<bool>(true));
  EXPECT_EQ(received->m_iMaxHeight, -1);
  EXPECT_EQ(received->m_iMaxWidth, 800);

  auto dartboard = fe::New<Consts::KySDartboardInfo>();
  dartboard->m_dCenterYOfValidArea = 1.5;
  // The test keeps no reference to the action, so the message read back below has to carry its own
  // data.
  fe::New<KyCAPIMessageWFAInsertionAxisLevel3>(dartboard)->Post();
  auto messages = Main().GetMessages();
  // The live-image message delivered above does not count here: the list holds what was posted,
  // not what was delivered.
  ASSERT_EQ(messages.size(), 1u);
  const auto* posted = dynamic_cast<const ::KyCRTMessageWFAInsertionAxisLevel3*>(messages[0].pMessage.get());
  ASSERT_NE(posted, nullptr);
  EXPECT_EQ(posted->GetMsg().m_dCenterYOfValidArea, 1.5);
  // Fields the front end left alone arrive with its record's defaults, -1000.0 for the position
  // and eRM_Unknown for the mouse event.
  EXPECT_EQ(posted->GetMsg().m_dCursorPositionX, -1000.0);
  EXPECT_EQ(posted->GetMsg().m_eMouseEvent, ::KyERangeManipulation::eRM_Unknown);
}

} // namespace
