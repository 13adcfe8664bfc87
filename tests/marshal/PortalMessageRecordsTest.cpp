/*
 * Exercises the portal message records' conversions in both directions: ToFrontEnd builds a
 * front-end twin from a native record, and ToNative writes a twin back through a
 * ConversionContext. Native constructors and twin constructors start from different defaults, so
 * many checks set a value on one side and see whether it survives, is replaced or is dropped on
 * the other. StateOf reduces the item fields shared by the records to a comparable ItemState,
 * matched against one of two default constants. The later tables feed in derived and absent twins
 * to pin down which records accept them, and which exception or message results otherwise.
 */
#include "support/DerivedTwin.h"

#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "generated/marshal/records/portalmessages.h"
#include "marshal/ConversionContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

using namespace KyCommonAPI;

namespace {

// Boxes the enum value and returns its front-end text. A value with a member gives the member's
// name; one without gives its digits, which is how the tests below tell a named 0 from an unnamed
// 0.
template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

// The item state of a native record, as the tests compare it.
struct ItemState {
  // The action and the three tristates are held as plain integers, so a comparison separates -1, 0
  // and 1 instead of folding them into true and false.
  int32_t eMsgAction;
  int32_t isVisible;
  int32_t isEnabled;
  int32_t isSelected;
  std::wstring sPortalClientId;
  // Memberwise equality lets a single EXPECT_EQ cover the five item fields together.
  bool operator==(const ItemState&) const = default;
};

// Takes the common base by reference, so the different message records can be passed directly.
// Their own fields play no part in the result and need separate checks.
ItemState StateOf(const ::KySPortalItemInfoBase& n) {
  return {static_cast<int32_t>(n.eMsgAction), static_cast<int32_t>(n.isVisible),
          static_cast<int32_t>(n.isEnabled), static_cast<int32_t>(n.isSelected), n.sPortalClientId.GetString()};
}

// The state a fresh twin sends: action 0, three unset tristates as 0, and an empty client id where
// the twin's is null.
const ItemState kFrontEndDefault{0, 0, 0, 0, L""};
// The state a native constructor gives. It differs from kFrontEndDefault in each of the five
// fields, so a comparison shows whether the item state was written from a twin or left as
// constructed.
const ItemState kNativeDefault{1, 1, 1, -1, L"##ignore##"};

TEST(PortalMessageRecordsTest, NativeDefaults) {
  ::KySMessageGUIPortalChatData chat;
  // Checks the inherited item fields; the record's own members follow separately.
  EXPECT_EQ(StateOf(chat), kNativeDefault);
  EXPECT_EQ(chat.m_infoChat.m_ePortalChatEvent, ::KyEPortalChatDataEvent::ePCDE_None);
  EXPECT_TRUE(chat.m_infoChat.m_sOrdernumber.IsEmpty());
  ::KySMessageGUIPortalCaseInfoData caseInfo;
  // Despite its name, m_sOrdernumber is a nested record here, holding the event and an inner
  // m_sOrdernumber that is the text.
  EXPECT_EQ(caseInfo.m_sOrdernumber.m_ePortalCaseInfo, ::KyEPortalCaseInfoDataEvent::ePCI_None);
  ::KySServerStatusInfo status;
  EXPECT_EQ(status.m_eServerStatusType, ::KyEServerStatusType::eSST_Ignore);
  EXPECT_TRUE(status.m_bHighlight);
  ::KySMessageWFAPortalUpdateDockIconData dock;
  EXPECT_EQ(dock.m_sDescription, L"##ignore##");
  // Tristate 0 is the undecided state; 1 stands for true and -1 for false, as the dock icon checks
  // further down show.
  EXPECT_EQ(static_cast<int>(dock.m_tsEnableProgress), 0);
  EXPECT_EQ(::KySMessageWFAPortalChatIconData().m_sOrderNumber, L"##ignore##");

  // Data types the constructors leave unset are 0: the laboratory profile for
  // the user context, no member at all for the common context.
  auto user = ToFrontEnd(::KySMessageGUIPortalUserContextData());
  // Reads the default through the twin because the text shows what the front end makes of it: here
  // 0 has a member, so its name appears.
  EXPECT_EQ(Text(user->m_userContextDataType), L"ePUCDT_LabProfile");
  auto common = ToFrontEnd(::KySMessageGUIPortalCommonContextData());
  // For the common context no member has the value 0, so the text falls back to the digit.
  EXPECT_EQ(Text(common->m_commonContext->m_eDataType), L"0");
  EXPECT_EQ(static_cast<int32_t>(::KySPortalComUserContextData().m_eDataType), 0);

  // One row for each default event, compared as integers so that enums of different types fit one
  // table. The event rows expect -1, which keeps a record without an event distinct from one whose
  // event is 0; the icon count is a plain number and starts at 0.
  const struct {
    const char* what;
    int32_t value;
    int32_t expected;
  } events[] = {
      {"case info", static_cast<int32_t>(::KySMessageWFAPortalCaseInfoData().m_ePortalCaseInfoEvent), -1},
      {"user context", static_cast<int32_t>(::KySMessageWFAPortalUserContextData().m_ePortalUserContextEvent), -1},
      {"login", static_cast<int32_t>(::KySMessageWFAPortalLoggedInData().m_ePortalLoginEvent), -1},
      {"logout", static_cast<int32_t>(::KySMessageWFAPortalLoggedOutData().m_ePortalLogoutEvent), -1},
      {"chat", static_cast<int32_t>(::KySMessageWFAPortalChatData().m_ePortalChatEvent), -1},
      {"configuration",
       static_cast<int32_t>(::KySMessageWFAPortalConfigurationData().m_ePortalConfigurationEvent), -1},
      {"common context",
       static_cast<int32_t>(::KySMessageWFAPortalCommonContextData().m_ePortalCommonContextEvent), -1},
      {"upload", static_cast<int32_t>(::KySMessageWFAPortalUploadEndedData().m_ePortalUploadEndedEvent), -1},
      {"control", static_cast<int32_t>(::KySMessageWFAPortalControlData().m_ePortalControlEvent), -1},
      {"order", static_cast<int32_t>(::KySMessageWFAPortalOrderData().m_ePortalOrderEvent), -1},
      {"received order",
       static_cast<int32_t>(::KySMessageWFAPortalReceiveOrderData().m_ePortalReceiveOrderEvent), -1},
      {"chat icon count", static_cast<int32_t>(::KySMessageGUIPortalChatIconData().m_uiMessageCount), 0},
  };
  for (const auto& e : events) {
    // Adds the row's label to a failure message, since the comparison below would otherwise show
    // two bare integers.
    SCOPED_TRACE(e.what);
    EXPECT_EQ(e.value, e.expected);
  }
}

// Covers the native constructors that take arguments, then a conversion that has to fill the same
// fields from a twin afterwards.
TEST(PortalMessageRecordsTest, ArgumentConstructorsStoreTheirValuesAndTheConversionPassesNone) {
  ::KySMessageWFAPortalCaseInfoData caseInfo(::KyEPortalCaseInfoEvent::ePCIE_CloseCase);
  EXPECT_EQ(caseInfo.m_ePortalCaseInfoEvent, ::KyEPortalCaseInfoEvent::ePCIE_CloseCase);
  // Passing an event changes that event alone; the item state is still the one the parameterless
  // constructor gives.
  EXPECT_EQ(StateOf(caseInfo), kNativeDefault);
  ::KySMessageWFAPortalReceiveOrderData received(::KyEPortalReceiveOrderEvent::ePROE_LoadFile, CString(L"O-1"),
                                                 CString(L"case.zip"), CString(L"E5"));
  // The three texts have the same type, so distinct values are used to reveal two arguments stored
  // in swapped order.
  EXPECT_EQ(received.m_ePortalReceiveOrderEvent, ::KyEPortalReceiveOrderEvent::ePROE_LoadFile);
  EXPECT_EQ(received.m_sOrdernumber, L"O-1");
  EXPECT_EQ(received.m_sFileName, L"case.zip");
  EXPECT_EQ(received.m_strErrorCode, L"E5");
  // The parameterless constructor gives what the conversion passes.
  EXPECT_EQ(::KySMessageWFAPortalReceiveOrderData(),
            ::KySMessageWFAPortalReceiveOrderData(::KyEPortalReceiveOrderEvent::ePROE_None, CString(),
                                                  CString(), CString()));

  // Every field is then written from the twin, the error code too.
  auto t = fe::New<Consts::KySMessageWFAPortalReceiveOrderData>();
  // The twin's file name is deliberately left null, to be checked as an empty native text below.
  t->m_ePortalReceiveOrderEvent = Consts::KyEPortalReceiveOrderEvent::ePROE_Preview3DModel;
  t->m_sOrdernumber = fe::String(L"O-2");
  t->m_strErrorCode = fe::String(L"E9");
  t->sPortalClientId = fe::String(L"client");
  ConversionContext ctx;
  // The result is a pointer that the test does not delete. It is null when the twin's class is not
  // accepted, hence the assertion before it is dereferenced.
  auto* n = ToNative<::KySMessageWFAPortalReceiveOrderData>(t, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_ePortalReceiveOrderEvent, ::KyEPortalReceiveOrderEvent::ePROE_Preview3DModel);
  EXPECT_EQ(n->m_sOrdernumber, L"O-2");
  // A null front-end text arrives as an empty native string, not as a failure.
  EXPECT_TRUE(n->m_sFileName.IsEmpty());
  EXPECT_EQ(n->m_strErrorCode, L"E9");
  EXPECT_EQ(n->sPortalClientId, L"client");
}

// Sends native records to the front end and back, then compares whole records. Fields left at
// their native defaults therefore have to survive too, the item state included.
TEST(PortalMessageRecordsTest, GuiRecordsRoundTrip) {
  ConversionContext ctx;
  ::KySMessageGUIPortalCaseInfoData caseInfo;
  caseInfo.sPortalClientId = L"c";
  // The outer name is the nested record and the inner one its text, so this fills the order number
  // one level down. The nested event stays at ePCI_None, because an event set here would not come
  // back.
  caseInfo.m_sOrdernumber.m_sOrdernumber = L"O-7";
  auto* caseBack = ToNative<::KySMessageGUIPortalCaseInfoData>(ToFrontEnd(caseInfo), ctx);
  ASSERT_NE(caseBack, nullptr);
  EXPECT_EQ(*caseBack, caseInfo);

  ::KySMessageGUIPortalChatIconData icon;
  icon.m_bUpdateMessageCount = true;
  // Larger than 2147483647, the highest signed 32-bit value, so the count would come back negative
  // if it passed through a signed field.
  icon.m_uiMessageCount = 4000000000u;
  auto* iconBack = ToNative<::KySMessageGUIPortalChatIconData>(ToFrontEnd(icon), ctx);
  ASSERT_NE(iconBack, nullptr);
  EXPECT_EQ(*iconBack, icon);

  ::KySMessageGUIPortalCommonContextData common;
  common.m_commonContext.m_sDataJso = L"{\"date\":1}";
  // Set explicitly because the constructor leaves 0, for which this enumeration has no name.
  common.m_commonContext.m_eDataType = ::KyEPortalCommonContextDataType::ePCCDT_TandriDirect;
  auto* commonBack = ToNative<::KySMessageGUIPortalCommonContextData>(ToFrontEnd(common), ctx);
  ASSERT_NE(commonBack, nullptr);
  EXPECT_EQ(*commonBack, common);

  ::KySMessageGUIPortalUserContextData user;
  // The constructor leaves 0, which reads as ePUCDT_LabProfile, so the none member has to be set
  // to be tested.
  user.m_userContextDataType = ::KyEPortalUserContextDataType::ePUCDT_None;
  auto* userBack = ToNative<::KySMessageGUIPortalUserContextData>(ToFrontEnd(user), ctx);
  ASSERT_NE(userBack, nullptr);
  EXPECT_EQ(*userBack, user);

  ::KySServerStatusInfo status;
  status.m_eServerStatusType = ::KyEServerStatusType::eSST_ConnectionSlow;
  status.m_sDescription = L"slow";
  status.m_sDetails = L"120 ms";
  // The constructor sets the highlight to true. Only false can show that the flag is really
  // carried rather than left at its default.
  status.m_bHighlight = false;
  auto statusTwin = ToFrontEnd(status);
  // Checks the twin halfway as well, since two matching mistakes in the two directions could
  // cancel out in a round trip.
  EXPECT_EQ(Text(statusTwin->m_eServerStatusType), L"eSST_ConnectionSlow");
  auto* statusBack = ToNative<::KySServerStatusInfo>(statusTwin, ctx);
  ASSERT_NE(statusBack, nullptr);
  EXPECT_EQ(*statusBack, status);
}

TEST(PortalMessageRecordsTest, NestedEventsTravelToTheFrontEndOnly) {
  // A native event reaches the twin; a twin's event never reaches the native
  // record, which keeps -1 rather than the twin's unset 0 ("start").
  ::KySMessageGUIPortalChatData chat;
  // An event other than the default is needed here: ePCDE_None would look the same whether or not
  // it had been carried.
  chat.m_infoChat.m_ePortalChatEvent = ::KyEPortalChatDataEvent::ePCDE_StartChat;
  chat.m_infoChat.m_sOrdernumber = L"O-3";
  auto chatTwin = ToFrontEnd(chat);
  EXPECT_EQ(chatTwin->m_infoChat->m_ePortalChatEvent, Consts::KyEPortalChatDataEvent::ePCDE_StartChat);
  ::KySMessageGUIPortalCaseInfoData caseInfo;
  auto caseTwin = ToFrontEnd(caseInfo);
  EXPECT_EQ(caseTwin->m_sOrdernumber->m_ePortalCaseInfo, Consts::KyEPortalCaseInfoDataEvent::ePCI_None);

  ConversionContext ctx;
  // Converts the very twin that was just shown to hold ePCDE_StartChat. Back in native form the
  // event is ePCDE_None, while the order number beside it arrives, so the nested record was
  // written and its event alone left out.
  auto* chatBack = ToNative<::KySMessageGUIPortalChatData>(chatTwin, ctx);
  ASSERT_NE(chatBack, nullptr);
  EXPECT_EQ(chatBack->m_infoChat.m_ePortalChatEvent, ::KyEPortalChatDataEvent::ePCDE_None);
  EXPECT_EQ(chatBack->m_infoChat.m_sOrdernumber, L"O-3");

  auto wfaChat = fe::New<Consts::KySMessageWFAPortalChatData>();
  // The nested record is present but nothing in it is set, so its event is 0. Being present, it is
  // converted rather than skipped.
  wfaChat->m_infoChat = fe::New<Consts::KySPortalComChatInfo>();
  auto* wfaChatNative = ToNative<::KySMessageWFAPortalChatData>(wfaChat, ctx);
  ASSERT_NE(wfaChatNative, nullptr);
  EXPECT_EQ(wfaChatNative->m_infoChat.m_ePortalChatEvent, ::KyEPortalChatDataEvent::ePCDE_None);
  // The constructor gives this event -1, so reading 0 proves that the twin's unset value was
  // written over it. The nested event above keeps its default instead.
  EXPECT_EQ(static_cast<int32_t>(wfaChatNative->m_ePortalChatEvent), 0); // the record's own event is carried

  auto wfaCase = fe::New<Consts::KySMessageWFAPortalCaseInfoData>();
  wfaCase->m_infoCaseInfo = fe::New<Consts::KySPortalComCaseInfoInfo>();
  // Uses a named event, so the result cannot be put down to the field having been unset.
  wfaCase->m_infoCaseInfo->m_ePortalCaseInfo = Consts::KyEPortalCaseInfoDataEvent::ePCI_StartCaseInfo;
  wfaCase->m_infoCaseInfo->m_sOrdernumber = fe::String(L"O-4");
  auto* wfaCaseNative = ToNative<::KySMessageWFAPortalCaseInfoData>(wfaCase, ctx);
  ASSERT_NE(wfaCaseNative, nullptr);
  EXPECT_EQ(wfaCaseNative->m_infoCaseInfo.m_ePortalCaseInfo, ::KyEPortalCaseInfoDataEvent::ePCI_None);
  EXPECT_EQ(wfaCaseNative->m_infoCaseInfo.m_sOrdernumber, L"O-4");

  // Absent nested records keep the native defaults.
  auto* kept = ToNative<::KySMessageWFAPortalCommonContextData>(
      fe::New<Consts::KySMessageWFAPortalCommonContextData>(), ctx);
  ASSERT_NE(kept, nullptr);
  // The twin's nested reference is null. That is accepted here and leaves the native nested record
  // as its constructor made it.
  EXPECT_TRUE(kept->m_commonContext.m_sDataJso.IsEmpty());
  auto* userKept =
      ToNative<::KySMessageWFAPortalUserContextData>(fe::New<Consts::KySMessageWFAPortalUserContextData>(), ctx);
  ASSERT_NE(userKept, nullptr);
  EXPECT_EQ(static_cast<int32_t>(userKept->m_infoUserContext.m_eDataType), 0);
}

TEST(PortalMessageRecordsTest, WorkflowTwinsAndWhatTheirParameterlessFormsSend) {
  // Twins of this family have constructors of their own. The parameterless icon twin starts with
  // the ignore text rather than a null string, and that text is then sent to the native record.
  Consts::KySMessageWFAPortalChatIconData icon;
  EXPECT_EQ(icon.m_sOrderNumber, L"##ignore##");
  EXPECT_EQ(Consts::KySMessageWFAPortalChatIconData(fe::String(L"O-5")).m_sOrderNumber, L"O-5");
  EXPECT_EQ(Consts::KySMessageWFAPortalUpdateChatIconData().m_uiMessageCount, 0u);
  EXPECT_EQ(Consts::KySMessageWFAPortalUpdateChatIconData(7u).m_uiMessageCount, 7u);

  ConversionContext ctx;
  auto* iconNative = ToNative<::KySMessageWFAPortalChatIconData>(fe::New<Consts::KySMessageWFAPortalChatIconData>(), ctx);
  ASSERT_NE(iconNative, nullptr);
  EXPECT_EQ(iconNative->m_sOrderNumber, L"##ignore##");

  // The icon updates carry their item state like every other workflow action:
  // a parameterless twin sends eMA_None, unset tristates and no client id.
  auto* chat = ToNative<::KySMessageWFAPortalUpdateChatIconData>(
      fe::New<Consts::KySMessageWFAPortalUpdateChatIconData>(3u), ctx);
  // The count argument is carried, but it does not affect the inherited fields, which still come
  // from an otherwise unset twin.
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(StateOf(*chat), kFrontEndDefault);
  EXPECT_EQ(chat->m_uiMessageCount, 3u);
  auto dockTwin = fe::New<Consts::KySMessageWFAPortalUpdateDockIconData>();
  auto* dock = ToNative<::KySMessageWFAPortalUpdateDockIconData>(dockTwin, ctx);
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(StateOf(*dock), kFrontEndDefault);
  // The native constructor gives the description the ignore text. A null text in the twin replaces
  // it with an empty one, so the native default does not survive the conversion.
  EXPECT_TRUE(dock->m_sDescription.IsEmpty());

  // Fills the same twin again for a second conversion. isEnabled and isSelected stay unset, so
  // that set and unset tristates are checked side by side.
  dockTwin->sPortalClientId = fe::String(L"client-3");
  dockTwin->isVisible = false;
  dockTwin->eMsgAction = Consts::KyEMessageAction::eMA_Update;
  dockTwin->m_dProgress = 0.75;
  dockTwin->m_tsEnableProgress = true;
  dockTwin->m_tsEnableOrderIcon = false;
  dockTwin->m_sDescription = fe::String(L"uploading");
  auto* written = ToNative<::KySMessageWFAPortalUpdateDockIconData>(dockTwin, ctx);
  ASSERT_NE(written, nullptr);
  // Traced from the twin: eMA_Update is 2, visible false becomes -1, and the two unset flags
  // become 0 rather than keeping the native 1 and -1.
  EXPECT_EQ(StateOf(*written), (ItemState{2, -1, 0, 0, L"client-3"}));
  EXPECT_EQ(written->m_dProgress, 0.75);
  EXPECT_EQ(static_cast<int>(written->m_tsEnableProgress), 1);
  // False is written as -1, not 0, because 0 already means that no choice was made.
  EXPECT_EQ(static_cast<int>(written->m_tsEnableOrderIcon), -1);
  EXPECT_EQ(written->m_sDescription, L"uploading");

  auto login = fe::New<Consts::KySMessageWFAPortalLoggedInData>();
  login->m_ePortalLoginEvent = Consts::KyEPortalLoginEvent::ePLO_LoginFailed;
  login->m_sErrorMessage = fe::String(L"denied");
  auto* loginNative = ToNative<::KySMessageWFAPortalLoggedInData>(login, ctx);
  ASSERT_NE(loginNative, nullptr);
  EXPECT_EQ(loginNative->m_ePortalLoginEvent, ::KyEPortalLoginEvent::ePLO_LoginFailed);
  EXPECT_EQ(loginNative->m_sErrorMessage, L"denied");
  // Left null in the twin, so it arrives empty while the message set beside it is carried.
  EXPECT_TRUE(loginNative->m_sCredentialsBlob.IsEmpty());
  // Login and logout share their member names in scopes of their own.
  EXPECT_EQ(Text(Consts::KyEPortalLogoutEvent::ePLO_None), L"ePLO_None");
  EXPECT_EQ(static_cast<int32_t>(Consts::KyEPortalLogoutEvent::ePLO_LogoutFailed), 1);
}

// Each record with a front-end-to-native conversion: whether it takes a
// derived class, and what an absent twin gives.
struct BadInputCase {
  // Label shown by SCOPED_TRACE when a row fails.
  const char* what;
  // Returns whether a twin of a derived class gave a record. Refusal is expected as a null result
  // here, not as an exception.
  std::function<bool(ConversionContext&)> derivedConverts;
  // Converts a null twin and ignores the result, since the caller expects the call to throw.
  std::function<void(ConversionContext&)> absent;
};

// Builds both probes for one pair of native record N and twin T. The derived twin is handed over
// as a plain Ref<T>, so the static type is that of an ordinary twin and the difference shows at
// run time. The lambdas capture nothing and can be stored and run later.
template <class N, class T> BadInputCase Case(const char* what) {
  return {what,
          [](ConversionContext& ctx) { return ToNative<N>(fe::Ref<T>(fe::New<DerivedTwin<T>>()), ctx) != nullptr; },
          [](ConversionContext& ctx) { ToNative<N>(fe::Ref<T>(), ctx); }};
}

TEST(PortalMessageRecordsTest, DerivedAndAbsentTwins) {
  // Rows expecting false come first: the nested records, the server status and the icon messages,
  // which want their exact class. The remaining rows take a derived twin. An absent twin fails in
  // both groups.
  const struct {
    BadInputCase c;
    bool bDerivedConverts;
  } cases[] = {
      {Case<::KySPortalComChatInfo, Consts::KySPortalComChatInfo>("chat info"), false},
      {Case<::KySPortalComCaseInfoInfo, Consts::KySPortalComCaseInfoInfo>("case info info"), false},
      {Case<::KySPortalComCommonContext, Consts::KySPortalComCommonContext>("common context"), false},
      {Case<::KySPortalComUserContextData, Consts::KySPortalComUserContextData>("user context data"), false},
      {Case<::KySMessageGUIPortalChatIconData, Consts::KySMessageGUIPortalChatIconData>("GUI chat icon"), false},
      {Case<::KySServerStatusInfo, Consts::KySServerStatusInfo>("server status"), false},
      {Case<::KySMessageWFAPortalChatIconData, Consts::KySMessageWFAPortalChatIconData>("WFA chat icon"), false},
      {Case<::KySMessageWFAPortalUpdateChatIconData, Consts::KySMessageWFAPortalUpdateChatIconData>(
           "chat icon update"),
       false},
      {Case<::KySMessageWFAPortalUpdateDockIconData, Consts::KySMessageWFAPortalUpdateDockIconData>(
           "dock icon update"),
       false},
      {Case<::KySMessageGUIPortalCaseInfoData, Consts::KySMessageGUIPortalCaseInfoData>("GUI case info"), true},
      {Case<::KySMessageGUIPortalChatData, Consts::KySMessageGUIPortalChatData>("GUI chat"), true},
      {Case<::KySMessageGUIPortalUserContextData, Consts::KySMessageGUIPortalUserContextData>("GUI user context"),
       true},
      {Case<::KySMessageGUIPortalCommonContextData, Consts::KySMessageGUIPortalCommonContextData>(
           "GUI common context"),
       true},
      {Case<::KySMessageWFAPortalCaseInfoData, Consts::KySMessageWFAPortalCaseInfoData>("WFA case info"), true},
      {Case<::KySMessageWFAPortalUserContextData, Consts::KySMessageWFAPortalUserContextData>("WFA user context"),
       true},
      {Case<::KySMessageWFAPortalLoggedInData, Consts::KySMessageWFAPortalLoggedInData>("logged in"), true},
      {Case<::KySMessageWFAPortalLoggedOutData, Consts::KySMessageWFAPortalLoggedOutData>("logged out"), true},
      {Case<::KySMessageWFAPortalChatData, Consts::KySMessageWFAPortalChatData>("WFA chat"), true},
      {Case<::KySMessageWFAPortalConfigurationData, Consts::KySMessageWFAPortalConfigurationData>(
           "WFA configuration"),
       true},
      {Case<::KySMessageWFAPortalCommonContextData, Consts::KySMessageWFAPortalCommonContextData>(
           "WFA common context"),
       true},
      {Case<::KySMessageWFAPortalUploadEndedData, Consts::KySMessageWFAPortalUploadEndedData>("upload ended"),
       true},
      {Case<::KySMessageWFAPortalControlData, Consts::KySMessageWFAPortalControlData>("WFA control"), true},
      {Case<::KySMessageWFAPortalOrderData, Consts::KySMessageWFAPortalOrderData>("WFA order"), true},
      {Case<::KySMessageWFAPortalReceiveOrderData, Consts::KySMessageWFAPortalReceiveOrderData>(
           "WFA received order"),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c.what);
    // A new context for each row keeps one conversion's results from reaching the next.
    ConversionContext ctx;
    EXPECT_EQ(c.c.derivedConverts(ctx), c.bDerivedConverts);
    EXPECT_THROW(c.c.absent(ctx), fe::NullReferenceException);
  }
}

// Logout differs from the records in the table above: a null twin gives a record instead of
// throwing.
TEST(PortalMessageRecordsTest, AnAbsentLogoutIsTheDefaultFrontEndPortalItem) {
  ConversionContext ctx;
  auto* absent = ToNative<::KySMessageGUIPortalLogoutData>(fe::Ref<Consts::KySMessageGUIPortalLogoutData>(), ctx);
  ASSERT_NE(absent, nullptr);
  // The result matches a fresh twin's state, not the native constructor's, so a null twin is
  // treated like one with nothing set.
  EXPECT_EQ(StateOf(*absent), kFrontEndDefault);

  ::KySMessageGUIPortalLogoutData n;
  n.sPortalClientId = L"client-4";
  // An out-of-range negative, to show that the sign decides: -9 becomes false in the twin, and
  // false is written back as -1.
  n.isEnabled = KyCTristate(-9);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->isEnabled, std::optional<bool>(false));
  auto* back = ToNative<::KySMessageGUIPortalLogoutData>(t, ctx);
  ASSERT_NE(back, nullptr);
  // The other fields return at their native defaults: action 1, visible 1 and selected -1. Enabled
  // is -1, so the original -9 is not restored.
  EXPECT_EQ(StateOf(*back), (ItemState{1, 1, -1, -1, L"client-4"}));
  EXPECT_NE(ToNative<::KySMessageGUIPortalLogoutData>(fe::New<DerivedTwin<Consts::KySMessageGUIPortalLogoutData>>(),
                                                       ctx),
            nullptr);
}

