// Every outgoing message class, built and posted: the native message it
// owns and the run time that the message reaches, for the suite's own product
// and for the partner product. The table is held against the schema.

#include "support/BridgeFixture.h"
#include "support/SchemaNames.h"

#include "bridge/actions/KyCAPIMessageDeviceChanged.h"
#include "bridge/actions/KyCAPIMessageLuaRun.h"
#include "bridge/actions/KyCAPIMessageWFASelectionListLevel2.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionGatewayImportLevel1.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionLevel1.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionSaveLevel1.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionStackCollectLevel2.h"
#include "bridge/actions/TzAPIMessageGUISmileDesignSizeChange.h"
#include "generated/bridge/actions/actions.h"
#include "generated/marshal/records/milling.h"
#include "runtime/KyCProduct.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace KyCommonAPI;

namespace {

// kProduct: the run time of the selected product; kPartner: always the
// partner's.
enum Route { kProduct, kPartner };

// One outgoing class with its expected route. The message is held as a factory and not as an
// object, so that it is built inside the test, once for each product and after that product is
// set, where an exception can be reported for its row.
struct Row {
  const fe::Type* type;
  // A kProduct row reaches the partner only while the partner's product is selected; a kPartner
  // row reaches it under both products.
  Route route;
  std::function<fe::Ref<KyCAPIMessageBase>()> make;
};

// The class is named twice in a row, here as T and again inside the factory. Nothing ties the two
// together at compile time; the test compares the type of the built object with this one to find a
// mismatch.
template <class T> Row Of(Route route, std::function<fe::Ref<KyCAPIMessageBase>()> make) {
  return Row{&T::TypeOf(), route, std::move(make)};
}

// A set-value answer naming a value, with the value record present.
template <class Answer, class Value> fe::Ref<Answer> SetValueAnswer() {
  // Answer and value record are separate parameters because CAD, CAI and CAM each pair their own
  // answer class with their own value class. Any pair works as long as the answer has a ValueData
  // member that takes the value.
  auto answer = fe::New<Answer>();
  answer->ValueData = fe::New<Value>();
  return answer;
}

// Holds each outgoing class exactly once. Most arguments are records just as their constructor
// leaves them or arbitrary small values, since the tests look at the native class, the route and
// the equality of owned and posted message, not at single fields. A new class needs a row here,
// its schema entries and a higher count in the names test at the end.
const Row kRows[] = {
    Of<KyCAPIMessageCADSetRenderAreaLevel3>(kProduct, [] { return fe::New<KyCAPIMessageCADSetRenderAreaLevel3>(fe::New<Consts::KySGUIElementRenderAreaData>()); }),
    Of<KyCAPIMessageDeviceChanged>(kProduct, [] { return fe::New<KyCAPIMessageDeviceChanged>(Consts::EDeviceChangeEvent::eDCE_Registered, fe::String(L"{dev}"), intptr_t{1}, intptr_t{2}, intptr_t{3}); }),
    Of<KyCAPIMessageGUIAcqFieldControlLevel2>(kProduct, [] { return fe::New<KyCAPIMessageGUIAcqFieldControlLevel2>(static_cast<Consts::ECAIAreaType>(1)); }),
    Of<KyCAPIMessageGUICADSetValueResponseLevel3>(kProduct, [] { return fe::New<KyCAPIMessageGUICADSetValueResponseLevel3>(SetValueAnswer<Consts::KySSetValueResponse, Consts::KySValueData>()); }),
    Of<KyCAPIMessageGUICAISetValueResponseLevel3>(kProduct, [] { return fe::New<KyCAPIMessageGUICAISetValueResponseLevel3>(SetValueAnswer<Consts::KySCAISetValueResponse, Consts::KySCAIValueData>()); }),
    Of<KyCAPIMessageGUICAMSetValueResponseLevel3>(kProduct, [] { return fe::New<KyCAPIMessageGUICAMSetValueResponseLevel3>(SetValueAnswer<Consts::KySCAMSetValueResponse, Consts::KySCAMValueData>()); }),
    Of<KyCAPIMessageGUIInstrumentsChangeResponseLevel3>(kProduct, [] { return fe::New<KyCAPIMessageGUIInstrumentsChangeResponseLevel3>(fe::New<Consts::KySInstrumentsChangeResponseData>()); }),
    Of<KyCAPIMessageGUINewMillSelectionListResponseLevel3>(kProduct, [] { return fe::New<KyCAPIMessageGUINewMillSelectionListResponseLevel3>(fe::New<Consts::KySNewMillSelectionListResponse>()); }),
    Of<KyCAPIMessageGUINewMillShowMillInfoResponseLevel3>(kProduct, [] { return fe::New<KyCAPIMessageGUINewMillShowMillInfoResponseLevel3>(fe::New<Consts::KySNewMillInfoResponse>()); }),
    Of<KyCAPIMessageGUIShowMagazinInputResponseLevel3>(kProduct, [] {
      // The magazine's nested parts are required: a magazine as the run time sends it.
      return fe::New<KyCAPIMessageGUIShowMagazinInputResponseLevel3>(
          Marshal<::KySDMUMagazineType>::ToFrontEnd(::KySDMUMagazineType()));
    }),
    Of<KyCAPIMessageLuaRun>(kProduct, [] { return fe::New<KyCAPIMessageLuaRun>(fe::String(L"print(1)"), false); }),
    Of<KyCAPIMessageWFAAcqStartDeviceLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAAcqStartDeviceLevel2>(static_cast<Consts::ECAIButtonState>(1), true); }),
    Of<KyCAPIMessageWFACAICaptureLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFACAICaptureLevel2>(); }),
    Of<KyCAPIMessageWFACAIFootControlLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFACAIFootControlLevel2>(true); }),
    Of<KyCAPIMessageWFACrystalLayerLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFACrystalLayerLevel2>(fe::New<Consts::KySMessageWFACrystalLayerProgressBarData>()); }),
    Of<KyCAPIMessageWFADialog>(kProduct, [] { return fe::New<KyCAPIMessageWFADialog>(fe::New<Consts::KySDialogInfo>()); }),
    Of<KyCAPIMessageWFAEnableBiteRegistrationOptionLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAEnableBiteRegistrationOptionLevel2>(); }),
    Of<KyCAPIMessageWFAFeatureHint>(kProduct, [] { return fe::New<KyCAPIMessageWFAFeatureHint>(fe::New<Consts::KySFeatureHintInfo>()); }),
    Of<KyCAPIMessageWFAHelp>(kProduct, [] { return fe::New<KyCAPIMessageWFAHelp>(fe::New<Consts::KySMessageWFAHelpData>()); }),
    Of<KyCAPIMessageWFAInsertionAxisLevel3>(kProduct, [] { return fe::New<KyCAPIMessageWFAInsertionAxisLevel3>(fe::New<Consts::KySDartboardInfo>()); }),
    Of<KyCAPIMessageWFALegend>(kProduct, [] { return fe::New<KyCAPIMessageWFALegend>(fe::New<Consts::KySMessageWFALegendData>()); }),
    Of<KyCAPIMessageWFAListMenuSelectedLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAListMenuSelectedLevel2>(fe::New<Consts::KySMessageWFAListMenuSelectedData>()); }),
    Of<KyCAPIMessageWFAMediaPlayer>(kProduct, [] { return fe::New<KyCAPIMessageWFAMediaPlayer>(fe::New<Consts::KySMessageWFAMediaPlayerData>()); }),
    Of<KyCAPIMessageWFANotificationBubble>(kProduct, [] { return fe::New<KyCAPIMessageWFANotificationBubble>(fe::New<Consts::KySMessageWFANotificationBubbleData>()); }),
    Of<KyCAPIMessageWFAPatientDetailsLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPatientDetailsLevel2>(fe::New<Consts::KySPatient>()); }),
    Of<KyCAPIMessageWFAPatientSearchLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPatientSearchLevel2>(fe::String(L"text")); }),
    Of<KyCAPIMessageWFAPortalCaseInfoLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalCaseInfoLevel2>(fe::New<Consts::KySMessageWFAPortalCaseInfoData>()); }),
    Of<KyCAPIMessageWFAPortalChatIconLevel1>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalChatIconLevel1>(fe::New<Consts::KySMessageWFAPortalChatIconData>()); }),
    Of<KyCAPIMessageWFAPortalChatLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalChatLevel2>(fe::New<Consts::KySMessageWFAPortalChatData>()); }),
    Of<KyCAPIMessageWFAPortalCommonContextLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalCommonContextLevel2>(fe::New<Consts::KySMessageWFAPortalCommonContextData>()); }),
    Of<KyCAPIMessageWFAPortalConfigurationLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalConfigurationLevel2>(fe::New<Consts::KySMessageWFAPortalConfigurationData>()); }),
    Of<KyCAPIMessageWFAPortalControlLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalControlLevel2>(fe::New<Consts::KySMessageWFAPortalControlData>()); }),
    Of<KyCAPIMessageWFAPortalLoggedInLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalLoggedInLevel2>(fe::New<Consts::KySMessageWFAPortalLoggedInData>()); }),
    Of<KyCAPIMessageWFAPortalLoggedOutLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalLoggedOutLevel2>(fe::New<Consts::KySMessageWFAPortalLoggedOutData>()); }),
    Of<KyCAPIMessageWFAPortalOrderLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalOrderLevel2>(fe::New<Consts::KySMessageWFAPortalOrderData>()); }),
    Of<KyCAPIMessageWFAPortalReceiveOrderLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalReceiveOrderLevel2>(fe::New<Consts::KySMessageWFAPortalReceiveOrderData>()); }),
    Of<KyCAPIMessageWFAPortalUpdateChatIconLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalUpdateChatIconLevel2>(fe::New<Consts::KySMessageWFAPortalUpdateChatIconData>()); }),
    Of<KyCAPIMessageWFAPortalUpdateDockIconLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalUpdateDockIconLevel2>(fe::New<Consts::KySMessageWFAPortalUpdateDockIconData>()); }),
    Of<KyCAPIMessageWFAPortalUploadEndedLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalUploadEndedLevel2>(fe::New<Consts::KySMessageWFAPortalUploadEndedData>()); }),
    Of<KyCAPIMessageWFAPortalUserContextLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFAPortalUserContextLevel2>(fe::New<Consts::KySMessageWFAPortalUserContextData>()); }),
    Of<KyCAPIMessageWFARedirect>(kProduct, [] { return fe::New<KyCAPIMessageWFARedirect>(fe::New<Consts::KySMessageWFARedirectData>()); }),
    Of<KyCAPIMessageWFAScanLiveView>(kProduct, [] { return fe::New<KyCAPIMessageWFAScanLiveView>(fe::New<Consts::KySMessageScanLiveViewData>()); }),
    Of<KyCAPIMessageWFASelectionListLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWFASelectionListLevel2>(fe::New<Consts::KySMessageWFASelectionListData>()); }),
    Of<KyCAPIMessageWFAStepMenuSelectedLevel2>(kProduct, [] {
      // This record gets its nested key before it is passed on. Zero enumeration values and an
      // empty text are enough, because no test reads them back.
      auto selected = fe::New<Consts::KySMessageWFAMenuSelectedData>();
      selected->menuKey = fe::New<Consts::KyCMenuKey>(Consts::KyEMenuTarget{}, Consts::KyEMenuTargetKind{}, fe::String());
      return fe::New<KyCAPIMessageWFAStepMenuSelectedLevel2>(selected);
    }),
    Of<KyCAPIMessageWFAUserMessage>(kProduct, [] { return fe::New<KyCAPIMessageWFAUserMessage>(fe::New<Consts::KySMessageWFAUserMessageData>()); }),
    Of<KyCAPIMessageWorkflowActionCaseCloseLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWorkflowActionCaseCloseLevel2>(true); }),
    Of<KyCAPIMessageWorkflowActionCaseCreateLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWorkflowActionCaseCreateLevel2>(); }),
    Of<KyCAPIMessageWorkflowActionCaseImportLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWorkflowActionCaseImportLevel2>(fe::String(L"text")); }),
    Of<KyCAPIMessageWorkflowActionCaseOpenLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWorkflowActionCaseOpenLevel2>(); }),
    Of<KyCAPIMessageWorkflowActionGatewayImportLevel1>(kProduct, [] { return fe::New<KyCAPIMessageWorkflowActionGatewayImportLevel1>(fe::String(L"COM1")); }),
    Of<KyCAPIMessageWorkflowActionLevel1>(kProduct, [] { return fe::New<KyCAPIMessageWorkflowActionLevel1>(static_cast<Consts::EWorkflowMessageMapLevel1>(2)); }),
    Of<KyCAPIMessageWorkflowActionPatientModifyStart>(kProduct, [] { return fe::New<KyCAPIMessageWorkflowActionPatientModifyStart>(fe::New<Consts::KySPatient>()); }),
    Of<KyCAPIMessageWorkflowActionRestorationCreateLevel2>(kProduct, [] {
      // The element list exists but is empty, so the row also shows that a creation without
      // elements can be built and posted.
      auto creation = fe::New<Consts::SRestorationCreateData>();
      creation->aElements = fe::New<fe::List<fe::Ref<Consts::SRestorationElementInfo>>>();
      return fe::New<KyCAPIMessageWorkflowActionRestorationCreateLevel2>(creation);
    }),
    Of<KyCAPIMessageWorkflowActionRestorationDeleteLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWorkflowActionRestorationDeleteLevel2>(fe::String(L"text")); }),
    Of<KyCAPIMessageWorkflowActionSaveLevel1>(kProduct, [] { return fe::New<KyCAPIMessageWorkflowActionSaveLevel1>(fe::String(L"/cases/1.dxd")); }),
    Of<KyCAPIMessageWorkflowActionStackCollectLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWorkflowActionStackCollectLevel2>(static_cast<Consts::EWorkflowMessageMapLevel2StackCollect>(1)); }),
    Of<KyCAPIMessageWorkflowActionToggleClipViewLevel2>(kProduct, [] { return fe::New<KyCAPIMessageWorkflowActionToggleClipViewLevel2>(); }),
    Of<TzAPIMessageGUISmileDesignSizeChange>(kPartner, [] {
      // The only row with the kPartner route. It must reach the partner's run time even when the
      // selected product would send other messages to the main one.
      Types::RECT rc{1, 2, 3, 4};
      return fe::New<TzAPIMessageGUISmileDesignSizeChange>(rc);
    }),
};

