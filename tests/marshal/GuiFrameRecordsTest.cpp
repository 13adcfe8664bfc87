#include "support/DerivedTwin.h"

#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "generated/marshal/records/guiframe.h"
#include "marshal/ConversionContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace KyCommonAPI;

namespace {

template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

template <class N>
concept ConvertsToFrontEnd = requires(const N& n) { Marshal<N>::ToFrontEnd(n); };
template <class N>
concept ConvertsToNative = requires(fe::Object* o, ConversionContext& ctx) { Marshal<N>::ToNative(o, ctx); };

// The directions each record converts in.
static_assert(!ConvertsToFrontEnd<::KySGUIElementRenderAreaData> && ConvertsToNative<::KySGUIElementRenderAreaData>);
static_assert(!ConvertsToFrontEnd<::KySSetUIValueMsgData> && !ConvertsToNative<::KySSetUIValueMsgData>);
static_assert(ConvertsToFrontEnd<::KySDeviceChangedEventData> && ConvertsToNative<::KySDeviceChangedEventData>);
static_assert(ConvertsToFrontEnd<::KySActivateSubsystemLevel1Data> &&
              ConvertsToNative<::KySActivateSubsystemLevel1Data>);

// Above 32 bits, so a truncation to a 32-bit value would show.
const intptr_t kWideHandle = static_cast<intptr_t>(0x7654321012345678LL);

TEST(GuiFrameRecordsTest, DeviceChangeCopiesItsHandleBothWays) {
  Consts::KySDeviceChangeData fresh;
  EXPECT_EQ(fresh.eAction, Consts::EDeviceChangeAction::eDCA_Register);
  EXPECT_EQ(fresh.sDeviceGUID, L""); // present and empty
  EXPECT_EQ(fresh.hDevNotify, 0);

  ::KySDeviceChangeData n;
  EXPECT_EQ(n.hDevNotify, nullptr);
  n.eAction = ::EDeviceChangeAction::eDCA_Unregister;
  n.sDeviceGUID = L"{A5DCBF10-6530-11D2-901F-00C04FB951ED}";
  n.hDevNotify = reinterpret_cast<void*>(kWideHandle);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->hDevNotify, kWideHandle);
  EXPECT_EQ(Text(t->eAction), L"eDCA_Unregister");
  ConversionContext ctx;
  auto* back = ToNative<::KySDeviceChangeData>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, n);
  EXPECT_TRUE(ToNative<::KySDeviceChangeData>(fe::New<Consts::KySDeviceChangeData>(), ctx)->sDeviceGUID.IsEmpty());
}

TEST(GuiFrameRecordsTest, DeviceChangedEventIsChangedOnBothSidesAndKeepsItsParameters) {
  ::KySDeviceChangedEventData n;
  EXPECT_EQ(n.eEvent, ::EDeviceChangeEvent::eDCE_Changed);
  Consts::KySDeviceChangedEventData fresh;
  EXPECT_EQ(fresh.eEvent, Consts::EDeviceChangeEvent::eDCE_Changed);
  EXPECT_EQ(fresh.sDeviceGUID, L"");
  EXPECT_EQ(fresh.hDevNotify, 0);
  EXPECT_EQ(fresh.wParam, 0);
  EXPECT_EQ(fresh.lParam, 0);

  n.hDevNotify = reinterpret_cast<void*>(kWideHandle);
  n.wParam = 0x8000;            // a device arrival
  n.lParam = -kWideHandle;      // pointer-sized, signed
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->wParam, 0x8000);
  EXPECT_EQ(t->lParam, -kWideHandle);
  ConversionContext ctx;
  auto* back = ToNative<::KySDeviceChangedEventData>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, n);
}

TEST(GuiFrameRecordsTest, SubsystemActivationIsZeroFilledAndConvertsTyped) {
  ::KySActivateSubsystemLevel1Data n;
  EXPECT_EQ(n.m_eActiveSubsystem, ::ESubsystemMap::eSSM_Administration);
  EXPECT_EQ(static_cast<int>(n.m_bIsCaseOpen), 0);
  n.m_eActiveSubsystem = static_cast<::ESubsystemMap>(3);
  n.m_bIsCaseOpen = KyCTristate(7);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->m_eActiveSubsystem, Consts::ESubsystemMap::eSSM_Restoration);
  EXPECT_EQ(t->m_bIsCaseOpen, std::optional<bool>(true));

  ConversionContext ctx;
  auto derived = fe::New<DerivedTwin<Consts::KySActivateSubsystemLevel1Data>>();
  derived->m_eActiveSubsystem = Consts::ESubsystemMap::eSSM_Undefined;
  derived->m_bIsCaseOpen = false;
  auto* typed = Marshal<::KySActivateSubsystemLevel1Data>::ToNativeTyped(derived.get(), ctx);
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->m_eActiveSubsystem, ::ESubsystemMap::eSSM_Undefined);
  EXPECT_EQ(static_cast<int>(typed->m_bIsCaseOpen), -1);
  EXPECT_THROW(ToNative<::KySActivateSubsystemLevel1Data>(fe::Ref<Consts::KySActivateSubsystemLevel1Data>(), ctx),
               fe::NullReferenceException);
}

