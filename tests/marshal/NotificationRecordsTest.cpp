/*
 * Checks how notification records, and the enums used with them and with scenes, cross between
 * native structs and their front-end twins. Most record tests fill or default-construct one side,
 * convert it with ToFrontEnd or ToNative, and compare fields, often after a full round trip.
 * ToNative works through a ConversionContext; the tests read the raw pointers it returns while
 * that context is in scope and never delete them. Enum checks compare numbers directly or go
 * through Text, which shows what a front-end value prints as.
 */
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "generated/marshal/records/notification.h"
#include "generated/native/enums/acquisition.h"
#include "generated/native/enums/scene.h"
#include "generated/twin/enums/acquisition.h"
#include "generated/twin/enums/scene.h"
#include "marshal/ConversionContext.h"
#include "model/KyCGenerateViewModelAttribute.h"
#include "model/native/KyNativeHooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

using namespace KyCommonAPI;

namespace {

// Boxing gives the bare enum value its runtime type, so ToString can look up a name. A value that
// has no name comes out as its digits, for example 16 as "16".
template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

TEST(NotificationRecordsTest, WorkIndicatorStartsUndefinedAtBegin) {
  ::SWorkIndicatorMsgData n;
  EXPECT_EQ(n.eEvent, ::EWorkIndicatorEvent::eWIE_Begin);
  // The default task is -1, and that number has a name of its own on the twin side, so it prints
  // as eWIT_Undefined below and not as "-1".
  EXPECT_EQ(static_cast<int32_t>(n.eTask), -1);
  EXPECT_TRUE(n.sID.IsEmpty());
  EXPECT_EQ(n.sDescShort, CString(L"##ignore##"));
  auto t = ToFrontEnd(n);
  EXPECT_EQ(Text(t->eTask), L"eWIT_Undefined");
  EXPECT_EQ(t->sDescShort, L"##ignore##");
  // The unused task values print as numbers; the last task is 47.
  EXPECT_EQ(Text(static_cast<Consts::EWorkIndicatorTask>(16)), L"16");
  EXPECT_EQ(Text(static_cast<Consts::EWorkIndicatorTask>(22)), L"22");
  EXPECT_EQ(static_cast<int32_t>(Consts::EWorkIndicatorTask::eWIT_FinishingCalculation), 47);
}

TEST(NotificationRecordsTest, SystemStatusKeepsNoValueMarkersAndIsNotCharging) {
  ::KySSystemStatusInfo n;
  // 65535 is the largest 16-bit unsigned value. It crosses both ways as an ordinary number and
  // never turns into an empty optional, so code reading the twin has to test for it.
  EXPECT_EQ(n.m_uiBatteryCapacity, 65535);
  EXPECT_EQ(n.m_uiRemainingDischargeTime, 65535);
  EXPECT_EQ(static_cast<int>(n.m_tsUnitIsCharging), -1);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->m_uiBatteryCapacity, 65535);
  EXPECT_EQ(t->m_uiRemainingDischargeTime, 65535);
  // A native tristate of -1 becomes an optional that holds false, not an empty one, and false goes
  // back to -1 further down. The three states must stay distinct for the round trip to hold.
  EXPECT_EQ(t->m_tsUnitIsCharging, std::optional<bool>(false));
  ConversionContext ctx;
  auto* back = ToNative<::KySSystemStatusInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_uiBatteryCapacity, 65535);
  EXPECT_EQ(back->m_uiRemainingDischargeTime, 65535);
  EXPECT_EQ(static_cast<int>(back->m_tsUnitIsCharging), -1);
}

TEST(NotificationRecordsTest, UserNotificationDefaultsAndEveryFieldBothWays) {
  ::KySUserNotificationData n;
  EXPECT_EQ(static_cast<int32_t>(n.eType), 64);
  EXPECT_EQ(static_cast<int32_t>(n.eSound), 1);
  EXPECT_EQ(n.eResult, ::EUserNotificationResult::eUNR_Failed);
  // The native constructor stamps the id of the thread it runs on. The twin's constructor does
  // not: its id stays 0 until a conversion or a caller sets it.
  EXPECT_EQ(n.uiThreadID, KyNativeHooks::CurrentThreadId());
  Consts::KySUserNotificationData fresh;
  EXPECT_EQ(fresh.uiThreadID, 0u);
  EXPECT_TRUE(fe::IsExactly<Consts::KySUserNotificationData>(fe::New<Consts::KySUserNotificationData>()));
  EXPECT_NE(Consts::KySUserNotificationData::TypeOf().GetCustomAttribute<KyCGenerateViewModelAttribute>(),
            nullptr);

  // The values from here on differ from the defaults where those are checked above, so a field the
  // conversion skipped would show up as its default.
  n.eSubsystem = ::EUserNotificationSubsystem::eUNS_Mill;
  n.eFlags = static_cast<::EUserNotificationFlags>(3);
  n.sTargetID = L"target";
  n.sCallGUID = L"{guid}";
  n.uiAutoConfirmTimeout = 30;
  // Replaces the id stamped by the constructor. If ToNative left the stamp of its own new record
  // in place, the check for 4242 on the way back would fail.
  n.uiThreadID = 4242;
  n.sNotificationID = L"id";
  auto t = ToFrontEnd(n);
  // A bit mask, not a flag set: the combination prints as its number.
  EXPECT_EQ(Text(t->eFlags), L"3");
  EXPECT_EQ(t->uiThreadID, 4242u);
  EXPECT_EQ(t->sConfirmTooltip, L"");
  // Changed on the twin alone: the native source still says eUNR_Failed, so finding eUNR_Confirmed
  // in the result proves that ToNative read the twin.
  t->eResult = Consts::EUserNotificationResult::eUNR_Confirmed;
  ConversionContext ctx;
  auto* back = ToNative<::KySUserNotificationData>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->eResult, ::EUserNotificationResult::eUNR_Confirmed);
  EXPECT_EQ(back->eSubsystem, ::EUserNotificationSubsystem::eUNS_Mill);
  EXPECT_EQ(back->sCallGUID, CString(L"{guid}"));
  EXPECT_EQ(back->uiAutoConfirmTimeout, 30u);
  EXPECT_EQ(back->uiThreadID, 4242u);
  EXPECT_EQ(back->sNotificationID, CString(L"id"));
}

