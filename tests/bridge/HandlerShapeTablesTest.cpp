// Every value-delivered enable handler and every record-posting handler, one
// table each: what the constructor builds, what Post sends where, what Post of
// an object refuses, what a delivery hands the subscribers, and what a
// disposed handler does.

#include "support/BridgeFixture.h"
#include "support/GuiHandlerCases.h"

#include "bridge/actions/KyCAPIMessageWorkflowActionLevel1.h"
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "generated/marshal/All.h"
#include "runtime/KyCProduct.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

using namespace KyCommonAPI;
using GuiHandlerCases::DerivedTwin;

namespace {

// The text of the error that a disposed workflow action's GetAction() raises.
std::wstring DisposedGetActionError() {
  auto action = fe::New<KyCAPIMessageWorkflowActionLevel1>(Consts::EWorkflowMessageMapLevel1{});
  action->Dispose();
  try {
    (void)action->GetAction();
  } catch (const fe::InvalidOperationException& e) {
    return e.Message().ToStdWString();
  }
  return L"(no error)";
}

class ShapeTableBase : public BridgeFixture {
protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    // The partner product, so that the product's run time and the main one
    // are told apart.
    ::KySProductInfo info;
    info.eProduct = ::EProduct::ePROD_Verivo;
    KyCProduct::m_sProductInfo = info;
  }
  void TearDown() override {
    KyCProduct::m_sProductInfo = ::KySProductInfo();
    BridgeFixture::TearDown();
  }
  static CommonRTStandIn& RunTime(bool bMain) {
    return bMain ? static_cast<CommonRTStandIn&>(Main()) : static_cast<CommonRTStandIn&>(Partner());
  }
  static size_t AllPosted() { return Main().GetMessages().size() + Partner().GetMessages().size(); }

  template <class Call> static void ExpectArgumentErrorWithoutText(Call&& call) {
    try {
      call();
      ADD_FAILURE() << "accepted";
    } catch (const fe::ArgumentException& e) {
      EXPECT_EQ(e.Message().ToStdWString(), L"");
    }
  }
  template <class Call> static void ExpectPostNotImplemented(Call&& call) {
    try {
      call();
      ADD_FAILURE() << "posted";
    } catch (const fe::MemberAccessException& e) {
      EXPECT_EQ(e.Message().ToStdWString(), L"Post not implemented !");
    }
  }
};

// --- value-delivered enable handlers -----------------------------------------

template <class H, class E, class NE, class Cb, class TData, bool bMain, bool bVisibility = false> struct ValueRow {
  using Handler = H;
  using Element = E;
  using NativeElement = NE;
  using Callback = Cb;
  using Data = TData;
  static constexpr bool kMain = bMain;
  static int Deliver(CommonRTStandIn& rt, NE e, bool bEnable) {
    if constexpr (bVisibility)
      return rt.Deliver<Cb>(e, bEnable, !bEnable);
    else
      return rt.Deliver<Cb>(e, bEnable);
  }
};

using ValueRows = ::testing::Types<
    ValueRow<KyCAPIMessageGUIEnableWindowAdministrationLevel2, Consts::EWorkflowMessageMapLevel2Administration,
             ::EWorkflowMessageMapLevel2Administration, KyCRTMessageGUIEnableWindowAdministrationLevel2Callback,
             Consts::KySWorkflowMessageLevel2AdministrationData, false, true>,
    ValueRow<KyCAPIMessageGUIEnableWindowCADLevel2, Consts::EWorkflowMessageMapCAD, ::EWorkflowMessageMapCAD,
             KyCRTMessageGUIEnableWindowCADLevel2Callback, Consts::KySWorkflowMessageLevel2CADData, false>,
    ValueRow<KyCAPIMessageGUIEnableWindowCAILevel2, Consts::EWorkflowMessageMapLevel2Acquisition,
             ::EWorkflowMessageMapLevel2Acquisition, KyCRTMessageGUIEnableWindowCAILevel2Callback,
             Consts::KySWorkflowMessageLevel2AcquisitionData, false>,
    ValueRow<KyCAPIMessageGUIEnableWindowCAMLevel2, Consts::EWorkflowMessageMapLevel2Mill,
             ::EWorkflowMessageMapLevel2Mill, KyCRTMessageGUIEnableWindowCAMLevel2Callback,
             Consts::KySWorkflowMessageLevel2MillData, false>,
    ValueRow<KyCAPIMessageGUIEnableWindowMarginLevel3, Consts::EWorkflowMessageMapLevel3Margin,
             ::EWorkflowMessageMapLevel3Margin, KyCRTMessageGUIEnableWindowMarginLevel3Callback,
             Consts::KySWorkflowMessageLevel3MarginData, false>,
    ValueRow<KyCAPIMessageGUIEnableWindowRestorationLevel3, Consts::EWorkflowMessageMapLevel3Restoration,
             ::EWorkflowMessageMapLevel3Restoration, KyCRTMessageGUIEnableWindowRestorationLevel3Callback,
             Consts::KySWorkflowMessageLevel3RestorationData, false>,
    ValueRow<KyCAPIMessageGUIEnableWindowStackCollectLevel2, Consts::EWorkflowMessageMapLevel2StackCollect,
             ::EWorkflowMessageMapLevel2StackCollect, KyCRTMessageGUIEnableWindowStackCollectLevel2Callback,
             Consts::KySWorkflowMessageLevel2StackCollectData, false>,
    ValueRow<KyCAPIMessageGUIEnableWindowStackDesignLevel2, Consts::EWorkflowMessageMapLevel2StackDesign,
             ::EWorkflowMessageMapLevel2StackDesign, KyCRTMessageGUIEnableWindowStackDesignLevel2Callback,
             Consts::KySWorkflowMessageLevel2StackDesignData, true>>;