TEST(GuiFrameRecordsTest, RenderAreaHasNoElementOnBothSidesAndItsConstructorSetsFieldsByName) {
  EXPECT_EQ(::KySGUIElementRenderAreaData().GUIElement, ::EGUIElementType::eGET_Undefined);
  Consts::KySGUIElementRenderAreaData fresh;
  EXPECT_EQ(fresh.GUIElement, Consts::EGUIElementType::eGET_Undefined);
  EXPECT_EQ(fresh.Width, 0);
  EXPECT_EQ(fresh.PositionY, 0);

  // (element, x, y, width, height), while the fields stand as width,
  // height, x, y.
  auto t = fe::New<Consts::KySGUIElementRenderAreaData>(Consts::EGUIElementType::eGET_SideMirrorMesial, 10, 20,
                                                          300, 400);
  EXPECT_EQ(t->PositionX, 10);
  EXPECT_EQ(t->PositionY, 20);
  EXPECT_EQ(t->Width, 300);
  EXPECT_EQ(t->Height, 400);
  ConversionContext ctx;
  auto* n = ToNative<::KySGUIElementRenderAreaData>(t, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GUIElement, ::EGUIElementType::eGET_SideMirrorMesial);
  EXPECT_EQ(n->PositionX, 10);
  EXPECT_EQ(n->PositionY, 20);
  EXPECT_EQ(n->Width, 300);
  EXPECT_EQ(n->Height, 400);
  EXPECT_EQ(ToNative<::KySGUIElementRenderAreaData>(fe::New<DerivedTwin<Consts::KySGUIElementRenderAreaData>>(), ctx),
            nullptr);
}

TEST(GuiFrameRecordsTest, ControlCarriesOnlyTheItemStateOfItsBaseAndAnActionOfItsOwn) {
  ::KySMessageGUIControlData n;
  EXPECT_EQ(n.KySItemInfoBase::eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(n.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(n.m_sGroupID, L"##ignore##");
  n.controlKey = ::KyCControlKey(::KyEControlTarget::eCT_MillDeviceCalibration, static_cast<::KyEControlTargetKind>(0),
                                 CString(L"7"));
  n.eMsgAction = ::KyEMessageAction::eMA_Delete;
  n.KySItemInfoBase::eMsgAction = ::KyEMessageAction::eMA_Update;
  n.isSelected = KyCTristate(1);
  n.m_uiSortIndex = 9;
  n.m_sGroupDescription = L"group";

  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->eMsgAction, Consts::KyEMessageAction::eMA_Delete);
  EXPECT_EQ(t->Consts::KySItemInfoBase::eMsgAction, Consts::KyEMessageAction::eMA_Update);
  EXPECT_EQ(t->isSelected, std::optional<bool>(true));
  EXPECT_EQ(t->m_uiSortIndex, 0u); // never carried
  EXPECT_TRUE(t->m_sGroupDescription.IsNull());
  EXPECT_EQ(t->m_eGroupMode, Consts::KyEGroupMode::eGM_Ignore); // the twin's list-item default
  ASSERT_NE(t->controlKey, nullptr);
  EXPECT_EQ(t->controlKey->GetTargetID(), L"7");
  EXPECT_EQ(t->ToString().ToStdWString(), L"(" + t->controlKey->ToString().ToStdWString() + L"), eMA_Delete");

  t->m_uiSortIndex = 5;
  t->m_sGroupID = fe::String(L"g");
  ConversionContext ctx;
  auto* back = ToNative<::KySMessageGUIControlData>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_uiSortIndex, 0u);
  EXPECT_EQ(back->m_sGroupID, L"##ignore##");
  EXPECT_EQ(back->m_sGroupDescription, L"##ignore##");
  EXPECT_EQ(back->eMsgAction, ::KyEMessageAction::eMA_Delete);
  EXPECT_EQ(back->KySItemInfoBase::eMsgAction, ::KyEMessageAction::eMA_Update);
  EXPECT_TRUE(back->controlKey == n.controlKey);

  // Typed: a derived twin converts; an absent one fails.
  EXPECT_NE(ToNative<::KySMessageGUIControlData>(fe::New<DerivedTwin<Consts::KySMessageGUIControlData>>(), ctx),
            nullptr);
  EXPECT_THROW(ToNative<::KySMessageGUIControlData>(fe::Ref<Consts::KySMessageGUIControlData>(), ctx),
               fe::NullReferenceException);
}

TEST(GuiFrameRecordsTest, FrontEndOnlyRecordsAndTheirConstructors) {
  Consts::KySMessageLuaConsoleAddDeveloperScriptData script;
  EXPECT_EQ(script.sDeveloperName, L"##ignore##");
  EXPECT_EQ(script.sScript, L"##ignore##");
  EXPECT_FALSE(script.bIsFileName);
  Consts::KySMessageLuaConsoleAddDeveloperScriptData file(fe::String(L"dev"), fe::String(L"init.lua"), true);
  EXPECT_EQ(file.sDeveloperName, L"dev");
  EXPECT_EQ(file.sScript, L"init.lua");
  EXPECT_TRUE(file.bIsFileName);

  EXPECT_EQ(Consts::KySMessageLuaConsoleOutputData().sTextOutput, L"##ignore##");
  Consts::KySMessageLuaConsoleOutputData output(fe::String(L"> ok"));
  EXPECT_EQ(output.sTextOutput, L"> ok");
  EXPECT_FALSE(output.bClearFirst);

  Consts::KySSetUIValueMsgData set;
  EXPECT_EQ(set.eDataObject, Consts::eUIValue::eUIV_Undefined);
  EXPECT_EQ(set.ValueData, nullptr);
  Consts::KySSetUIValueResponse response;
  EXPECT_EQ(response.ValueData, nullptr);
  EXPECT_NE(Consts::KySSetUIValueResponse::TypeOf().GetField(L"eDataObject"), nullptr);

  // The run time's own set-value message holds the native form.
  ::KySSetUIValueMsgData native;
  EXPECT_EQ(native.eDataObject, ::eUIValue::eUIV_Undefined);
  EXPECT_EQ(native.ValueData.uiDataTypes, 0u);
}

} // namespace
