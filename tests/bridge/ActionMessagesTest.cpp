/*
 * Checks how frontend message objects turn their arguments into the native message they hold, and
 * what reaches the run time when they are posted. Small builder functions supply the twin records,
 * and tables of lambdas describe one class or case per row for the tests to loop over. Posted
 * messages collect in the fixture's Main() and Partner() run times, so loops that count them reset
 * that record before a row. Held reads the native message back out of an object. Several failure
 * tests check the exception and also that nothing was posted.
 */
#include "support/BridgeFixture.h"
#include "support/GuiHandlerCases.h"

#include "bridge/actions/KyCAPIMessageDeviceChanged.h"
#include "bridge/actions/KyCAPIMessageLuaRun.h"
#include "bridge/actions/KyCAPIMessageWFASelectionListLevel2.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionGatewayImportLevel1.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionLevel1.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionSaveLevel1.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionStackCollectLevel2.h"
#include "bridge/actions/TzAPIMessageGUISmileDesignSizeChange.h"
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/bridge/actions/actions.h"
#include "generated/runtime/messages/actions.h"
#include "model/KyCommonAPIModule.h"
#include "native/CRect.h"
#include "runtime/KyCProduct.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace KyCommonAPI;

namespace {

using Make = std::function<fe::Ref<KyCAPIMessageBase>()>;

// A twin of a class derived from the feature hint's twin: not the exact class.
class DerivedFeatureHint : public Consts::KySFeatureHintInfo {
public:
  // The class adds no data, so a conversion that refuses it can only be reacting to its type.
  FE_DECLARE_TYPE()
};
// The type is built on the first call and kept in a function-local static, so later calls return
// the same object. Naming the hint's twin as base records the derivation in the frontend's own
// type system, beside the C++ inheritance.
const fe::Type& DerivedFeatureHint::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"DerivedFeatureHint")
                                    .Base<Consts::KySFeatureHintInfo>()
                                    .Build();
  return type;
}

// The total is fixed at 4, so two hints differ only by id and step. Hint(L"h", 1) and Hint(L"h",
// 2) therefore give unequal messages because of the step alone.
fe::Ref<Consts::KySFeatureHintInfo> Hint(const wchar_t* id, int32_t step) {
  auto hint = fe::New<Consts::KySFeatureHintInfo>();
  hint->m_sID = fe::String(id);
  hint->m_iCurrentStep = step;
  hint->m_iTotalSteps = 4;
  return hint;
}

fe::Ref<Consts::KySMessageWFAHelpData> Help(Consts::KyEHelpMenuFunction e) {
  return fe::New<Consts::KySMessageWFAHelpData>(e);
}

// m_sID is left unset on purpose of the conversion test, which expects an absent text to arrive as
// an empty native string.
fe::Ref<Consts::KySMessageWFAMediaPlayerData> Media(Consts::KyEMediaPlayerAction e) {
  auto media = fe::New<Consts::KySMessageWFAMediaPlayerData>();
  media->m_eActionRequest = e;
  media->m_sMediaPath = L"clip.mp4";
  return media;
}

fe::Ref<Consts::KySDialogInfo> Dialog(const wchar_t* id) {
  auto dialog = fe::New<Consts::KySDialogInfo>();
  dialog->m_sID = fe::String(id);
  return dialog;
}

fe::Ref<Consts::KySMessageWFAUserMessageData> Answer(const wchar_t* id) {
  auto answer = fe::New<Consts::KySMessageWFAUserMessageData>();
  answer->m_sMessageID = fe::String(id);
  return answer;
}

// Reads the native message as its concrete class. A null message throws as well, because
// dynamic_cast of a null pointer yields null. The result refers into the message that the object
// holds, so the object has to stay alive while the reference is used, and a later Post with
// arguments changes what it shows.
template <class T> const T& Held(const fe::Ref<KyCAPIMessageBase>& object) {
  const auto* message = dynamic_cast<const T*>(object->GetMessage());
  if (message == nullptr)
    throw std::logic_error("the object holds a message of another class");
  return *message;
}

using GuiHandlerCases::DerivedTwin;

// The client id is the same for any event, so messages built from two of these orders differ by
// the event alone.
fe::Ref<Consts::KySMessageWFAPortalOrderData> PortalOrder(Consts::KyEPortalOrderEvent e) {
  auto order = fe::New<Consts::KySMessageWFAPortalOrderData>();
  order->m_ePortalOrderEvent = e;
  order->sPortalClientId = fe::String(L"client");
  return order;
}

// The portal's workflow actions and the render area, each built from a
// record of its own: whether a derived twin converts too.
struct RecordActionCase {
  // The name that the run-time type information of the built message has to report, and under
  // which the post is recorded.
  const wchar_t* native;
  Make fromRecord;  // a present record
  Make fromAbsent;  // an absent record
  // The record is passed as a reference to the base twin, so the derived class is visible only at
  // run time.
  Make fromDerived; // a twin of a class derived from the record's
  // True means the derived record must give a message equal to the one from the plain record;
  // false means the constructor must throw InvalidCastException.
  bool bDerivedConverts;
};

// Fills a row for one action and its record. The lambdas capture nothing and create their objects
// when called, so the static table itself holds no frontend objects. The absent record is a typed
// empty fe::Ref<Twin> rather than a bare nullptr, which keeps the record constructor the one
// selected. The derived record is converted to fe::Ref<Twin> for the same reason.
template <class Action, class Twin> RecordActionCase RecordCase(const wchar_t* native, bool bDerivedConverts) {
  return {native, [] { return fe::New<Action>(fe::New<Twin>()); },
          [] { return fe::New<Action>(fe::Ref<Twin>()); },
          [] { return fe::New<Action>(fe::Ref<Twin>(fe::New<DerivedTwin<Twin>>())); }, bDerivedConverts};
}

