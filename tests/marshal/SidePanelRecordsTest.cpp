#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/sidepanel.h"
#include "marshal/ConversionContext.h"
#include "model/KyCGenerateViewModelAttribute.h"
#include "model/KyCIgnoreValueAttribute.h"
#include "model/KyCommonAPIModule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace KyCommonAPI;

namespace {

template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

using Item = Consts::KySSidePanelItemInfo;
using Type = Consts::KyESidePanelItemType;

TEST(SidePanelRecordsTest, ItemTwinsFromBothConstructorsConvertWithARange) {
  const ::KySSidePanelItemInfo fresh;
  EXPECT_EQ(fresh.m_iID, -1);
  EXPECT_EQ(fresh.m_eAddonIcon, ::KyEAddonIconType::eAIT_None);
  EXPECT_EQ(fresh.m_eToolTip, ::KyESidePanelItemToolTip::eSPITT_Ignore);
  EXPECT_EQ(fresh.m_rangeInfo, ::KySRangeInfo());

  const Item plain;
  ASSERT_NE(plain.m_rangeInfo, nullptr);
  EXPECT_EQ(plain.m_eAddonIcon, Consts::KyEAddonIconType::eAIT_None);
  EXPECT_EQ(plain.m_iID, 0);
  const Item typed(Type::eSPIT_LegendBar);
  EXPECT_EQ(typed.m_eSidePanelItemType, Type::eSPIT_LegendBar);
  EXPECT_EQ(typed.m_rangeInfo, nullptr);
  EXPECT_EQ(typed.m_eAddonIcon, Consts::KyEAddonIconType::eAIT_None);
  EXPECT_EQ(typed.m_eDisabledToolTip, Consts::KyEDisabledToolTip::eDTT_Ignore);

  // The (type) twin's absent range is the native default range.
  auto twin = fe::New<Item>(Type::eSPIT_SinterSupport);
  twin->m_toggleValue = true;
  ConversionContext ctx;
  const ::KySSidePanelItemInfo* native = ToNative<::KySSidePanelItemInfo>(twin, ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->m_rangeInfo, ::KySRangeInfo());
  EXPECT_EQ(native->m_eSidePanelItemType, ::KyESidePanelItemType::eSPIT_SinterSupport);
  EXPECT_EQ(static_cast<int32_t>(native->m_toggleValue), 1);
  EXPECT_EQ(native->m_iID, 0);
  EXPECT_EQ(twin->m_rangeInfo, nullptr);
}

TEST(SidePanelRecordsTest, SidePanelValuesOutsideTheMembersPassUnchanged) {
  EXPECT_EQ(static_cast<int32_t>(Type::eSPIT_LegendBar), 166);
  EXPECT_EQ(static_cast<int32_t>(Consts::KyESidePanelItemToolTip::eSPITT_DisplayAttachment), 50);
  EXPECT_EQ(Text(static_cast<Consts::KyESidePanelItemToolTip>(12)), L"eSPIIT_AnalyzeModelAlternativeTexture");
  EXPECT_EQ(Text(static_cast<Type>(167)), L"167");
  EXPECT_EQ(Text(static_cast<Consts::KyESystemMenuWorkflowMessageCommand>(12)), L"12");

  ::KySSidePanelItemInfo native;
  native.m_eSidePanelItemType = static_cast<::KyESidePanelItemType>(167);
  native.m_eToolTip = static_cast<::KyESidePanelItemToolTip>(51);
  auto twin = ToFrontEnd(native);
  EXPECT_EQ(static_cast<int32_t>(twin->m_eSidePanelItemType), 167);
  ConversionContext ctx;
  const auto* back = ToNative<::KySSidePanelItemInfo>(twin, ctx);
  EXPECT_EQ(static_cast<int32_t>(back->m_eSidePanelItemType), 167);
  EXPECT_EQ(static_cast<int32_t>(back->m_eToolTip), 51);
}

TEST(SidePanelRecordsTest, LabelValueRowNeedsBothItems) {
  const auto make = [] {
    auto row = fe::New<Consts::KySSidePanelLabelValueInfo>();
    row->m_labelItem = fe::New<Item>(Type::eSPIT_DisplayBlock);
    row->m_valueItem = fe::New<Item>();
    row->m_label = fe::String(L"Label");
    return row;
  };
  ConversionContext ctx;
  const auto* native = ToNative<::KySSidePanelLabelValueInfo>(make(), ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->m_label, CString(L"Label"));
  EXPECT_EQ(native->m_value, CString(L""));
  EXPECT_EQ(native->m_labelItem.m_eSidePanelItemType, ::KyESidePanelItemType::eSPIT_DisplayBlock);

  auto noLabel = make();
  noLabel->m_labelItem = nullptr;
  EXPECT_THROW(ToNative<::KySSidePanelLabelValueInfo>(noLabel, ctx), fe::NullReferenceException);
  auto noValue = make();
  noValue->m_valueItem = nullptr;
  EXPECT_THROW(ToNative<::KySSidePanelLabelValueInfo>(noValue, ctx), fe::NullReferenceException);
}

TEST(SidePanelRecordsTest, OptionsCarryHeaderAndIconKeysEachFromItsOwnField) {
  const Consts::KySSidePanelOptions fresh;
  EXPECT_EQ(fresh.m_iDefaultFloatingPositionX, -1);
  EXPECT_EQ(fresh.m_iForcedFloatingPositionY, -1);
  EXPECT_EQ(fresh.m_iSortIndex, -1);
  EXPECT_EQ(fresh.m_sIconResourceKey, fe::String(L"##ignore##"));
  EXPECT_EQ(fresh.m_tsCanBeClosed, std::nullopt);
  EXPECT_EQ(fresh.m_aHeaderArguments, nullptr);

  auto twin = fe::New<Consts::KySSidePanelOptions>();
  twin->m_sHeaderResourceKey = fe::String(L"A");
  twin->m_sIconResourceKey = fe::String(L"B");
  auto argument = fe::New<Consts::KySArgumentData>();
  argument->m_sValue = fe::String(L"arg");
  argument->m_bIsResourceKey = true;
  twin->m_aIconResourceKeyArguments = fe::New<fe::List<fe::Ref<Consts::KySArgumentData>>>();
  twin->m_aIconResourceKeyArguments->Add(argument);
  ConversionContext ctx;
  const auto* native = ToNative<::KySSidePanelOptions>(twin, ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->m_sHeaderResourceKey, CString(L"A"));
  EXPECT_EQ(native->m_sIconResourceKey, CString(L"B"));
  ASSERT_EQ(native->m_aIconResourceKeyArguments.GetCount(), 1);
  EXPECT_TRUE(native->m_aIconResourceKeyArguments.GetHeadNode()->m_Element.m_bIsResourceKey);
  EXPECT_EQ(native->m_aHeaderArguments.GetCount(), 0);

  const auto back = ToFrontEnd(*native);
  EXPECT_EQ(back->m_sHeaderResourceKey, fe::String(L"A"));
  EXPECT_EQ(back->m_sIconResourceKey, fe::String(L"B"));
  ASSERT_NE(back->m_aHeaderArguments, nullptr);
  EXPECT_EQ((*back->m_aIconResourceKeyArguments)[0]->ToString(), L"KySArgumentData: arg, IsResourceKey=True");
  EXPECT_EQ(Consts::KySArgumentData().ToString(), L"KySArgumentData: ##ignore##, IsResourceKey=False");
}

TEST(SidePanelRecordsTest, ViewOptionsAreVerticalAndHideTheirBubble) {
  const ::KySViewOptionsItemInfo fresh;
  EXPECT_EQ(fresh.m_eViewOptionsAlignment, ::KyEViewOptionsAlignment::eVOA_Vertical);
  EXPECT_EQ(static_cast<int32_t>(fresh.m_tsShowBubble), -1);
  const Consts::KySViewOptionsItemInfo plain;
  EXPECT_EQ(plain.m_tsShowBubble, std::optional<bool>(false));
  EXPECT_EQ(plain.m_rangeInfo, nullptr);
  const Consts::KySViewOptionsItemInfo typed(Consts::KyEViewOptionsItemType::eVOIT_AspectZoom);
  EXPECT_EQ(typed.m_tsShowBubble, std::nullopt);

  ConversionContext ctx;
  const auto* native = ToNative<::KySViewOptionsItemInfo>(
      fe::New<Consts::KySViewOptionsItemInfo>(typed.m_eViewOptionsItemType), ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->m_eViewOptionsItemType, ::KyEViewOptionsItemType::eVOIT_AspectZoom);
  EXPECT_EQ(native->m_rangeInfo, ::KySRangeInfo());
  EXPECT_EQ(native->m_eViewOptionsAlignment, ::KyEViewOptionsAlignment::eVOA_Horizontal);
  EXPECT_EQ(static_cast<int32_t>(native->m_tsShowBubble), 0);
}

TEST(SidePanelRecordsTest, DockIconMarksItsNoValues) {
  const ::KySDockIconPresenter fresh;
  EXPECT_EQ(fresh.m_iAddonCount, -1);
  EXPECT_EQ(fresh.m_dProgress, 0.0);
  EXPECT_EQ(fresh.m_sDescription, CString(L"##ignore##"));
  const fe::Type& type = Consts::KySDockIconPresenter::TypeOf();
  EXPECT_NE(type.GetCustomAttribute<KyCGenerateViewModelAttribute>(), nullptr);
  EXPECT_NE(Consts::KySMainSceneHintInfo::TypeOf().GetCustomAttribute<KyCGenerateViewModelAttribute>(),
            nullptr);
  struct Case {
    const fe::Type* type;
    const wchar_t* field;
    const wchar_t* noValue;
  };
  for (const Case& c :
       {Case{&type, L"m_eDockItemPosition", L"eDIP_Unknown"}, Case{&type, L"m_eAddonIcon", L"eAIT_Ignore"},
        Case{&type, L"m_iAddonCount", L"-1"},
        Case{&Consts::KySGUIControlInfo::TypeOf(), L"m_eGroupStackDirection", L"eCGSD_Ignore"}}) {
    SCOPED_TRACE(c.field);
    const fe::FieldInfo* field = c.type->GetField(c.field);
    ASSERT_NE(field, nullptr);
    auto attribute = field->GetCustomAttribute<KyCIgnoreValueAttribute>();
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->Value().ToObject()->ToString(), c.noValue);
  }
}