TEST(NotificationRecordsTest, SharedIconValuesPrintTheirFirstName) {
  // Two names share one number here, and the text is the name the type lists first. Printing such
  // a value therefore does not give back the name used in the source.
  EXPECT_EQ(Text(Consts::EUserNotificationType::eUNT_IconWarning), L"eUNT_IconExclamation");
  EXPECT_EQ(Text(Consts::EUserNotificationType::eUNT_IconError), L"eUNT_IconStop");
  EXPECT_EQ(static_cast<int32_t>(Consts::ESoundType::eSNDT_Travo2PlanningError), 6400);
  EXPECT_EQ(static_cast<int32_t>(Consts::ESoundType::eSNDT_MillingCompleted), 16384);
}

TEST(NotificationRecordsTest, AnsweredBubbleFromItsIdOnly) {
  auto t = fe::New<Consts::KySMessageWFANotificationBubbleData>(fe::String(L"bubble-7"));
  EXPECT_FALSE(t->m_bIsClosedViaHeaderButton);
  // The constructor that takes an id also creates the control list, so callers can add to it
  // without a null check.
  ASSERT_NE(t->m_aControls, nullptr);
  EXPECT_EQ(t->m_aControls->Count(), 0);
  ConversionContext ctx;
  auto* n = ToNative<::KySMessageWFANotificationBubbleData>(t, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_sId, CString(L"bubble-7"));
  EXPECT_EQ(n->m_sClickedButtonId, CString(L"##ignore##"));
  EXPECT_EQ(n->m_aControls.GetCount(), 0u);
}

// Whatever constructor the type entry offers, the answer starts from the
// same defaults: the clicked button is ignored.
TEST(NotificationRecordsTest, EveryConstructorOfTheAnsweredBubbleSetsTheSameDefaults) {
  const fe::Type& type = Consts::KySMessageWFANotificationBubbleData::TypeOf();
  // Both ways of construction are covered: without arguments through the type entry, and directly
  // with an id. Wrapping the second in Ref<Object> gives the braced list a single element type,
  // and that list lives until the loop ends, so the reference stays valid.
  for (const fe::Ref<fe::Object>& created :
       {type.CreateInstance(),
        fe::Ref<fe::Object>(fe::New<Consts::KySMessageWFANotificationBubbleData>(fe::String(L"id")))}) {
    auto t = fe::As<Consts::KySMessageWFANotificationBubbleData>(created);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->m_aControls, nullptr);
    ConversionContext ctx;
    auto* n = ToNative<::KySMessageWFANotificationBubbleData>(t, ctx);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->m_sClickedButtonId, CString(L"##ignore##"));
    EXPECT_EQ(n->m_bIsClosedViaHeaderButton, false);
  }
}

TEST(NotificationRecordsTest, BubbleControlsTravelAsAListAndAnAbsentListStaysEmpty) {
  ::KySMessageGUINotificationBubbleData n;
  ::KySControlDefinition c;
  c.m_sId = L"ok";
  c.m_eControlType = ::KyEControlType::eCT_Button;
  // A tristate of 1 is the third case of the mapping: it reaches the twin as an optional holding
  // true.
  c.m_tsIsDefault = KyCTristate(1);
  n.m_aControls.AddTail(c);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->m_sHeaderText, L"##ignore##");
  ASSERT_EQ(t->m_aControls->Count(), 1);
  EXPECT_EQ((*t->m_aControls)[0]->m_sId, L"ok");
  EXPECT_EQ((*t->m_aControls)[0]->m_tsIsDefault, std::optional<bool>(true));

  ConversionContext ctx;
  auto* back = ToNative<::KySMessageGUINotificationBubbleData>(t, ctx);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->m_aControls.GetCount(), 1u);
  NqList<::KySControlDefinition>::Iterator<17> it(back->m_aControls);
  EXPECT_EQ(it.getNext().m_eControlType, ::KyEControlType::eCT_Button);

  // The same twin goes through the same context a second time. The count drops from 1 to 0, so the
  // second result reflects the twin's present state and not the earlier conversion.
  t->m_aControls = nullptr;
  auto* empty = ToNative<::KySMessageGUINotificationBubbleData>(t, ctx);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->m_aControls.GetCount(), 0u);
}