// Eleven of the fifteen rows accept a derived record. The four that require the exact class are
// the render area, the chat icon, and the updates of the chat icon and the dock icon. A new action
// needs its flag set by how its record is really converted, since the flag selects which of two
// opposite expectations is checked.
const RecordActionCase kRecordActions[] = {
    RecordCase<KyCAPIMessageCADSetRenderAreaLevel3, Consts::KySGUIElementRenderAreaData>(
        L"KyCRTMessageCADSetRenderAreaLevel3", false),
    RecordCase<KyCAPIMessageWFAPortalCaseInfoLevel2, Consts::KySMessageWFAPortalCaseInfoData>(
        L"KyCRTMessageWFAPortalCaseInfoLevel2", true),
    RecordCase<KyCAPIMessageWFAPortalChatIconLevel1, Consts::KySMessageWFAPortalChatIconData>(
        L"KyCRTMessageWFAPortalChatIconLevel1", false),
    RecordCase<KyCAPIMessageWFAPortalChatLevel2, Consts::KySMessageWFAPortalChatData>(
        L"KyCRTMessageWFAPortalChatLevel2", true),
    RecordCase<KyCAPIMessageWFAPortalCommonContextLevel2, Consts::KySMessageWFAPortalCommonContextData>(
        L"KyCRTMessageWFAPortalCommonContextLevel2", true),
    RecordCase<KyCAPIMessageWFAPortalConfigurationLevel2, Consts::KySMessageWFAPortalConfigurationData>(
        L"KyCRTMessageWFAPortalConfigurationLevel2", true),
    RecordCase<KyCAPIMessageWFAPortalControlLevel2, Consts::KySMessageWFAPortalControlData>(
        L"KyCRTMessageWFAPortalControlLevel2", true),
    RecordCase<KyCAPIMessageWFAPortalLoggedInLevel2, Consts::KySMessageWFAPortalLoggedInData>(
        L"KyCRTMessageWFAPortalLoggedInLevel2", true),
    RecordCase<KyCAPIMessageWFAPortalLoggedOutLevel2, Consts::KySMessageWFAPortalLoggedOutData>(
        L"KyCRTMessageWFAPortalLoggedOutLevel2", true),
    RecordCase<KyCAPIMessageWFAPortalOrderLevel2, Consts::KySMessageWFAPortalOrderData>(
        L"KyCRTMessageWFAPortalOrderLevel2", true),
    RecordCase<KyCAPIMessageWFAPortalReceiveOrderLevel2, Consts::KySMessageWFAPortalReceiveOrderData>(
        L"KyCRTMessageWFAPortalReceiveOrderLevel2", true),
    RecordCase<KyCAPIMessageWFAPortalUpdateChatIconLevel2, Consts::KySMessageWFAPortalUpdateChatIconData>(
        L"KyCRTMessageWFAPortalUpdateChatIconLevel2", false),
    RecordCase<KyCAPIMessageWFAPortalUpdateDockIconLevel2, Consts::KySMessageWFAPortalUpdateDockIconData>(
        L"KyCRTMessageWFAPortalUpdateDockIconLevel2", false),
    RecordCase<KyCAPIMessageWFAPortalUploadEndedLevel2, Consts::KySMessageWFAPortalUploadEndedData>(
        L"KyCRTMessageWFAPortalUploadEndedLevel2", true),
    RecordCase<KyCAPIMessageWFAPortalUserContextLevel2, Consts::KySMessageWFAPortalUserContextData>(
        L"KyCRTMessageWFAPortalUserContextLevel2", true),
};

class ActionMessagesTest : public BridgeFixture {
protected:
  // Returns the list by value, as it stands at the moment of the call. A test that posts again has
  // to call this again to see the new entries.
  static std::vector<CommonRTMessageRecord> Posted() { return Main().GetMessages(); }
};

// Every class, as its constructors build it: the native class it owns.
struct BuildCase {
  // Compared both with the type name of the held message and with the name recorded by the run
  // time.
  const wchar_t* native;
  // Builds a fresh object on each call, so the tests sharing the table do not share objects.
  Make make;
};

// Fills both fields of the answer, because the constructor of the CAD response throws when
// ValueData is null. Only iVal varies between calls, which lets a test recognise its own value in
// the native message.
fe::Ref<Consts::KySSetValueResponse> CadAnswer(int32_t iVal) {
  auto answer = fe::New<Consts::KySSetValueResponse>();
  answer->eDataObject = Consts::EValueDataObject::eVDO_DisplayLowerJaw;
  answer->ValueData = fe::New<Consts::KySValueData>();
  answer->ValueData->iVal = iVal;
  return answer;
}

// Two tests walk this table: one expects the messages in the main run time, the other in the
// partner run time after the product is switched. A class belongs here only if its posts follow
// the product that way. The smile-design size message does not: it reaches the partner run time
// without a switch, so it is tested on its own further down.
const BuildCase kBuilds[] = {
    {L"KyCRTMessageDeviceChanged",
     [] {
       // Three different integers follow the text, in the order notify handle, wParam, lParam.
       return fe::New<KyCAPIMessageDeviceChanged>(Consts::EDeviceChangeEvent::eDCE_Registered, fe::String(L"{guid}"),
                                                  intptr_t{1}, intptr_t{2}, intptr_t{3});
     }},
    {L"KyCRTMessageGUICADSetValueResponseLevel3",
     [] { return fe::New<KyCAPIMessageGUICADSetValueResponseLevel3>(CadAnswer(4)); }},
    {L"KyCRTMessageGUICAISetValueResponseLevel3",
     [] {
       // The nested value record is set explicitly, as CadAnswer does for the CAD response. The
       // CAM row below follows the same pattern with its own record types.
       auto answer = fe::New<Consts::KySCAISetValueResponse>();
       answer->ValueData = fe::New<Consts::KySCAIValueData>();
       return fe::New<KyCAPIMessageGUICAISetValueResponseLevel3>(answer);
     }},
    {L"KyCRTMessageGUICAMSetValueResponseLevel3",
     [] {
       auto answer = fe::New<Consts::KySCAMSetValueResponse>();
       answer->ValueData = fe::New<Consts::KySCAMValueData>();
       return fe::New<KyCAPIMessageGUICAMSetValueResponseLevel3>(answer);
     }},
    {L"KyCRTMessageWFAFeatureHint", [] { return fe::New<KyCAPIMessageWFAFeatureHint>(Hint(L"h", 1)); }},
    {L"KyCRTMessageWFAHelp",
     [] { return fe::New<KyCAPIMessageWFAHelp>(Help(Consts::KyEHelpMenuFunction::eHMF_Close)); }},
    {L"KyCRTMessageWFAMediaPlayer",
     [] { return fe::New<KyCAPIMessageWFAMediaPlayer>(Media(Consts::KyEMediaPlayerAction::eMPA_Play)); }},
    {L"KyCRTMessageWFADialog", [] { return fe::New<KyCAPIMessageWFADialog>(Dialog(L"dlg")); }},
    {L"KyCRTMessageWFAUserMessage", [] { return fe::New<KyCAPIMessageWFAUserMessage>(Answer(L"msg")); }},
    {L"KyCRTMessageWFACAICaptureLevel2", [] { return fe::New<KyCAPIMessageWFACAICaptureLevel2>(); }},
    {L"KyCRTMessageWFAEnableBiteRegistrationOptionLevel2",
     [] { return fe::New<KyCAPIMessageWFAEnableBiteRegistrationOptionLevel2>(); }},
    {L"KyCRTMessageWorkflowActionCaseCreateLevel2",
     [] { return fe::New<KyCAPIMessageWorkflowActionCaseCreateLevel2>(); }},
    {L"KyCRTMessageWorkflowActionCaseOpenLevel2",
     [] { return fe::New<KyCAPIMessageWorkflowActionCaseOpenLevel2>(); }},
    {L"KyCRTMessageWorkflowActionToggleClipViewLevel2",
     [] { return fe::New<KyCAPIMessageWorkflowActionToggleClipViewLevel2>(); }},
    {L"KyCRTMessageWFACAIFootControlLevel2",
     [] { return fe::New<KyCAPIMessageWFACAIFootControlLevel2>(true); }},
    {L"KyCRTMessageWFAPatientSearchLevel2",
     [] { return fe::New<KyCAPIMessageWFAPatientSearchLevel2>(fe::String(L"Miller")); }},
    {L"KyCRTMessageWorkflowActionCaseCloseLevel2",
     [] { return fe::New<KyCAPIMessageWorkflowActionCaseCloseLevel2>(true); }},
    {L"KyCRTMessageWorkflowActionCaseImportLevel2",
     [] { return fe::New<KyCAPIMessageWorkflowActionCaseImportLevel2>(); }},
    {L"KyCRTMessageWorkflowActionRestorationDeleteLevel2",
     [] { return fe::New<KyCAPIMessageWorkflowActionRestorationDeleteLevel2>(fe::String(L"R1")); }},
    {L"KyCRTMessageWorkflowActionLevel1",
     [] {
       // Any number serves as the action here, because the tests using this table compare class
       // names and whole messages and do not look at the value.
       return fe::New<KyCAPIMessageWorkflowActionLevel1>(static_cast<Consts::EWorkflowMessageMapLevel1>(3));
     }},
    {L"KyCRTMessageWorkflowActionStackCollectLevel2",
     [] { return fe::New<KyCAPIMessageWorkflowActionStackCollectLevel2>(); }},
    {L"KyCRTMessageLuaRun", [] { return fe::New<KyCAPIMessageLuaRun>(fe::String(L"init.lua")); }},
    {L"KyCRTMessageWorkflowActionSaveLevel1",
     [] { return fe::New<KyCAPIMessageWorkflowActionSaveLevel1>(true); }},
    {L"KyCRTMessageWorkflowActionGatewayImportLevel1",
     [] { return fe::New<KyCAPIMessageWorkflowActionGatewayImportLevel1>(fe::String(L"COM3")); }},
};