TEST(SidePanelRecordsTest, ControlCarriesItsOptionsButNotItsCompactViewFlag) {
  const Consts::KySGUIControlInfo fresh;
  EXPECT_EQ(fresh.m_iControlID, -1);
  EXPECT_EQ(fresh.m_iSelectedControlOptionID, -1);
  EXPECT_EQ(fresh.m_sHeader, fe::String(L"##ignore##"));
  EXPECT_EQ(Consts::KySGUIControlOptionInfo().m_iOptionID, -1);

  ::KySGUIControlInfo native;
  native.m_isCompactViewItem = KyCTristate(1);
  native.m_eControlType = ::KyEGUIControlType::eGCT_ComboBox;
  ::KySGUIControlOptionInfo option;
  option.m_iOptionID = 7;
  native.m_aControlOptionsList.AddTail(option);
  auto twin = ToFrontEnd(native);
  EXPECT_EQ(twin->m_isCompactViewItem, std::nullopt);
  ASSERT_EQ(twin->m_aControlOptionsList->Count(), 1u);
  EXPECT_EQ((*twin->m_aControlOptionsList)[0]->m_iOptionID, 7);
  twin->m_isCompactViewItem = false;
  ConversionContext ctx;
  const auto* back = ToNative<::KySGUIControlInfo>(twin, ctx);
  EXPECT_EQ(static_cast<int32_t>(back->m_isCompactViewItem), 0);
  EXPECT_EQ(back->m_eControlType, ::KyEGUIControlType::eGCT_ComboBox);
  EXPECT_EQ(back->m_aControlOptionsList.GetHeadNode()->m_Element.m_iOptionID, 7);
  // Copies keep it.
  ::KySGUIControlInfo copy;
  copy = native;
  EXPECT_EQ(static_cast<int32_t>(copy.m_isCompactViewItem), 1);
}

