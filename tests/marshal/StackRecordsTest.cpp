/*
 * Checks how stack, block and dentine records change as they pass between native structs in the
 * global namespace and their front-end twins in Consts. Tests build a record on one side, send it
 * through ToFrontEnd or ToNative, and compare what arrives. The two sides do not start out with
 * the same defaults, so an absent nested twin matters: depending on the record, ToNative fills it
 * into the caller's object or only writes default values. Native results are read while the
 * ConversionContext passed to ToNative is still in scope.
 */
#include "frontend/Exception.h"
#include "generated/marshal/records/blocks.h"
#include "generated/marshal/records/stack.h"
#include "marshal/ConversionContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace KyCommonAPI;

namespace {

// Expects the item state that a native record's constructor leaves behind. It disagrees with
// ExpectNativeItemZero in each field checked, so a button can satisfy only one of them, and the
// pair tells which side's defaults were used.
void ExpectNativeItemDefault(const ::KySItemInfoBase& n) {
  EXPECT_EQ(n.eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(n.isVisible, 1);
  EXPECT_EQ(n.isEnabled, 1);
  EXPECT_EQ(n.isSelected, -1);
  EXPECT_TRUE(n.m_bHighlight);
}

// Expects the item state that ToNative writes for an untouched or absent front-end button. A
// tristate with no value becomes 0 there, which is neither true (1) nor false (-1).
void ExpectNativeItemZero(const ::KySItemInfoBase& n) {
  EXPECT_EQ(n.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(n.isVisible, 0);
  EXPECT_EQ(n.isEnabled, 0);
  EXPECT_EQ(n.isSelected, 0);
  EXPECT_FALSE(n.m_bHighlight);
}

TEST(StackRecordsTest, OrderCardDefaultsOnBothSides) {
  ::KySStackOrderInfo n;
  EXPECT_TRUE(n.m_sStackOrderID.IsEmpty());
  EXPECT_EQ(n.m_sDescription, L"##ignore##");
  EXPECT_EQ(n.m_fBlowFactorX, 1.0f);
  EXPECT_EQ(n.m_fBlowFactorY, 1.0f);
  EXPECT_EQ(n.m_fBlowFactorZ, 1.0f);
  EXPECT_TRUE(n.m_bShowBlockLength);
  EXPECT_EQ(n.m_bMachineTypeSelectionActive, 1);
  EXPECT_EQ(n.m_bPrintingModeSelectionActive, 1);
  EXPECT_EQ(n.m_bPrinterPixelSizeSelectionActive, 1);
  EXPECT_EQ(n.m_isOnStackEditCard, -1);
  EXPECT_EQ(n.m_tsShowRemainingBlockName, -1);
  EXPECT_EQ(n.m_tsShowBlowFactor, 0);
  EXPECT_TRUE(n.m_sBatchNumber.IsEmpty());
  for (const auto* button : {&n.m_openButton, &n.m_exportButton, &n.m_deleteButton, &n.m_archiveButton})
    ExpectNativeItemDefault(*button);

  Consts::KySStackOrderInfo t;
  EXPECT_EQ(t.m_fBlowFactorX, 0.0f);
  EXPECT_FALSE(t.m_bShowBlockLength);
  EXPECT_TRUE(t.m_sDescription.IsNull());
  // The twin's constructor creates its four buttons, so a new card has them already. The assertion
  // has to come first because the next checks dereference the button.
  for (const auto& button : {t.m_openButton, t.m_exportButton, t.m_deleteButton, t.m_archiveButton}) {
    ASSERT_TRUE(button);
    EXPECT_EQ(button->eMsgAction, Consts::KyEMessageAction::eMA_None);
    EXPECT_FALSE(button->isVisible.has_value());
  }
  ASSERT_TRUE(Consts::KySStackJobInfo().m_archiveButton);

  ::KySStackJobInfo job;
  EXPECT_EQ(job.m_eMessageMode, ::KyEJobListMessageMode::eJLMM_Default);
  EXPECT_EQ(job.m_isHighlight, -1);
  EXPECT_EQ(job.m_isAddEnabled, 1);
  EXPECT_EQ(job.m_eMillDeviceType, ::KyEDeviceType::eDT_Ignore);
  EXPECT_EQ(job.m_eStackRestorationType, ::EStackRestorationType::eSTRT_RestorationUnknown);
  ExpectNativeItemDefault(job.m_archiveButton);
  EXPECT_EQ(::KySStackLegendInfo().m_StackOrderInfo.m_fBlowFactorZ, 1.0f);
  EXPECT_EQ(::KySDeviceTypeItem().m_uiAxisCount, 4u);
  EXPECT_EQ(Consts::KySDeviceTypeItem().m_uiAxisCount, 0u);
  EXPECT_EQ(::KySDeviceTypeItem().m_eDeviceType, ::KyEDeviceType::eDT_Ignore);
  EXPECT_EQ(::KySMilledStateInfo().m_strJobName, L"##ignore##");
}

// Pins the fields that ToFrontEnd and ToNative both leave out. A field that does travel, such as
// the block name, is checked beside them, so a conversion that copied nothing would not pass.
TEST(StackRecordsTest, IdsThatStayNativeAreCarriedByNeitherConversion) {
  ::KySStackOrderInfo order;
  order.m_iMaterialCompanyID = 41;
  order.m_iMaterialID = 42;
  order.m_iMaterialTypeID = 43;
  order.m_iBlockID = 44;
  order.m_sBlockName = L"block";
  auto orderTwin = ToFrontEnd(order);
  EXPECT_EQ(orderTwin->m_iMaterialCompanyID, 0);
  EXPECT_EQ(orderTwin->m_iMaterialID, 0);
  EXPECT_EQ(orderTwin->m_iMaterialTypeID, 0);
  EXPECT_EQ(orderTwin->m_iBlockID, 0);
  EXPECT_EQ(orderTwin->m_sBlockName, L"block");
  // The twin holds zeros at this point, so without new non-zero values the native zeros below
  // would appear even if ToNative did copy these fields.
  orderTwin->m_iMaterialCompanyID = 51;
  orderTwin->m_iMaterialID = 52;
  orderTwin->m_iMaterialTypeID = 53;
  orderTwin->m_iBlockID = 54;
  ConversionContext ctx;
  auto* orderBack = ToNative<::KySStackOrderInfo>(orderTwin, ctx);
  ASSERT_NE(orderBack, nullptr);
  EXPECT_EQ(orderBack->m_iMaterialCompanyID, 0);
  EXPECT_EQ(orderBack->m_iMaterialID, 0);
  EXPECT_EQ(orderBack->m_iMaterialTypeID, 0);
  EXPECT_EQ(orderBack->m_iBlockID, 0);
  EXPECT_EQ(orderBack->m_sBlockName, L"block");

  ::KySStackJobInfo job;
  job.m_firstTooth = 11;
  job.m_lastTooth = 17;
  // Segment number 2 is the control value: it crosses while the tooth numbers 11 and 17 do not.
  job.m_uiSegmentNo = 2;
  auto jobTwin = ToFrontEnd(job);
  EXPECT_EQ(jobTwin->m_firstTooth, 0u);
  EXPECT_EQ(jobTwin->m_lastTooth, 0u);
  EXPECT_EQ(jobTwin->m_uiSegmentNo, 2u);
  jobTwin->m_firstTooth = 21;
  jobTwin->m_lastTooth = 27;
  auto* jobBack = ToNative<::KySStackJobInfo>(jobTwin, ctx);
  EXPECT_EQ(jobBack->m_firstTooth, 0u);
  EXPECT_EQ(jobBack->m_lastTooth, 0u);

  ::KySBlockColorInfo colour;
  colour.m_uiBlockColorID = 3;
  // Two neighbouring IDs behave differently: colour ID 3 crosses, group ID 9 arrives as 0, and the
  // 8 set on the twin is lost on the way back.
  colour.m_uiBlockColorGroupID = 9;
  auto colourTwin = ToFrontEnd(colour);
  EXPECT_EQ(colourTwin->m_uiBlockColorID, 3u);
  EXPECT_EQ(colourTwin->m_uiBlockColorGroupID, 0u);
  colourTwin->m_uiBlockColorGroupID = 8;
  EXPECT_EQ(ToNative<::KySBlockColorInfo>(colourTwin, ctx)->m_uiBlockColorGroupID, 0u);
}

// ToNative changes its input here: a missing m_StackOrderInfo is replaced in the caller's legend
// by a new twin, whose values then reach the native card. Code that shares the legend will see the
// change.
TEST(StackRecordsTest, LegendFillsAnAbsentOrderCardWithANewTwin) {
  auto legend = fe::New<Consts::KySStackLegendInfo>();
  legend->m_sFileName = fe::String(L"sheet.pdf");
  // Guards the premise: if a new legend already had a card, the check after the conversion would
  // prove nothing about filling.
  ASSERT_FALSE(legend->m_StackOrderInfo);
  ConversionContext ctx;
  auto* n = ToNative<::KySStackLegendInfo>(legend, ctx);
  ASSERT_NE(n, nullptr);
  // The caller's record now holds the new order card.
  ASSERT_TRUE(legend->m_StackOrderInfo);
  EXPECT_TRUE(legend->m_StackOrderInfo->m_sDescription.IsNull());
  // The native card received that twin's values, not the native defaults.
  const auto& card = n->m_StackOrderInfo;
  EXPECT_TRUE(card.m_sDescription.IsEmpty());
  EXPECT_EQ(card.m_fBlowFactorX, 0.0f);
  EXPECT_FALSE(card.m_bShowBlockLength);
  EXPECT_EQ(card.m_bMachineTypeSelectionActive, 0);
  EXPECT_EQ(card.m_isOnStackEditCard, 0);
  for (const auto* button :
       {&card.m_openButton, &card.m_exportButton, &card.m_deleteButton, &card.m_archiveButton})
    ExpectNativeItemZero(*button);
  EXPECT_EQ(n->m_sFileName, L"sheet.pdf");
  EXPECT_TRUE(n->m_sLegendID.IsEmpty());

  // A present order card is converted, not replaced.
  auto card2 = fe::New<Consts::KySStackOrderInfo>();
  // 1.25 is the default of neither side, so it can only have come from card2.
  card2->m_fBlowFactorY = 1.25f;
  legend->m_StackOrderInfo = card2;
  n = ToNative<::KySStackLegendInfo>(legend, ctx);
  EXPECT_EQ(legend->m_StackOrderInfo, card2);
  EXPECT_EQ(n->m_StackOrderInfo.m_fBlowFactorY, 1.25f);
}

// Covers the same filling for a group's milled state, plus a list whose jobs must survive both
// directions.
TEST(StackRecordsTest, JobGroupFillsItsMilledStateAndCarriesItsJobs) {
  auto group = fe::New<Consts::KySStackJobGroupInfo>();
  auto job = fe::New<Consts::KySStackJobInfo>();
  job->m_sStackJobID = fe::String(L"job-1");
  job->m_fHeightOptimized = 2.5f;
  group->m_Jobs = fe::New<fe::List<fe::Ref<Consts::KySStackJobInfo>>>();
  group->m_Jobs->Add(job);
  ConversionContext ctx;
  auto* n = ToNative<::KySStackJobGroupInfo>(group, ctx);
  ASSERT_NE(n, nullptr);
  ASSERT_TRUE(group->m_MilledState);
  // Empty because the filled-in twin has no name; the native constructor's own value would read
  // ##ignore##.
  EXPECT_TRUE(n->m_MilledState.m_strJobName.IsEmpty());
  ASSERT_EQ(n->m_Jobs.GetCount(), 1u);

  // This time stamp is 4294967297 and needs 33 bits; passing through a 32-bit field would cut it
  // to 1.
  n->m_MilledState.m_uiTimeStamp = 0x1'0000'0001ull;
  n->m_MilledState.m_eElementMilledState = ::KyEElementMilledState::eEMS_Last;
  auto back = ToFrontEnd(*n);
  EXPECT_EQ(back->m_MilledState->m_uiTimeStamp, 0x1'0000'0001ull);
  // Enumerator names need not match across the two sides: native eEMS_Last is expected as
  // eEMS_Undefined.
  EXPECT_EQ(back->m_MilledState->m_eElementMilledState, Consts::KyEElementMilledState::eEMS_Undefined);
  ASSERT_EQ(back->m_Jobs->Count(), 1u);
  EXPECT_EQ((*back->m_Jobs)[0]->m_sStackJobID, L"job-1");
  EXPECT_EQ((*back->m_Jobs)[0]->m_fHeightOptimized, 2.5f);
  // The job's archive button arrives as a new item state, filled in.
  EXPECT_EQ((*back->m_Jobs)[0]->m_archiveButton->eMsgAction, Consts::KyEMessageAction::eMA_None);
}

TEST(StackRecordsTest, OrderCardListsAndButtonsRoundTrip) {
  ::KySStackOrderInfo n;
  n.m_sJobPathList.AddTail(CString(L"a"));
  // An empty string is still a list element, so both counts below must be 2.
  n.m_sJobPathList.AddTail(CString(L""));
  ::KySPrintingModeItem mode;
  mode.m_ePrintingMode = ::KyEPrintingMode::e3DPM_Continuous;
  n.m_ePrintingModeList.AddTail(mode);
  ::KySDeviceTypeItem machine;
  machine.m_uiAxisCount = 5;
  n.m_eMachineTypeList.AddTail(machine);
  // -1 becomes false and returns as -1, while the untouched open button's native default of 1
  // becomes true.
  n.m_deleteButton.isEnabled = KyCTristate(-1);
  n.m_fRequiredBlockLength = 12.5f;
  auto t = ToFrontEnd(n);
  ASSERT_EQ(t->m_sJobPathList->Count(), 2u);
  EXPECT_EQ((*t->m_sJobPathList)[1], L"");
  EXPECT_EQ((*t->m_ePrintingModeList)[0]->m_ePrintingMode, Consts::KyEPrintingMode::e3DPM_Continuous);
  EXPECT_EQ((*t->m_eMachineTypeList)[0]->m_uiAxisCount, 5u);
  EXPECT_EQ(t->m_deleteButton->isEnabled, std::optional<bool>(false));
  EXPECT_EQ(t->m_openButton->isEnabled, std::optional<bool>(true));

  // Removing a button from the twin must not make the conversion fail, and the native card must
  // not fall back to its constructor's visible, enabled button.
  t->m_archiveButton = nullptr;
  ConversionContext ctx;
  auto* back = ToNative<::KySStackOrderInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_sJobPathList.GetCount(), 2u);
  EXPECT_EQ(back->m_ePrinterPixelSizeList.GetCount(), 0u);
  EXPECT_EQ(back->m_deleteButton.isEnabled, -1);
  EXPECT_EQ(back->m_fRequiredBlockLength, 12.5f);
  // An absent item state is written as the front-end default.
  ExpectNativeItemZero(back->m_archiveButton);
}

TEST(StackRecordsTest, BlockAndMillingOptionDefaults) {
  ::KySBlockInfo block;
  EXPECT_EQ(block.sName, L"##ignore##");
  EXPECT_EQ(block.m_tsShowCheckbox, -1);
  EXPECT_EQ(block.m_tsIsChecked, -1);
  EXPECT_EQ(block.m_tsIsBlockImageVisible, 0);
  EXPECT_EQ(block.eStatusIcon, ::KyEBlockStatusIcon::eBSI_Ignore);
  ::KySMillOptionsInfo option;
  EXPECT_EQ(option.sTopBur, L"##ignore##");
  EXPECT_EQ(option.eMillOptionsItemType, ::KyEMillOptionsItemType::eMOIT_Ignore);
  ::KySMillModeInfo mode;
  EXPECT_EQ(static_cast<int32_t>(mode.eMillMode), 0);
  EXPECT_EQ(::KySModelGenLegendInfo().m_sGUIDSegmentedLowerJaw, L"##ignore##");
  Consts::KySBlankTypeInfo blank;
  EXPECT_EQ(static_cast<int32_t>(blank.eBlankType), 0);
  EXPECT_EQ(blank.m_nToothNumber, 0);
  Consts::KySStackRestorationTypeInfo restoration;
  EXPECT_EQ(static_cast<int32_t>(restoration.eStackType), 0);

  ::KySBlockInfo marked;
  marked.nAttrs = 0x30;
  // A raw tristate is not preserved exactly: 3 counts as true in the twin, and true is written
  // back as 1.
  marked.m_isRonde = KyCTristate(3);
  marked.sImageID = L"img";
  auto t = ToFrontEnd(marked);
  EXPECT_EQ(t->m_isRonde, std::optional<bool>(true));
  ConversionContext ctx;
  auto* back = ToNative<::KySBlockInfo>(t, ctx);
  EXPECT_EQ(back->nAttrs, 0x30);
  EXPECT_EQ(back->m_isRonde, 1);
  EXPECT_EQ(back->sImageID, L"img");
}

TEST(StackRecordsTest, BlockCardKeepsItsUnitNativelyAndCarriesItsLists) {
  ::KySStackBlockInfo n;
  EXPECT_EQ(n.m_sBlockHeightUnit, L"mm");
  EXPECT_EQ(n.m_tsShowFitting, 1);
  EXPECT_EQ(n.m_fBlowFactorY, 1.0f);
  EXPECT_EQ(n.m_eFitting, ::EBlockAttributeFlags::eBA_Normal);
  EXPECT_EQ(n.m_sBlockID, L"##ignore##");
  EXPECT_TRUE(n.m_sQRCodeID.IsEmpty());

  // An absent unit arrives empty, never as "mm".
  ConversionContext ctx;
  auto* fromTwin = ToNative<::KySStackBlockInfo>(fe::New<Consts::KySStackBlockInfo>(), ctx);
  ASSERT_NE(fromTwin, nullptr);
  EXPECT_TRUE(fromTwin->m_sBlockHeightUnit.IsEmpty());
  EXPECT_EQ(fromTwin->m_tsShowFitting, 0);

  ::KySBlockCompanyInfo company;
  company.m_Name = L"maker";
  n.m_ManufacturerList.AddTail(company);
  ::KySBlockInfo block;
  block.nID = 77;
  n.m_BlockList.AddTail(block);
  // 1 | 16 is 17; the cast carries a combination of flags, and the twin must hold the same number.
  n.m_eFitting = static_cast<::EBlockAttributeFlags>(1 | 16);
  auto t = ToFrontEnd(n);
  EXPECT_EQ((*t->m_ManufacturerList)[0]->m_Name, L"maker");
  EXPECT_EQ((*t->m_BlockList)[0]->nID, 77);
  EXPECT_EQ(static_cast<int32_t>(t->m_eFitting), 17);
  EXPECT_EQ(t->m_MaterialList->Count(), 0u);
  auto* back = ToNative<::KySStackBlockInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  // The record's own operator== judges the whole trip, so a field is covered here only if that
  // operator compares it.
  EXPECT_TRUE(*back == n);

  ::KySStackAdditionalInfo additional;
  ::KySDeviceTypeItem machine;
  machine.m_eDeviceType = static_cast<::KyEDeviceType>(3);
  additional.m_MachineTypeList.AddTail(machine);
  // -2 reads as false, just as 3 reads as true in the block test, so raw values beyond -1 and 1
  // are accepted.
  additional.m_bRestorationTypeSelectionActive = KyCTristate(-2);
  auto additionalTwin = ToFrontEnd(additional);
  EXPECT_EQ((*additionalTwin->m_MachineTypeList)[0]->m_uiAxisCount, 4u);
  EXPECT_EQ(additionalTwin->m_bRestorationTypeSelectionActive, std::optional<bool>(false));
  EXPECT_EQ(additionalTwin->m_RestorationTypeList->Count(), 0u);
}

// An absent range is handled differently from the legend's order card: default range values reach
// the native record, but the caller's twin stays without a range. Code that expects the gap to be
// filled after the conversion would be wrong here.
TEST(StackRecordsTest, DentineBlockTakesTheDefaultRangeForAnAbsentIncisalEdge) {
  ::KySDentineBlockInfo n;
  EXPECT_EQ(n.m_eIncisalDeviation, ::KyEColorDeviation::eCD_NoDeviation);
  EXPECT_EQ(n.m_eCervicalDeviation, ::KyEColorDeviation::eCD_NoDeviation);
  EXPECT_EQ(n.m_riIncisalEdge.eMsgAction, ::KyEMessageAction::eMA_None);

  auto t = fe::New<Consts::KySDentineBlockInfo>();
  t->m_eCervicalDeviation = Consts::KyEColorDeviation::eCD_Ignore;
  ConversionContext ctx;
  auto* native = ToNative<::KySDentineBlockInfo>(t, ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_FALSE(t->m_riIncisalEdge); // not filled: the range is only read as the default
  EXPECT_TRUE(native->m_riIncisalEdge == ::KySRangeInfo());
  EXPECT_EQ(native->m_eCervicalDeviation, ::KyEColorDeviation::eCD_Ignore);

  ::KySBlockShadeColorInfo shade;
  n.m_aCenterColors.AddTail(shade);
  n.m_riIncisalEdge.m_dMaximum = 4.0;
  n.isIncisalEdgeEnabled = KyCTristate(1);
  auto twin = ToFrontEnd(n);
  EXPECT_EQ(twin->m_aCenterColors->Count(), 1u);
  EXPECT_EQ(twin->m_aTopColors->Count(), 0u);
  EXPECT_EQ(twin->m_riIncisalEdge->m_dMaximum, 4.0);
  auto* back = ToNative<::KySDentineBlockInfo>(twin, ctx);
  EXPECT_TRUE(*back == n);
}

} // namespace
