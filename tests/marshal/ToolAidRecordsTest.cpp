/*
 * Checks the defaults of tool-aid, legend, progress-bar, selector and set-value records, and how
 * values cross between native structs and their Consts twins. MarkToolAid fills a native item with
 * non-default values, which the round-trip tests send through ToFrontEnd and ToNative before
 * comparing with operator==. An admin item extends the plain item on both sides, yet its
 * conversion leaves out four of the base fields. A twin's class is matched exactly, so a derived
 * twin given to the plain item's conversion is refused.
 */
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/guiframe.h"
#include "generated/marshal/records/toolaid.h"
#include "marshal/ConversionContext.h"
#include "model/KyCommonAPIModule.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace KyCommonAPI;

namespace {

// A front-end type one step below the plain item, with no fields of its own. It fits wherever a
// plain item reference is accepted, so a list can hold it, but its runtime type differs, which is
// what the exact-class check must notice.
class DerivedToolAidItem : public Consts::KySToolAidItemInfo {
public:
  FE_DECLARE_TYPE()
};
// The function-local static is set up on the first call, and later calls hand out the same type
// object. Base has to name the same parent as the C++ class declaration.
const fe::Type& DerivedToolAidItem::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"DerivedToolAidItem")
                                    .Base<Consts::KySToolAidItemInfo>()
                                    .Build();
  return type;
}

// A native tool-aid item with every field away from its default.
template <class N> void MarkToolAid(N& n) {
  // As a template this fills both plain and admin items, since it touches only fields they share.
  // A base field added to the records needs a value here too, or a round trip would compare two
  // defaults and miss its loss.
  n.m_uiSortIndex = 3;
  n.m_sGroupID = L"G";
  n.eMsgAction = ::KyEMessageAction::eMA_Update;
  n.m_eToolAidItemType = ::KyEToolAidItemType::eTAIT_ComboBox;
  n.m_eToolAidFunction = static_cast<::KyEToolAidFunction>(17);
  n.m_eToolAidAlignment = ::KyEToolAidAlignment::eTAA_Horizontal;
  n.m_rangeInfo.m_dValue = 2.5;
  n.m_sText = L"text";
  // Tristates get 1 or -1 because these come back exactly, as true and false; a raw 3 would return
  // as 1 and break the equality checks.
  n.m_tsIsThreeState = KyCTristate(1);
  n.m_eCheckState = ::KyEThreeStateCheckState::eTSCS_Indeterminate;
  n.m_aOptionTextList.AddTail(CString(L"one"));
  n.m_aOptionTextList.AddTail(CString(L"two"));
  n.m_canCollapse = KyCTristate(-1);
  n.m_eDisabledToolTip = static_cast<::KyEDisabledToolTip>(5);
  n.m_tsIsIndented = KyCTristate(1);
  n.m_eToolTip = static_cast<::KyEToolTip>(3);
  n.m_isCompactViewItem = KyCTristate(1);
  n.m_eTextAlignment = ::KyEToolAidTextAlignment::eTATA_Center;
  n.m_eAddonIcon = static_cast<::KyEAddonIconType>(2);
}

