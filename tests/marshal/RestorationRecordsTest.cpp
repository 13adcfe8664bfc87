// The restorations of the open case: dock-bar entries, the tooth selector,
// the choices for a restoration, the create action and the elements of the
// restoration-created control; and the shared enumerations they carry.
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "generated/marshal/records/restoration.h"
#include "generated/twin/enums/clinical.h"
#include "generated/twin/enums/shared.h"
#include "generated/twin/enums/toolaid.h"
#include "marshal/MarshalRules.h"
#include "model/KyCIgnoreValueAttribute.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

using namespace KyCommonAPI;

namespace {

// Goes through the boxed front-end type, so the text is what the twin enumeration prints: a member
// name, or the bare number when no member has that value.
template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

// Native and twin disagree on the default tooth, and conversion writes the twin's fields over the
// native defaults. A native record starts at -1 and keeps -1 on its way to the front end, but a
// twin that nobody filled arrives in native code as tooth 0.
TEST(RestorationRecordsTest, ToothSelectorStartsAtMinusOneNativelyAndAtZeroInANewTwin) {
  ::KySToothSelectorItemInfo n;
  EXPECT_EQ(n.m_nStartTooth, -1);
  EXPECT_EQ(n.m_nStopTooth, -1);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->m_nStartTooth, -1);
  EXPECT_EQ(t->m_nStopTooth, -1);
  EXPECT_EQ(t->m_sBridgeID, L"##ignore##");

  auto fresh = fe::New<Consts::KySToothSelectorItemInfo>();
  EXPECT_EQ(fresh->m_eRestorationType, Consts::EInterfaceRestorationType::eIRT_RestorationUnknown);
  // Compared as a number, so the check needs no member name for zero.
  EXPECT_EQ(fresh->m_eRestorationTypeDesignModeCombination, static_cast<Consts::KyERestorationTypeDesignModeCombination>(0));
  ConversionContext ctx;
  ::KySToothSelectorItemInfo* back = ToNative<::KySToothSelectorItemInfo>(fresh, ctx);
  // The -1 of the native constructor does not survive: the twin's plain integer replaces it.
  // Native code therefore cannot use -1 to recognise a selector the front end left untouched.
  EXPECT_EQ(back->m_nStartTooth, 0);
  EXPECT_EQ(back->m_nStopTooth, 0);
  EXPECT_EQ(back->m_sRestorationElementID, L"##ignore##");
  // Only some texts start with the ignore marker. The element id above carries it across, while
  // the manufacturer arrives as empty text.
  EXPECT_EQ(back->m_sManufacturer, L"");

  // Its layers convert both ways.
  ::KySLayerInfo layer;
  layer.m_sMaterialName = L"top";
  // One named layer and one default layer, so the checks show the order of the list as well as the
  // -1 that an untouched layer keeps for its current layer.
  n.m_layers.AddTail(layer);
  n.m_layers.AddTail(::KySLayerInfo());
  auto withLayers = ToFrontEnd(n);
  ASSERT_EQ(withLayers->m_layers->Count(), 2u);
  EXPECT_EQ((*withLayers->m_layers)[0]->m_sMaterialName, L"top");
  EXPECT_EQ((*withLayers->m_layers)[1]->m_iCurrentLayer, -1);
  // The second conversion into the same context, which can hold several results. The comparison
  // uses the record's own equality instead of picking out fields.
  EXPECT_EQ(*ToNative<::KySToothSelectorItemInfo>(withLayers, ctx), n);
}

