// A workflow action built from a front-end record, posted into the stand-in
// run time: what arrives, and that the conversion's native records are gone
// by the time it arrives.

#include "base/NqSingleton.h"
#include "frontend/Exception.h"
#include "generated/bridge/actions/actions.h"
#include "generated/native/records/help.h"
#include "generated/runtime/messages/actions.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/StandInJournal.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Counts the live heap blocks of the size of a native feature hint that the
// armed thread allocates, and notes that count at every allocation, so that a
// test can ask afterwards how many such records were alive when a given
// object was made. The run time keeps a copy of every message it receives, so
// the moment of its copy's allocation is the moment of receipt.
struct RecordCensus {
  static constexpr std::size_t kRecordSize = sizeof(::KySFeatureHintInfo);
  static constexpr int kMaxLive = 64;
  static constexpr int kMaxLog = 4096;

  static inline thread_local bool armed = false;
  static inline void* live[kMaxLive] = {};
  static inline int liveCount = 0;
  static inline int maxLive = 0;
  static inline struct {
    void* block;
    int liveRecords;
  } log[kMaxLog] = {};
  static inline int logCount = 0;

  static void Allocated(void* block, std::size_t size) {
    if (!armed)
      return;
    if (size == kRecordSize && liveCount < kMaxLive) {
      live[liveCount++] = block;
      if (liveCount > maxLive)
        maxLive = liveCount;
    }
    if (logCount < kMaxLog)
      log[logCount++] = {block, liveCount};
  }
  static void Freed(void* block) {
    for (int i = 0; i < liveCount; ++i) {
      if (live[i] == block) {
        live[i] = live[--liveCount];
        return;
      }
    }
  }
  // Live records when block was allocated, or -1 when it was not seen.
  static int LiveWhenAllocated(const void* block) {
    for (int i = logCount - 1; i >= 0; --i) {
      if (log[i].block == block)
        return log[i].liveRecords;
    }
    return -1;
  }
  static void Arm() {
    liveCount = maxLive = logCount = 0;
    armed = true;
  }
};

} // namespace

// The replacements allocate with malloc, so free is their match; the compiler
// cannot see that through the replaced operator.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr)
    throw std::bad_alloc();
  RecordCensus::Allocated(block, size);
  return block;
}
void operator delete(void* block) noexcept {
  RecordCensus::Freed(block);
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  RecordCensus::Freed(block);
  std::free(block);
}
#pragma GCC diagnostic pop

namespace {

using namespace KyCommonAPI;

class WorkflowActionPostTest : public ::testing::Test {
protected:
  void SetUp() override {
    Runtime().ResetForTests();
    StandInJournal::Instance().Clear();
  }
  void TearDown() override {
    RecordCensus::armed = false;
    Runtime().ResetForTests();
  }
  static KyCCommonRT& Runtime() { return NqSingleton<KyCCommonRT>::GetInstance(); }
};

TEST_F(WorkflowActionPostTest, FeatureHintArrivesConvertedAfterItsNativeRecordsAreGone) {
  auto hint = fe::New<Consts::KySFeatureHintInfo>();
  hint->eMsgAction = Consts::KyEMessageAction::eMA_Update;
  hint->isVisible = true;
  hint->m_sID = L"hint.bite";
  hint->m_dXOffset = 12.5;
  hint->m_iCurrentStep = 2;
  hint->m_iTotalSteps = 5;
  auto next = fe::New<Consts::KySFeatureHintInfo>();
  next->m_iCurrentStep = 3; // no id: the empty native string

  // Once unarmed, so that what the first conversion and the first post set up
  // for good (type information, the journal) is not counted.
  fe::New<KyCAPIMessageWFAFeatureHint>(next)->Post();
  Runtime().ResetForTests();

  RecordCensus::Arm();
  auto action = fe::New<KyCAPIMessageWFAFeatureHint>(hint);
  action->Post();
  action->Post(next);
  RecordCensus::armed = false;

  auto messages = Runtime().GetMessages();
  ASSERT_EQ(messages.size(), 2u);
  // The census saw the conversions' records, and none was alive when the
  // run time took its copies.
  EXPECT_GE(RecordCensus::maxLive, 1);
  for (const auto& m : messages)
    EXPECT_EQ(RecordCensus::LiveWhenAllocated(m.pMessage.get()), 0);

  const auto* first = dynamic_cast<const ::KyCRTMessageWFAFeatureHint*>(messages[0].pMessage.get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(messages[0].sName, L"KyCRTMessageWFAFeatureHint");
  const ::KySFeatureHintInfo& data = first->GetMsg();
  EXPECT_EQ(data.m_sID, L"hint.bite");
  EXPECT_EQ(data.eMsgAction, ::KyEMessageAction::eMA_Update);
  EXPECT_EQ(data.isVisible, 1);
  EXPECT_EQ(data.isEnabled, 0);
  EXPECT_FALSE(data.m_bDisable); // the twin's false, not the native default
  EXPECT_EQ(data.m_dXOffset, 12.5);
  EXPECT_EQ(data.m_iCurrentStep, 2);
  EXPECT_EQ(data.m_iTotalSteps, 5);

  const auto* second = dynamic_cast<const ::KyCRTMessageWFAFeatureHint*>(messages[1].pMessage.get());
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->GetMsg().m_sID.IsEmpty());
  EXPECT_EQ(second->GetMsg().m_iCurrentStep, 3);

  action->Dispose();
  EXPECT_EQ(action->GetMessage(), nullptr);
  try {
    action->Post();
    ADD_FAILURE() << "posted after Dispose()";
  } catch (const fe::MemberAccessException& e) {
    EXPECT_EQ(e.Message(), L"Post not implemented !");
  }
  EXPECT_NO_THROW(action->Dispose());
  EXPECT_EQ(Runtime().GetMessages().size(), 2u);
}

TEST_F(WorkflowActionPostTest, RestorationCreationWithTwoElementsArrivesInTheRunTime) {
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
  EXPECT_TRUE(Runtime().GetMessages().empty());
  action->Post();

  auto messages = Runtime().GetMessages();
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

TEST_F(WorkflowActionPostTest, PortalOrderEventArrivesWithItsPortalItemState) {
  auto record = fe::New<Consts::KySMessageWFAPortalOrderData>();
  record->m_ePortalOrderEvent = Consts::KyEPortalOrderEvent::ePOE_OrderCreated;
  record->eMsgAction = Consts::KyEMessageAction::eMA_Update;
  record->isEnabled = false;
  record->sPortalClientId = fe::String(L"portal-7");
  auto action = fe::New<KyCAPIMessageWFAPortalOrderLevel2>(record);
  record->sPortalClientId = fe::String(L"changed after the constructor");
  action->Post();

  auto messages = Runtime().GetMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].sName, L"KyCRTMessageWFAPortalOrderLevel2");
  const auto* posted = dynamic_cast<const ::KyCRTMessageWFAPortalOrderLevel2*>(messages[0].pMessage.get());
  ASSERT_NE(posted, nullptr);
  const ::KySMessageWFAPortalOrderData& data = posted->GetMsg();
  EXPECT_EQ(data.m_ePortalOrderEvent, ::KyEPortalOrderEvent::ePOE_OrderCreated);
  EXPECT_EQ(data.eMsgAction, ::KyEMessageAction::eMA_Update);
  EXPECT_EQ(data.isEnabled, -1);
  EXPECT_EQ(data.isVisible, 0);
  EXPECT_EQ(data.sPortalClientId, L"portal-7");
  action->Dispose();
}

} // namespace