TEST(SidePanelRecordsTest, DragDropFilesArriveAsAListEvenWhenAbsent) {
  auto twin = fe::New<Consts::KySDragDropFileInfo>();
  twin->m_eDragDropAction = Consts::KyEDragDropAction::eDDA_Drop;
  ConversionContext ctx;
  const auto* native = ToNative<::KySDragDropFileInfo>(twin, ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->m_sFileList.GetCount(), 0);
  twin->m_sFileList =
      fe::New<fe::List<fe::String>>(fe::List<fe::String>{fe::String(L"a.stl"), fe::String(L"b")});
  native = ToNative<::KySDragDropFileInfo>(twin, ctx);
  ASSERT_EQ(native->m_sFileList.GetCount(), 2);
  EXPECT_EQ(native->m_sFileList.GetHeadNode()->m_Element, CString(L"a.stl"));
  EXPECT_EQ(native->m_eDragDropAction, ::KyEDragDropAction::eDDA_Drop);

  ::KySRecentFileInfo recent;
  recent.m_sIdentifikation = CString(L"case-1");
  EXPECT_EQ(ToFrontEnd(recent)->m_sIdentifikation, fe::String(L"case-1"));
}

using MenuEntry = Consts::KySSystemMenuItemInfo;
using MenuEntries = fe::List<fe::Ref<MenuEntry>>;