// Sets two fields and leaves the rest to the twin's constructor. The stop tooth then arrives as 0,
// while the unset bridge and element ids start out with the ignore marker.
TEST(RestorationRecordsTest, ToothSelectorAnswerGoesOnlyToNative) {
  auto t = fe::New<Consts::KySToothSelectorItemResponseInfo>();
  EXPECT_EQ(t->m_sBridgeID, L"##ignore##");
  t->m_nStartTooth = 11;
  t->m_eResponseType = Consts::KyEResponseType::eRT_Delete;
  ConversionContext ctx;
  ::KySToothSelectorItemResponseInfo* n = ToNative<::KySToothSelectorItemResponseInfo>(t, ctx);
  EXPECT_EQ(n->m_nStartTooth, 11);
  EXPECT_EQ(n->m_nStopTooth, 0);
  EXPECT_EQ(n->m_eResponseType, ::KyEResponseType::eRT_Delete);
  EXPECT_EQ(n->m_sRestorationElementID, L"##ignore##");
}

TEST(RestorationRecordsTest, DockBarEntryDefaultsAndTheValuesThatMeanNoValue) {
  ::KySRestorationElementSelectorInfo n;
  EXPECT_EQ(n.m_eSelectionLevel, ::KyESelectionLevel::eSL_None);
  EXPECT_EQ(n.m_eTooltipDetails, ::KyETooltipDetails::eTTD_Ignore);
  EXPECT_EQ(n.m_eBlankType, ::EBlankType::eBLT_BlankUnknown);
  EXPECT_EQ(n.m_eItemPos, ::KyEMultiBlockAdapterPosition::eMBAP_Unknown);
  EXPECT_EQ(n.m_iCurrentLayer, -1);
  EXPECT_EQ(n.m_sDrillParameterName, L"##ignore##");
  EXPECT_TRUE(n.m_sMaterialCompany.IsEmpty());
  // eMBAP_Max has the same number as eMBAP_Pos8, which is declared first, so the boxed value
  // prints as eMBAP_Pos8. Only the text differs; the number is unchanged and the record still
  // equals itself after the round trip.
  n.m_eItemPos = ::KyEMultiBlockAdapterPosition::eMBAP_Max;
  auto t = ToFrontEnd(n);
  EXPECT_EQ(Text(t->m_eItemPos), L"eMBAP_Pos8");
  ConversionContext ctx;
  EXPECT_EQ(*ToNative<::KySRestorationElementSelectorInfo>(t, ctx), n);

  // The selection level's no-value is eSL_Ignore, not its default eSL_None.
  const fe::FieldInfo* level = Consts::KySRestorationElementSelectorInfo::TypeOf().GetField(L"m_eSelectionLevel");
  ASSERT_NE(level, nullptr);
  auto ignore = level->GetCustomAttribute<KyCIgnoreValueAttribute>();
  ASSERT_NE(ignore, nullptr);
  // FromValue turns the attribute's stored value back into the enumeration, so the comparison is
  // between typed members.
  EXPECT_EQ(fe::FromValue<Consts::KyESelectionLevel>(ignore->Value()), Consts::KyESelectionLevel::eSL_Ignore);
  // A field without the attribute answers null, so code that reads the no-value of a field has to
  // check for that first.
  EXPECT_EQ(Consts::KySRestorationElementSelectorInfo::TypeOf().GetField(L"m_isLocked")->GetCustomAttribute<KyCIgnoreValueAttribute>(),
            nullptr);
}

