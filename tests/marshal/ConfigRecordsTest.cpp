/*
 * Pins how configuration records pass between the native structs in the global namespace and their
 * front-end twins in Consts. ToFrontEnd builds a twin from a native record; ToNative builds a
 * native record inside a ConversionContext, so the pointer it returns is usable while that context
 * still holds the object. The tests compare the defaults of both sides, then set values that must
 * not cross, then follow nested lists through a conversion in one or both directions.
 */
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "generated/marshal/records/config.h"
#include "marshal/ConversionContext.h"

#include <gtest/gtest.h>

#include <string>

using namespace KyCommonAPI;

namespace {

// Boxes the enum so that the front end's own type information supplies the name; this ties a
// twin's numeric value to its enumerator name.
template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

TEST(ConfigRecordsTest, NativeAndTwinDefaults) {
  ::KySConfigParametersInfo parameter;
  EXPECT_EQ(parameter.m_eParameterVisualValue, ::KyEParameterVisualValue::ePVV_Unknown);
  EXPECT_EQ(parameter.m_bIsUnlocked, -1);
  EXPECT_EQ(parameter.m_bIsUnlockEnabled, 1);
  EXPECT_EQ(parameter.m_bIsUnlockable, 1);
  EXPECT_EQ(parameter.m_tsIsReadOnly, -1);
  EXPECT_EQ(parameter.m_bIsResetToFactorySettings, -1);
  EXPECT_EQ(parameter.m_bCanBannerFullExpanded, -1);
  EXPECT_EQ(parameter.m_sHelpText, L"##ignore##");
  EXPECT_TRUE(parameter.m_sHeader.IsEmpty());
  EXPECT_EQ(parameter.m_checkedInfo.eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(parameter.m_rangeInfo.m_iPrecision, -1);

  ::KySConfigArchiveInfo archive;
  EXPECT_EQ(archive.m_iDeleteBlankRule, -1);
  EXPECT_EQ(archive.m_iDeleteItemRule, -1);
  EXPECT_EQ(archive.m_iMoveToArchiveRule, -1);
  EXPECT_FALSE(archive.m_bIsDeleteBlanksActive || archive.m_bIsDeleteItemsActive ||
               archive.m_bIsMoveToArchiveActive);

  ::KySConfigOptionInfo option;
  EXPECT_EQ(option.m_eOption, ::KyEConfigOptions::eCO_OdontogramUSA);
  EXPECT_TRUE(option.m_bIsAttachedToSelection);
  EXPECT_EQ(Consts::KySConfigOptionInfo().m_eOption, Consts::KyEConfigOptions::eCO_OdontogramUSA);
  // The native record starts with true here and the twin with false, so a default twin is not the
  // image of a default native record.
  EXPECT_FALSE(Consts::KySConfigOptionInfo().m_bIsAttachedToSelection);
  Consts::KySConfigOptionInfo chosen(Consts::KyEConfigOptions::eCO_ShowSettings);
  EXPECT_EQ(chosen.m_eOption, Consts::KyEConfigOptions::eCO_ShowSettings);

  EXPECT_EQ(::KySConfigPluginInfo().m_bIsActive, -1);
  EXPECT_EQ(::KySConfigPluginInfo().m_bIsInstalled, 0);
  EXPECT_EQ(::KySConfigServerInfo().m_sServerName, L"##ignore##");
  EXPECT_EQ(::KySParameterListItemInfo().m_sUniqueID, L"##ignore##");
  Consts::KySParameterGroupItemInfo group(Consts::KyEParameterGroup::ePG_Stack);
  // The number itself is checked, because an enumerator inserted earlier in the list would shift
  // it while a comparison by name still passed.
  EXPECT_EQ(static_cast<int32_t>(group.m_eParameterGroupType), 25);
  EXPECT_EQ(Consts::KySParameterGroupItemInfo().m_eParameterGroupType,
            Consts::KyEParameterGroup::ePG_Unknown);

  // 0 is the delete command, so a default set carries it on both sides.
  EXPECT_EQ(::KySParameterSetDTOInfo().m_ePresetCommand, ::KyEPresetCommand::e_Delete);
  EXPECT_EQ(Text(Consts::KySParameterSetDTOInfo().m_ePresetCommand), L"e_Delete");
  EXPECT_EQ(Text(static_cast<Consts::KyEConfigParameters>(205)), L"eCP_EnableVirtual5thAxis");
  EXPECT_EQ(Text(static_cast<Consts::KyEConfigParameters>(84)), L"eCP_ModelGenDimensionHeightMin");
}

TEST(ConfigRecordsTest, ValuesThatStayOnTheirSideNeverChange) {
  ::KySConfigOptionInfo option;
  // Both alternative-database fields get a value other than 0, so an unset twin field shows that
  // the value was dropped, not that there was none to carry.
  option.m_tsIsAlternativeDBChecked = KyCTristate(1);
  option.m_tsIsAlternativeDBEnabled = KyCTristate(-1);
  option.m_tsIsCartevoDBEnabled = KyCTristate(1);
  ::KySConfigServerInfo server;
  server.m_sServerName = L"srv";
  option.m_DatabaseList.AddTail(server);
  auto t = ToFrontEnd(option);
  EXPECT_FALSE(t->m_tsIsAlternativeDBChecked.has_value());
  EXPECT_FALSE(t->m_tsIsAlternativeDBEnabled.has_value());
  EXPECT_EQ(t->m_tsIsCartevoDBEnabled, std::optional<bool>(true));
  EXPECT_EQ((*t->m_DatabaseList)[0]->m_sServerName, L"srv");
  EXPECT_EQ(t->m_ServerList->Count(), 0u);
  t->m_tsIsAlternativeDBChecked = true;
  t->m_tsIsAlternativeDBEnabled = true;
  ConversionContext ctx;
  auto* back = ToNative<::KySConfigOptionInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  // 0 is the unset state, where 1 would be true and -1 false: the true set on the twin was not
  // written back.
  EXPECT_EQ(back->m_tsIsAlternativeDBChecked, 0);
  EXPECT_EQ(back->m_tsIsAlternativeDBEnabled, 0);
  EXPECT_EQ(back->m_tsIsCartevoDBEnabled, 1);

  ::KySConfigParametersInfo parameter;
  parameter.m_bNewParameterMode = true;
  auto parameterTwin = ToFrontEnd(parameter);
  // The flag is true at the source in both directions and must arrive as false each time.
  EXPECT_FALSE(parameterTwin->m_bNewParameterMode);
  parameterTwin->m_bNewParameterMode = true;
  EXPECT_FALSE(ToNative<::KySConfigParametersInfo>(parameterTwin, ctx)->m_bNewParameterMode);
}

TEST(ConfigRecordsTest, ParameterFillsItsRangeAndAnAbsentEntryIsTheDefaultEntry) {
  auto t = fe::New<Consts::KySConfigParametersInfo>();
  t->m_eParameters = Consts::KyEConfigParameters::eCP_ResetAll;
  t->m_eParamterGroup = Consts::KyEParameterGroup::ePG_BarAbutment;
  auto entry = fe::New<Consts::KySParameterListItemInfo>();
  entry->m_sUniqueID = fe::String(L"u1");
  entry->m_uiSortIndex = 3;
  t->m_ItemInfoList = fe::New<fe::List<fe::Ref<Consts::KySParameterListItemInfo>>>();
  t->m_ItemInfoList->Add(entry);
  // A null entry must keep its place: two entries go in and two come out, so positions still match
  // between the lists.
  t->m_ItemInfoList->Add(nullptr);
  ConversionContext ctx;
  auto* n = ToNative<::KySConfigParametersInfo>(t, ctx);
  ASSERT_NE(n, nullptr);
  // Nothing above assigns m_rangeInfo, yet the twin must hold one by this point.
  ASSERT_TRUE(t->m_rangeInfo);
  EXPECT_EQ(n->m_rangeInfo.m_iPrecision, -1);
  EXPECT_EQ(n->m_eParameters, ::KyEConfigParameters::eCP_ResetAll);
  EXPECT_EQ(static_cast<int32_t>(n->m_eParamterGroup), 40);
  // The item state of an absent check state is the front-end default.
  EXPECT_EQ(n->m_checkedInfo.eMsgAction, ::KyEMessageAction::eMA_None);
  ASSERT_EQ(n->m_ItemInfoList.GetCount(), 2u);
  NqList<::KySParameterListItemInfo>::Iterator<17> it(n->m_ItemInfoList);
  const auto first = it.getNext();
  EXPECT_EQ(first.m_sUniqueID, L"u1");
  EXPECT_EQ(first.m_uiSortIndex, 0u); // item state only
  const auto second = it.getNext();
  // The null entry reads like a default-constructed native record, with the marker text rather
  // than an empty one.
  EXPECT_EQ(second.m_sUniqueID, L"##ignore##");
  EXPECT_EQ(second.eMsgAction, ::KyEMessageAction::eMA_Create);

  // A null reference passed directly also gives a record here, unlike KySMessageBoxData, where it
  // throws NullReferenceException.
  EXPECT_NE(ToNative<::KySParameterListItemInfo>(fe::Ref<Consts::KySParameterListItemInfo>(), ctx), nullptr);
}

TEST(ConfigRecordsTest, ParameterSetRoundTripsWithItsParametersAndPresets) {
  ::KySParameterSetDTOInfo n;
  n.m_ParamSetFlagsList.AddTail(CString(L"flag"));
  ::KySConfigParametersInfo parameter;
  parameter.m_UUID = L"p-1";
  // 0.5 and the 3.0 below are exact in binary, so plain equality on doubles is enough for the
  // checks.
  parameter.m_rangeInfo.m_dValue = 0.5;
  ::KySRangeInfo extra;
  extra.m_dMaximum = 3.0;
  parameter.m_RangeInfoList.AddTail(extra);
  n.m_Parameters.AddTail(parameter);
  ::KySParameterPresetsInfo preset;
  preset.m_PresetID = 12;
  preset.m_bIsFactory = KyCTristate(1);
  n.m_Presets.AddTail(preset);
  n.m_ePresetState = ::KyEPresetState::ePS_Customized;
  auto t = ToFrontEnd(n);
  ASSERT_EQ(t->m_Parameters->Count(), 1u);
  EXPECT_EQ((*t->m_Parameters)[0]->m_rangeInfo->m_dValue, 0.5);
  EXPECT_EQ((*(*t->m_Parameters)[0]->m_RangeInfoList)[0]->m_dMaximum, 3.0);
  EXPECT_EQ((*t->m_Presets)[0]->m_bIsFactory, std::optional<bool>(true));
  ConversionContext ctx;
  auto* back = ToNative<::KySParameterSetDTOInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  // The flag text, the UUID, the preset ID and the preset state have no check of their own; this
  // comparison is the one place where a difference in them could show.
  EXPECT_TRUE(*back == n);
}

} // namespace