template <class Row> class ValueDeliveredTable : public ShapeTableBase {};
TYPED_TEST_SUITE(ValueDeliveredTable, ValueRows);

TYPED_TEST(ValueDeliveredTable, ConstructorAndPostCarryTheElementAndPostOfAnObjectTakesOnlyItsEnumeration) {
  using H = typename TypeParam::Handler;
  using E = typename TypeParam::Element;
  const E first = static_cast<E>(1), second = static_cast<E>(2), unnamed = static_cast<E>(4711);
  auto handler = fe::New<H>(first);
  EXPECT_EQ(handler->GetElement(), first);
  EXPECT_FALSE(handler->IsRegistered());
  auto* held = handler->GetMessage();

  handler->Post(second);
  handler->Post(unnamed);
  EXPECT_EQ(handler->GetMessage(), held);
  EXPECT_EQ(handler->GetElement(), unnamed);
  auto posted = this->RunTime(TypeParam::kMain).GetMessages();
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(this->AllPosted(), 2u);
  EXPECT_TRUE(*posted[0].pMessage == *fe::New<H>(second)->GetMessage());
  EXPECT_TRUE(*posted[1].pMessage == *fe::New<H>(unnamed)->GetMessage());

  const std::vector<std::pair<const char*, fe::Ref<fe::Object>>> refused = {
      {"plain integer of the same value", fe::Box<int32_t>::Of(2)},
      {"another enumeration", fe::Box<Consts::ESubsystemMap>::Of(static_cast<Consts::ESubsystemMap>(2))},
      {"absent", nullptr},
  };
  for (const auto& [what, obj] : refused) {
    SCOPED_TRACE(what);
    this->ExpectArgumentErrorWithoutText([&] { handler->Post(obj); });
    EXPECT_EQ(handler->GetElement(), unnamed);
  }
  EXPECT_EQ(this->AllPosted(), 2u);
  handler->Post(fe::Box<E>::Of(second));
  EXPECT_EQ(handler->GetElement(), second);
  EXPECT_EQ(this->RunTime(TypeParam::kMain).GetMessages().size(), 3u);
}

