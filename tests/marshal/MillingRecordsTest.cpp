/*
 * Checks the milling records on both sides of the marshalling layer: native structs, written with
 * a leading ::, and their twins in Consts, mostly held by fe::Ref. After start values and text
 * forms, the tests send records to the front end with ToFrontEnd and back with ToNative. Fields
 * are marked before a conversion to show which ones it carries and which end up at the target's
 * defaults. ToNative works with a ConversionContext and returns a raw pointer that the tests read
 * but do not delete. It throws when a required record is absent or a nested one has the wrong
 * class.
 */
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/milling.h"
#include "marshal/ConversionContext.h"
#include "model/KyCommonAPIModule.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace KyCommonAPI;

namespace {

// Goes through the boxed value's ToString, so the result is the declared name of the value, or its
// number when no name fits: 4225 for the combined buttons below.
template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

// T is deduced when the items share one Ref type. To put a derived object into a list of its base,
// name T explicitly, as the selection list test does with DerivedButton.
template <class T> fe::Ref<fe::List<fe::Ref<T>>> ListOf(std::initializer_list<fe::Ref<T>> items) {
  auto list = fe::New<fe::List<fe::Ref<T>>>();
  for (const auto& item : items)
    list->Add(item);
  return list;
}

fe::Ref<Consts::KySNewMillAvailableBur> Bur(int32_t id, const wchar_t* name) {
  auto bur = fe::New<Consts::KySNewMillAvailableBur>();
  bur->m_iBurID = id;
  bur->m_sBurName = fe::String(name);
  return bur;
}

::KySNewMillAvailableBur NativeBur(int32_t id, const wchar_t* name) {
  ::KySNewMillAvailableBur bur;
  bur.m_iBurID = id;
  bur.m_sBurName = name;
  return bur;
}

// The list must have an element, since nothing asks hasNext first. The result is a copy, so a
// caller that binds it to a const reference stays independent of the list.
template <class T> T First(const NqList<T>& list) {
  typename NqList<T>::template Iterator<17> it(list);
  return it.getNext();
}

// Collects the IDs in list order, so one comparison with a vector checks number, content and order
// together.
std::vector<int32_t> Ids(const NqList<::KySNewMillAvailableBur>& list) {
  std::vector<int32_t> out;
  NqList<::KySNewMillAvailableBur>::Iterator<17> it(list);
  while (it.hasNext())
    out.push_back(it.getNext().m_iBurID);
  return out;
}

// The twin form needs a list that is present and holds no null entries, because both are
// dereferenced.
std::vector<int32_t> Ids(const fe::Ref<fe::List<fe::Ref<Consts::KySNewMillAvailableBur>>>& list) {
  std::vector<int32_t> out;
  for (const auto& bur : *list)
    out.push_back(bur->m_iBurID);
  return out;
}

// The list-item part that the item-state-only records never carry.
void ExpectNativeListDefaults(const ::KySListItemInfoBase& n) {
  EXPECT_EQ(n.m_uiSortIndex, 0u);
  EXPECT_EQ(n.m_sGroupID, L"##ignore##");
  EXPECT_EQ(n.m_sGroupDescription, L"##ignore##");
  EXPECT_EQ(n.m_eGroupMode, ::KyEGroupMode::eGM_Ignore);
}

// The twin side has no placeholder text: an untouched group ID or description is a null string,
// which differs from an empty one.
void ExpectTwinListDefaults(const Consts::KySListItemInfoBase& t) {
  EXPECT_EQ(t.m_uiSortIndex, 0u);
  EXPECT_TRUE(t.m_sGroupID.IsNull());
  EXPECT_TRUE(t.m_sGroupDescription.IsNull());
  EXPECT_EQ(t.m_eGroupMode, Consts::KyEGroupMode::eGM_Ignore);
}

// Gives the list part values that differ from the defaults checked above, such as index 5 instead
// of 0 and "G" instead of "##ignore##". If a converter copied them, the check after the conversion
// would fail.
void MarkListPart(::KySListItemInfoBase& n) {
  n.m_uiSortIndex = 5;
  n.m_sGroupID = L"G";
  n.m_sGroupDescription = L"D";
  n.m_eGroupMode = static_cast<::KyEGroupMode>(1);
}

// Used on a twin before ToNative, so that the way back is tested against marks as well.
void MarkListPart(Consts::KySListItemInfoBase& t) {
  t.m_uiSortIndex = 5;
  t.m_sGroupID = fe::String(L"G");
  t.m_sGroupDescription = fe::String(L"D");
  t.m_eGroupMode = static_cast<Consts::KyEGroupMode>(1);
}

// A twin class derived from the button's: not the exact class.
class DerivedButton : public Consts::KySNewMillSelectionListButton {
public:
  FE_DECLARE_TYPE()
};
// The local static builds the type on the first call, and later calls return the same reference,
// so the class keeps a single type identity.
const fe::Type& DerivedButton::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"DerivedButton")
                                    .Base<Consts::KySNewMillSelectionListButton>()
                                    .Build();
  return type;
}