// Separates construction from posting. The list must still be empty once the object exists, and
// two posts must then give exactly two entries, which shows that the object keeps its message
// after the first one.
TEST_F(ActionMessagesTest, ConstructingPostsNothingAndPostHandsTheOwnedMessageToTheRunTime) {
  for (const auto& c : kBuilds) {
    SCOPED_TRACE(std::wstring(c.native));
    // The record of posted messages is shared by the rows. Without the reset the second row would
    // start with the two entries of the first, and the check for an empty list would fail.
    Main().ResetForTests();
    auto object = c.make();
    ASSERT_NE(object->GetMessage(), nullptr);
    EXPECT_EQ(std::wstring(object->GetMessage()->GetRTTI().GetName()), c.native);
    // This has to stand before the first Post, as it is the only check that the constructor itself
    // sends nothing.
    EXPECT_TRUE(Posted().empty());
    object->Post();
    object->Post();
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].sName, c.native);
    // Compares contents and not addresses. The second entry is used because it also shows that the
    // first post left the held message intact.
    EXPECT_TRUE(*posted[1].pMessage == *object->GetMessage());
  }
}

// Repeats the table with the partner product set. Each row has to leave the main run time empty
// and put exactly one message of the same native class into the partner run time, so the product
// changes the destination and not the message class.
TEST_F(ActionMessagesTest, ForThePartnerProductEveryClassGoesToThePartnerRunTime) {
  ::KySProductInfo info;
  info.eProduct = ::EProduct::ePROD_Verivo;
  // The product is a static setting and not a property of the message, so it is set before the
  // loop builds and posts its objects.
  KyCProduct::m_sProductInfo = info;
  for (const auto& c : kBuilds) {
    SCOPED_TRACE(std::wstring(c.native));
    Main().ResetForTests();
    // Both run times are reset, since the row checks one for being empty and the other for holding
    // a single entry.
    Partner().ResetForTests();
    // The object is a temporary that ends with this statement, so the checks below read the
    // recorded entry alone and do not compare it with a held message.
    c.make()->Post();
    EXPECT_TRUE(Posted().empty());
    auto posted = Partner().GetMessages();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].sName, c.native);
  }
  KyCProduct::m_sProductInfo = ::KySProductInfo();
}

// Passes limit values through the constructor and then replaces them through Post. The limits show
// a narrowing on the way: on a 64-bit platform INTPTR_MAX cut to 32 bits would arrive as -1, and
// INTPTR_MIN as 0.
TEST_F(ActionMessagesTest, DeviceChangedCarriesItsValuesUnchanged) {
  auto changed = fe::New<KyCAPIMessageDeviceChanged>(Consts::EDeviceChangeEvent::eDCE_Unregistered, fe::String(),
                                                     intptr_t{-1}, INTPTR_MAX, INTPTR_MIN);
  const auto& data = dynamic_cast<const KyCRTMessageDeviceChanged&>(*changed->GetMessage()).GetMsg().GetData();
  EXPECT_EQ(data.eEvent, ::EDeviceChangeEvent::eDCE_Unregistered);
  // The text was passed as an absent string, which has to arrive as an empty native one.
  EXPECT_EQ(data.sDeviceGUID, CString());
  // The handle is an integer on the frontend side and a pointer on the native side. The value -1
  // therefore arrives as a pointer with all bits set, and the 0 posted further down as a null
  // pointer.
  EXPECT_EQ(data.hDevNotify, reinterpret_cast<void*>(intptr_t{-1}));
  EXPECT_EQ(data.wParam, INTPTR_MAX);
  EXPECT_EQ(data.lParam, INTPTR_MIN);
  // The default message holds the record's defaults.
  auto standard = fe::New<KyCAPIMessageDeviceChanged>();
  const auto& byDefault = dynamic_cast<const KyCRTMessageDeviceChanged&>(*standard->GetMessage());
  EXPECT_EQ(byDefault.GetMsg().GetData().eEvent, ::EDeviceChangeEvent::eDCE_Changed);

  // The address is taken before Post so that the next check can tell overwriting in place from
  // replacing the message.
  auto* held = changed->GetMessage();
  changed->Post(Consts::EDeviceChangeEvent::eDCE_Changed, fe::String(L"{dev}"), 0, 5, 6);
  EXPECT_EQ(changed->GetMessage(), held);
  auto posted = Posted();
  ASSERT_EQ(posted.size(), 1u);
  const auto& sent = dynamic_cast<const KyCRTMessageDeviceChanged&>(*posted[0].pMessage).GetMsg().GetData();
  EXPECT_EQ(sent.sDeviceGUID, CString(L"{dev}"));
  EXPECT_EQ(sent.hDevNotify, nullptr);
  EXPECT_EQ(sent.wParam, 5);
}

// Follows an answer record into the pair of values that the native message carries, then breaks
// the record in three ways: no record, no nested value, and a nested value of a derived class. The
// first two raise NullReferenceException and the third InvalidCastException.
TEST_F(ActionMessagesTest, SetValueAnswersBuildTheirPayloadFromTheRecordsFields) {
  auto answer = fe::New<KyCAPIMessageGUICADSetValueResponseLevel3>(CadAnswer(9));
  // The structured binding refers to the values inside the message that answer holds, so answer
  // must outlive both names.
  const auto& [eDataObject, value] =
      dynamic_cast<const KyCRTMessageGUICADSetValueResponseLevel3&>(*answer->GetMessage()).GetMsg().GetValues();
  EXPECT_EQ(eDataObject, ::EValueDataObject::eVDO_DisplayLowerJaw);
  EXPECT_EQ(value.iVal, 9);

  using Answer = KyCAPIMessageGUICADSetValueResponseLevel3;
  EXPECT_THROW(fe::New<Answer>(fe::Ref<Consts::KySSetValueResponse>()), fe::NullReferenceException);
  // A complete answer in which only ValueData is then changed, so each of the two failures below
  // can come only from that field.
  auto bad = CadAnswer(1);
  bad->ValueData = nullptr;
  EXPECT_THROW(fe::New<Answer>(bad), fe::NullReferenceException);
  bad->ValueData = fe::New<GuiHandlerCases::DerivedTwin<Consts::KySValueData>>();
  EXPECT_THROW(fe::New<Answer>(bad), fe::InvalidCastException);
  EXPECT_TRUE(Posted().empty());
}