TEST(NotificationRecordsTest, LockInterfaceTwinCarriesTheThreadThatBuiltIt) {
  uint32_t uBuilder = 0;
  uint32_t uCarried = 0;
  // Unlike the user notification twin, this one stamps the thread id in its own constructor.
  // Building it on a second thread makes that visible, and join must come before the checks
  // because both captured variables are written there.
  std::thread([&] {
    uBuilder = KyNativeHooks::CurrentThreadId();
    uCarried = Consts::KySLockInterfaceData().uiThreadID;
  }).join();
  EXPECT_NE(uBuilder, 0u);
  EXPECT_EQ(uCarried, uBuilder);
  // The test's own thread is still running, so the system cannot have given its id to the second
  // thread.
  EXPECT_NE(uCarried, KyNativeHooks::CurrentThreadId());
  // A native record made from a twin carries the twin's id.
  auto t = fe::New<Consts::KySLockInterfaceData>();
  // This twin was built on the test's thread and carries that id. Overwriting it with the other
  // thread's id shows whether ToNative copies the field or keeps a fresh stamp.
  t->uiThreadID = uBuilder;
  ConversionContext ctx;
  auto* n = ToNative<::KySLockInterfaceData>(t, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->uiThreadID, uBuilder);
  EXPECT_EQ(n->eFlags, ::ELockInterfaceFlags::eLIFF_Lock);
}

TEST(NotificationRecordsTest, AbsentOrForeignTwinGivesNoNativeRecord) {
  ConversionContext ctx;
  // The two failures are reported differently: an empty reference throws, while a twin of another
  // record type quietly returns null. Callers that may hold a foreign twin must check the pointer.
  EXPECT_THROW(ToNative<::KySSoundData>(fe::Ref<Consts::KySSoundData>(), ctx), fe::NullReferenceException);
  EXPECT_EQ(ToNative<::KySSoundData>(fe::New<Consts::KySSystemInformationManagerData>(), ctx), nullptr);
  auto t = fe::New<Consts::KySSystemInformationManagerData>();
  auto* n = ToNative<::KySSystemInformationManagerData>(t, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->sProperty.IsEmpty());
}

TEST(NotificationRecordsTest, WindowAppearanceTextForm) {
  auto t = ToFrontEnd(::KySMessageGUIWindowAppearanceData());
  EXPECT_EQ(t->m_tsIsBackgroundSquareActive, std::optional<bool>(false));
  // The twin has its own ToString: the optional false prints as "False", and the colour text
  // appears as stored, marker included.
  EXPECT_EQ(t->ToString(), L"Active: False, Color ##ignore##");
}

TEST(SceneEnumsTest, GapsSharedValuesAndFlagSets) {
  EXPECT_EQ(static_cast<int32_t>(Consts::ECAICheckDeviceResult::eCAI_CDR_FirmwareAvailable), 8);
  EXPECT_EQ(static_cast<int32_t>(Consts::ECAICheckDeviceResult::eCAI_CDR_Travo2NoMotor1), 10);
  // 8 and 10 have names but 9 lies in the gap between them, so it prints as its number.
  EXPECT_EQ(Text(static_cast<Consts::ECAICheckDeviceResult>(9)), L"9");
  EXPECT_EQ(static_cast<int32_t>(Consts::KyEPixelFormat::Extended), 0);
  // Extended and Default are both 0, and the text is Default.
  EXPECT_EQ(Text(Consts::KyEPixelFormat::Extended), L"Default");
  EXPECT_EQ(static_cast<int32_t>(Consts::KyEPixelFormat::Cmyk32), 28);
  EXPECT_EQ(static_cast<int32_t>(::ECAIReconstructionMode::eCAI_RM_CompleteLowRes), 2);
  // 5 is 4 + 1. This enum is a flag set, so both names are printed, joined by a comma, whereas the
  // notification flags print a combination as a bare number.
  EXPECT_EQ(Text(static_cast<Consts::EInfoState>(5)), L"eIS_HDR, eIS_AutoMeasure");
  EXPECT_EQ(static_cast<int32_t>(::ED3DImageScenes::eD3DIS_3DPreview), 2);
  EXPECT_EQ(static_cast<int32_t>(::ED3DImageSceneLocations::eD3DISL_Analysis), 11);
  EXPECT_EQ(static_cast<int32_t>(::KyEAdvancedCursorShapes::eCS_TPV), 21);
}

} // namespace
