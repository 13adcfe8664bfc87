#include "support/DerivedTwin.h"

#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/menu.h"
#include "marshal/ConversionContext.h"
#include "model/KyCIgnoreValueAttribute.h"
#include "model/KyCommonAPIModule.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

using namespace KyCommonAPI;

namespace {

using Menu = Consts::KySMessageGUIMenuData;
using Item = Consts::KySMenuItem;
using Items = fe::List<fe::Ref<Item>>;
using F = Consts::KyEMenuItemFunction;

template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

::KySMenuItem NativeItem(::KyEMenuItemFunction func, const wchar_t* data) {
  ::KySMenuItem item;
  item.eMenuItemFunction = func;
  item.sData = CString(data);
  return item;
}

fe::Ref<Item> TwinItem(F func) {
  auto item = fe::New<Item>();
  item->eMenuItemFunction = func;
  return item;
}

fe::Ref<Menu> MenuWith(std::initializer_list<fe::Ref<Item>> items) {
  auto menu = fe::New<Menu>();
  menu->menuKey =
      fe::New<Consts::KyCMenuKey>(Consts::KyEMenuTarget{}, Consts::KyEMenuTargetKind{}, fe::String(L"m"));
  menu->items = fe::New<Items>(items);
  return menu;
}

TEST(MenuRecordsTest, FreshMenuItemsBuildTheirItemStateWithoutDefaultsAndHoldNegativeNaN) {
  const ::KySMenuItem n;
  EXPECT_EQ(n.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(static_cast<int32_t>(n.isVisible), 0);
  EXPECT_EQ(static_cast<int32_t>(n.isEnabled), 0);
  EXPECT_FALSE(n.m_bHighlight);
  EXPECT_EQ(n.m_eGroupMode, ::KyEGroupMode::eGM_Ignore);
  EXPECT_EQ(n.m_sGroupID, CString(L"##ignore##"));
  EXPECT_EQ(n.m_uiSortIndex, 0u);
  EXPECT_EQ(n.sData, CString(L"##ignore##"));
  EXPECT_EQ(n.sExtraData, CString(L"##ignore##"));
  EXPECT_EQ(std::bit_cast<uint64_t>(n.dData), 0xFFF8000000000000ull);
  EXPECT_EQ(n.m_aSubSteps.GetCount(), 0);
  // Copies keep the sub-steps, node by node.
  ::KySMenuItem parent = NativeItem(::KyEMenuItemFunction::eMIF_Ok, L"p");
  parent.m_aSubSteps.AddTail(NativeItem(::KyEMenuItemFunction::eMIF_Cancel, L"s"));
  const ::KySMenuItem copy(parent);
  EXPECT_EQ(copy.sData, CString(L"p"));
  ASSERT_EQ(copy.m_aSubSteps.GetCount(), 1);
  EXPECT_EQ(copy.m_aSubSteps.GetHeadNode()->m_Element.sData, CString(L"s"));

  const Item t;
  EXPECT_TRUE(std::isnan(t.dData));
  EXPECT_EQ(t.m_eGroupMode, Consts::KyEGroupMode::eGM_Ignore);
  EXPECT_EQ(t.m_aSubSteps, nullptr);
  const fe::FieldInfo* label = Item::TypeOf().GetField(L"eMenuItemLabel");
  ASSERT_NE(label, nullptr);
  auto ignore = label->GetCustomAttribute<KyCIgnoreValueAttribute>();
  ASSERT_NE(ignore, nullptr);
  EXPECT_EQ(ignore->Value().ToObject()->ToString(), L"eMIF_None");

  const ::KySMessageGUIMenuData menu;
  EXPECT_EQ(menu.eMsgAction, static_cast<::KyEMessageAction>(0));
}

// One item with two sub-steps, the first with a sub-step of its own: two
// levels arrive, the third is not converted.
TEST(MenuRecordsTest, StepMenuTreeConvertsTwoLevelsEachWay) {
  ::KySMessageGUIMenuData native;
  native.menuKey =
      KyCMenuKey(static_cast<::KyEMenuTarget>(3), static_cast<::KyEMenuTargetKind>(2), CString(L"id"));
  native.isVisible = KyCTristate(1);
  native.eMsgAction = ::KyEMessageAction::eMA_Create;
  ::KySMenuItem item = NativeItem(::KyEMenuItemFunction::eMIF_AcquireBack, L"item");
  item.dData = 2.5;
  ::KySMenuItem first = NativeItem(::KyEMenuItemFunction::eMIF_Ok, L"first");
  first.m_aSubSteps.AddTail(NativeItem(::KyEMenuItemFunction::eMIF_Yes, L"deep"));
  item.m_aSubSteps.AddTail(first);
  item.m_aSubSteps.AddTail(NativeItem(::KyEMenuItemFunction::eMIF_Cancel, L"second"));
  native.items.AddTail(item);

  const fe::Ref<Menu> twin = ToFrontEnd(native);
  ASSERT_NE(twin->items, nullptr);
  ASSERT_EQ(twin->items->Count(), 1u);
  const auto& top = (*twin->items)[0];
  EXPECT_EQ(top->eMenuItemFunction, F::eMIF_AcquireBack);
  EXPECT_EQ(top->sData, fe::String(L"item"));
  EXPECT_EQ(top->dData, 2.5);
  ASSERT_NE(top->m_aSubSteps, nullptr);
  ASSERT_EQ(top->m_aSubSteps->Count(), 2u);
  EXPECT_EQ((*top->m_aSubSteps)[0]->sData, fe::String(L"first"));
  EXPECT_EQ((*top->m_aSubSteps)[1]->eMenuItemFunction, F::eMIF_Cancel);
  EXPECT_EQ((*top->m_aSubSteps)[0]->m_aSubSteps, nullptr);
  EXPECT_EQ((*top->m_aSubSteps)[1]->m_aSubSteps, nullptr);
  EXPECT_EQ(twin->ToString().ToStdWString(),
            L"(eMT_ConfigParameter;eMTK_Patient;id), eMA_Create, isVisible=True, items.Count=1");

  ConversionContext ctx;
  const ::KySMessageGUIMenuData* back = ToNative<::KySMessageGUIMenuData>(twin, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->menuKey, native.menuKey);
  EXPECT_EQ(back->eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(static_cast<int32_t>(back->isVisible), 1);
  ASSERT_EQ(back->items.GetCount(), 1);
  const ::KySMenuItem& backTop = back->items.GetHeadNode()->m_Element;
  EXPECT_EQ(backTop.sData, CString(L"item"));
  ASSERT_EQ(backTop.m_aSubSteps.GetCount(), 2);
  EXPECT_EQ(backTop.m_aSubSteps.GetHeadNode()->m_Element.sData, CString(L"first"));
  EXPECT_EQ(backTop.m_aSubSteps.GetHeadNode()->m_Element.m_aSubSteps.GetCount(), 0);
  EXPECT_EQ(backTop.m_aSubSteps.GetTailNode()->m_Element.m_aSubSteps.GetCount(), 0);

  // An empty native menu still gives a list; every top-level twin a sub-step list.
  const fe::Ref<Menu> empty = ToFrontEnd(::KySMessageGUIMenuData{});
  ASSERT_NE(empty->items, nullptr);
  EXPECT_EQ(empty->items->Count(), 0u);
}

TEST(MenuRecordsTest, StepMenuToNativeFailsOnAbsentOrDerivedPartsAndSkipsThirdLevel) {
  struct Case {
    const char* what;
    std::function<void(Menu&)> change;
    int outcome; // 0 converts, 1 null reference, 2 type error
  };
  const Case cases[] = {
      {"absent menu key", [](Menu& m) { m.menuKey = nullptr; }, 1},
      {"derived menu key", [](Menu& m) { m.menuKey = fe::New<DerivedTwin<Consts::KyCMenuKey>>(); }, 2},
      {"absent item", [](Menu& m) { m.items->Add(nullptr); }, 1},
      {"derived item", [](Menu& m) { m.items->Add(fe::New<DerivedTwin<Item>>()); }, 2},
      {"absent top-level sub-step",
       [](Menu& m) {
         (*m.items)[0]->m_aSubSteps = fe::New<Items>();
         (*m.items)[0]->m_aSubSteps->Add(nullptr);
       },
       1},
      {"derived sub-step",
       [](Menu& m) { (*m.items)[0]->m_aSubSteps = fe::New<Items>(Items{fe::New<DerivedTwin<Item>>()}); }, 2},
      {"third level not read",
       [](Menu& m) {
         auto sub = TwinItem(F::eMIF_No);
         sub->m_aSubSteps = fe::New<Items>(Items{nullptr, fe::New<DerivedTwin<Item>>()});
         (*m.items)[0]->m_aSubSteps = fe::New<Items>(Items{sub});
       },
       0},
      {"item among its own sub-steps",
       [](Menu& m) { (*m.items)[0]->m_aSubSteps = fe::New<Items>(Items{(*m.items)[0]}); }, 0},
      {"absent item list", [](Menu& m) { m.items = nullptr; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto twin = MenuWith({TwinItem(F::eMIF_Ok)});
    c.change(*twin);
    ConversionContext ctx;
    switch (c.outcome) {
    case 0:
      EXPECT_NE(ToNative<::KySMessageGUIMenuData>(twin, ctx), nullptr);
      break;
    case 1:
      EXPECT_THROW(ToNative<::KySMessageGUIMenuData>(twin, ctx), fe::NullReferenceException);
      break;
    default:
      EXPECT_THROW(ToNative<::KySMessageGUIMenuData>(twin, ctx), fe::InvalidCastException);
    }
    // A failed conversion leaves nothing alive in its context.
    if (c.outcome != 0) {
      EXPECT_EQ(ctx.Size(), 0u);
    }
    // Twins hold each other by reference count: break the cycle some cases made.
    if (twin->items)
      for (const auto& item : *twin->items)
        if (item)
          item->m_aSubSteps = nullptr;
  }

  // The type error names where the derived twin stood.
  auto keyed = MenuWith({TwinItem(F::eMIF_Ok)});
  keyed->menuKey = fe::New<DerivedTwin<Consts::KyCMenuKey>>();
  const std::wstring keyError =
      TypeErrorOf([&](ConversionContext& c) { ToNative<::KySMessageGUIMenuData>(keyed, c); });
  EXPECT_NE(keyError.find(L"menuKey"), std::wstring::npos) << keyError;
  auto nested = MenuWith({TwinItem(F::eMIF_Ok)});
  (*nested->items)[0]->m_aSubSteps = fe::New<Items>(Items{fe::New<DerivedTwin<Item>>()});
  const std::wstring subError =
      TypeErrorOf([&](ConversionContext& c) { ToNative<::KySMessageGUIMenuData>(nested, c); });
  EXPECT_NE(subError.find(L"m_aSubSteps"), std::wstring::npos) << subError;

  ConversionContext ctx;
  EXPECT_THROW(ToNative<::KySMessageGUIMenuData>(fe::Ref<Menu>(), ctx), fe::NullReferenceException);
  // Typed: a derived menu converts, and an absent list leaves the native one empty.
  auto derived = fe::New<DerivedTwin<Menu>>();
  derived->menuKey = fe::New<Consts::KyCMenuKey>();
  derived->eMsgAction = Consts::KyEMessageAction::eMA_Delete;
  const ::KySMessageGUIMenuData* native = ToNative<::KySMessageGUIMenuData>(derived, ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->eMsgAction, ::KyEMessageAction::eMA_Delete);
  EXPECT_EQ(native->items.GetCount(), 0);
}

TEST(MenuRecordsTest, LookupsFindTheFirstTopLevelItemOfAFunction) {
  auto nested = TwinItem(F::eMIF_Export);
  auto second = TwinItem(F::eMIF_Save);
  auto third = TwinItem(F::eMIF_Save);
  auto first = TwinItem(F::eMIF_Back);
  first->m_aSubSteps = fe::New<Items>(Items{nested});
  auto menu = MenuWith({first, second, third});
  EXPECT_EQ(menu->ContainsItem(F::eMIF_Save), 1);
  EXPECT_EQ(menu->GetMenuItem(F::eMIF_Save), second);
  // Sub-steps are not searched.
  EXPECT_EQ(menu->ContainsItem(F::eMIF_Export), -1);
  EXPECT_EQ(menu->GetMenuItem(F::eMIF_Export), nullptr);
  menu->items = nullptr;
  EXPECT_EQ(menu->ContainsItem(F::eMIF_Back), -1);

  using LF = Consts::KyEListMenuItemFunction;
  auto list = fe::New<Consts::KySMessageGUIListMenuData>();
  list->items = fe::New<fe::List<fe::Ref<Consts::KySListMenuItem>>>();
  for (LF f : {LF::ePL_MIF_CaseAdd, LF::ePL_MIF_PatientAdd, LF::ePL_MIF_PatientAdd}) {
    auto entry = fe::New<Consts::KySListMenuItem>();
    entry->eMenuItemFunction = f;
    list->items->Add(entry);
  }
  EXPECT_EQ(list->ContainsItem(LF::ePL_MIF_PatientAdd), 1);
  EXPECT_EQ(list->GetMenuItem(LF::ePL_MIF_PatientAdd), (*list->items)[1]);
  EXPECT_EQ(list->ContainsItem(LF::ePL_MIF_CaseMerge), -1);
}

TEST(MenuRecordsTest, ListMenuAlwaysGivesItsListAndTakesOnlyItsOwnClass) {
  const auto empty = ToFrontEnd(::KySMessageGUIListMenuData{});
  ASSERT_NE(empty->items, nullptr);
  EXPECT_EQ(empty->items->Count(), 0u);
  EXPECT_EQ(empty->ToString(), L"0");

  const ::KySListMenuItem fresh;
  EXPECT_EQ(fresh.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(static_cast<int32_t>(fresh.isVisible), 0);
  EXPECT_EQ(fresh.sData, CString(L"##ignore##"));

  ::KySMessageGUIListMenuData native;
  ::KySListMenuItem entry;
  entry.eMenuItemFunction = ::KyEListMenuItemFunction::ePL_MIF_CancelFloatingCase;
  entry.sData = CString(L"x");
  native.items.AddTail(entry);
  native.items.AddTail(::KySListMenuItem{});
  auto twin = ToFrontEnd(native);
  EXPECT_EQ(twin->ToString(), L"2");
  (*twin->items)[1]->sData = fe::String();
  ConversionContext ctx;
  const ::KySMessageGUIListMenuData* back = ToNative<::KySMessageGUIListMenuData>(twin, ctx);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->items.GetCount(), 2);
  EXPECT_EQ(back->items.GetHeadNode()->m_Element, entry);
  EXPECT_EQ(back->items.GetTailNode()->m_Element.sData, CString(L""));

  twin->items = nullptr;
  EXPECT_EQ(ToNative<::KySMessageGUIListMenuData>(twin, ctx)->items.GetCount(), 0);
  EXPECT_EQ(
      ToNative<::KySMessageGUIListMenuData>(fe::New<DerivedTwin<Consts::KySMessageGUIListMenuData>>(), ctx),
      nullptr);
}

TEST(MenuRecordsTest, DockBarItemStateConvertsInNeitherDirection) {
  ::KySMessageGUIDockbarMenuData native;
  native.eMsgAction = ::KyEMessageAction::eMA_Delete;
  native.m_tsIsDockbarActive = KyCTristate(-1);
  const auto twin = ToFrontEnd(native);
  EXPECT_EQ(twin->eMsgAction, Consts::KyEMessageAction::eMA_None);
  EXPECT_EQ(twin->m_tsIsDockbarActive, std::optional<bool>(false));
  EXPECT_EQ(twin->ToString(), L"False");
  twin->isEnabled = false;
  ConversionContext ctx;
  const auto* back = ToNative<::KySMessageGUIDockbarMenuData>(twin, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(static_cast<int32_t>(back->isEnabled), 1);
  EXPECT_EQ(static_cast<int32_t>(back->m_tsIsDockbarActive), -1);
}

TEST(MenuRecordsTest, ShortcutsRedirectAndSelectionAnswers) {
  ::KySMessageGUIShortcutActionData shortcut;
  EXPECT_EQ(shortcut.m_eMode, ::KyERegisterMode::eRegM_Ignore);
  EXPECT_EQ(shortcut.m_eAction, ::KyEShortcutAction::eSA_Unknown);
  shortcut.m_eMode = ::KyERegisterMode::eRegM_Unregister;
  shortcut.m_eAction = ::KyEShortcutAction::eSA_VS_DeselectAll;
  auto shortcutTwin = ToFrontEnd(shortcut);
  EXPECT_EQ(shortcutTwin->m_eAction, Consts::KyEShortcutAction::eSA_VS_DeselectAll);
  ConversionContext ctx;
  EXPECT_EQ(*ToNative<::KySMessageGUIShortcutActionData>(shortcutTwin, ctx), shortcut);

  ::KySMessageWFAShortcutActionData answer;
  answer.m_eCurrentActivationMode = ::KyEActivationMode::eM_Deactivate;
  answer.isSelected = KyCTristate(1);
  EXPECT_EQ(*ToNative<::KySMessageWFAShortcutActionData>(ToFrontEnd(answer), ctx), answer);

  auto redirect = fe::New<Consts::KySMessageWFARedirectData>();
  const auto* redirected = ToNative<::KySMessageWFARedirectData>(redirect, ctx);
  ASSERT_NE(redirected, nullptr);
  EXPECT_EQ(redirected->m_targetString, CString(L""));
  EXPECT_EQ(redirected->eMsgAction, ::KyEMessageAction::eMA_None);

  auto selected = fe::New<Consts::KySMessageWFAMenuSelectedData>();
  selected->eMenuItemFunction = static_cast<F>(270);
  selected->eMenuItemCommand = Consts::KyEMenuItemCommand::eSMC_OK;
  EXPECT_THROW(ToNative<::KySMessageWFAMenuSelectedData>(selected, ctx), fe::NullReferenceException);
  selected->menuKey =
      fe::New<Consts::KyCMenuKey>(Consts::KyEMenuTarget{}, Consts::KyEMenuTargetKind{}, fe::String(L"step"));
  const auto* chosen = ToNative<::KySMessageWFAMenuSelectedData>(selected, ctx);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(static_cast<int32_t>(chosen->eMenuItemFunction), 270);
  EXPECT_EQ(chosen->eMenuItemCommand, ::KyEMenuItemCommand::eSMC_OK);
  EXPECT_EQ(chosen->menuKey.m_sTargetID, CString(L"step"));

  auto listChosen = fe::New<Consts::KySMessageWFAListMenuSelectedData>();
  listChosen->eMenuItemFunction = Consts::KyEListMenuItemFunction::ePL_MIF_CaseMerge;
  EXPECT_EQ(ToNative<::KySMessageWFAListMenuSelectedData>(listChosen, ctx)->eMenuItemFunction,
            ::KyEListMenuItemFunction::ePL_MIF_CaseMerge);
}

TEST(MenuRecordsTest, MenuItemFunctionsSkip270AndEndAt503) {
  EXPECT_EQ(static_cast<int32_t>(F::eMIF_ModelCenter), 269);
  EXPECT_EQ(static_cast<int32_t>(F::eMIF_ToolModelAnalysisOrthoFree), 271);
  EXPECT_EQ(static_cast<int32_t>(F::eMIF_OrthoExportBack), 503);
  EXPECT_EQ(Text(static_cast<F>(270)), L"270");
  EXPECT_EQ(Text(static_cast<F>(503)), L"eMIF_OrthoExportBack");
  EXPECT_EQ(Text(static_cast<F>(504)), L"504");
  // A value no member names passes both ways unchanged.
  ::KySMessageGUIMenuData native;
  native.items.AddTail(NativeItem(static_cast<::KyEMenuItemFunction>(270), L""));
  auto twin = ToFrontEnd(native);
  EXPECT_EQ(static_cast<int32_t>((*twin->items)[0]->eMenuItemFunction), 270);
  twin->menuKey = fe::New<Consts::KyCMenuKey>();
  ConversionContext ctx;
  EXPECT_EQ(
      static_cast<int32_t>(
          ToNative<::KySMessageGUIMenuData>(twin, ctx)->items.GetHeadNode()->m_Element.eMenuItemFunction),
      270);
}

} // namespace
