#include "support/DerivedTwin.h"

#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/selection.h"
#include "marshal/ConversionContext.h"
#include "model/KyCommonAPIModule.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

using namespace KyCommonAPI;

namespace {

using Gui = Consts::KySMessageGUISelectionListData;
using Wfa = Consts::KySMessageWFASelectionListData;

// Lists, or nested records (twins of the record classes, "KyS...").
bool OfGroup(const fe::FieldInfo& field, bool lists) {
  const fe::Type& type = field.FieldType();
  if (lists)
    return type.IsGenericType();
  return !type.IsGenericType() && type.Name().ToStdWString().starts_with(L"KyS");
}

// The names of the fields of a twin of one group that hold no object.
std::set<std::wstring> AbsentObjectFields(const fe::Object& twin, bool lists) {
  std::set<std::wstring> absent;
  for (const fe::FieldInfo& field : twin.GetType().GetDeclaredFields()) {
    if (!OfGroup(field, lists))
      continue;
    if (field.GetValue(&twin).IsNull())
      absent.insert(field.Name().ToStdWString());
  }
  return absent;
}

std::size_t ObjectFields(const fe::Type& type, bool lists) {
  std::size_t n = 0;
  for (const fe::FieldInfo& field : type.GetDeclaredFields())
    n += OfGroup(field, lists) ? 1 : 0;
  return n;
}

TEST(SelectionListRecordsTest, OnlyTheDeviceListFilledGivesEveryOtherConvertedListEmpty) {
  ::KySMessageGUISelectionListData native;
  EXPECT_EQ(native.eMsgAction, ::KyEMessageAction::eMA_Create);
  ::KySDeviceInfo device;
  device.uiSerialNumber = 42;
  native.aDeviceList.AddTail(device);

  const fe::Ref<Gui> twin = ToFrontEnd(native);
  EXPECT_EQ(ObjectFields(Gui::TypeOf(), true), 102u);
  EXPECT_EQ(AbsentObjectFields(*twin, true), (std::set<std::wstring>{L"aConfigOption", L"aConfigPlugin"}));
  ASSERT_EQ(twin->aDeviceList->Count(), 1u);
  EXPECT_EQ((*twin->aDeviceList)[0]->uiSerialNumber, 42u);
  EXPECT_EQ(twin->aPatientList->Count(), 0u);
  EXPECT_EQ(twin->aTreatmentStepInfoList->Count(), 0u);
  ASSERT_NE(twin->sidePanelOptions, nullptr);
  EXPECT_EQ(twin->ToString().ToStdWString(), L"(eST_None;eSTK_None;), eMA_Create, eSLT_Ignore");

  // Back: the same record, every other list empty.
  ConversionContext ctx;
  const ::KySMessageGUISelectionListData* back = ToNative<::KySMessageGUISelectionListData>(twin, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, native);
}

TEST(SelectionListRecordsTest, GuiListsKeysAndOptionsToNative) {
  const auto make = [] {
    auto twin = fe::New<Gui>();
    twin->sidePanelOptions = fe::New<Consts::KySSidePanelOptions>();
    return twin;
  };
  ConversionContext ctx;
  // A fresh twin: keys absent give 0, 0, ""; the base part starts at eMA_None.
  auto fresh = make();
  EXPECT_EQ(fresh->eMsgAction, Consts::KyEMessageAction::eMA_None);
  const auto* native = ToNative<::KySMessageGUISelectionListData>(fresh, ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->selectionListKey, ::KyCSelectionListKey());
  EXPECT_EQ(native->parentSelectionListKey, ::KyCSelectionListKey());
  EXPECT_EQ(native->eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(native->sidePanelOptions.m_iSortIndex, -1);

  // Two patients keep their order both ways; the three lists native-to-front-end
  // only elsewhere are carried, the two lists that never convert stay empty.
  auto twin = make();
  twin->selectionListKey = fe::New<Consts::KyCSelectionListKey>(
      Consts::KyESelectionTarget{}, Consts::KyESelectionTargetKind{}, fe::String(L"patients"));
  twin->aPatientList = fe::New<fe::List<fe::Ref<Consts::KySPatient>>>();
  for (const wchar_t* name : {L"Ada", L"Bo"}) {
    auto patient = fe::New<Consts::KySPatient>();
    patient->m_FirstName = fe::String(name);
    twin->aPatientList->Add(patient);
  }
  twin->aModelGenBasePlateList = fe::New<fe::List<fe::Ref<Consts::KySModelGenBasePlateInfo>>>();
  twin->aModelGenBasePlateList->Add(fe::New<Consts::KySModelGenBasePlateInfo>());
  twin->aCaseDetailsRestorationOptionsList = fe::New<fe::List<fe::Ref<Consts::KySGUIControlInfo>>>();
  twin->aCaseDetailsRestorationOptionsList->Add(fe::New<Consts::KySGUIControlInfo>());
  twin->aCaseDetailsCompactRestorationList =
      fe::New<fe::List<fe::Ref<Consts::KySExtendedCaseDetailsRestorationElementInfo>>>();
  twin->aCaseDetailsCompactRestorationList->Add(
      fe::New<Consts::KySExtendedCaseDetailsRestorationElementInfo>());
  twin->aConfigOption = fe::New<fe::List<fe::Ref<Consts::KySConfigOptionInfo>>>();
  twin->aConfigOption->Add(fe::New<Consts::KySConfigOptionInfo>());
  native = ToNative<::KySMessageGUISelectionListData>(twin, ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->selectionListKey.m_sTargetID, CString(L"patients"));
  ASSERT_EQ(native->aPatientList.GetCount(), 2);
  EXPECT_EQ(native->aPatientList.GetHeadNode()->m_Element.m_FirstName, CString(L"Ada"));
  EXPECT_EQ(native->aPatientList.GetTailNode()->m_Element.m_FirstName, CString(L"Bo"));
  EXPECT_EQ(native->aModelGenBasePlateList.GetCount(), 1);
  EXPECT_EQ(native->aCaseDetailsRestorationOptionsList.GetCount(), 1);
  EXPECT_EQ(native->aCaseDetailsCompactRestorationList.GetCount(), 1);
  EXPECT_EQ(native->aConfigOption.GetCount(), 0);
  const auto back = ToFrontEnd(*native);
  ASSERT_EQ(back->aPatientList->Count(), 2u);
  EXPECT_EQ((*back->aPatientList)[1]->m_FirstName, fe::String(L"Bo"));

  // A key of a derived class gives the default key; a derived record converts.
  auto derived = fe::New<DerivedTwin<Gui>>();
  derived->sidePanelOptions = fe::New<Consts::KySSidePanelOptions>();
  derived->selectionListKey = fe::New<DerivedTwin<Consts::KyCSelectionListKey>>();
  native = ToNative<::KySMessageGUISelectionListData>(derived, ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->selectionListKey, ::KyCSelectionListKey());

  // Failures: absent record, absent side-panel options, absent or derived list element.
  EXPECT_THROW(ToNative<::KySMessageGUISelectionListData>(fe::Ref<Gui>(), ctx), fe::NullReferenceException);
  auto noOptions = make();
  noOptions->sidePanelOptions = nullptr;
  EXPECT_THROW(ToNative<::KySMessageGUISelectionListData>(noOptions, ctx), fe::NullReferenceException);
  auto absentElement = make();
  absentElement->aDeviceList = fe::New<fe::List<fe::Ref<Consts::KySDeviceInfo>>>(
      fe::List<fe::Ref<Consts::KySDeviceInfo>>{fe::Ref<Consts::KySDeviceInfo>()});
  EXPECT_THROW(ToNative<::KySMessageGUISelectionListData>(absentElement, ctx), fe::NullReferenceException);
  auto derivedElement = make();
  derivedElement->aSidePanelItemList = fe::New<fe::List<fe::Ref<Consts::KySSidePanelItemInfo>>>();
  derivedElement->aSidePanelItemList->Add(fe::New<DerivedTwin<Consts::KySSidePanelItemInfo>>());
  EXPECT_THROW(ToNative<::KySMessageGUISelectionListData>(derivedElement, ctx), fe::InvalidCastException);
}

TEST(SelectionListRecordsTest, WfaAnswerFillsEveryNestedFieldWithTwinDefaults) {
  auto twin = fe::New<Wfa>();
  auto block = fe::New<Consts::KySBlockInfo>();
  block->sName = fe::String(L"block");
  twin->m_BlockInfo = block;
  twin->m_bIsAllowTabChange = false;
  ConversionContext ctx;
  const ::KySMessageWFASelectionListData* native = ToNative<::KySMessageWFASelectionListData>(twin, ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->m_BlockInfo.sName, CString(L"block"));
  EXPECT_EQ(twin->m_BlockInfo, block);
  // Every nested field read is filled; the legend is neither read nor filled.
  EXPECT_EQ(ObjectFields(Wfa::TypeOf(), false), 78u);
  EXPECT_EQ(AbsentObjectFields(*twin, false), (std::set<std::wstring>{L"m_ModelGenLegendInfo"}));
  // The twin defaults reached native, not the native defaults.
  EXPECT_EQ(native->m_SidePanelItemInfo.m_iID, 0);
  EXPECT_EQ(native->m_DockIconPresenter.m_iAddonCount, 0);
  EXPECT_EQ(native->m_DockIconPresenter.m_sDescription, CString(L""));
  EXPECT_EQ(native->m_GUIControlInfo.m_iControlID, -1);
  EXPECT_EQ(native->m_ListInfo.m_addButton.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(native->m_SidePanelItemInfo.m_eAddonIcon, ::KyEAddonIconType::eAIT_None);
  // Not carried: the native defaults stay.
  EXPECT_EQ(static_cast<int32_t>(native->m_bIsAllowTabChange), 1);
  EXPECT_EQ(native->m_ModelGenLegendInfo, ::KySModelGenLegendInfo());
  // Absent lists and key.
  EXPECT_EQ(native->aStackJobInfo.GetCount(), 0);
  EXPECT_EQ(native->aStackOrderInfo.GetCount(), 0);
  EXPECT_EQ(native->selectionListKey, ::KyCSelectionListKey());
  EXPECT_EQ(native->m_sUUID, CString(L""));

  twin->aStackJobInfo = fe::New<fe::List<fe::Ref<Consts::KySStackJobInfo>>>();
  twin->aStackJobInfo->Add(fe::New<Consts::KySStackJobInfo>());
  twin->selectionClickType = Consts::KyESelectionClickType::eSCT_Archive;
  twin->isSelected = true;
  native = ToNative<::KySMessageWFASelectionListData>(twin, ctx);
  EXPECT_EQ(native->aStackJobInfo.GetCount(), 1);
  EXPECT_EQ(native->selectionClickType, ::KyESelectionClickType::eSCT_Archive);
  EXPECT_EQ(static_cast<int32_t>(native->isSelected), 1);

  // Exact class; an absent record fails; a derived nested record fails the whole answer.
  EXPECT_EQ(ToNative<::KySMessageWFASelectionListData>(fe::New<DerivedTwin<Wfa>>(), ctx), nullptr);
  EXPECT_THROW(ToNative<::KySMessageWFASelectionListData>(fe::Ref<Wfa>(), ctx), fe::NullReferenceException);
  twin->m_ViewOptionsItemInfo = fe::New<DerivedTwin<Consts::KySViewOptionsItemInfo>>();
  EXPECT_THROW(ToNative<::KySMessageWFASelectionListData>(twin, ctx), fe::InvalidCastException);
}

} // namespace