// Native and twin agree on more here than the stack records do: both start with ##ignore## text
// and vertical alignment. A freshly made twin therefore sends marker text, not an empty string, to
// the native side.
TEST(ToolAidRecordsTest, TwinConstructorsAndNativeDefaults) {
  ::KySToolAidItemInfo n;
  EXPECT_EQ(n.m_eToolAidAlignment, ::KyEToolAidAlignment::eTAA_Vertical);
  EXPECT_EQ(n.m_sText, L"##ignore##");
  EXPECT_EQ(n.m_rangeInfo.m_iPrecision, -1);
  ::KySToolAidAdminItemInfo admin;
  EXPECT_EQ(admin.m_eToolAidAlignment, ::KyEToolAidAlignment::eTAA_Vertical);
  EXPECT_EQ(admin.m_eDesignMode, ::EInterfaceRestorationDesignMode::eIRDM_Unknown);
  EXPECT_EQ(admin.m_eCombinedType, ::KyERestorationTypeDesignModeCombination::eRTDM_Unknown);

  const auto type = Consts::KyEToolAidItemType::eTAIT_Slider;
  const auto function = static_cast<Consts::KyEToolAidFunction>(9);
  // The three ways of constructing must leave the same remaining defaults, and omitting the
  // alignment has to mean vertical.
  for (const Consts::KySToolAidItemInfo& t :
       {Consts::KySToolAidItemInfo(), Consts::KySToolAidItemInfo(type, function),
        Consts::KySToolAidItemInfo(type, function, Consts::KyEToolAidAlignment::eTAA_Vertical)}) {
    EXPECT_EQ(t.m_eToolAidAlignment, Consts::KyEToolAidAlignment::eTAA_Vertical);
    EXPECT_EQ(t.m_sText, L"##ignore##");
    EXPECT_EQ(t.m_eCheckState, Consts::KyEThreeStateCheckState::eTSCS_Ignore);
    EXPECT_EQ(t.m_eTextAlignment, Consts::KyEToolAidTextAlignment::eTATA_Left);
    EXPECT_EQ(t.m_eAddonIcon, Consts::KyEAddonIconType::eAIT_Ignore);
    // The range and the option list start absent, so ToNative must cope with null for both; a
    // later test depends on this.
    EXPECT_FALSE(t.m_rangeInfo);
    EXPECT_FALSE(t.m_aOptionTextList);
  }
  Consts::KySToolAidItemInfo horizontal(type, function, Consts::KyEToolAidAlignment::eTAA_Horizontal);
  EXPECT_EQ(horizontal.m_eToolAidItemType, type);
  EXPECT_EQ(horizontal.m_eToolAidFunction, function);
  EXPECT_EQ(horizontal.m_eToolAidAlignment, Consts::KyEToolAidAlignment::eTAA_Horizontal);
  Consts::KySToolAidAdminItemInfo adminTwin;
  EXPECT_EQ(adminTwin.m_sText, L"##ignore##");
  EXPECT_EQ(adminTwin.m_eRestorationType, Consts::EInterfaceRestorationType::eIRT_RestorationUnknown);
}

TEST(ToolAidRecordsTest, ItemRoundTripKeepsEveryField) {
  ::KySToolAidItemInfo n;
  MarkToolAid(n);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->m_tsIsThreeState, std::optional<bool>(true));
  EXPECT_EQ(t->m_eCheckState, Consts::KyEThreeStateCheckState::eTSCS_Indeterminate);
  ConversionContext ctx;
  auto* back = ToNative<::KySToolAidItemInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(*back == n);
}

// The admin conversion has a gap: m_tsIsThreeState, m_eCheckState, m_isCompactViewItem and
// m_eTextAlignment cross in neither direction. The plain item's conversion does carry them, so the
// two must not be treated as interchangeable.
TEST(ToolAidRecordsTest, AdminItemRoundTripLosesOnlyTheFourUncarriedBaseFields) {
  ::KySToolAidAdminItemInfo n;
  MarkToolAid(n);
  n.m_eDesignMode = static_cast<::EInterfaceRestorationDesignMode>(1);
  n.m_eRestorationType = static_cast<::EInterfaceRestorationType>(2);
  n.m_eCombinedType = static_cast<::KyERestorationTypeDesignModeCombination>(3);
  auto t = ToFrontEnd(n);
  // Native to front end: the four fields keep the twin constructor's values.
  EXPECT_FALSE(t->m_tsIsThreeState.has_value());
  EXPECT_EQ(t->m_eCheckState, Consts::KyEThreeStateCheckState::eTSCS_Ignore);
  EXPECT_FALSE(t->m_isCompactViewItem.has_value());
  EXPECT_EQ(t->m_eTextAlignment, Consts::KyEToolAidTextAlignment::eTATA_Left);
  EXPECT_EQ(t->m_uiSortIndex, 3u); // the list-item part is carried whole
  EXPECT_EQ(static_cast<int32_t>(t->m_eToolTip), 3);

  // Front end to native: they keep the native defaults; everything else arrives.
  t->m_tsIsThreeState = true;
  t->m_eCheckState = Consts::KyEThreeStateCheckState::eTSCS_Checked;
  t->m_isCompactViewItem = false;
  t->m_eTextAlignment = Consts::KyEToolAidTextAlignment::eTATA_Right;
  ConversionContext ctx;
  auto* back = ToNative<::KySToolAidAdminItemInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  ::KySToolAidAdminItemInfo expected = n;
  // The expected record starts as the marked one and has just the four fields reset, so the
  // comparison also requires the other compared fields to have arrived.
  expected.m_tsIsThreeState = KyCTristate(0);
  expected.m_eCheckState = ::KyEThreeStateCheckState::eTSCS_Ignore;
  expected.m_isCompactViewItem = KyCTristate(0);
  expected.m_eTextAlignment = ::KyEToolAidTextAlignment::eTATA_Left;
  EXPECT_TRUE(*back == expected);
  EXPECT_EQ(static_cast<int32_t>(back->m_eDisabledToolTip), 5);
  EXPECT_EQ(static_cast<int32_t>(back->m_eAddonIcon), 2);
}