// The native class a front-end class owns: KyCAPIMessageX owns KyCRTMessageX,
// TzAPIMessageX owns TzRTMessageX.
std::wstring NativeOf(const std::wstring& name) {
  // For KyCAPIMessageLuaRun the marker is found at index 3, so the result is "KyC" + "RTMessage" +
  // "LuaRun". For TzAPIMessageGUISmileDesignSizeChange it is found at index 2, which gives "Tz" +
  // "RTMessage" + "GUISmileDesignSizeChange". The name has to contain the marker, as every class
  // in the table does; for any other name the result means nothing.
  const auto api = name.find(L"APIMessage");
  return name.substr(0, api) + L"RTMessage" + name.substr(api + std::wstring(L"APIMessage").size());
}

// Adds the restoring of the product record to the bridge fixture, because the test writes that
// record directly.
class OutgoingTableTest : public BridgeFixture {
protected:
  void TearDown() override {
    // The last product the loop selects is the partner's. Left in place, it would send the
    // messages of later tests to the partner's run time.
    KyCProduct::m_sProductInfo = ::KySProductInfo();
    BridgeFixture::TearDown();
  }
};

// Takes each row through two products, which makes 116 passes for 58 rows. Each pass selects the
// product, empties both run times, builds the message, checks that nothing was sent yet, then
// posts it and looks at both run times. A message in the wrong place therefore fails twice, once
// as missing and once as unexpected.
TEST_F(OutgoingTableTest, EveryClassBuildsItsOwnNativeMessageAndPostsItToItsRunTime) {
  for (const Row& row : kRows) {
    const std::wstring name = row.type->Name().ToStdWString();
    // Copies the wide name character by character, which is enough for class names in plain ASCII.
    // The trace names the row in every failure below it.
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    // ePROD_Unknown stands for any product that is not the partner's. Messages still go to the
    // main run time under it, although the application object starts nothing for that product.
    for (::EProduct eProduct : {::EProduct::ePROD_Unknown, ::EProduct::ePROD_Verivo}) {
      ::KySProductInfo info;
      info.eProduct = eProduct;
      // Has to come before the message is built and posted, since the route is decided by the
      // product in this record.
      KyCProduct::m_sProductInfo = info;
      // Both run times are emptied on every pass, so the expected count of one covers this row
      // under this product alone.
      Main().ResetForTests();
      Partner().ResetForTests();

      // Declared outside the macro so that the object is still there after the guarded statement.
      // If the factory raises, it stays null.
      fe::Ref<KyCAPIMessageBase> object;
      EXPECT_NO_THROW(object = row.make());
      // The failure has been recorded by then; skipping the pass avoids a null access and lets the
      // remaining rows run.
      if (object == nullptr)
        continue;
      // Compares the addresses of the type objects, so a factory that builds another class than
      // its row names is found here, a derived class included.
      EXPECT_EQ(&object->GetType(), row.type);
      // Fatal because the next line reads through the pointer. It ends the whole test, so the rows
      // after this one are not checked.
      ASSERT_NE(object->GetMessage(), nullptr);
      EXPECT_EQ(std::wstring(object->GetMessage()->GetRTTI().GetName()), NativeOf(name));
      // Building posts nothing.
      EXPECT_TRUE(Main().GetMessages().empty());
      EXPECT_TRUE(Partner().GetMessages().empty());

      object->Post();
      // Under ePROD_Unknown a KyCAPIMessageLuaRun goes to the main run time and under ePROD_Verivo
      // to the partner. TzAPIMessageGUISmileDesignSizeChange goes to the partner both times,
      // because its route alone makes the condition true.
      const bool toPartner = row.route == kPartner || eProduct == ::EProduct::ePROD_Verivo;
      // The cast gives the conditional expression the common base as its type, so both run times
      // can be read through the same kind of reference. The line after it makes the opposite
      // choice.
      CommonRTStandIn& to = toPartner ? static_cast<CommonRTStandIn&>(Partner()) : Main();
      CommonRTStandIn& away = toPartner ? static_cast<CommonRTStandIn&>(Main()) : Partner();
      auto posted = to.GetMessages();
      auto other = away.GetMessages();
      // Fatal because the first entry is read below; with an empty list that access would be out
      // of range.
      ASSERT_EQ(posted.size(), 1u);
      EXPECT_TRUE(other.empty());
      EXPECT_EQ(posted[0].sName, NativeOf(name));
      // Compares the contents and not the addresses, so it holds whether the run time keeps the
      // same object or an equal copy.
      EXPECT_TRUE(*posted[0].pMessage == *object->GetMessage());
    }
  }
}