// At the top level a derived twin of these nested types gives null. Inside another record the same
// twin raises a type error instead, and the text must say which field held it.
TEST(PortalMessageRecordsTest, ADerivedNestedRecordIsATypeErrorNamingItsField) {
  const struct {
    const wchar_t* where;
    std::function<void(ConversionContext&)> convert;
  } cases[] = {
      {L"KySMessageGUIPortalChatData.m_infoChat",
       [](ConversionContext& ctx) {
         auto chat = fe::New<Consts::KySMessageGUIPortalChatData>();
         // The field's static type accepts a derived object, so the assignment compiles and the
         // mismatch is found during conversion.
         chat->m_infoChat = fe::New<DerivedTwin<Consts::KySPortalComChatInfo>>();
         ToNative<::KySMessageGUIPortalChatData>(chat, ctx);
       }},
      {L"KySMessageGUIPortalCaseInfoData.m_sOrdernumber",
       [](ConversionContext& ctx) {
         auto caseInfo = fe::New<Consts::KySMessageGUIPortalCaseInfoData>();
         caseInfo->m_sOrdernumber = fe::New<DerivedTwin<Consts::KySPortalComCaseInfoInfo>>();
         ToNative<::KySMessageGUIPortalCaseInfoData>(caseInfo, ctx);
       }},
      {L"KySMessageWFAPortalUserContextData.m_infoUserContext",
       [](ConversionContext& ctx) {
         auto user = fe::New<Consts::KySMessageWFAPortalUserContextData>();
         // The record itself would accept a derived twin; its nested user context does not, so the
         // two levels follow different rules.
         user->m_infoUserContext = fe::New<DerivedTwin<Consts::KySPortalComUserContextData>>();
         ToNative<::KySMessageWFAPortalUserContextData>(user, ctx);
       }},
      {L"KySMessageWFAPortalCommonContextData.m_commonContext",
       [](ConversionContext& ctx) {
         auto common = fe::New<Consts::KySMessageWFAPortalCommonContextData>();
         common->m_commonContext = fe::New<DerivedTwin<Consts::KySPortalComCommonContext>>();
         ToNative<::KySMessageWFAPortalCommonContextData>(common, ctx);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::wstring(c.where));
    // Runs the conversion and yields the error text, so the rows need no exception handling of
    // their own.
    const std::wstring message = TypeErrorOf(c.convert);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The class name after the prefix is left open, and the full message is printed on failure.
    EXPECT_EQ(message.rfind(std::wstring(c.where) + L" takes exactly KyCommonAPI.Consts.", 0), 0u) << message;
  }
}

} // namespace