// Each pair is compared in both directions, and the first object also with itself and with null.
// Rows expecting false therefore check that the result does not depend on which side is asked.
TEST_F(ActionMessagesTest, EqualsNeedsTheSameClassAndEqualNativeMessages) {
  struct Case {
    const char* what;
    Make a;
    Make b;
    // The result expected from a against b and from b against a alike.
    bool equal;
  };
  // The rows named "identity" hold two objects of one class, built the same way, that are still
  // unequal: such an object equals only itself. The case-open pair looks alike but is equal, so
  // being without data does not by itself decide how a class compares. The last row differs only
  // in the second argument, since LuaRun built from a text alone behaves like one built with true.
  const Case cases[] = {
      {"same record", [] { return fe::New<KyCAPIMessageWFAFeatureHint>(Hint(L"h", 1)); },
       [] { return fe::New<KyCAPIMessageWFAFeatureHint>(Hint(L"h", 1)); }, true},
      {"other record", [] { return fe::New<KyCAPIMessageWFAFeatureHint>(Hint(L"h", 1)); },
       [] { return fe::New<KyCAPIMessageWFAFeatureHint>(Hint(L"h", 2)); }, false},
      {"same value", [] { return fe::New<KyCAPIMessageWFACAIFootControlLevel2>(true); },
       [] { return fe::New<KyCAPIMessageWFACAIFootControlLevel2>(true); }, true},
      {"other value", [] { return fe::New<KyCAPIMessageWFACAIFootControlLevel2>(true); },
       [] { return fe::New<KyCAPIMessageWFACAIFootControlLevel2>(false); }, false},
      {"two messages without data", [] { return fe::New<KyCAPIMessageWorkflowActionCaseOpenLevel2>(); },
       [] { return fe::New<KyCAPIMessageWorkflowActionCaseOpenLevel2>(); }, true},
      // Both carry no data, so only the class tells them apart.
      {"two classes without data", [] { return fe::New<KyCAPIMessageWorkflowActionCaseOpenLevel2>(); },
       [] { return fe::New<KyCAPIMessageWorkflowActionCaseCreateLevel2>(); }, false},
      {"identity", [] { return fe::New<KyCAPIMessageWorkflowActionToggleClipViewLevel2>(); },
       [] { return fe::New<KyCAPIMessageWorkflowActionToggleClipViewLevel2>(); }, false},
      {"identity", [] { return fe::New<KyCAPIMessageWFAEnableBiteRegistrationOptionLevel2>(); },
       [] { return fe::New<KyCAPIMessageWFAEnableBiteRegistrationOptionLevel2>(); }, false},
      {"own shape, same value",
       [] { return fe::New<KyCAPIMessageWorkflowActionGatewayImportLevel1>(fe::String(L"COM1")); },
       [] { return fe::New<KyCAPIMessageWorkflowActionGatewayImportLevel1>(fe::String(L"COM1")); }, true},
      {"script text against file", [] { return fe::New<KyCAPIMessageLuaRun>(fe::String(L"x"), false); },
       [] { return fe::New<KyCAPIMessageLuaRun>(fe::String(L"x")); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = c.a();
    auto b = c.b();
    EXPECT_EQ(a->Equals(b.get()), c.equal);
    EXPECT_EQ(b->Equals(a.get()), c.equal);
    // For the "identity" classes this is the one comparison that has to succeed, as their pairs
    // are expected to differ.
    EXPECT_TRUE(a->Equals(a.get()));
    EXPECT_FALSE(a->Equals(nullptr));
  }
}

// Post with arguments, for each path: the held message (same address) takes
// the content of a message built from the arguments, and that is posted.
struct PostCase {
  // Names the path under test in the failure trace. Several rows share a name, so it does not
  // identify a row uniquely.
  const char* what;
  // Must give content other than that of expected, or the test stops at its first check.
  Make make;                                    // the object, built one way
  // Takes the base class so that the rows fit one table, and casts to the concrete class to reach
  // the Post with typed arguments. The cast is to a reference, so a row whose make builds some
  // other class throws std::bad_cast.
  std::function<void(KyCAPIMessageBase&)> post; // Post with other arguments
  // Goes through the constructor with the arguments that post uses, which ties the two ways of
  // passing them together. The arguments must be kept the same in both lambdas.
  Make expected;                                // an object built from those arguments
};

// A class that compares by identity cannot have a row here, because its object would never equal
// the separately built expected one. Where make uses the parameterless constructor, the arguments
// in post must differ from the defaults of the class, as the action 5 and the port text do.
const PostCase kPosts[] = {
    {"record", [] { return fe::New<KyCAPIMessageWFAFeatureHint>(); },
     [](KyCAPIMessageBase& o) { dynamic_cast<KyCAPIMessageWFAFeatureHint&>(o).Post(Hint(L"next", 2)); },
     [] { return fe::New<KyCAPIMessageWFAFeatureHint>(Hint(L"next", 2)); }},
    {"record", [] { return fe::New<KyCAPIMessageWFAHelp>(Help(Consts::KyEHelpMenuFunction::eHMF_Close)); },
     [](KyCAPIMessageBase& o) {
       dynamic_cast<KyCAPIMessageWFAHelp&>(o).Post(Help(Consts::KyEHelpMenuFunction::eHMF_Maximize));
     },
     [] { return fe::New<KyCAPIMessageWFAHelp>(Help(Consts::KyEHelpMenuFunction::eHMF_Maximize)); }},
    {"record", [] { return fe::New<KyCAPIMessageWFAMediaPlayer>(); },
     [](KyCAPIMessageBase& o) {
       dynamic_cast<KyCAPIMessageWFAMediaPlayer&>(o).Post(Media(Consts::KyEMediaPlayerAction::eMPA_Stop));
     },
     [] { return fe::New<KyCAPIMessageWFAMediaPlayer>(Media(Consts::KyEMediaPlayerAction::eMPA_Stop)); }},
    {"record", [] { return fe::New<KyCAPIMessageWFADialog>(Dialog(L"a")); },
     [](KyCAPIMessageBase& o) { dynamic_cast<KyCAPIMessageWFADialog&>(o).Post(Dialog(L"b")); },
     [] { return fe::New<KyCAPIMessageWFADialog>(Dialog(L"b")); }},
    {"payload", [] { return fe::New<KyCAPIMessageWFAUserMessage>(); },
     [](KyCAPIMessageBase& o) { dynamic_cast<KyCAPIMessageWFAUserMessage&>(o).Post(Answer(L"m2")); },
     [] { return fe::New<KyCAPIMessageWFAUserMessage>(Answer(L"m2")); }},
    {"values", [] { return fe::New<KyCAPIMessageWFACAIFootControlLevel2>(false); },
     [](KyCAPIMessageBase& o) { dynamic_cast<KyCAPIMessageWFACAIFootControlLevel2&>(o).Post(true); },
     [] { return fe::New<KyCAPIMessageWFACAIFootControlLevel2>(true); }},
    {"values", [] { return fe::New<KyCAPIMessageWFAPatientSearchLevel2>(fe::String(L"a")); },
     [](KyCAPIMessageBase& o) {
       dynamic_cast<KyCAPIMessageWFAPatientSearchLevel2&>(o).Post(fe::String(L"b"));
     },
     [] { return fe::New<KyCAPIMessageWFAPatientSearchLevel2>(fe::String(L"b")); }},
    {"values", [] { return fe::New<KyCAPIMessageWorkflowActionCaseImportLevel2>(); },
     [](KyCAPIMessageBase& o) {
       dynamic_cast<KyCAPIMessageWorkflowActionCaseImportLevel2&>(o).Post(fe::String(L"/c.dxd"));
     },
     [] { return fe::New<KyCAPIMessageWorkflowActionCaseImportLevel2>(fe::String(L"/c.dxd")); }},
    {"values", [] { return fe::New<KyCAPIMessageWorkflowActionRestorationDeleteLevel2>(fe::String(L"R1")); },
     [](KyCAPIMessageBase& o) {
       dynamic_cast<KyCAPIMessageWorkflowActionRestorationDeleteLevel2&>(o).Post(fe::String(L"R2"));
     },
     [] { return fe::New<KyCAPIMessageWorkflowActionRestorationDeleteLevel2>(fe::String(L"R2")); }},
    {"values through the payload", [] { return fe::New<KyCAPIMessageWorkflowActionLevel1>(); },
     [](KyCAPIMessageBase& o) {
       dynamic_cast<KyCAPIMessageWorkflowActionLevel1&>(o).Post(
           static_cast<Consts::EWorkflowMessageMapLevel1>(5));
     },
     [] {
       return fe::New<KyCAPIMessageWorkflowActionLevel1>(static_cast<Consts::EWorkflowMessageMapLevel1>(5));
     }},
    {"values through the payload", [] { return fe::New<KyCAPIMessageWorkflowActionGatewayImportLevel1>(); },
     [](KyCAPIMessageBase& o) {
       dynamic_cast<KyCAPIMessageWorkflowActionGatewayImportLevel1&>(o).Post(fe::String(L"COM4"));
     },
     [] { return fe::New<KyCAPIMessageWorkflowActionGatewayImportLevel1>(fe::String(L"COM4")); }},
    {"script", [] { return fe::New<KyCAPIMessageLuaRun>(); },
     [](KyCAPIMessageBase& o) { dynamic_cast<KyCAPIMessageLuaRun&>(o).Post(fe::String(L"print(1)"), false); },
     [] { return fe::New<KyCAPIMessageLuaRun>(fe::String(L"print(1)"), false); }},
};

// For each row the object starts with other content, is posted with new arguments, and must end up
// equal to an object constructed from them. The native message must keep its address throughout,
// and exactly one post must result.
TEST_F(ActionMessagesTest, PostWithArgumentsOverwritesTheHeldMessageInPlaceAndPostsIt) {
  for (const auto& c : kPosts) {
    SCOPED_TRACE(c.what);
    Main().ResetForTests();
    auto object = c.make();
    // Built before the post, which is harmless for the count because constructors send nothing.
    auto expected = c.expected();
    const KyCRTMessageBase* before = object->GetMessage();
    // Guards the later equality: if the two were equal from the start, a Post that ignored its
    // arguments would pass.
    ASSERT_FALSE(object->Equals(expected.get()));
    c.post(*object);
    EXPECT_EQ(object->GetMessage(), before);
    EXPECT_TRUE(object->Equals(expected.get()));
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    // The comparison is with the message of the separately built object, so the entry must carry
    // the new arguments and not the content the object started with.
    EXPECT_TRUE(*posted[0].pMessage == *expected->GetMessage());
  }
}

// Looks at single native fields where the other tests compare whole messages. This catches a
// conversion that is wrong in the same way on both sides of such a comparison.
TEST_F(ActionMessagesTest, RecordsAndTextsArriveConvertedInTheNativeMessage) {
  auto help = fe::New<KyCAPIMessageWFAHelp>(Help(Consts::KyEHelpMenuFunction::eHMF_Close));
  // The enumerator is checked by its number, so eHMF_Close has to reach the native side as 1.
  EXPECT_EQ(static_cast<int32_t>(Held<::KyCRTMessageWFAHelp>(help).GetMsg().m_eHelpMenuFunction), 1);

  auto media = fe::New<KyCAPIMessageWFAMediaPlayer>(Media(Consts::KyEMediaPlayerAction::eMPA_Snapshot));
  const ::KySMessageWFAMediaPlayerData& data = Held<::KyCRTMessageWFAMediaPlayer>(media).GetMsg();
  EXPECT_EQ(data.m_eActionRequest, ::KyEMediaPlayerAction::eMPA_Snapshot);
  EXPECT_EQ(data.m_sMediaPath, L"clip.mp4");
  EXPECT_TRUE(data.m_sID.IsEmpty()); // absent in the twin

  // An absent text, an empty one and the parameterless constructor all give
  // the empty native string.
  for (const Make& make : std::vector<Make>{
           [] { return fe::New<KyCAPIMessageWorkflowActionCaseImportLevel2>(); },
           [] { return fe::New<KyCAPIMessageWorkflowActionCaseImportLevel2>(fe::String()); },
           [] { return fe::New<KyCAPIMessageWorkflowActionCaseImportLevel2>(fe::String(L"")); },
       }) {
    auto object = make();
    // The message keeps its values in a tuple even when there is just one, hence std::get<0>. The
    // patient search and case close checks below read theirs the same way.
    EXPECT_TRUE(std::get<0>(Held<::KyCRTMessageWorkflowActionCaseImportLevel2>(object).GetMsg()).IsEmpty());
    // Equality with the parameterless form shows that nothing in the message still tells an absent
    // text from an empty one.
    EXPECT_TRUE(object->Equals(fe::New<KyCAPIMessageWorkflowActionCaseImportLevel2>().get()));
  }
  auto search = fe::New<KyCAPIMessageWFAPatientSearchLevel2>(fe::String());
  EXPECT_TRUE(std::get<0>(Held<::KyCRTMessageWFAPatientSearchLevel2>(search).GetMsg()).IsEmpty());
  auto close = fe::New<KyCAPIMessageWorkflowActionCaseCloseLevel2>(true);
  EXPECT_TRUE(std::get<0>(Held<::KyCRTMessageWorkflowActionCaseCloseLevel2>(close).GetMsg()));
}

// Covers missing records and records of a derived class, first in constructors and then in Post on
// an existing object. The second half matters for the order inside Post: the conversion has to
// fail before the held message is changed and before anything is sent.
TEST_F(ActionMessagesTest, BadRecordsFailTheConstructorAndLeaveThePostedMessageAlone) {
  EXPECT_THROW(fe::New<KyCAPIMessageWFAFeatureHint>(nullptr), fe::NullReferenceException);
  EXPECT_THROW(fe::New<KyCAPIMessageWFAHelp>(nullptr), fe::NullReferenceException);
  EXPECT_THROW(fe::New<KyCAPIMessageWFAMediaPlayer>(nullptr), fe::NullReferenceException);
  EXPECT_THROW(fe::New<KyCAPIMessageWFAUserMessage>(nullptr), fe::NullReferenceException);
  // The conversion takes exactly the twin class.
  fe::Ref<Consts::KySFeatureHintInfo> derived = fe::New<DerivedFeatureHint>();
  // The reference has the type the constructor accepts, so this compiles and the refusal comes at
  // run time.
  EXPECT_THROW(fe::New<KyCAPIMessageWFAFeatureHint>(derived), fe::InvalidCastException);

  auto object = fe::New<KyCAPIMessageWFAFeatureHint>(Hint(L"kept", 3));
  // An independent object with the same content serves as the yardstick after the failed posts;
  // comparing object with itself would show nothing.
  auto copy = fe::New<KyCAPIMessageWFAFeatureHint>(Hint(L"kept", 3));
  // The typed empty reference selects the record form of Post.
  EXPECT_THROW(object->Post(fe::Ref<Consts::KySFeatureHintInfo>()), fe::NullReferenceException);
  EXPECT_THROW(object->Post(derived), fe::InvalidCastException);
  EXPECT_TRUE(object->Equals(copy.get()));
  EXPECT_TRUE(Posted().empty());
}

// Calls Post on disposed objects in five forms: with a record, a plain value, a boxed value, a
// path and no argument. Each must raise the same exception with the same text and send nothing.
TEST_F(ActionMessagesTest, DisposedObjectsBuildAndPostNothing) {
  const std::function<void()> posts[] = {
      [] {
        auto o = fe::New<KyCAPIMessageWFAFeatureHint>();
        o->Dispose();
        o->Post(Hint(L"x", 1));
      },
      [] {
        auto o = fe::New<KyCAPIMessageWFACAIFootControlLevel2>(true);
        o->Dispose();
        o->Post(false);
      },
      [] {
        auto o = fe::New<KyCAPIMessageWorkflowActionLevel1>();
        o->Dispose();
        // The box holds exactly the enumeration that this Post accepts. A wrong type would raise
        // ArgumentException on a living object, so a proper one leaves disposal as the only reason
        // to fail.
        o->Post(fe::Box<Consts::EWorkflowMessageMapLevel1>::Of(Consts::EWorkflowMessageMapLevel1{}));
      },
      [] {
        auto o = fe::New<KyCAPIMessageWorkflowActionSaveLevel1>(false);
        o->Dispose();
        o->Post(fe::String(L"/x"));
      },
      [] {
        auto o = fe::New<KyCAPIMessageWorkflowActionCaseOpenLevel2>();
        o->Dispose();
        // A second Dispose must not throw. An exception here would arrive in place of the expected
        // one from Post.
        o->Dispose();
        o->Post();
      },
  };
  for (const auto& post : posts) {
    try {
      post();
      // Reached only when post() returns normally, since ADD_FAILURE records a failure without
      // throwing. An exception of another type is not caught here and fails the test by leaving
      // it.
      ADD_FAILURE() << "a disposed object posted";
    } catch (const fe::MemberAccessException& e) {
      EXPECT_EQ(e.Message(), L"Post not implemented !");
    }
  }
  EXPECT_TRUE(Posted().empty());
  auto level1 = fe::New<KyCAPIMessageWorkflowActionLevel1>();
  level1->Dispose();
  // Reading the action of a disposed object raises a different exception from posting it, so
  // callers cannot handle both with a catch of MemberAccessException.
  EXPECT_THROW(level1->GetAction(), fe::InvalidOperationException);
}

// Swaps in a native message of another class and expects Post to refuse it. Both classes carry a
// single bool, so the contents would fit and only the class check prevents the write.
TEST_F(ActionMessagesTest, AHeldMessageOfAnotherClassIsNeitherOverwrittenNorPosted) {
  auto object = fe::New<KyCAPIMessageWFACAIFootControlLevel2>(true);
  // Kept so that the object can get its own message back at the end.
  KyCRTMessageBase* own = object->GetMessage();
  auto foreign = std::make_unique<::KyCRTMessageWorkflowActionCaseCloseLevel2>(true);
  object->SetMessage(foreign.get());
  EXPECT_THROW(object->Post(false), fe::InvalidCastException);
  // The foreign message was built with true and the refused Post passed false, so a value written
  // before the class check would be seen here.
  EXPECT_TRUE(std::get<0>(foreign->GetMsg()));
  EXPECT_TRUE(Posted().empty());
  // The foreign message belongs to the unique_ptr, which is declared after object and so is
  // destroyed first. Without this step object would be left holding a pointer to a destroyed
  // message.
  object->SetMessage(own);
}

// Checks the Post that takes a boxed value. Three boxes of the right type are accepted first, then
// a table of wrong ones is refused. Type identity decides, so neither a plain integer nor another
// enumeration with a fitting number is converted.
TEST_F(ActionMessagesTest, PostObjectTakesExactlyTheValuesItNames) {
  using E1 = Consts::EWorkflowMessageMapLevel1;
  using E2 = Consts::EWorkflowMessageMapLevel2StackCollect;
  auto level1 = fe::New<KyCAPIMessageWorkflowActionLevel1>();
  auto stack = fe::New<KyCAPIMessageWorkflowActionStackCollectLevel2>();
  auto lua = fe::New<KyCAPIMessageLuaRun>();

  level1->Post(fe::Box<E1>::Of(static_cast<E1>(4)));
  EXPECT_EQ(level1->GetAction(), static_cast<E1>(4));
  stack->Post(fe::Box<E2>::Of(static_cast<E2>(2)));
  EXPECT_EQ(stack->GetAction(), static_cast<E2>(2));
  lua->Post(fe::Box<fe::String>::Of(fe::String(L"run.lua")));
  // A boxed text acts like the constructor call with true as its second argument, the same default
  // that the constructor with a text alone uses.
  EXPECT_TRUE(lua->Equals(fe::New<KyCAPIMessageLuaRun>(fe::String(L"run.lua"), true).get()));
  // Three accepted posts are the baseline; the count must still be 3 after the refusals.
  ASSERT_EQ(Posted().size(), 3u);

  struct Refused {
    const char* what;
    // Held as the base class, so the call below goes through the Post that takes any frontend
    // object and not through a typed overload.
    fe::Ref<KyCAPIMessageBase> target;
    fe::Ref<fe::Object> value;
  };
  // The numbers are ones the targets accept in the right box: 4 for level1 and 2 for stack. Only
  // the type of the box, or its absence, can therefore cause the refusal.
  const Refused refused[] = {
      {"plain integer", level1, fe::Box<int32_t>::Of(4)},
      {"other enumeration", level1, fe::Box<E2>::Of(static_cast<E2>(4))},
      {"text", level1, fe::Box<fe::String>::Of(fe::String(L"4"))},
      {"null", level1, nullptr},
      {"plain integer", stack, fe::Box<int32_t>::Of(2)},
      {"other enumeration", stack, fe::Box<E1>::Of(static_cast<E1>(2))},
      {"null", stack, nullptr},
      {"integer", lua, fe::Box<int32_t>::Of(1)},
      {"character", lua, fe::Box<wchar_t>::Of(L'x')},
      {"record", lua, Hint(L"h", 1)},
      {"null", lua, nullptr},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    try {
      r.target->Post(r.value);
      ADD_FAILURE() << "accepted";
    } catch (const fe::ArgumentException& e) {
      // The exception is expected bare. Its text and its parameter name must be absent strings,
      // which IsNull tests, and not merely empty ones.
      EXPECT_TRUE(e.Message().IsNull());
      EXPECT_TRUE(e.ParamName().IsNull());
    }
  }
  EXPECT_EQ(Posted().size(), 3u);
  EXPECT_EQ(level1->GetAction(), static_cast<E1>(4));
}

// Collects two classes that do not fit the tables: the save action, whose Post by path also resets
// a flag, and the smile-design size, which has its own destination.
TEST_F(ActionMessagesTest, ShapesOfTheirOwn) {
  // Saving by path always posts the flag false, whichever constructor made
  // the object; the path constructor sets no flag either.
  auto save = fe::New<KyCAPIMessageWorkflowActionSaveLevel1>(true);
  // The second value is the flag and the first the path. It is checked as true here so that the
  // false after Post is a real change.
  EXPECT_TRUE(std::get<1>(Held<::KyCRTMessageWorkflowActionSaveLevel1>(save).GetMsg().GetValues()));
  save->Post(fe::String(L"/cases/a.dxd"));
  const auto& values = Held<::KyCRTMessageWorkflowActionSaveLevel1>(save).GetMsg().GetValues();
  EXPECT_EQ(std::get<0>(values), L"/cases/a.dxd");
  EXPECT_FALSE(std::get<1>(values));
  // The path is a plain literal, and a pointer would also convert to bool. The equality below
  // shows that the path constructor was taken, because the bool one would have set the flag to
  // true.
  auto byPath = fe::New<KyCAPIMessageWorkflowActionSaveLevel1>(L"/cases/a.dxd");
  EXPECT_TRUE(byPath->Equals(save.get()));

  // The smile-design rectangle goes field by field, to the partner run time.
  Types::RECT rc{10, 20, 310, 220};
  auto size = fe::New<TzAPIMessageGUISmileDesignSizeChange>(rc);
  // The four numbers are all different, so two swapped fields would make the rectangles unequal.
  EXPECT_EQ(std::get<0>(Held<::TzRTMessageGUISmileDesignSizeChange>(size).GetMsg().GetValues()),
            CRect(10, 20, 310, 220));
  // The constructor took a Types::RECT while this Post takes a CRect; both have to end in the same
  // native value, as the last check of the test confirms.
  size->Post(CRect(1, 2, 3, 4));
  EXPECT_EQ(std::get<0>(Held<::TzRTMessageGUISmileDesignSizeChange>(size).GetMsg().GetValues()),
            CRect(1, 2, 3, 4));
  // Two posts were made, but the main run time has only one. The size message went to the partner
  // run time although this test does not switch the product.
  EXPECT_EQ(Posted().size(), 1u); // the save
  auto partner = Partner().GetMessages();
  ASSERT_EQ(partner.size(), 1u);
  EXPECT_EQ(partner[0].sName, L"TzRTMessageGUISmileDesignSizeChange");
  Types::RECT same{1, 2, 3, 4};
  EXPECT_TRUE(size->Equals(fe::New<TzAPIMessageGUISmileDesignSizeChange>(same).get()));
}


// The selection-list answer built from a configuration parameter and its list
// key, or from a bagel item: a new answer record holding only these, converted
// as the record constructor converts it.
TEST_F(ActionMessagesTest, SelectionListAnswerFromAParameterOrABagelItemIsTheAnswerOfANewRecord) {
  using Answer = KyCAPIMessageWFASelectionListLevel2;
  auto parameter = fe::New<Consts::KySConfigParametersInfo>();
  parameter->m_UUID = fe::String(L"param-uuid");
  parameter->m_ParamID = 12;
  // Target 3 and kind 2 differ from what the bagel form fills in by itself, 16 and 0, so the two
  // sources of the key cannot be mistaken for each other in the checks.
  auto key = fe::New<Consts::KyCSelectionListKey>(static_cast<Consts::KyESelectionTarget>(3),
                                                  static_cast<Consts::KyESelectionTargetKind>(2), fe::String(L"list"));
  auto fromParameter = fe::New<Answer>(parameter, key);
  fromParameter->Post();

  auto bagel = fe::New<Consts::KySBagelItemInfo>();
  bagel->m_eBagelItemType = static_cast<Consts::KyEBagelItemType>(5);
  auto fromBagel = fe::New<Answer>(bagel);
  fromBagel->Post();

  // One snapshot serves both answers. Entries stand in posting order, so index 0 is the parameter
  // answer and index 1 the bagel answer.
  auto posted = Posted();
  ASSERT_EQ(posted.size(), 2u);
  for (const auto& p : posted)
    EXPECT_EQ(p.sName, L"KyCRTMessageWFASelectionListLevel2");
  const auto& byParameter = dynamic_cast<const ::KyCRTMessageWFASelectionListLevel2&>(*posted[0].pMessage).GetMsg();
  EXPECT_EQ(byParameter.selectionListKey.m_iTarget, 3);
  EXPECT_EQ(byParameter.selectionListKey.m_iTargetKind, 2);
  EXPECT_EQ(byParameter.selectionListKey.m_sTargetID, CString(L"list"));
  EXPECT_EQ(byParameter.m_ParameterInfo.m_UUID, CString(L"param-uuid"));
  EXPECT_EQ(byParameter.m_ParameterInfo.m_ParamID, 12);
  // Only the parameter was given, so the bagel part must still be at its default; the bagel answer
  // is checked the other way round through a parameter id of 0.
  EXPECT_EQ(byParameter.m_BagelItemInfo.m_eBagelItemType, ::KyEBagelItemType::eBIT_Unknown);

  const auto& byBagel = dynamic_cast<const ::KyCRTMessageWFASelectionListLevel2&>(*posted[1].pMessage).GetMsg();
  // No key was passed with the bagel item. The constructor supplies one itself, with target 16,
  // kind 0 and an empty id.
  EXPECT_EQ(byBagel.selectionListKey.m_iTarget, 16);
  EXPECT_EQ(byBagel.selectionListKey.m_iTargetKind, 0);
  EXPECT_EQ(byBagel.selectionListKey.m_sTargetID, CString(L""));
  EXPECT_EQ(static_cast<int32_t>(byBagel.m_BagelItemInfo.m_eBagelItemType), 5);
  EXPECT_EQ(byBagel.m_ParameterInfo.m_ParamID, 0);
  // The rest is what a new record converts to, the same for both.
  EXPECT_EQ(byBagel.m_sUUID, byParameter.m_sUUID);
  EXPECT_EQ(byBagel.m_BlockInfo, byParameter.m_BlockInfo);
  EXPECT_EQ(byBagel.selectionClickType, byParameter.selectionClickType);

  // What the record constructor refuses, these refuse too: nothing is built.
  EXPECT_THROW(fe::New<Answer>(fe::Ref<Consts::KySConfigParametersInfo>(
                                   fe::New<DerivedTwin<Consts::KySConfigParametersInfo>>()),
                               key),
               fe::InvalidCastException);
  EXPECT_THROW(fe::New<Answer>(fe::Ref<Consts::KySBagelItemInfo>(fe::New<DerivedTwin<Consts::KySBagelItemInfo>>())),
               fe::InvalidCastException);
  // Still the two posts from above, so the refused constructions sent nothing.
  EXPECT_EQ(Posted().size(), 2u);
}

// Runs the plain-record lambda of each row and checks the class of the held message before posting
// it. The posted entry must then have the same name and equal content.
TEST_F(ActionMessagesTest, PortalActionsAndTheRenderAreaBuildTheirOwnMessage) {
  for (const auto& c : kRecordActions) {
    SCOPED_TRACE(std::wstring(c.native));
    Main().ResetForTests();
    auto object = c.fromRecord();
    EXPECT_EQ(std::wstring(object->GetMessage()->GetRTTI().GetName()), c.native);
    object->Post();
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].sName, c.native);
    EXPECT_TRUE(*posted[0].pMessage == *object->GetMessage());
  }
}