::KySSystemMenuItemInfo NativeEntry(::KyESystemMenuWorkflowMessageCommand command) {
  ::KySSystemMenuItemInfo entry;
  entry.m_eSystemMenuWorkflowMessageCommand = command;
  return entry;
}

TEST(SidePanelRecordsTest, SystemMenuTreeConvertsWholeEachWayAndRefusesACycle) {
  using C = ::KyESystemMenuWorkflowMessageCommand;
  ::KySSystemMenuItemInfo root = NativeEntry(C::eSMWMC_Plugins);
  ::KySSystemMenuItemInfo child = NativeEntry(C::eSMWMC_Save);
  child.m_aSubMenuItems.AddTail(NativeEntry(C::eSMWMC_SaveAs));
  child.m_aSubMenuItems.AddTail(NativeEntry(static_cast<C>(12)));
  child.m_separatorItem.m_sId = CString(L"sep");
  root.m_aSubMenuItems.AddTail(child);
  root.m_pluginItem.m_sPluginName = CString(L"plug");

  const auto twin = ToFrontEnd(root);
  ASSERT_EQ(twin->m_aSubMenuItems->Count(), 1u);
  const auto& twinChild = (*twin->m_aSubMenuItems)[0];
  EXPECT_EQ(twinChild->m_separatorItem->m_sId, fe::String(L"sep"));
  ASSERT_EQ(twinChild->m_aSubMenuItems->Count(), 2u);
  EXPECT_EQ(static_cast<int32_t>((*twinChild->m_aSubMenuItems)[1]->m_eSystemMenuWorkflowMessageCommand), 12);
  EXPECT_EQ((*twinChild->m_aSubMenuItems)[0]->m_aSubMenuItems->Count(), 0u);

  ConversionContext ctx;
  const ::KySSystemMenuItemInfo* back = ToNative<::KySSystemMenuItemInfo>(twin, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_pluginItem.m_sPluginName, CString(L"plug"));
  ASSERT_EQ(back->m_aSubMenuItems.GetCount(), 1);
  const auto& backChild = back->m_aSubMenuItems.GetHeadNode()->m_Element;
  EXPECT_EQ(backChild.m_separatorItem.m_sId, CString(L"sep"));
  ASSERT_EQ(backChild.m_aSubMenuItems.GetCount(), 2);
  EXPECT_EQ(backChild.m_aSubMenuItems.GetHeadNode()->m_Element.m_eSystemMenuWorkflowMessageCommand,
            C::eSMWMC_SaveAs);

  // Kept: absent nested entries leave the native defaults.
  auto bare = fe::New<MenuEntry>();
  const auto* kept = ToNative<::KySSystemMenuItemInfo>(bare, ctx);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->m_separatorItem.m_sId, CString(L""));
  EXPECT_EQ(kept->m_configItem, ::KySConfigInfo());

  // An entry below itself, or below its own child, builds nothing.
  for (int depth : {0, 1}) {
    SCOPED_TRACE(depth);
    auto top = fe::New<MenuEntry>();
    auto below = fe::New<MenuEntry>();
    top->m_aSubMenuItems = fe::New<MenuEntries>(MenuEntries{below});
    below->m_aSubMenuItems = fe::New<MenuEntries>(MenuEntries{depth == 0 ? below : top});
    ConversionContext failing;
    EXPECT_THROW(ToNative<::KySSystemMenuItemInfo>(top, failing), fe::InvalidOperationException);
    EXPECT_EQ(failing.Size(), 0u);
    below->m_aSubMenuItems = nullptr; // twins hold each other by reference count
  }
}