TEST(ToolAidRecordsTest, RangeMayBeAbsentButTheOptionListIsConvertedAnyway) {
  ConversionContext ctx;
  // Both factories return a reference to the base class, but the second makes an admin item, so
  // the loop runs the same checks on both conversions.
  const std::vector<std::function<fe::Ref<Consts::KySToolAidItemInfo>()>> twins = {
      [] { return fe::New<Consts::KySToolAidItemInfo>(); },
      [] { return fe::Ref<Consts::KySToolAidItemInfo>(fe::New<Consts::KySToolAidAdminItemInfo>()); }};
  for (const auto& make : twins) {
    auto t = make();
    ::KySToolAidItemInfo* n = nullptr;
    // The branch follows the object's real class, because ToNative for a plain item returns null
    // for an admin twin. Either result fits the base pointer n.
    if (auto admin = fe::As<Consts::KySToolAidAdminItemInfo>(t))
      n = ToNative<::KySToolAidAdminItemInfo>(admin, ctx);
    else
      n = ToNative<::KySToolAidItemInfo>(t, ctx);
    ASSERT_NE(n, nullptr);
    // An absent range is the default range, an absent option list empty.
    EXPECT_EQ(n->m_rangeInfo.m_iPrecision, -1);
    EXPECT_EQ(n->m_rangeInfo.eMsgAction, ::KyEMessageAction::eMA_None);
    EXPECT_EQ(n->m_aOptionTextList.GetCount(), 0u);
    EXPECT_TRUE(n->m_sText == L"##ignore##");
  }
  // The item class is required exactly, in a list too.
  EXPECT_EQ(ToNative<::KySToolAidItemInfo>(fe::New<Consts::KySToolAidAdminItemInfo>(), ctx), nullptr);
  // A wrong class has two outcomes: a single item gives a null pointer, whereas ListToNative
  // throws InvalidCastException. Callers converting one item must therefore test for null.
  auto list = fe::New<fe::List<fe::Ref<Consts::KySToolAidItemInfo>>>();
  list->Add(fe::New<DerivedToolAidItem>());
  EXPECT_THROW(Marshal<::KySToolAidItemInfo>::ListToNative(list.get(), ctx), fe::InvalidCastException);
}