// An absent record must fail for all rows, while a derived one is judged by the flag of its row.
// Nothing is posted anywhere in this test, so the rows need no reset and a single check at the end
// covers them all.
TEST_F(ActionMessagesTest, PortalActionsFailOnAnAbsentRecordAndOnADerivedOneWhereTheExactClassIsRequired) {
  for (const auto& c : kRecordActions) {
    SCOPED_TRACE(std::wstring(c.native));
    EXPECT_THROW(c.fromAbsent(), fe::NullReferenceException);
    // Where the derived record is accepted, the result must be indistinguishable from the message
    // of a plain record.
    if (c.bDerivedConverts)
      EXPECT_TRUE(c.fromDerived()->Equals(c.fromRecord().get()));
    else
      EXPECT_THROW(c.fromDerived(), fe::InvalidCastException);
  }
  // A derived nested record fails the constructor as well.
  auto chat = fe::New<Consts::KySMessageWFAPortalChatData>();
  // The chat action accepts a derived outer record, as its row in the table says. The record used
  // here is of the exact class and only the nested one is derived, so the leniency is seen not to
  // reach inwards.
  chat->m_infoChat = fe::New<DerivedTwin<Consts::KySPortalComChatInfo>>();
  EXPECT_THROW(fe::New<KyCAPIMessageWFAPortalChatLevel2>(chat), fe::InvalidCastException);
  // This action requires the exact class in its constructor, and Post with a record must be just
  // as strict.
  auto icon = fe::New<KyCAPIMessageWFAPortalUpdateChatIconLevel2>();
  EXPECT_THROW(icon->Post(fe::Ref<Consts::KySMessageWFAPortalUpdateChatIconData>(
                   fe::New<DerivedTwin<Consts::KySMessageWFAPortalUpdateChatIconData>>())),
               fe::InvalidCastException);
  EXPECT_TRUE(Posted().empty());
}