TEST(SidePanelRecordsTest, ListInfoGetsAnAddButtonWhenItHasNone) {
  const Consts::KySListInfo fresh;
  EXPECT_EQ(fresh.m_sId, fe::String(L"##ignore##"));
  EXPECT_EQ(fresh.m_sTitle, fe::String(L"##ignore##"));
  EXPECT_TRUE(fresh.m_sHeader.IsNull());
  EXPECT_EQ(fresh.m_addButton, nullptr);
  const ::KySListInfo nativeFresh;
  EXPECT_EQ(nativeFresh.m_addButton.eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(static_cast<int32_t>(nativeFresh.m_addButton.isVisible), 1);

  auto twin = fe::New<Consts::KySListInfo>();
  twin->m_sHeader = fe::String(L"Materials");
  ConversionContext ctx;
  const ::KySListInfo* native = ToNative<::KySListInfo>(twin, ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->m_addButton.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(static_cast<int32_t>(native->m_addButton.isVisible), 0);
  EXPECT_EQ(static_cast<int32_t>(native->m_addButton.isEnabled), 0);
  EXPECT_EQ(static_cast<int32_t>(native->m_addButton.isSelected), 0);
  EXPECT_EQ(native->m_sHeader, CString(L"Materials"));
  ASSERT_NE(twin->m_addButton, nullptr);
  EXPECT_EQ(twin->m_addButton->eMsgAction, Consts::KyEMessageAction::eMA_None);

  ::KySListInfo withItems;
  withItems.m_addButton.isEnabled = KyCTristate(-1);
  ::KySSidePanelItemInfo item;
  item.m_iID = 5;
  withItems.m_aSidePanelItems.AddTail(item);
  const auto back = ToFrontEnd(withItems);
  EXPECT_EQ(back->m_addButton->isEnabled, std::optional<bool>(false));
  ASSERT_EQ(back->m_aSidePanelItems->Count(), 1u);
  EXPECT_EQ((*back->m_aSidePanelItems)[0]->m_iID, 5);
  ASSERT_NE(back->m_aPortalLabProfiles, nullptr);
  const auto* again = ToNative<::KySListInfo>(back, ctx);
  EXPECT_EQ(static_cast<int32_t>(again->m_addButton.isEnabled), -1);
  EXPECT_EQ(again->m_aSidePanelItems.GetHeadNode()->m_Element.m_iID, 5);
}

} // namespace