// Exercises two levels of nesting: colour ranges and tick marks sit in lists inside an item, which
// itself sits in the legend's list. The native tree is built from the inside out.
TEST(ToolAidRecordsTest, LegendCarriesItsItemsColourRangesAndTickMarks) {
  ::KySMessageGUILegendData n;
  EXPECT_EQ(n.eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_TRUE(n.m_sLegendHeader.IsEmpty());
  ::KySLegendItemInfo item;
  EXPECT_EQ(item.m_sDescription, L"##ignore##");
  EXPECT_EQ(item.m_dBarWidth, 0.0);
  item.m_eLegendType = ::KyELegendType::eLT_ColorBar;
  item.m_dBarHeight = 20.0;
  ::KySColorRange range;
  EXPECT_TRUE(range.m_sStartColor.IsEmpty());
  EXPECT_EQ(range.m_sGroupID, L"##ignore##");
  range.m_dStart = -1.0;
  range.m_dEnd = 1.0;
  range.m_sStartColor = L"#0000FF";
  item.m_colorRanges.AddTail(range);
  ::KySTickMark tick;
  tick.m_sText = L"0";
  tick.m_hasLine = true;
  item.m_tickMarks.AddTail(tick);
  n.aLegendItemList.AddTail(item);
  n.m_aPercentileSelectionItems.AddTail(CString(L"50%"));
  n.m_eLegendAppearance = ::KyELegendAppearance::eLA_Large;
  auto t = ToFrontEnd(n);
  ASSERT_EQ(t->aLegendItemList->Count(), 1u);
  const auto& itemTwin = (*t->aLegendItemList)[0];
  EXPECT_EQ(itemTwin->m_eLegendType, Consts::KyELegendType::eLT_ColorBar);
  EXPECT_EQ((*itemTwin->m_colorRanges)[0]->m_sStartColor, L"#0000FF");
  EXPECT_EQ((*itemTwin->m_colorRanges)[0]->m_sEndColor, L"");
  EXPECT_TRUE((*itemTwin->m_tickMarks)[0]->m_hasLine);
  EXPECT_EQ(t->eMsgAction, Consts::KyEMessageAction::eMA_Create);
  ConversionContext ctx;
  auto* back = ToNative<::KySMessageGUILegendData>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(*back == n);
  EXPECT_EQ(Consts::KySColorRange().m_eGroupMode, Consts::KyEGroupMode::eGM_Ignore);

  auto answer = fe::New<Consts::KySMessageWFALegendData>();
  answer->m_eChangedItem = Consts::KyELegendToolBarAction::eLTBA_PercentileSelectedItem;
  answer->m_sSelectedItem = fe::String(L"90%");
  auto* answerNative = ToNative<::KySMessageWFALegendData>(answer, ctx);
  ASSERT_NE(answerNative, nullptr);
  EXPECT_EQ(answerNative->m_eChangedItem, ::KyELegendToolBarAction::eLTBA_PercentileSelectedItem);
  EXPECT_EQ(answerNative->m_sSelectedItem, L"90%");
  // Nothing set the action on the answer, so None is what an untouched twin sends.
  EXPECT_EQ(answerNative->eMsgAction, ::KyEMessageAction::eMA_None);
}

TEST(ToolAidRecordsTest, CrystalLayerProgressBarAndItsAnswer) {
  ::KySMessageGUICrystalLayerProgressBarData n;
  // The native bar starts with a range of 0 to 100 and its buttons shown, whereas a twin created
  // directly has a maximum of 0, so one side's defaults cannot stand in for the other's.
  EXPECT_EQ(n.m_dMaxValue, 100.0);
  EXPECT_EQ(n.m_dMinValue, 0.0);
  EXPECT_EQ(n.m_dCurrentValue, 0.0);
  EXPECT_TRUE(n.m_bOkButtonIsVisible);
  EXPECT_TRUE(n.m_bCancelButtonIsVisible);
  EXPECT_TRUE(n.m_bIconIsVisible);
  EXPECT_EQ(n.m_sCaption, L"##ignore##");
  EXPECT_EQ(Consts::KySMessageGUICrystalLayerProgressBarData().m_dMaxValue, 0.0);
  n.m_dCurrentValue = 42.0;
  n.m_eIcon = ::KyEProgressBarIcon::ePBI_Dolphin;
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->m_dCurrentValue, 42.0);
  EXPECT_EQ(t->m_eIcon, Consts::KyEProgressBarIcon::ePBI_Dolphin);

  // The twin can be made without arguments, giving an unknown action, or with the user's action
  // passed in, as the Cancel answer below does.
  EXPECT_EQ(Consts::KySMessageWFACrystalLayerProgressBarData().m_eUserAction,
            Consts::KyEProgressBarUserAction::ePBUA_Unknown);
  auto answer = fe::New<Consts::KySMessageWFACrystalLayerProgressBarData>(
      Consts::KyEProgressBarUserAction::ePBUA_Cancel);
  ConversionContext ctx;
  auto* native = ToNative<::KySMessageWFACrystalLayerProgressBarData>(answer, ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->m_eUserAction, ::KyEProgressBarUserAction::ePBUA_Cancel);
  EXPECT_EQ(::KySMessageWFACrystalLayerProgressBarData().eMsgAction, ::KyEMessageAction::eMA_Create);
}

TEST(ToolAidRecordsTest, GenericSelectorAndSetValueRecords) {
  ::TzSGenericSelectorInfo n;
  EXPECT_EQ(n.m_sBridgeID, L"##ignore##");
  n.m_eElementLayer = ::KyEGenericElementLayer::eGEL_BottomLayer;
  n.m_isMultilayer = KyCTristate(1);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->m_eElementLayer, Consts::KyEGenericElementLayer::eGEL_BottomLayer);
  EXPECT_EQ(t->m_isMultilayer, std::optional<bool>(true));

  // ValueData is a reference in the twins and starts null, so it must be assigned before use; the
  // native message embeds the record, which is there from the start with flags 0.
  Consts::KySCAMSetValueMsgData message;
  EXPECT_EQ(message.eDataObject, Consts::ECAMValueDataObject::eCAMVDO_Undefined);
  EXPECT_FALSE(message.ValueData);
  Consts::KySCAMSetValueResponse response;
  EXPECT_FALSE(response.ValueData);
  ::KySCAMSetValueMsgData native;
  EXPECT_EQ(native.ValueData.uiDataTypes, 0u);
}

} // namespace