TEST(RestorationRecordsTest, ChoiceRecordsWithoutAConstructorTakeTheListItemDefaultAndTheirValues) {
  ::KySRestorationTypeInfo type;
  EXPECT_EQ(type.eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(type.eType, ::EInterfaceRestorationType::eIRT_RestorationUnknown);
  EXPECT_EQ(type.m_nToothNumber, 0);
  EXPECT_EQ(::KySDesignModeInfo().eDesignMode, ::EInterfaceRestorationDesignMode::eIRDM_Unknown);
  ::KySDetailLevel detail;
  EXPECT_EQ(detail.eDetailLevel, ::EDetailLevel::eDL_Low);
  EXPECT_EQ(detail.eMillModeFeedback, ::EMillModeFeedback::eMMF_OK);
  EXPECT_EQ(::KySRestorationImportTypeItem().m_eRestorationType, ::KyERestorationImportType::eRCT_Ignore);
  ::KySBridgeElementInfo bridge;
  // Read as a number: the bridge element starts at -1, whereas the restoration type record above
  // starts at eIRT_RestorationUnknown.
  EXPECT_EQ(static_cast<int32_t>(bridge.m_eRestorationType), -1);
  EXPECT_EQ(bridge.m_sRestorationElementID, L"##ignore##");
  EXPECT_EQ(Text(ToFrontEnd(bridge)->m_eDesignMode), L"eIRDM_Unknown");
}

TEST(RestorationRecordsTest, CreateDataNeedsItsElementsAndCarriesThemBothWays) {
  auto t = fe::New<Consts::SRestorationCreateData>();
  t->eType = Consts::EInterfaceRestorationType::eIRT_Bridge;
  t->iBlockID = 3;
  {
    // A context of its own, so that the size below counts nothing but the failed conversion.
    ConversionContext ctx;
    // A new twin has no element list, and this record does not treat an absent list as an empty
    // one. The conversion throws and leaves no half-built entry behind in the context.
    EXPECT_THROW(ToNative<::SRestorationCreateData>(t, ctx), fe::NullReferenceException);
    EXPECT_EQ(ctx.Size(), 0u);
  }
  t->aElements = fe::New<fe::List<fe::Ref<Consts::SRestorationElementInfo>>>();
  // Two different teeth make the order visible: 14 must end up at the head of the native list and
  // 15 at its tail.
  for (int32_t tooth : {14, 15}) {
    auto e = fe::New<Consts::SRestorationElementInfo>();
    e->eType = Consts::EInterfaceRestorationType::eIRT_Crown;
    e->iToothNumber = tooth;
    e->eDesignMode = Consts::EInterfaceRestorationDesignMode::eIRDM_Nymaric;
    t->aElements->Add(e);
  }
  ConversionContext ctx;
  ::SRestorationCreateData* n = ToNative<::SRestorationCreateData>(t, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->eType, ::EInterfaceRestorationType::eIRT_Bridge);
  EXPECT_EQ(n->iBlockID, 3);
  ASSERT_EQ(n->aElements.GetCount(), 2u);
  EXPECT_EQ(n->aElements.GetHeadNode()->m_Element.iToothNumber, 14);
  EXPECT_EQ(n->aElements.GetTailNode()->m_Element.eDesignMode, ::EInterfaceRestorationDesignMode::eIRDM_Nymaric);
  auto again = ToFrontEnd(*n);
  ASSERT_EQ(again->aElements->Count(), 2u);
  EXPECT_EQ((*again->aElements)[1]->iToothNumber, 15);

  // The native element has no constructor: value-initialised it is all zero.
  ::SRestorationElementInfo zero{};
  EXPECT_EQ(static_cast<int32_t>(zero.eType) + zero.iToothNumber + static_cast<int32_t>(zero.eDesignMode), 0);
  ::SRestorationCreateData defaults;
  // No braces are needed here: unlike the element, this record sets its own defaults, so a plain
  // declaration already gives defined values.
  EXPECT_EQ(defaults.eType, ::EInterfaceRestorationType::eIRT_RestorationUnknown);
  EXPECT_EQ(defaults.m_eMouseClick, ::KyEMouseClick::eMC_Unknown);
}

TEST(RestorationRecordsTest, SelectionElementsConvertAsListsInOrderWithTheirItemStates) {
  ::KySRestorationElementSelectionInfo fresh;
  EXPECT_EQ(fresh.eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(fresh.nToothNumber, 0);
  EXPECT_EQ(static_cast<int32_t>(fresh.eType), 0);
  EXPECT_EQ(static_cast<int32_t>(fresh.eDesignMode), 0);
  EXPECT_EQ(fresh.isActive, 0);

  auto list = fe::New<fe::List<fe::Ref<Consts::KySRestorationElementSelectionInfo>>>();
  for (int32_t tooth : {21, 22, 23}) {
    auto e = fe::New<Consts::KySRestorationElementSelectionInfo>();
    e->nToothNumber = tooth;
    // The id repeats the tooth number as text, for example 22 and "22", so a mix-up between
    // elements would show.
    e->sRestorationElementID = fe::String(std::to_wstring(tooth));
    // Only the middle element gets its states. Its neighbours leave them absent, which lets the
    // checks tell true, sent as 1, from absent, sent as 0.
    if (tooth == 22) {
      e->isActive = true;
      e->isSelected = true;
    }
    list->Add(e);
  }
  ConversionContext ctx;
  // Takes a plain pointer, so the reference in this test keeps the twin list alive. The native
  // list comes back as an entry of the context, and nothing here deletes it.
  NqList<::KySRestorationElementSelectionInfo>* n = Marshal<::KySRestorationElementSelectionInfo>::ListToNative(list.get(), ctx);
  ASSERT_EQ(n->GetCount(), 3u);
  const auto* second = n->GetHeadNode()->m_pNext;
  EXPECT_EQ(n->GetHeadNode()->m_Element.nToothNumber, 21);
  EXPECT_EQ(second->m_Element.sRestorationElementID, L"22");
  EXPECT_EQ(second->m_Element.isActive, 1);
  EXPECT_EQ(second->m_Element.isSelected, 1);
  EXPECT_EQ(n->GetHeadNode()->m_Element.isActive, 0);  // absent: 0
  EXPECT_EQ(n->GetHeadNode()->m_Element.sBridgeID, L"");
  // The native list holds copies; the temporaries are gone, and only the
  // list itself is an entry of the context.
  EXPECT_EQ(ctx.Size(), 1u);
  auto back = Marshal<::KySRestorationElementSelectionInfo>::ListToFrontEnd(*n);
  ASSERT_EQ(back->Count(), 3u);
  // The integer 1 comes back as an optional holding true.
  EXPECT_EQ((*back)[1]->isActive, std::optional<bool>(true));
  EXPECT_EQ((*back)[2]->nToothNumber, 23);
}

TEST(RestorationRecordsTest, CreatedUpdateElementsReadZeroAsTrue) {
  ::KySRestorationCreatedUpdateInfo n{};
  // The braces zero the record, and zero is the number of eTSCUBT_True. An element whose flag
  // nobody set therefore says visible; leaving a state alone takes an explicit eTSCUBT_Ignore, as
  // for eActive below.
  EXPECT_EQ(n.eVisible, ::ETSCUBoolType::eTSCUBT_True);
  n.sRestorationElementID = L"e";
  n.eActive = ::ETSCUBoolType::eTSCUBT_Ignore;
  NqList<::KySRestorationCreatedUpdateInfo> natives;
  natives.AddTail(n);
  auto t = Marshal<::KySRestorationCreatedUpdateInfo>::ListToFrontEnd(natives);
  ASSERT_EQ(t->Count(), 1u);
  EXPECT_EQ((*t)[0]->eVisible, Consts::ETSCUBoolType::eTSCUBT_True);
  EXPECT_EQ(Text((*t)[0]->eVisible), L"eTSCUBT_True");
  EXPECT_EQ((*t)[0]->eActive, Consts::ETSCUBoolType::eTSCUBT_Ignore);
  (*t)[0]->sRestorationElementID = fe::String();
  ConversionContext ctx;
  NqList<::KySRestorationCreatedUpdateInfo>* back = Marshal<::KySRestorationCreatedUpdateInfo>::ListToNative(t.get(), ctx);
  ASSERT_EQ(back->GetCount(), 1u);
  // A default front-end string replaces the "e" set before and arrives as empty text, not as the
  // ignore marker.
  EXPECT_EQ(back->GetHeadNode()->m_Element.sRestorationElementID, L"");
  EXPECT_EQ(back->GetHeadNode()->m_Element.eActive, ::ETSCUBoolType::eTSCUBT_Ignore);
  // An absent element fails the list.
  t->Add(nullptr);
  EXPECT_THROW(Marshal<::KySRestorationCreatedUpdateInfo>::ListToNative(t.get(), ctx), fe::NullReferenceException);
}

TEST(RestorationRecordsTest, ControlMessageDataHoldTheirListsAndTheMessageTypeAsAnInteger) {
  ::KySRestorationElementSelectionCtrlInitMsgData init;
  // The native field is a plain integer while the twin's is an enumeration. Changing the native
  // type stops this test from compiling.
  static_assert(std::is_same_v<decltype(init.eMessageType), int32_t>);
  EXPECT_EQ(init.eMessageType, 0);
  EXPECT_EQ(init.aElementList.GetCount(), 0u);
  Consts::KySRestorationElementSelectionCtrlInitMsgData twin;
  EXPECT_EQ(twin.eMessageType, Consts::ERestorationElementSelectionMessageType::eTSMT_Full);
  ::KySRestorationCreatedUpdateData update;
  update.aElementList.AddTail(::KySRestorationCreatedUpdateInfo{});
  ::KySRestorationCreatedUpdateData copy;
  // Assigns over a record that already exists, and the source holds one element, so the list has
  // something to carry across.
  copy = update;
  EXPECT_EQ(copy, update);
}

// Values that share a number print the first declared name; a value that no
// member names prints as its number and converts unchanged.
TEST(RestorationRecordsTest, SharedEnumerationsPrintTheirFirstNameOrTheirNumber) {
  // eIJ_Upper and eIJ_First share a number. Moving the declaration of one past the other would
  // change the printed text but not the value.
  EXPECT_EQ(Text(Consts::EInterfaceJaw::eIJ_Upper), L"eIJ_First");
  EXPECT_EQ(Text(Consts::EMillModeFeedback::eMMF_Last), L"eMMF_NAMachiningProcess");
  EXPECT_EQ(Text(Consts::EMillOptions::eMO_Last), L"eMO_Other");
  // 37 is a gap directly below eTT_ToolWorkflowConfirm, which is 38, so members after a gap must
  // keep their explicit numbers.
  EXPECT_EQ(Text(static_cast<Consts::KyEToolTip>(37)), L"37");
  EXPECT_EQ(Text(static_cast<Consts::KyEDisabledToolTip>(54)), L"54");
  EXPECT_EQ(Text(Consts::KyEToolAidFunction::eTAF_Volume), L"eTAF_Volume");
  // From here on the numbers themselves are pinned, which catches a member inserted in the middle
  // that would shift those after it.
  EXPECT_EQ(static_cast<int32_t>(Consts::KyEToolAidFunction::eTAF_Volume), 540);
  EXPECT_EQ(static_cast<int32_t>(Consts::KyEToolAidFunction::eTAF_Unknown), 0);
  EXPECT_EQ(static_cast<int32_t>(Consts::KyEDeviceType::eDT_None), 25);
  // Zero is a real device type here and eDT_None is 25, so a zeroed field does not mean that there
  // is no device.
  EXPECT_EQ(static_cast<int32_t>(Consts::KyEDeviceType::eDT_RV_L_CS), 0);
  EXPECT_EQ(static_cast<int32_t>(Consts::ECAIAreaType::eCAI_AT_Count), 14);
  EXPECT_EQ(static_cast<int32_t>(Consts::KyEToolTip::eTT_ToolWorkflowConfirm), 38);

  // None of these numbers has a member. Each must cross as it is, without being rejected or mapped
  // to the unknown member: 36 prints as "36" and returns to native code as 36.
  for (int32_t missing : {4, 6, 8, 21, 22, 23, 24, 25, 36}) {
    SCOPED_TRACE(missing);
    ::KySLayerInfo n;
    n.m_eType = static_cast<::EInterfaceRestorationType>(missing);
    auto t = ToFrontEnd(n);
    EXPECT_EQ(Text(t->m_eType), std::to_wstring(missing));
    ConversionContext ctx;
    EXPECT_EQ(static_cast<int32_t>(ToNative<::KySLayerInfo>(t, ctx)->m_eType), missing);
  }
}

} // namespace