// Stands for a derived object at the top of a conversion, which is accepted, whereas a
// DerivedButton nested inside a record is refused.
class DerivedSelectionList : public Consts::KySMessageGUINewMillSelectionListData {
public:
  FE_DECLARE_TYPE()
};
const fe::Type& DerivedSelectionList::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"DerivedSelectionList")
                                    .Base<Consts::KySMessageGUINewMillSelectionListData>()
                                    .Build();
  return type;
}

// Adds the two bur lists that a new twin lacks; the key and both buttons already come from its
// constructor. The result is the smallest twin that converts, from which tests take away or
// replace one part at a time.
fe::Ref<Consts::KySMessageGUIInstrumentsChangeData> CompleteInstrumentsChange() {
  auto t = fe::New<Consts::KySMessageGUIInstrumentsChangeData>();
  t->LeftBurs = fe::New<Consts::KySNewMillBurList>();
  t->RightBurs = fe::New<Consts::KySNewMillBurList>();
  return t;
}

TEST(MillingRecordsTest, InstrumentsChangeDefaultsOnBothSides) {
  ::KySMessageGUIInstrumentsChangeData n;
  // The native key starts at target 2 with ID "0", while the twin below starts at target 0 with an
  // ID of length zero. The two sides are not mirror images before a conversion.
  EXPECT_EQ(n.keyContext.m_iTarget, 2);
  EXPECT_EQ(n.keyContext.m_iTargetKind, 0);
  EXPECT_EQ(n.keyContext.m_sTargetID, L"0");
  EXPECT_EQ(n.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(n.eChangeOption, ::KyENewMillChangeOptions::eNMCO_Ignore);
  EXPECT_EQ(n.eDeviceType, ::KyEDeviceType::eDT_Ignore);
  EXPECT_EQ(n.LeftBurs.iInsertedBurID, -1);
  EXPECT_EQ(n.LeftBurs.iDisplayedBurID, -1);
  EXPECT_EQ(n.LeftBurs.aBurList.GetCount(), 0u);
  // The tristates compare with plain numbers here: 1 is true and -1 is false, so a new button is
  // visible and enabled but not selected.
  for (const auto* button : {&n.StartButton, &n.StopButton}) {
    EXPECT_EQ(button->eMsgAction, ::KyEMessageAction::eMA_Create);
    EXPECT_EQ(button->isVisible, 1);
    EXPECT_EQ(button->isEnabled, 1);
    EXPECT_EQ(button->isSelected, -1);
    EXPECT_TRUE(button->m_bHighlight);
    ExpectNativeListDefaults(*button);
  }
  EXPECT_EQ(n.StartButton.eButtonType, ::KyENewMillSelectionListButtonType::eNMSBT_Start);
  EXPECT_EQ(n.StopButton.eButtonType, ::KyENewMillSelectionListButtonType::eNMSBT_Stop);
  // Start and Stop are set by the record that owns the buttons; a button by itself begins as
  // eNMSBT_None.
  EXPECT_EQ(::KySNewMillSelectionListButton().eButtonType, ::KyENewMillSelectionListButtonType::eNMSBT_None);

  Consts::KySMessageGUIInstrumentsChangeData t;
  ASSERT_TRUE(t.keyContext);
  EXPECT_EQ(t.keyContext->GetTargetInt(), 0);
  EXPECT_TRUE(t.keyContext->GetTargetID().Length() == 0);
  EXPECT_EQ(t.eDeviceType, Consts::KyEDeviceType::eDT_Ignore);
  EXPECT_EQ(t.eMotorStyle, Consts::KyENewMillMotorStyle::eNMMS_Ignore);
  // The missing bur lists are part of the twin's contract: a receiver has to supply them before
  // ToNative will take the record.
  EXPECT_FALSE(t.LeftBurs);
  EXPECT_FALSE(t.RightBurs);
  ASSERT_TRUE(t.StartButton);
  ASSERT_TRUE(t.StopButton);
  // A new button has no default of its own: eNMSBT_Ok (0).
  EXPECT_EQ(t.StartButton->eButtonType, Consts::KyENewMillSelectionListButtonType::eNMSBT_Ok);
  EXPECT_TRUE(t.sTitle.IsNull());
}

TEST(MillingRecordsTest, OtherMillingRecordsStartWithTheirDefaults) {
  ::KySNewMillInfoParams info;
  EXPECT_EQ(info.keyContext.m_iTarget, 0);
  // Key defaults differ from record to record: this one has target 0 and ID "0", the change answer
  // below has target 2, and the selection list answer has an empty ID.
  EXPECT_EQ(info.keyContext.m_sTargetID, L"0");
  EXPECT_EQ(info.eInfo, ::ENewMillInfoType::eNMIT_Unknown);
  EXPECT_EQ(info.eDeviceType, ::KyEDeviceType::eDT_Ignore);
  ::KySNewMillInfoResponse infoAnswer;
  EXPECT_EQ(infoAnswer.keyContext.m_sTargetID, L"0");
  EXPECT_EQ(static_cast<int32_t>(infoAnswer.eButtonType), 0);
  ::KySInstrumentsChangeResponseData changeAnswer;
  EXPECT_EQ(changeAnswer.keyContext.m_iTarget, 2);
  EXPECT_EQ(changeAnswer.eChangeOption, ::KyENewMillChangeOptions::eNMCO_None);
  EXPECT_EQ(changeAnswer.iSelectedLeftBurID, -1);
  ::KySNewMillUpdateProgressParams progress;
  EXPECT_EQ(progress.keyContext.m_sTargetID, L"0");
  ::KySNewMillSelectionListResponse listAnswer;
  EXPECT_TRUE(listAnswer.selectionListKey.m_sTargetID.IsEmpty());
  EXPECT_EQ(listAnswer.iBurID1, -1);
  EXPECT_EQ(listAnswer.eButtonType, ::KyENewMillSelectionListButtonType::eNMSBT_None);
  ::KySNewMillAvailableBur bur;
  EXPECT_EQ(bur.m_iBurID, -1);
  EXPECT_EQ(bur.m_sImageID, L"##ignore##");
  EXPECT_EQ(bur.m_eMaterial, ::KyEMaterialClassMPGroupColor::eCM_Unknown);
  EXPECT_EQ(bur.m_eBurCondition, ::KyEBurCondition::eBC_ConditionUnknown);
  ::KySDMUMagazine magazine;
  // A magazine starts at eCM_Invalid, whereas a bur starts at eCM_Unknown. The selection list
  // answer test recognises an untouched magazine by this value.
  EXPECT_EQ(magazine.m_eMaterial, ::KyEMaterialClassMPGroupColor::eCM_Invalid);
  EXPECT_TRUE(magazine.m_sImageID.IsEmpty());
  EXPECT_EQ(magazine.m_iReserved, 0);
  ::KySDMUMagazineType type;
  EXPECT_EQ(type.OKButton.eButtonType, ::KyENewMillSelectionListButtonType::eNMSBT_None);
  EXPECT_EQ(type.CancelButton.eButtonType, ::KyENewMillSelectionListButtonType::eNMSBT_None);
  EXPECT_EQ(type.CancelButton.eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(type.m_eInputMode, ::KyEDMUMagazineInputMode::eDMIM_Unknown);
  ::KySMagazineSummary summary;
  EXPECT_EQ(summary.m_eMagazineMode, ::EMagazineChangeMode::eMCM_InsertMagazine);
  EXPECT_EQ(summary.m_iReserved, 0);
  EXPECT_EQ(::KySBlockHolderInfo().eBlockHolderType, ::KyEMultiBlockAdapterType::eMBAT_Unknown);
  EXPECT_EQ(::KySNewMillSelectBurSets().m_eBurSet, ::KyENewMillBurSet::eNMBS_NoBurSet);

  // Twins: new keys and lists where a receiver expects them, nothing else.
  Consts::KySMessageGUINewMillSelectionListData list;
  EXPECT_TRUE(list.selectionListKey && list.parentSelectionListKey);
  // The lists have different element types, so each is turned into a bool to give the braces one
  // common type to loop over.
  for (bool present :
       {bool(list.aConfigDeviceList), bool(list.aSelectBurSetsList), bool(list.aSelectionListButtons),
        bool(list.aUsedBursList), bool(list.aDMUMagazineList), bool(list.aDeviceServiceList),
        bool(list.aMagazineSummaryList), bool(list.aBlockHolderInfo)})
    EXPECT_TRUE(present);
  EXPECT_TRUE(list.sTitle.IsNull());
  Consts::KySNewMillSelectionListResponse listTwin;
  EXPECT_EQ(listTwin.iBurID2, -1);
  EXPECT_EQ(listTwin.eButtonType, Consts::KyENewMillSelectionListButtonType::eNMSBT_None);
  EXPECT_FALSE(listTwin.aDMUMagazine);
  Consts::KySInstrumentsChangeResponseData changeTwin;
  EXPECT_EQ(changeTwin.eChangeOption, Consts::KyENewMillChangeOptions::eNMCO_None);
  EXPECT_EQ(changeTwin.iSelectedRightBurID, -1);
  EXPECT_EQ(Consts::KySNewMillInfoParams().eInfo, Consts::ENewMillInfoType::eNMIT_Unknown);
  // A twin bur starts with ID 0 and a native one with -1, so a start value on one side must not be
  // read as the start value of the other.
  EXPECT_EQ(Consts::KySNewMillAvailableBur().m_iBurID, 0);
  EXPECT_TRUE(Consts::KySDMUMagazine().aBurListPosition1.get() == nullptr);
  // Both buttons must be set before this twin can be converted, as the test for nested records
  // shows.
  EXPECT_FALSE(Consts::KySDMUMagazineType().OKButton);
}

TEST(MillingRecordsTest, StaticTexts) {
  EXPECT_EQ(Consts::KySNewMillInfoParams::GetStepMenuInfoStartSequence(), L"<<");
  EXPECT_EQ(Consts::KySNewMillInfoParams::GetStepMenuInfoStopSequence(), L">>");
  EXPECT_EQ(Consts::KySDMUMagazine::GetNoInstrumentKey(), L"NO_INSTRUMENT");
}

TEST(MillingRecordsTest, TextForms) {
  struct Case {
    // The text is made when the loop calls the function, not when the table is built. The rows
    // capture the records above by reference, so those must outlive the table.
    std::function<fe::String()> text;
    std::wstring expected;
  };
  auto info = fe::New<Consts::KySNewMillInfoParams>();
  info->keyContext = fe::New<Consts::KyCNewMillContextKey>(
      Consts::KyENewMillContextTarget::eNMCT_Calibration,
      Consts::KyENewMillContextTargetKind::eNMCTK_MillDevice, fe::String(L"7"));
  info->eInfo = static_cast<Consts::ENewMillInfoType>(4096);
  auto unnamed = fe::New<Consts::KySNewMillInfoResponse>();
  // No name is declared for 16 in this enum, so the text form falls back to the number.
  unnamed->eInfo = static_cast<Consts::ENewMillInfoType>(16);
  auto change = fe::New<Consts::KySMessageGUIInstrumentsChangeData>();
  change->sTitle = fe::String(L"Change");
  change->sStatusMessage = fe::String(L"ready");
  auto progress = fe::New<Consts::KySNewMillUpdateProgressParams>();
  progress->uiSerialNumber = 4711;
  // The expected texts fix the separators too. A record without title and status still prints "(),
  // ", and a key without an ID keeps its last semicolon, as in "(eNMCT_Mill;eNMCTK_MillDevice;)".
  const std::vector<Case> cases = {
      // A value with two names prints the first declared one.
      {[&] { return info->ToString(); }, L"(eNMCT_Calibration;eNMCTK_MillDevice;7) eNMIT_FirstProgress"},
      {[&] { return unnamed->ToString(); }, L"(eNMCT_Mill;eNMCTK_MillDevice;) 16"},
      {[&] { return change->ToString(); }, L"(Change), ready"},
      {[] { return Consts::KySMessageGUIInstrumentsChangeData().ToString(); }, L"(), "},
      {[&] { return progress->ToString(); }, L"(eNMCT_Mill;eNMCTK_MillDevice;) 4711"},
      {[] { return Consts::KySInstrumentsChangeResponseData().ToString(); },
       L"(eNMCT_Mill;eNMCTK_MillDevice;) eNMCRA_None"},
      {[] { return Consts::KySNewMillSelectionListResponse().ToString(); },
       L"eNMST_None;eNMSTK_None; eNMBS_Ignore eNMBS_Ignore -1 -1 eNMSBT_None"},
      {[] { return Consts::KySMessageGUINewMillSelectionListData().ToString(); },
       L"(eNMST_None;eNMSTK_None;), eMA_None, eNMSLT_Ignore"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.text().ToStdWString(), c.expected);
}

// Each block marks the list part of the source, converts it, expects defaults on the twin, then
// marks the twin and does the same on the way back. The item state and the record's own fields
// must survive.
TEST(MillingRecordsTest, ItemStateOnlyRecordsLeaveSortIndexAndGroupAtTheirDefaults) {
  ConversionContext ctx;
  {
    ::KySNewMillSelectBurSets n;
    MarkListPart(n);
    n.eMsgAction = ::KyEMessageAction::eMA_Delete;
    n.m_sBurSetName = L"set";
    auto t = ToFrontEnd(n);
    EXPECT_EQ(t->eMsgAction, Consts::KyEMessageAction::eMA_Delete);
    EXPECT_EQ(t->m_sBurSetName, L"set");
    ExpectTwinListDefaults(*t);
    MarkListPart(*t);
    auto* back = ToNative<::KySNewMillSelectBurSets>(t, ctx);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->eMsgAction, ::KyEMessageAction::eMA_Delete);
    ExpectNativeListDefaults(*back);
  }
  {
    ::KySNewMillSelectionListButton n;
    MarkListPart(n);
    // The native tristate 1 becomes an optional that holds true.
    n.isSelected = KyCTristate(1);
    n.eButtonType = ::KyENewMillSelectionListButtonType::eNMSBT_Back;
    auto t = ToFrontEnd(n);
    EXPECT_EQ(t->isSelected, std::optional<bool>(true));
    EXPECT_EQ(t->eButtonType, Consts::KyENewMillSelectionListButtonType::eNMSBT_Back);
    ExpectTwinListDefaults(*t);
    MarkListPart(*t);
    ExpectNativeListDefaults(*ToNative<::KySNewMillSelectionListButton>(t, ctx));
  }
  {
    ::KySNewMillAvailableBur n = NativeBur(3, L"bur");
    MarkListPart(n);
    n.m_eMaterial = ::KyEMaterialClassMPGroupColor::eCM_Wax;
    // Sets the lowest and the highest bit of a byte, so a flag lost at either end would show.
    n.m_uiFlags = 0x81;
    auto t = ToFrontEnd(n);
    EXPECT_EQ(t->m_eMaterial, Consts::KyEMaterialClassMPGroupColor::eCM_Wax);
    EXPECT_EQ(t->m_uiFlags, 0x81u);
    ExpectTwinListDefaults(*t);
    MarkListPart(*t);
    auto* back = ToNative<::KySNewMillAvailableBur>(t, ctx);
    EXPECT_EQ(back->m_sBurName, L"bur");
    ExpectNativeListDefaults(*back);
  }
}

TEST(MillingRecordsTest, BlockHolderCarriesNoPartOfItsBase) {
  auto t = fe::New<Consts::KySBlockHolderInfo>();
  // These base values are meant to get lost: the native record must still have its own start
  // values afterwards, action eMA_Create and isEnabled 1, and not Delete and false.
  MarkListPart(*t);
  t->eMsgAction = Consts::KyEMessageAction::eMA_Delete;
  t->isEnabled = false;
  t->eBlockHolderType = Consts::KyEMultiBlockAdapterType::eMBAT_Morvello;
  auto usage = fe::New<Consts::KySBlockHolderUsage>();
  usage->m_sBlankName = fe::String(L"blank");
  usage->m_ePos = static_cast<Consts::KyEMultiBlockAdapterPosition>(2);
  // The nested usage follows another rule than its owner: its item state is converted, but its
  // sort index and group are not.
  MarkListPart(*usage);
  t->aBlockHolderUsage = ListOf({usage});
  ConversionContext ctx;
  auto* n = ToNative<::KySBlockHolderInfo>(t, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(n->isEnabled, 1);
  ExpectNativeListDefaults(*n);
  EXPECT_EQ(n->eBlockHolderType, ::KyEMultiBlockAdapterType::eMBAT_Morvello);
  ASSERT_EQ(n->aBlockHolderUsage.GetCount(), 1u);
  // The usage converts its item state only.
  const auto& nativeUsage = First(n->aBlockHolderUsage);
  EXPECT_EQ(nativeUsage.m_sBlankName, L"blank");
  EXPECT_EQ(static_cast<int32_t>(nativeUsage.m_ePos), 2);
  ExpectNativeListDefaults(nativeUsage);

  // On the way back the base part is dropped again. The twin shows neither the native Update nor
  // the native defaults but its own start values: action eMA_None, no value for isEnabled and no
  // highlight.
  MarkListPart(*n);
  n->eMsgAction = ::KyEMessageAction::eMA_Update;
  auto back = ToFrontEnd(*n);
  EXPECT_EQ(back->eMsgAction, Consts::KyEMessageAction::eMA_None);
  EXPECT_FALSE(back->isEnabled.has_value());
  EXPECT_FALSE(back->m_bHighlight);
  ExpectTwinListDefaults(*back);
  EXPECT_EQ((*back->aBlockHolderUsage)[0]->m_sBlankName, L"blank");
}

TEST(MillingRecordsTest, MachiningGroupCarriesItsOwnGroupIdNotTheBasesOne) {
  auto t = fe::New<Consts::KySMaterialClassMachiningProcessGroup>();
  t->m_sGroupID = fe::String(L"own");
  // The derived class declares an m_sGroupID of its own that hides the inherited one, so the base
  // field can be reached only through a cast. Without it this line would overwrite "own".
  static_cast<Consts::KySListItemInfoBase&>(*t).m_sGroupID = fe::String(L"base");
  t->m_eMaterial = Consts::KyEMaterialClassMPGroupColor::eCM_ZrO2;
  ConversionContext ctx;
  auto* n = ToNative<::KySMaterialClassMachiningProcessGroup>(t, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_sGroupID, L"own");
  // The native base field keeps its placeholder, so neither "own" nor "base" was written to it.
  EXPECT_EQ(static_cast<::KySListItemInfoBase&>(*n).m_sGroupID, L"##ignore##");
  EXPECT_EQ(n->m_eMaterial, ::KyEMaterialClassMPGroupColor::eCM_ZrO2);

  static_cast<::KySListItemInfoBase&>(*n).m_sGroupID = L"native base";
  auto back = ToFrontEnd(*n);
  EXPECT_EQ(back->m_sGroupID, L"own");
  EXPECT_TRUE(static_cast<Consts::KySListItemInfoBase&>(*back).m_sGroupID.IsNull());
}

TEST(MillingRecordsTest, BurListCarriesEveryBurInOrderBothWays) {
  ::KySNewMillBurList n;
  // The IDs are deliberately unsorted, so a conversion that sorted or reversed the list would be
  // noticed.
  for (int32_t id : {7, 3, 9})
    n.aBurList.AddTail(NativeBur(id, L"b"));
  n.iInsertedBurID = 3;
  // The tristate is normalised on the round trip: -6 arrives as false and comes back as -1, not as
  // -6.
  n.isInsertedBurDefect = KyCTristate(-6);
  n.sInsertedBurName = L"inserted";
  auto t = ToFrontEnd(n);
  EXPECT_EQ(Ids(t->aBurList), (std::vector<int32_t>{7, 3, 9}));
  EXPECT_EQ(t->isInsertedBurDefect, std::optional<bool>(false));

  // An entry added on the front-end side must come back last, after the burs that were there
  // before.
  t->aBurList->Add(Bur(1, L"added"));
  ConversionContext ctx;
  auto* back = ToNative<::KySNewMillBurList>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Ids(back->aBurList), (std::vector<int32_t>{7, 3, 9, 1}));
  EXPECT_EQ(back->iInsertedBurID, 3);
  EXPECT_EQ(back->isInsertedBurDefect, -1);

  // Copy assignment of a record onto itself keeps its list.
  ::KySNewMillBurList& self = n;
  // The reference makes source and target the same object. An assignment that emptied the target
  // before copying would lose all three burs.
  n = self;
  EXPECT_EQ(Ids(n.aBurList), (std::vector<int32_t>{7, 3, 9}));
}

TEST(MillingRecordsTest, InstrumentsChangeNeedsItsBurListsAndButtons) {
  // The same context serves every conversion here, including those after a throw, so a failed
  // conversion must leave it usable.
  ConversionContext ctx;
  // The parameterless twin lacks its bur lists.
  EXPECT_THROW(ToNative<::KySMessageGUIInstrumentsChangeData>(
                   fe::New<Consts::KySMessageGUIInstrumentsChangeData>(), ctx),
               fe::NullReferenceException);
  const std::vector<std::function<void(Consts::KySMessageGUIInstrumentsChangeData&)>> removals = {
      [](auto& t) { t.LeftBurs = nullptr; }, [](auto& t) { t.RightBurs = nullptr; },
      [](auto& t) { t.StartButton = nullptr; }, [](auto& t) { t.StopButton = nullptr; }};
  for (const auto& remove : removals) {
    // Each removal starts from a new complete twin, so the exception can only come from the one
    // part taken away.
    auto t = CompleteInstrumentsChange();
    remove(*t);
    EXPECT_THROW(ToNative<::KySMessageGUIInstrumentsChangeData>(t, ctx), fe::NullReferenceException);
  }
  auto derived = CompleteInstrumentsChange();
  // The button is present but of a derived class. Nested records need the exact class, hence a
  // cast failure and not a null failure.
  derived->StopButton = fe::New<DerivedButton>();
  EXPECT_THROW(ToNative<::KySMessageGUIInstrumentsChangeData>(derived, ctx), fe::InvalidCastException);

  // Present records replace the native defaults, buttons included.
  auto t = CompleteInstrumentsChange();
  t->LeftBurs->aBurList = ListOf({Bur(11, L"left")});
  t->RightBurs->iDisplayedBurID = 12;
  t->sTitle = fe::String(L"title");
  auto* n = ToNative<::KySMessageGUIInstrumentsChangeData>(t, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(Ids(n->LeftBurs.aBurList), (std::vector<int32_t>{11}));
  EXPECT_EQ(n->RightBurs.iDisplayedBurID, 12);
  // The twin's start values win over the native ones: eNMSBT_Ok replaces Start, and the action
  // below becomes None instead of Create. A front end that wants a Start button has to set that
  // type itself.
  EXPECT_EQ(n->StartButton.eButtonType, ::KyENewMillSelectionListButtonType::eNMSBT_Ok);
  EXPECT_EQ(n->StartButton.eMsgAction, ::KyEMessageAction::eMA_None);
  // The key is replaced as a whole too: target 2 with ID "0" gives way to target 0 with an empty
  // ID.
  EXPECT_EQ(n->keyContext.m_iTarget, 0);
  EXPECT_TRUE(n->keyContext.m_sTargetID.IsEmpty());
  EXPECT_EQ(n->sTitle, L"title");
  EXPECT_TRUE(n->sStatusMessage.IsEmpty());

  auto back = ToFrontEnd(*n);
  EXPECT_EQ(Ids(back->LeftBurs->aBurList), (std::vector<int32_t>{11}));
  EXPECT_EQ(back->StopButton->eButtonType, Consts::KyENewMillSelectionListButtonType::eNMSBT_Ok);
  // The status was null on the first twin, became an empty native string and returns as empty. A
  // round trip does not preserve the difference between null and empty.
  EXPECT_EQ(back->sStatusMessage, L"");
  EXPECT_FALSE(back->sStatusMessage.IsNull());
}

TEST(MillingRecordsTest, MagazineTypeAndSummaryNeedTheirNestedRecords) {
  ConversionContext ctx;
  EXPECT_THROW(ToNative<::KySDMUMagazineType>(fe::New<Consts::KySDMUMagazineType>(), ctx),
               fe::NullReferenceException);
  EXPECT_THROW(ToNative<::KySMagazineSummary>(fe::New<Consts::KySMagazineSummary>(), ctx),
               fe::NullReferenceException);
  auto type = fe::New<Consts::KySDMUMagazineType>();
  type->OKButton = fe::New<Consts::KySNewMillSelectionListButton>();
  // One button is not enough; the missing CancelButton still stops the conversion.
  EXPECT_THROW(ToNative<::KySDMUMagazineType>(type, ctx), fe::NullReferenceException);
  type->CancelButton = fe::New<Consts::KySNewMillSelectionListButton>();
  type->CancelButton->eButtonType = Consts::KyENewMillSelectionListButtonType::eNMSBT_Cancel;
  auto group = fe::New<Consts::KySMaterialClassMachiningProcessGroup>();
  group->m_sGroupName = fe::String(L"zirconia");
  type->aTypeList = ListOf({group});
  type->m_eInputMode = Consts::KyEDMUMagazineInputMode::eDMIM_EditExisting;
  auto* n = ToNative<::KySDMUMagazineType>(type, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->CancelButton.eButtonType, ::KyENewMillSelectionListButtonType::eNMSBT_Cancel);
  ASSERT_EQ(n->aTypeList.GetCount(), 1u);
  EXPECT_EQ(First(n->aTypeList).m_sGroupName, L"zirconia");
  EXPECT_EQ(n->m_eInputMode, ::KyEDMUMagazineInputMode::eDMIM_EditExisting);

  auto summary = fe::New<Consts::KySMagazineSummary>();
  // The nested magazine is the part whose absence made the summary fail above; once it is set, the
  // record converts.
  summary->aMagazine = fe::New<Consts::KySDMUMagazine>();
  summary->aMagazine->m_sName = fe::String(L"M1");
  summary->m_eMagazineMode = Consts::EMagazineChangeMode::eMCM_RemoveMagazine;
  auto* s = ToNative<::KySMagazineSummary>(summary, ctx);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->aMagazine.m_sName, L"M1");
  EXPECT_EQ(s->m_eMagazineMode, ::EMagazineChangeMode::eMCM_RemoveMagazine);
  EXPECT_EQ(s->m_iReserved, 0);
}

TEST(MillingRecordsTest, MagazineKeepsEachPositionAndItsReservedWordStaysNative) {
  ::KySDMUMagazine n;
  // Burs go into the sixth position while the other five stay empty, so a converter that mixed up
  // the positions would be caught.
  n.aBurListPosition6.AddTail(NativeBur(61, L"a"));
  n.aBurListPosition6.AddTail(NativeBur(62, L"b"));
  n.aListOfInsertedBurs.AddTail(NativeBur(5, L"c"));
  n.m_uiMagazineFlags = 6;
  // The reserved word follows two rules: a copy between native records keeps 99, but the way
  // through the twin does not carry it, and the record comes back with 0.
  n.m_iReserved = 99;
  ::KySDMUMagazine copy;
  copy = n;
  EXPECT_EQ(copy.m_iReserved, 99);
  EXPECT_TRUE(copy == n);

  auto t = ToFrontEnd(n);
  const std::vector<fe::Ref<fe::List<fe::Ref<Consts::KySNewMillAvailableBur>>>> positions = {
      t->aBurListPosition1, t->aBurListPosition2, t->aBurListPosition3,
      t->aBurListPosition4, t->aBurListPosition5, t->aBurListPosition6};
  // The sixth list is checked by its IDs below. Empty native lists arrive as present lists with no
  // entries, although a new twin magazine has no list object at its first position.
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(positions[i]->Count(), 0u);
  EXPECT_EQ(Ids(t->aBurListPosition6), (std::vector<int32_t>{61, 62}));
  EXPECT_EQ(Ids(t->aListOfInsertedBurs), (std::vector<int32_t>{5}));
  EXPECT_EQ(t->m_eMaterial, Consts::KyEMaterialClassMPGroupColor::eCM_Invalid);

  ConversionContext ctx;
  auto* back = ToNative<::KySDMUMagazine>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->aBurListPosition1.GetCount(), 0u);
  EXPECT_EQ(Ids(back->aBurListPosition6), (std::vector<int32_t>{61, 62}));
  EXPECT_EQ(Ids(back->aListOfInsertedBurs), (std::vector<int32_t>{5}));
  EXPECT_EQ(back->m_uiMagazineFlags, 6u);
  EXPECT_EQ(back->m_iReserved, 0);
}

TEST(MillingRecordsTest, SelectionListAnswerKeepsTheNativeDefaultOfAnAbsentMagazine) {
  auto t = fe::New<Consts::KySNewMillSelectionListResponse>();
  // A new answer already has its key, so it can be filled in place; the service item has to be
  // created first.
  t->selectionListKey->Init(3, 0, fe::String(L"list"));
  t->eBurSet2 = Consts::KyENewMillBurSet::eNMBS_BurSet2;
  t->aServiceItem = fe::New<Consts::KySConfigDeviceServiceInfo>();
  t->aServiceItem->m_eDeviceType = Consts::KyEDeviceType::eDT_DMUMag;
  ConversionContext ctx;
  auto* n = ToNative<::KySNewMillSelectionListResponse>(t, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->selectionListKey.m_iTarget, 3);
  EXPECT_EQ(n->selectionListKey.m_sTargetID, L"list");
  EXPECT_EQ(n->eBurSet2, ::KyENewMillBurSet::eNMBS_BurSet2);
  EXPECT_EQ(n->iBurID1, -1);
  // The twin's magazine was left absent. That does not throw here, unlike the missing magazine of
  // a summary, and the native member keeps its start value.
  EXPECT_EQ(n->aDMUMagazine.m_eMaterial, ::KyEMaterialClassMPGroupColor::eCM_Invalid);
  EXPECT_EQ(n->aServiceItem.m_eDeviceType, ::KyEDeviceType::eDT_DMUMag);

  // An absent key converts to the default key.
  t->selectionListKey = nullptr;
  // The same twin goes through the same context a second time, and the result must follow the
  // changed field rather than repeat the first answer.
  n = ToNative<::KySNewMillSelectionListResponse>(t, ctx);
  EXPECT_EQ(n->selectionListKey.m_iTarget, 0);
  EXPECT_TRUE(n->selectionListKey.m_sTargetID.IsEmpty());
}

TEST(MillingRecordsTest, InfoAnswerCopiesCombinedButtonsUnchanged) {
  auto t = fe::New<Consts::KySNewMillInfoResponse>();
  // The sum is 4225, a value with no name of its own, so it must cross as a plain number and also
  // prints as one.
  t->eButtonType = static_cast<Consts::ENewMillButtonType>(1 | 128 | 4096);
  t->tsRemember = true;
  t->sResult = fe::String(L"ok");
  ConversionContext ctx;
  auto* n = ToNative<::KySNewMillInfoResponse>(t, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(static_cast<int32_t>(n->eButtonType), 1 | 128 | 4096);
  EXPECT_EQ(n->tsRemember, 1);
  EXPECT_EQ(n->sResult, L"ok");
  EXPECT_EQ(Text(t->eButtonType), L"4225");
  // Two names share this value, and the text form gives the first one declared.
  EXPECT_EQ(Text(Consts::ENewMillButtonType::eNMBT_DownButton0), L"eNMBT_DownButton");
}

TEST(MillingRecordsTest, SelectionListConvertsTypedAndRoundTrips) {
  ::KySMessageGUINewMillSelectionListData n;
  n.selectionListKey.Init(2, 1, CString(L"k"));
  n.eSelectionListKeyFilter = ::KyEGuiKeyFilter::eGKF_TargetID;
  n.eSelectionListType = ::KyENewMillSelectionListType::eNMSLT_MultiSelection;
  ::KySNewMillUsedBur used;
  used.m_iBurID = 4;
  used.m_uiMilledTime = 60;
  n.aUsedBursList.AddTail(used);
  ::KySConfigDeviceInfo device;
  device.m_sDeviceName = L"unit";
  n.aConfigDeviceList.AddTail(device);
  ::KySMagazineSummary summary;
  summary.aMagazine.m_sName = L"M";
  n.aMagazineSummaryList.AddTail(summary);
  // As with negative values, the size of the number is not kept: 2 arrives as true and comes back
  // as 1.
  n.m_TsModifyAllowed = KyCTristate(2);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->selectionListKey->GetTargetID(), L"k");
  EXPECT_EQ(t->eSelectionListKeyFilter, Consts::KyEGuiKeyFilter::eGKF_TargetID);
  EXPECT_EQ((*t->aUsedBursList)[0]->m_uiMilledTime, 60u);
  EXPECT_EQ((*t->aConfigDeviceList)[0]->m_sDeviceName, L"unit");
  EXPECT_EQ((*t->aMagazineSummaryList)[0]->aMagazine->m_sName, L"M");
  EXPECT_EQ(t->m_TsModifyAllowed, std::optional<bool>(true));
  // No block holder was added, and the twin still gets a list object, so it can be counted without
  // a null check.
  EXPECT_EQ(t->aBlockHolderInfo->Count(), 0u);

  ConversionContext ctx;
  auto* back = ToNative<::KySMessageGUINewMillSelectionListData>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->selectionListKey.m_sTargetID, L"k");
  EXPECT_EQ(First(back->aUsedBursList).m_uiMilledTime, 60u);
  EXPECT_EQ(First(back->aMagazineSummaryList).aMagazine.m_sName, L"M");
  EXPECT_EQ(back->m_TsModifyAllowed, 1);

  // A derived twin converts too; an absent one fails.
  auto derived = fe::New<DerivedSelectionList>();
  derived->sTitle = fe::String(L"derived");
  auto* fromDerived = ToNative<::KySMessageGUINewMillSelectionListData>(derived, ctx);
  ASSERT_NE(fromDerived, nullptr);
  EXPECT_EQ(fromDerived->sTitle, L"derived");
  EXPECT_THROW(ToNative<::KySMessageGUINewMillSelectionListData>(
                   fe::Ref<Consts::KySMessageGUINewMillSelectionListData>(), ctx),
               fe::NullReferenceException);
  // A list element of another class fails the whole conversion.
  t->aSelectionListButtons = ListOf<Consts::KySNewMillSelectionListButton>({fe::New<DerivedButton>()});
  // This twin converted without trouble above, so the exception comes from the button list that
  // has just been replaced.
  EXPECT_THROW(ToNative<::KySMessageGUINewMillSelectionListData>(t, ctx), fe::InvalidCastException);
}

} // namespace