// Checks converted fields of several portal records and of the render area by value, then a Post
// that replaces the record of an order.
TEST_F(ActionMessagesTest, PortalRecordsArriveConvertedInTheNativeMessage) {
  auto icon = fe::New<KyCAPIMessageWFAPortalChatIconLevel1>(fe::New<Consts::KySMessageWFAPortalChatIconData>());
  // The twin is left at its defaults, so this marker text and not an empty string is what an
  // untouched order number becomes.
  EXPECT_EQ(Held<::KyCRTMessageWFAPortalChatIconLevel1>(icon).GetMsg().GetData().m_sOrderNumber, L"##ignore##");

  auto update = fe::New<KyCAPIMessageWFAPortalUpdateChatIconLevel2>(
      fe::New<Consts::KySMessageWFAPortalUpdateChatIconData>(12u));
  const ::KySMessageWFAPortalUpdateChatIconData& count =
      Held<::KyCRTMessageWFAPortalUpdateChatIconLevel2>(update).GetMsg().GetData();
  EXPECT_EQ(count.m_uiMessageCount, 12u);
  // Only the count was given. The action and the client id must arrive as their defaults, none and
  // empty.
  EXPECT_EQ(count.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_TRUE(count.sPortalClientId.IsEmpty());

  auto received = fe::New<Consts::KySMessageWFAPortalReceiveOrderData>();
  received->m_ePortalReceiveOrderEvent = Consts::KyEPortalReceiveOrderEvent::ePROE_DownloadCreated;
  received->m_strErrorCode = fe::String(L"E3");
  auto receivedAction = fe::New<KyCAPIMessageWFAPortalReceiveOrderLevel2>(received);
  const ::KySMessageWFAPortalReceiveOrderData& receivedData =
      Held<::KyCRTMessageWFAPortalReceiveOrderLevel2>(receivedAction).GetMsg();
  EXPECT_EQ(receivedData.m_ePortalReceiveOrderEvent, ::KyEPortalReceiveOrderEvent::ePROE_DownloadCreated);
  EXPECT_EQ(receivedData.m_strErrorCode, L"E3");

  auto area = fe::New<KyCAPIMessageCADSetRenderAreaLevel3>(fe::New<Consts::KySGUIElementRenderAreaData>(
      Consts::EGUIElementType::eGET_MarginTouchMagnifier, 5, 6, 70, 80));
  const ::KySGUIElementRenderAreaData& rect = Held<::KyCRTMessageCADSetRenderAreaLevel3>(area).GetMsg().GetData();
  EXPECT_EQ(rect.GUIElement, ::EGUIElementType::eGET_MarginTouchMagnifier);
  // The record was built from 5, 6, 70 and 80. Checking the first as PositionX and the last as
  // Height fixes both ends of the argument order.
  EXPECT_EQ(rect.PositionX, 5);
  EXPECT_EQ(rect.Height, 80);

  // Post with another record overwrites the held message in place.
  auto order = fe::New<KyCAPIMessageWFAPortalOrderLevel2>(PortalOrder(Consts::KyEPortalOrderEvent::ePOE_None));
  order->Post(PortalOrder(Consts::KyEPortalOrderEvent::ePOE_OrderCreated));
  EXPECT_EQ(Held<::KyCRTMessageWFAPortalOrderLevel2>(order).GetMsg().m_ePortalOrderEvent,
            ::KyEPortalOrderEvent::ePOE_OrderCreated);
  EXPECT_TRUE(order->Equals(
      fe::New<KyCAPIMessageWFAPortalOrderLevel2>(PortalOrder(Consts::KyEPortalOrderEvent::ePOE_OrderCreated)).get()));
}

} // namespace