TYPED_TEST(ValueDeliveredTable, ADeliveryOfPlainValuesGivesANewRecordAndLeavesTheHeldMessageAlone) {
  using H = typename TypeParam::Handler;
  using E = typename TypeParam::Element;
  using NE = typename TypeParam::NativeElement;
  using TData = typename TypeParam::Data;
  auto handler = fe::New<H>(static_cast<E>(3));
  const auto before = *handler->GetHeldMessage();
  std::vector<fe::Ref<TData>> seen;
  handler->AddMessageArrived(
      fe::MakeDelegate<void(const fe::Ref<TData>&)>([&](const fe::Ref<TData>& data) { seen.push_back(data); }));
  auto& rt = this->RunTime(TypeParam::kMain);
  EXPECT_EQ(rt.GetRegistrations().size(), 1u);
  EXPECT_EQ(TypeParam::Deliver(rt, static_cast<NE>(5), true), 1);
  EXPECT_EQ(TypeParam::Deliver(rt, static_cast<NE>(-7), false), 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_EQ(static_cast<int32_t>(seen[0]->eElement), 5);
  EXPECT_TRUE(seen[0]->bEnableWindow);
  EXPECT_EQ(static_cast<int32_t>(seen[1]->eElement), -7);
  EXPECT_FALSE(seen[1]->bEnableWindow);
  EXPECT_EQ(handler->GetElement(), static_cast<E>(3));
  EXPECT_TRUE(*handler->GetHeldMessage() == before);
  handler->UnregisterAll();
}

TYPED_TEST(ValueDeliveredTable, ADisposedHandlerNeitherPostsNorReadsItsElement) {
  using H = typename TypeParam::Handler;
  using E = typename TypeParam::Element;
  auto handler = fe::New<H>(static_cast<E>(1));
  handler->Dispose();
  this->ExpectPostNotImplemented([&] { handler->Post(static_cast<E>(2)); });
  this->ExpectPostNotImplemented([&] { handler->Post(fe::Box<E>::Of(static_cast<E>(2))); });
  try {
    (void)handler->GetElement();
    ADD_FAILURE() << "read";
  } catch (const fe::InvalidOperationException& e) {
    EXPECT_EQ(e.Message().ToStdWString(), DisposedGetActionError());
  }
  EXPECT_EQ(this->AllPosted(), 0u);
}

// --- record-posting handlers ----------------------------------------------------

// Two distinguishable contents of a record, marked in one of its fields.
inline void MarkText(CString& s, int k) { s = k == 1 ? CString(L"first") : CString(L"second"); }
inline int TextMark(const CString& s) { return s == CString(L"first") ? 1 : s == CString(L"second") ? 2 : 0; }
inline void MarkTristate(KyCTristate& t, int k) { t = KyCTristate(k == 1 ? 1 : -1); }
inline int TristateMark(KyCTristate t) {
  return static_cast<int32_t>(t) == 1 ? 1 : static_cast<int32_t>(t) == -1 ? 2 : 0;
}

template <class H, class N, class Msg, class Cb, bool bMain, bool bDerivedConverts> struct PostingRowBase {
  using Handler = H;
  using Native = N;
  using NativeMessage = Msg;
  using Callback = Cb;
  static constexpr bool kMain = bMain;
  static constexpr bool kDerivedConverts = bDerivedConverts;
  static const N& RecordOf(const Msg& m) { return m.GetMsg().GetData(); }
};

#define KY_POSTING_ROW(NAME, HANDLER, NATIVE, MAIN, DERIVED, MARK, MARKOF)                                     \
  struct NAME : PostingRowBase<HANDLER, NATIVE, ::KyCRTMessage##NAME, ::KyCRTMessage##NAME##Callback, MAIN,     \
                               DERIVED> {                                                                       \
    static void Mark(NATIVE& n, int k) { MARK; }                                                               \
    static int MarkOf(const NATIVE& n) { return MARKOF; }                                                      \
  };

KY_POSTING_ROW(GUIShowBrowser, KyCAPIMessageGUIShowBrowser, ::KySShowBrowserInfo, true, false,
               MarkText(n.m_sURL, k), TextMark(n.m_sURL))
KY_POSTING_ROW(GUIDockbarMenu, KyCAPIMessageGUIDockbarMenu, ::KySMessageGUIDockbarMenuData, false, false,
               MarkTristate(n.m_tsIsDockbarActive, k), TristateMark(n.m_tsIsDockbarActive))
KY_POSTING_ROW(GUIReportGenerator, KyCAPIMessageGUIReportGenerator, ::KySMessageGUIReportGeneratorData, true,
               false, MarkText(n.m_sJsonString, k), TextMark(n.m_sJsonString))
KY_POSTING_ROW(GUIWindowAppearance, KyCAPIMessageGUIWindowAppearance, ::KySMessageGUIWindowAppearanceData, true,
               false, MarkText(n.m_sHexBackgroundColor, k), TextMark(n.m_sHexBackgroundColor))
KY_POSTING_ROW(GUIListMenuLevel2, KyCAPIMessageGUIListMenuLevel2, ::KySMessageGUIListMenuData, false, false,
               for (int i = 0; i < k; ++i) n.items.AddTail(::KySListMenuItem()),
               static_cast<int>(n.items.GetCount()))
KY_POSTING_ROW(GUIShowMagazinInputLevel3, KyCAPIMessageGUIShowMagazinInputLevel3, ::KySDMUMagazineType, false,
               false, MarkText(n.m_sName, k), TextMark(n.m_sName))
KY_POSTING_ROW(GUIStackShowDetailsLevel2, KyCAPIMessageGUIStackShowDetailsLevel2, ::KySStackOrderInfo, false,
               false, MarkText(n.m_sStackOrderID, k), TextMark(n.m_sStackOrderID))
KY_POSTING_ROW(GUIMarginJawLevel2, KyCAPIMessageGUIMarginJawLevel2, ::KySMessageGUIMarginJawData, false, false,
               n.m_eMarginJawType = static_cast<::KyEMarginJawType>(40 + k),
               static_cast<int32_t>(n.m_eMarginJawType) - 40)
KY_POSTING_ROW(GUISelectionListLevel2, KyCAPIMessageGUISelectionListLevel2, ::KySMessageGUISelectionListData,
               false, true, MarkText(n.selectionListKey.m_sTargetID, k), TextMark(n.selectionListKey.m_sTargetID))
KY_POSTING_ROW(GUIShowMillInfo, KyCAPIMessageGUIShowMillInfo, ::KySMessageGUIShowMillInfo, false, false,
               n.m_uiSerialNumber = 1000u + k, static_cast<int>(n.m_uiSerialNumber) - 1000)
KY_POSTING_ROW(GUIPatientShowDetailsLevel2, KyCAPIMessageGUIPatientShowDetailsLevel2, ::KySPatient, false, false,
               MarkText(n.m_LastName, k), TextMark(n.m_LastName))
KY_POSTING_ROW(GUIStepMenuLevel2, KyCAPIMessageGUIStepMenuLevel2, ::KySMessageGUIMenuData, false, true,
               MarkText(n.menuKey.m_sTargetID, k), TextMark(n.menuKey.m_sTargetID))

// The acquisition status reads its record through GetDeviceInfo(), and takes
// only the exact class.
struct GUICAIAcquireDeviceStatusLevel2
    : PostingRowBase<KyCAPIMessageGUICAIAcquireDeviceStatusLevel2, ::KySAcqDeviceInfo,
                     ::KyCRTMessageGUICAIAcquireDeviceStatusLevel2,
                     ::KyCRTMessageGUICAIAcquireDeviceStatusLevel2Callback, false, false> {
  static const ::KySAcqDeviceInfo& RecordOf(const ::KyCRTMessageGUICAIAcquireDeviceStatusLevel2& m) {
    return m.GetMsg().GetDeviceInfo();
  }
  static void Mark(::KySAcqDeviceInfo& n, int k) { MarkText(n.m_sDescription, k); }
  static int MarkOf(const ::KySAcqDeviceInfo& n) { return TextMark(n.m_sDescription); }
};

#undef KY_POSTING_ROW

using PostingRows =
    ::testing::Types<GUIShowBrowser, GUIDockbarMenu, GUIReportGenerator, GUIWindowAppearance, GUIListMenuLevel2,
                     GUIShowMagazinInputLevel3, GUIStackShowDetailsLevel2, GUIMarginJawLevel2,
                     GUISelectionListLevel2, GUIShowMillInfo, GUICAIAcquireDeviceStatusLevel2,
                     GUIPatientShowDetailsLevel2, GUIStepMenuLevel2>;

template <class Row> class PostingTable : public ShapeTableBase {
protected:
  using H = typename Row::Handler;
  using N = typename Row::Native;
  using T = typename std::remove_cvref_t<decltype(*Marshal<N>::ToFrontEnd(std::declval<const N&>()))>;

  // A twin as the run time would deliver it: every nested part present.
  static fe::Ref<T> Twin(int k) {
    N native{};
    Row::Mark(native, k);
    return Marshal<N>::ToFrontEnd(native);
  }
  static fe::Ref<T> Derived(int k) {
    N native{};
    Row::Mark(native, k);
    auto derived = fe::New<DerivedTwin<T>>();
    Marshal<N>::FieldsToFrontEnd(native, *derived);
    return derived;
  }
  static int HeldMark(const H& handler) { return Row::MarkOf(Row::RecordOf(*handler.GetHeldMessage())); }
};
TYPED_TEST_SUITE(PostingTable, PostingRows);

TYPED_TEST(PostingTable, PostCopiesIntoTheSameHeldMessageAndSendsItToItsRunTime) {
  using H = typename TestFixture::H;
  auto handler = fe::New<H>(TestFixture::Twin(1));
  EXPECT_EQ(TestFixture::HeldMark(*handler), 1);
  auto* held = handler->GetMessage();
  for (int k : {2, 1, 2})
    handler->Post(TestFixture::Twin(k));
  EXPECT_EQ(handler->GetMessage(), held);
  EXPECT_EQ(TestFixture::HeldMark(*handler), 2);
  auto posted = this->RunTime(TypeParam::kMain).GetMessages();
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(this->AllPosted(), 3u);
  const std::vector<int> marks = {2, 1, 2};
  for (size_t i = 0; i < posted.size(); ++i) {
    const auto* message = dynamic_cast<const typename TypeParam::NativeMessage*>(posted[i].pMessage.get());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(TypeParam::MarkOf(TypeParam::RecordOf(*message)), marks[i]);
  }
  handler->Post(fe::Ref<fe::Object>(TestFixture::Twin(1)));
  EXPECT_EQ(TestFixture::HeldMark(*handler), 1);
  EXPECT_EQ(this->RunTime(TypeParam::kMain).GetMessages().size(), 4u);
}

TYPED_TEST(PostingTable, WhatDoesNotConvertOrIsNotExactlyTheRecordPostsNothingAndChangesNothing) {
  using H = typename TestFixture::H;
  using T = typename TestFixture::T;
  auto handler = fe::New<H>(TestFixture::Twin(1));
  const auto before = *handler->GetHeldMessage();

  EXPECT_THROW(fe::New<H>(fe::Ref<T>()), fe::NullReferenceException);
  EXPECT_THROW(handler->Post(fe::Ref<T>()), fe::NullReferenceException);
  for (const fe::Ref<fe::Object>& obj :
       {fe::Ref<fe::Object>(TestFixture::Derived(2)), fe::Ref<fe::Object>(),
        fe::Ref<fe::Object>(fe::Box<int32_t>::Of(2)), fe::Ref<fe::Object>(fe::New<Consts::KySDialogInfo>())})
    this->ExpectArgumentErrorWithoutText([&] { handler->Post(obj); });
  if constexpr (!TypeParam::kDerivedConverts) {
    EXPECT_THROW(fe::New<H>(TestFixture::Derived(2)), fe::InvalidCastException);
    EXPECT_THROW(handler->Post(TestFixture::Derived(2)), fe::InvalidCastException);
  }
  EXPECT_TRUE(*handler->GetHeldMessage() == before);
  EXPECT_EQ(this->AllPosted(), 0u);

  // The typed records take a derived class through Post(TData) and the
  // constructor, though never through Post(object).
  if constexpr (TypeParam::kDerivedConverts) {
    EXPECT_EQ(TestFixture::HeldMark(*fe::New<H>(TestFixture::Derived(2))), 2);
    handler->Post(TestFixture::Derived(2));
    EXPECT_EQ(TestFixture::HeldMark(*handler), 2);
    EXPECT_EQ(this->AllPosted(), 1u);
  }
}

TYPED_TEST(PostingTable, ADeliveryReadsItsRecordIntoANewTwinAndTheHeldMessage) {
  using H = typename TestFixture::H;
  using T = typename TestFixture::T;
  auto handler = fe::New<H>(TestFixture::Twin(1));
  std::vector<fe::Ref<T>> seen;
  handler->AddMessageArrived(
      fe::MakeDelegate<void(const fe::Ref<T>&)>([&](const fe::Ref<T>& data) { seen.push_back(data); }));
  typename TypeParam::Native native{};
  TypeParam::Mark(native, 2);
  EXPECT_EQ(this->RunTime(TypeParam::kMain)
                .template Deliver<typename TypeParam::Callback>(typename TypeParam::NativeMessage(native)),
            1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(TestFixture::HeldMark(*handler), 2);
  // What arrived converts back to the record that was delivered.
  EXPECT_EQ(TestFixture::HeldMark(*fe::New<H>(seen[0])), 2);
  handler->UnregisterAll();

  handler->Dispose();
  this->ExpectPostNotImplemented([&] { handler->Post(TestFixture::Twin(1)); });
  EXPECT_EQ(this->AllPosted(), 0u);
}

// --- field-by-field set-value handlers ---------------------------------------------

template <class H, class TData, class TValue, class N, class Payload, class Msg, class Cb, bool bMain>
struct SetValueRow {
  using Handler = H;
  using Data = TData;
  using Value = TValue;
  using Native = N;
  using PayloadType = Payload;
  using NativeMessage = Msg;
  using Callback = Cb;
  static constexpr bool kMain = bMain;
};

using SetValueRows = ::testing::Types<
    SetValueRow<KyCAPIMessageGUICADSetValueLevel3, Consts::KySSetValueMsgData, Consts::KySValueData,
                ::KySSetValueMsgData, ::KyCMessageGUICADSetValue, ::KyCRTMessageGUICADSetValueLevel3,
                ::KyCRTMessageGUICADSetValueLevel3Callback, false>,
    SetValueRow<KyCAPIMessageGUICAISetValueLevel3, Consts::KySCAISetValueMsgData, Consts::KySCAIValueData,
                ::KySCAISetValueMsgData, ::KyCMessageGUICAISetValue, ::KyCRTMessageGUICAISetValueLevel3,
                ::KyCRTMessageGUICAISetValueLevel3Callback, false>,
    SetValueRow<KyCAPIMessageGUICAMSetValueLevel3, Consts::KySCAMSetValueMsgData, Consts::KySCAMValueData,
                ::KySCAMSetValueMsgData, ::KyCMessageGUICAMSetValue, ::KyCRTMessageGUICAMSetValueLevel3,
                ::KyCRTMessageGUICAMSetValueLevel3Callback, false>,
    SetValueRow<KyCAPIMessageGUISetUIValueLevel3, Consts::KySSetUIValueMsgData, Consts::KySUIValueData,
                ::KySSetUIValueMsgData, ::KyCMessageGUISetUIValue, ::KyCRTMessageGUISetUIValueLevel3,
                ::KyCRTMessageGUISetUIValueLevel3Callback, true>>;

template <class Row> class SetValueTable : public ShapeTableBase {
protected:
  using H = typename Row::Handler;
  using TData = typename Row::Data;
  using TValue = typename Row::Value;
  static fe::Ref<TData> Record(int32_t iObject, uint32_t uiTypes) {
    auto record = fe::New<TData>();
    record->eDataObject = static_cast<decltype(record->eDataObject)>(iObject);
    record->ValueData = fe::New<TValue>();
    record->ValueData->uiDataTypes = uiTypes;
    record->ValueData->iVal = 7;
    record->ValueData->sVal = fe::String(L"text");
    return record;
  }
};
TYPED_TEST_SUITE(SetValueTable, SetValueRows);

TYPED_TEST(SetValueTable, ThePayloadTakesTheObjectAndTheValueConvertedAndBadRecordsBuildNoHandler) {
  using H = typename TestFixture::H;
  using TData = typename TestFixture::TData;
  using TValue = typename TestFixture::TValue;
  // A text value passes only when the value says it holds a text.
  for (const auto& [uiTypes, text] : {std::pair<uint32_t, const wchar_t*>{2u, L"text"}, {1u, L""}}) {
    auto handler = fe::New<H>(TestFixture::Record(3, uiTypes));
    const auto& n = handler->GetHeldMessage()->GetMsg().GetData();
    EXPECT_EQ(static_cast<int32_t>(n.eDataObject), 3);
    EXPECT_EQ(n.ValueData.iVal, 7);
    EXPECT_EQ(n.ValueData.uiDataTypes, uiTypes);
    EXPECT_EQ(n.ValueData.sVal, CString(text));
  }
  // An object number that no member names passes unchanged.
  EXPECT_EQ(static_cast<int32_t>(
                fe::New<H>(TestFixture::Record(4711, 0))->GetHeldMessage()->GetMsg().GetData().eDataObject),
            4711);

  EXPECT_THROW(fe::New<H>(fe::Ref<TData>()), fe::NullReferenceException);
  auto noValue = TestFixture::Record(1, 0);
  noValue->ValueData = nullptr;
  EXPECT_THROW(fe::New<H>(noValue), fe::NullReferenceException);
  auto derivedValue = TestFixture::Record(1, 0);
  derivedValue->ValueData = fe::New<DerivedTwin<TValue>>();
  EXPECT_THROW(fe::New<H>(derivedValue), fe::InvalidCastException);
  EXPECT_TRUE(this->Main().GetRegistrations().empty());
  EXPECT_TRUE(this->Partner().GetRegistrations().empty());
}

TYPED_TEST(SetValueTable, EveryDeliveryGivesANewRecordWithANewValue) {
  using H = typename TestFixture::H;
  using TData = typename TestFixture::TData;
  auto handler = fe::New<H>(TestFixture::Record(1, 0));
  std::vector<fe::Ref<TData>> seen;
  handler->AddMessageArrived(
      fe::MakeDelegate<void(const fe::Ref<TData>&)>([&](const fe::Ref<TData>& data) { seen.push_back(data); }));
  typename TypeParam::Native native{};
  native.eDataObject = static_cast<decltype(native.eDataObject)>(5);
  native.ValueData.iVal = 9;
  typename TypeParam::NativeMessage message{typename TypeParam::PayloadType(native)};
  auto& rt = this->RunTime(TypeParam::kMain);
  EXPECT_EQ(rt.template Deliver<typename TypeParam::Callback>(message), 1);
  EXPECT_EQ(rt.template Deliver<typename TypeParam::Callback>(message), 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_EQ(static_cast<int32_t>(seen[0]->eDataObject), 5);
  ASSERT_NE(seen[0]->ValueData, nullptr);
  ASSERT_NE(seen[1]->ValueData, nullptr);
  EXPECT_NE(seen[0]->ValueData, seen[1]->ValueData);
  EXPECT_EQ(seen[0]->ValueData->iVal, 9);
  EXPECT_TRUE(*handler->GetHeldMessage() == message);
  handler->UnregisterAll();
}

// --- the restoration-created controls, built from their element lists ----------

class RestorationControlsTest : public ShapeTableBase {};

TEST_F(RestorationControlsTest, TakeTheirListsAndTheMessageTypeAndDeliverPresentLists) {
  using Init = Consts::KySRestorationElementSelectionCtrlInitMsgData;
  using Update = Consts::KySRestorationCreatedUpdateData;
  auto init = fe::New<Init>();
  init->eMessageType = static_cast<Consts::ERestorationElementSelectionMessageType>(2);
  EXPECT_THROW(fe::New<KyCAPIMessageGUIRestorationCreatedInitLevel3>(init), fe::NullReferenceException);
  init->aElementList = fe::New<fe::List<fe::Ref<Consts::KySRestorationElementSelectionInfo>>>();
  auto element = fe::New<Consts::KySRestorationElementSelectionInfo>();
  element->nToothNumber = 36;
  init->aElementList->Add(element);
  auto initHandler = fe::New<KyCAPIMessageGUIRestorationCreatedInitLevel3>(init);
  const auto& initData = initHandler->GetHeldMessage()->GetMsg().GetData();
  EXPECT_EQ(initData.eMessageType, 2);
  ASSERT_EQ(initData.aElementList.GetCount(), 1u);
  EXPECT_EQ(initData.aElementList.GetHeadNode()->m_Element.nToothNumber, 36);

  auto update = fe::New<Update>();
  EXPECT_THROW(fe::New<KyCAPIMessageGUIRestorationCreatedUpdateLevel3>(update), fe::NullReferenceException);
  update->aElementList = fe::New<fe::List<fe::Ref<Consts::KySRestorationCreatedUpdateInfo>>>();
  update->aElementList->Add(fe::Ref<Consts::KySRestorationCreatedUpdateInfo>());
  EXPECT_THROW(fe::New<KyCAPIMessageGUIRestorationCreatedUpdateLevel3>(update), fe::NullReferenceException);
  update->aElementList = fe::New<fe::List<fe::Ref<Consts::KySRestorationCreatedUpdateInfo>>>();
  auto updateHandler = fe::New<KyCAPIMessageGUIRestorationCreatedUpdateLevel3>(update);
  EXPECT_EQ(updateHandler->GetHeldMessage()->GetMsg().GetData().aElementList.GetCount(), 0u);

  std::vector<fe::Ref<Init>> inits;
  std::vector<fe::Ref<Update>> updates;
  initHandler->AddMessageArrived(
      fe::MakeDelegate<void(const fe::Ref<Init>&)>([&](const fe::Ref<Init>& d) { inits.push_back(d); }));
  updateHandler->AddMessageArrived(
      fe::MakeDelegate<void(const fe::Ref<Update>&)>([&](const fe::Ref<Update>& d) { updates.push_back(d); }));
  Partner().Deliver<KyCRTMessageGUIRestorationCreatedInitLevel3Callback>(KyCRTMessageGUIRestorationCreatedInitLevel3(
      KyCMessageGUIRestorationCreatedInit(4, NqList<::KySRestorationElementSelectionInfo>())));
  Partner().Deliver<KyCRTMessageGUIRestorationCreatedUpdateLevel3Callback>(
      KyCRTMessageGUIRestorationCreatedUpdateLevel3());
  ASSERT_EQ(inits.size(), 1u);
  EXPECT_EQ(static_cast<int32_t>(inits[0]->eMessageType), 4);
  ASSERT_NE(inits[0]->aElementList, nullptr);
  EXPECT_EQ(inits[0]->aElementList->Count(), 0u);
  ASSERT_EQ(updates.size(), 1u);
  ASSERT_NE(updates[0]->aElementList, nullptr);
  EXPECT_EQ(updates[0]->aElementList->Count(), 0u);
  initHandler->UnregisterAll();
  updateHandler->UnregisterAll();
}

// --- the level-one enable window and the subsystem activation ------------------

template <class H, class TData>
constexpr bool kHasRecordConstructor = std::is_constructible_v<H, const fe::Ref<TData>&>;
template <class H> constexpr bool kHasGetElement = requires(const H& h) { h.GetElement(); };

static_assert(!kHasRecordConstructor<KyCAPIMessageGUIEnableWindowLevel1, Consts::SWorkflowMessageMapLevel1Data>);
static_assert(
    !kHasRecordConstructor<KyCAPIMessageGUIActivateSubsystemLevel1, Consts::KySActivateSubsystemLevel1Data>);
static_assert(kHasGetElement<KyCAPIMessageGUIEnableWindowLevel1>);
static_assert(!kHasGetElement<KyCAPIMessageGUIActivateSubsystemLevel1>);

class PayloadEnableTest : public ShapeTableBase {};

TEST_F(PayloadEnableTest, SubsystemActivationDeliversAndCopiesLikeEveryRecordHandlerAndKeepsTheBaseErrors) {
  using H = KyCAPIMessageGUIActivateSubsystemLevel1;
  using TData = Consts::KySActivateSubsystemLevel1Data;
  auto handler = fe::New<H>(Consts::ESubsystemMap::eSSM_Acquisition, true);
  std::vector<fe::Ref<TData>> seen;
  handler->AddMessageArrived(
      fe::MakeDelegate<void(const fe::Ref<TData>&)>([&](const fe::Ref<TData>& data) { seen.push_back(data); }));
  KyCRTMessageGUIActivateSubsystemLevel1 delivered(
      KyCMessageGUIActivateSubsystem(::ESubsystemMap::eSSM_Administration, KyCTristate(-1)));
  EXPECT_EQ(Partner().Deliver<KyCRTMessageGUIActivateSubsystemLevel1Callback>(delivered), 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]->m_eActiveSubsystem, Consts::ESubsystemMap::eSSM_Administration);
  EXPECT_EQ(seen[0]->m_bIsCaseOpen, std::optional<bool>(false));
  EXPECT_TRUE(*handler->GetHeldMessage() == delivered);
  handler->UnregisterAll();

  // Post(object) is the base's, whatever it is given.
  for (const fe::Ref<fe::Object>& obj :
       {fe::Ref<fe::Object>(fe::Box<Consts::ESubsystemMap>::Of(Consts::ESubsystemMap::eSSM_Acquisition)),
        fe::Ref<fe::Object>(fe::New<TData>()), fe::Ref<fe::Object>()}) {
    try {
      handler->Post(obj);
      ADD_FAILURE() << "posted";
    } catch (const fe::ArgumentException& e) {
      EXPECT_EQ(e.Message().ToStdWString(), L"Post not implemented !");
    }
  }
  handler->Dispose();
  ExpectPostNotImplemented([&] { handler->Post(Consts::ESubsystemMap::eSSM_Acquisition, false); });
  EXPECT_EQ(AllPosted(), 0u);
}

TEST_F(PayloadEnableTest, LevelOneBuildsFromTwoOrFourValuesAndPostsBothForms) {
  using H = KyCAPIMessageGUIEnableWindowLevel1;
  using E = Consts::EWorkflowMessageMapLevel1;
  auto two = fe::New<H>(E::eWMML1_Save, true);
  const auto& data = two->GetHeldMessage()->GetMsg().GetData();
  EXPECT_EQ(data.eElement, ::EWorkflowMessageMapLevel1::eWMML1_Save);
  EXPECT_TRUE(data.bEnableWindow);
  EXPECT_EQ(two->GetElement(), E::eWMML1_Save);
  EXPECT_TRUE(fe::New<H>()->GetHeldMessage() != nullptr);

  auto* held = two->GetMessage();
  two->Post(E::eWMML1_SaveAs, false, std::optional<bool>(true), static_cast<Consts::KyEDisabledToolTip>(3));
  two->Post(E::eWMML1_HelpActivate, true);
  EXPECT_EQ(two->GetMessage(), held);
  auto posted = Partner().GetMessages();
  ASSERT_EQ(posted.size(), 2u);
  const auto& four = dynamic_cast<const KyCRTMessageGUIEnableWindowLevel1&>(*posted[0].pMessage).GetMsg().GetData();
  EXPECT_EQ(four.eElement, ::EWorkflowMessageMapLevel1::eWMML1_SaveAs);
  EXPECT_FALSE(four.bEnableWindow);
  EXPECT_EQ(four.isVisible, KyCTristate(1));
  EXPECT_EQ(static_cast<int32_t>(four.eTooltip), 3);
  EXPECT_TRUE(*posted[1].pMessage == *fe::New<H>(E::eWMML1_HelpActivate, true)->GetMessage());

  two->Dispose();
  ExpectPostNotImplemented([&] { two->Post(E::eWMML1_Save, true); });
  ExpectPostNotImplemented(
      [&] { two->Post(E::eWMML1_Save, true, std::optional<bool>(), Consts::KyEDisabledToolTip{}); });
  try {
    (void)two->GetElement();
    ADD_FAILURE() << "read";
  } catch (const fe::InvalidOperationException& e) {
    EXPECT_EQ(e.Message().ToStdWString(), DisposedGetActionError());
  }
  EXPECT_EQ(AllPosted(), 2u);
}

} // namespace
