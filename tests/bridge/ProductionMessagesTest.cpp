/*
 * Sends generated messages across the bridge in both directions and checks the records that arrive
 * on the far side. One test delivers a native message to a handler whose delegate posts an answer.
 * A table of cases then builds outgoing messages, posts them one at a time and inspects the native
 * object held by the main run time. The last test passes incomplete records and expects the
 * constructor itself to throw, before any Post. The fixture resets both run times around each
 * test, so message index 0 is the first message of that test.
 */
#include "support/BridgeFixture.h"

#include "frontend/Exception.h"
#include "generated/bridge/actions/actions.h"
#include "generated/bridge/handlers/gui.h"
#include "generated/runtime/messages/actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace KyCommonAPI;

namespace {

using Make = std::function<fe::Ref<KyCAPIMessageBase>()>;

// The product stays unset: every message goes to the main run time.
class ProductionMessagesTest : public BridgeFixture {
protected:
  // Gives null both when fewer than i + 1 messages were posted and when message i is of another
  // type, so callers assert on the result before using it. The pointer is borrowed, not owned:
  // read it before the run time is reset.
  template <class T> static const T* PostedAs(size_t i) {
    auto posted = Main().GetMessages();
    return i < posted.size() ? dynamic_cast<const T*>(posted[i].pMessage.get()) : nullptr;
  }
};

// Sets the two bur lists and the title but no buttons. The refusal test clears StopButton
// afterwards and expects that to matter, so a new record has to bring one of its own.
fe::Ref<Consts::KySMessageGUIInstrumentsChangeData> InstrumentsChange(const wchar_t* title) {
  auto t = fe::New<Consts::KySMessageGUIInstrumentsChangeData>();
  t->LeftBurs = fe::New<Consts::KySNewMillBurList>();
  t->RightBurs = fe::New<Consts::KySNewMillBurList>();
  t->sTitle = fe::String(title);
  return t;
}

// Both buttons are created here because a record without them is refused, which the last test
// checks with a blank record and with only the cancel button removed.
fe::Ref<Consts::KySDMUMagazineType> MagazineType(const wchar_t* id) {
  auto t = fe::New<Consts::KySDMUMagazineType>();
  t->OKButton = fe::New<Consts::KySNewMillSelectionListButton>();
  t->CancelButton = fe::New<Consts::KySNewMillSelectionListButton>();
  t->m_sMagazineID = fe::String(id);
  return t;
}

TEST_F(ProductionMessagesTest, InstrumentsChangeIsAnsweredOnTheDeliveringThread) {
  auto handler = fe::New<KyCAPIMessageGUIInstrumentsChangeLevel3>();
  std::thread::id deliveredOn;
  auto answer = fe::MakeDelegate<void(const fe::Ref<Consts::KySMessageGUIInstrumentsChangeData>&)>(
      [&](const fe::Ref<Consts::KySMessageGUIInstrumentsChangeData>& data) {
        deliveredOn = std::this_thread::get_id();
        auto response = fe::New<Consts::KySInstrumentsChangeResponseData>();
        response->keyContext = data->keyContext;
        response->eAction = Consts::KyENewMillChangeResponseAction::eNMCRA_ButtonPressed;
        // The test never sets a start button on the native record, so this passes on the type the
        // record has by default, expected below as eNMSBT_Start.
        response->eButtonType = data->StartButton->eButtonType;
        // Index 0 exists because the test adds one bur to the native list. Its id 31 travels from
        // that list into the twin, from there into the response, and back into the native answer.
        response->iSelectedLeftBurID = (*data->LeftBurs->aBurList)[0]->m_iBurID;
        // Posts from inside the delegate, so the run time takes a new message while it is still
        // delivering the first one.
        fe::New<KyCAPIMessageGUIInstrumentsChangeResponseLevel3>(response)->Post();
      });
  handler->AddMessageArrived(answer);
  // One AddMessageArrived must leave exactly one registration; a second one could run the delegate
  // twice and leave two answers.
  ASSERT_EQ(Main().CountRegistrations(L"KyCRTMessageGUIInstrumentsChangeLevel3Callback"), 1u);

  ::KySMessageGUIInstrumentsChangeData native;
  // Target 2 and the id unit-7 must come back in the answer's keyContext, which shows that the
  // context survives the conversion in both directions.
  native.keyContext.Init(2, 0, CString(L"unit-7"));
  ::KySNewMillAvailableBur bur;
  bur.m_iBurID = 31;
  native.LeftBurs.aBurList.AddTail(bur);
  std::thread::id runTime;
  std::thread([&] {
    runTime = std::this_thread::get_id();
    ::KyCRTMessageGUIInstrumentsChangeLevel3 message{::KyCMessageGUIInstrumentsChange(native)};
    EXPECT_EQ(Main().Deliver<::KyCRTMessageGUIInstrumentsChangeLevel3Callback>(message), 1);
  }).join();
  // The join above orders these reads after the writes on the other thread, so the two ids need no
  // lock. Equal ids mean the delegate ran inside Deliver and was not passed on to another thread.
  EXPECT_EQ(deliveredOn, runTime);

  // The run time holds the answer, converted, after the delivery.
  ASSERT_EQ(Main().GetMessages().size(), 1u);
  const auto* posted = PostedAs<::KyCRTMessageGUIInstrumentsChangeResponseLevel3>(0);
  ASSERT_NE(posted, nullptr);
  const ::KySInstrumentsChangeResponseData& data = posted->GetMsg().GetData();
  EXPECT_EQ(data.keyContext.m_iTarget, 2);
  EXPECT_EQ(data.keyContext.m_sTargetID, L"unit-7");
  EXPECT_EQ(data.eAction, ::KyENewMillChangeResponseAction::eNMCRA_ButtonPressed);
  EXPECT_EQ(data.eButtonType, ::KyENewMillSelectionListButtonType::eNMSBT_Start);
  EXPECT_EQ(data.iSelectedLeftBurID, 31);
  // The response sets neither the right bur id nor the change option, so -1 and eNMCO_None are
  // what an untouched record carries over.
  EXPECT_EQ(data.iSelectedRightBurID, -1);
  EXPECT_EQ(data.eChangeOption, ::KyENewMillChangeOptions::eNMCO_None);
  // The delegate holds references to this test's locals, so the handler is disposed of while they
  // still exist.
  handler->Dispose();
}

TEST_F(ProductionMessagesTest, AnswersAndActionsPostTheirConvertedRecords) {
  struct Case {
    const wchar_t* native;
    Make make;
    std::function<void(const KyCRTMessageBase&)> check;
  };
  // The checks cast by reference, so a message of the wrong class throws std::bad_cast and fails
  // the test instead of going unnoticed.
  const std::vector<Case> cases = {
      {L"KyCRTMessageGUINewMillSelectionListResponseLevel3",
       [] {
         auto t = fe::New<Consts::KySNewMillSelectionListResponse>();
         t->iBurID2 = 8;
         return fe::New<KyCAPIMessageGUINewMillSelectionListResponseLevel3>(t);
       },
       [](const KyCRTMessageBase& m) {
         const auto& d =
             dynamic_cast<const ::KyCRTMessageGUINewMillSelectionListResponseLevel3&>(m).GetMsg().GetData();
         EXPECT_EQ(d.iBurID2, 8);
         // Only iBurID2 was set; the -1 here shows that the two ids are not swapped or copied into
         // each other.
         EXPECT_EQ(d.iBurID1, -1);
         EXPECT_EQ(d.aDMUMagazine.m_eMaterial, ::KyEMaterialClassMPGroupColor::eCM_Invalid); // kept
       }},
      {L"KyCRTMessageGUINewMillShowMillInfoResponseLevel3",
       [] {
         auto t = fe::New<Consts::KySNewMillInfoResponse>();
         // The cast builds a combined value, 2 | 16384 = 16386, and the check expects the same
         // number on the native side, so the conversion must not narrow it to a single enumerator.
         t->eButtonType = static_cast<Consts::ENewMillButtonType>(2 | 16384);
         t->sResult = fe::String(L"done");
         return fe::New<KyCAPIMessageGUINewMillShowMillInfoResponseLevel3>(t);
       },
       [](const KyCRTMessageBase& m) {
         const auto& d =
             dynamic_cast<const ::KyCRTMessageGUINewMillShowMillInfoResponseLevel3&>(m).GetMsg().GetData();
         EXPECT_EQ(static_cast<int32_t>(d.eButtonType), 2 | 16384);
         EXPECT_EQ(d.sResult, L"done");
       }},
      {L"KyCRTMessageGUIShowMagazinInputResponseLevel3",
       [] { return fe::New<KyCAPIMessageGUIShowMagazinInputResponseLevel3>(MagazineType(L"MAG-1")); },
       [](const KyCRTMessageBase& m) {
         const auto& d =
             dynamic_cast<const ::KyCRTMessageGUIShowMagazinInputResponseLevel3&>(m).GetMsg().GetData();
         EXPECT_EQ(d.m_sMagazineID, L"MAG-1");
         EXPECT_EQ(d.OKButton.eButtonType, ::KyENewMillSelectionListButtonType::eNMSBT_Ok);
       }},
      {L"KyCRTMessageWFACrystalLayerLevel2",
       [] {
         return fe::New<KyCAPIMessageWFACrystalLayerLevel2>(
             fe::New<Consts::KySMessageWFACrystalLayerProgressBarData>(
                 Consts::KyEProgressBarUserAction::ePBUA_OK));
       },
       [](const KyCRTMessageBase& m) {
         // GetMsg already gives the object that holds the field, so there is no GetData step here,
         // nor in the next case.
         const auto& d = dynamic_cast<const ::KyCRTMessageWFACrystalLayerLevel2&>(m).GetMsg();
         EXPECT_EQ(d.m_eUserAction, ::KyEProgressBarUserAction::ePBUA_OK);
       }},
      {L"KyCRTMessageWFALegend",
       [] {
         auto t = fe::New<Consts::KySMessageWFALegendData>();
         t->m_toggleValue = false;
         return fe::New<KyCAPIMessageWFALegend>(t);
       },
       [](const KyCRTMessageBase& m) {
         const auto& d = dynamic_cast<const ::KyCRTMessageWFALegend&>(m).GetMsg();
         // The front end's false arrives as -1 and not as 0, so this field does not go through a
         // plain bool-to-integer cast.
         EXPECT_EQ(d.m_toggleValue, -1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::wstring(c.native));
    // Drops the previous case's message; without this the size check below would fail from the
    // second case on.
    Main().ResetForTests();
    auto object = c.make();
    // Building the object must not post anything by itself; only Post hands the message to the run
    // time.
    EXPECT_TRUE(Main().GetMessages().empty());
    object->Post();
    auto posted = Main().GetMessages();
    // Guards the access to posted[0]. A failure here leaves the whole test, so the remaining cases
    // do not run.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].sName, c.native);
    c.check(*posted[0].pMessage);
  }
}

TEST_F(ProductionMessagesTest, ARecordWithoutItsRequiredPartsBuildsNoMessage) {
  const std::vector<Make> refused = {
      [] {
        return fe::New<KyCAPIMessageGUIShowMagazinInputResponseLevel3>(fe::New<Consts::KySDMUMagazineType>());
      },
      [] {
        auto t = MagazineType(L"M");
        // Leaves the OK button in place, so this case fails on the cancel button alone.
        t->CancelButton = nullptr;
        return fe::New<KyCAPIMessageGUIShowMagazinInputResponseLevel3>(t);
      },
      [] { return fe::New<KyCAPIMessageGUIInstrumentsChangeResponseLevel3>(nullptr); },
      [] { return fe::New<KyCAPIMessageWFALegend>(nullptr); },
      [] {
        return fe::New<KyCAPIMessageGUIInstrumentsChangeLevel3>(
            fe::New<Consts::KySMessageGUIInstrumentsChangeData>());
      },
      [] {
        auto t = InstrumentsChange(L"no stop button");
        t->StopButton = nullptr;
        return fe::New<KyCAPIMessageGUIInstrumentsChangeLevel3>(t);
      },
  };
  // An absent record and a record with an absent part are expected to end in the same exception
  // type. Each maker only constructs and never posts, so the run time must still be empty
  // afterwards.
  for (const auto& make : refused)
    EXPECT_THROW(make(), fe::NullReferenceException);
  EXPECT_TRUE(Main().GetMessages().empty());

  // Complete, the same records build and post.
  auto handler = fe::New<KyCAPIMessageGUIInstrumentsChangeLevel3>(InstrumentsChange(L"complete"));
  handler->Post();
  const auto* posted = PostedAs<::KyCRTMessageGUIInstrumentsChangeLevel3>(0);
  ASSERT_NE(posted, nullptr);
  EXPECT_EQ(posted->GetMsg().GetData().sTitle, L"complete");
}

} // namespace