// Works on names alone: no factory is called and no run time is needed, which is why it does
// without the fixture. It finds rows that were forgotten, added twice or left over after a class
// was removed from the schema.
TEST(OutgoingTableNamesTest, TheRowsAreTheClassesOfTheSchemaAndOwnEveryOutgoingNativeMessage) {
  std::set<std::wstring> classes;
  std::set<std::wstring> natives;
  for (const Row& row : kRows) {
    const std::wstring name = row.type->Name().ToStdWString();
    // A set drops a repeated name silently, so the result of the insertion is checked; otherwise a
    // class listed twice would pass the comparison below.
    EXPECT_TRUE(classes.insert(name).second) << "twice: " << std::string(name.begin(), name.end());
    natives.insert(NativeOf(name));
  }
  // Equality works in both directions: a schema class without a row fails, and so does a row that
  // the schema does not know.
  EXPECT_EQ(classes, SchemaNames::Of("actions/actions.schema", "actions"));
  // The comparison above would still hold if a class disappeared from schema and table together.
  // The fixed count notices that, and it has to be changed on purpose whenever a class is added or
  // removed.
  EXPECT_EQ(classes.size(), 58u);
  // Uses the second schema, the one of the native messages. Each native outgoing message must
  // belong to a class of the table, and each class must lead to a native message that is declared
  // there.
  EXPECT_EQ(natives, SchemaNames::Of("messages/actions.schema", "messages"));
}

} // namespace
