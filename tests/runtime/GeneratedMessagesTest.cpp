#include "generated/runtime/All.h"
#include "runtime/KyCProduct.h"
#include "support/CommonRTFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The generated native messages, payloads and callbacks, one of each shape:
// a record payload built from values, value payloads with named getters,
// messages that hold their values themselves, payloads held through a smart
// pointer, messages without data, and the three run-time routes.

namespace {

class GeneratedMessagesTest : public CommonRTFixture<KyCCommonRT> {
protected:
  void SetUp() override {
    CommonRTFixture::SetUp();
    Partner().ResetForTests();
    m_SavedProduct = KyCProduct::m_sProductInfo;
  }
  void TearDown() override {
    KyCProduct::m_sProductInfo = m_SavedProduct;
    Partner().ResetForTests();
    CommonRTFixture::TearDown();
  }
  static TzVerivoCommonRT& Partner() { return NqSingleton<TzVerivoCommonRT>::GetInstance(); }

  static void SelectProduct(EProduct eProduct) { KyCProduct::m_sProductInfo.eProduct = eProduct; }

private:
  KySProductInfo m_SavedProduct;
};

TEST_F(GeneratedMessagesTest, LevelOneEnableWindowKeepsItsOwnRecordBuiltFromValues) {
  SWorkflowMessageMapLevel1Data record{};
  record.eElement = EWorkflowMessageMapLevel1::eWMML1_MillActivate;
  record.bEnableWindow = true;
  record.isVisible = KyCTristate(-1);
  record.eTooltip = KyEDisabledToolTip::eDTT_NAMaterial;

  std::unique_ptr<KyCRTMessageGUIEnableWindowLevel1> fromRecord;
  {
    SWorkflowMessageMapLevel1Data temporary = record;
    fromRecord =
        std::make_unique<KyCRTMessageGUIEnableWindowLevel1>(KyCMessageGUIEnableWindowLevel1(temporary));
    temporary.eElement = EWorkflowMessageMapLevel1::eWMML1_Save;
  }
  const SWorkflowMessageMapLevel1Data& held = fromRecord->GetMsg().GetData();
  EXPECT_EQ(held.eElement, EWorkflowMessageMapLevel1::eWMML1_MillActivate);
  EXPECT_TRUE(held.bEnableWindow);
  EXPECT_TRUE(held.isVisible.IsFalse());
  EXPECT_EQ(held.eTooltip, KyEDisabledToolTip::eDTT_NAMaterial);

  // The two-value payload leaves the rest of the record at its zero.
  const KyCRTMessageGUIEnableWindowLevel1 twoValues(
      KyCMessageGUIEnableWindowLevel1(EWorkflowMessageMapLevel1::eWMML1_HelpActivate, true));
  EXPECT_EQ(twoValues.GetMsg().GetData().eElement, EWorkflowMessageMapLevel1::eWMML1_HelpActivate);
  EXPECT_FALSE(twoValues.GetMsg().GetData().isVisible.IsSet());
  EXPECT_EQ(twoValues.GetMsg().GetData().eTooltip, KyEDisabledToolTip::eDTT_Ignore);

  const KyCRTMessageGUIEnableWindowLevel1 fourValues(
      KyCMessageGUIEnableWindowLevel1(EWorkflowMessageMapLevel1::eWMML1_MillActivate, true, KyCTristate(-1),
                                      KyEDisabledToolTip::eDTT_NAMaterial));
  EXPECT_TRUE(fourValues == *fromRecord);

  const KyCRTMessageGUIEnableWindowLevel1 byDefault;
  EXPECT_EQ(static_cast<int32_t>(byDefault.GetMsg().GetData().eElement), 0);
  EXPECT_FALSE(byDefault.GetMsg().GetData().bEnableWindow);
}

TEST_F(GeneratedMessagesTest, ValueConstructorsFillTheOtherValuesWithZero) {
  const KyCRTMessageWorkflowActionSaveLevel1 byPath(CString(L"C:\\cases\\a.case"));
  EXPECT_EQ(std::get<0>(byPath.GetMsg().GetValues()), L"C:\\cases\\a.case");
  EXPECT_FALSE(std::get<1>(byPath.GetMsg().GetValues()));

  const KyCRTMessageWorkflowActionSaveLevel1 onlyActive(true);
  EXPECT_EQ(std::get<0>(onlyActive.GetMsg().GetValues()), L"");
  EXPECT_TRUE(std::get<1>(onlyActive.GetMsg().GetValues()));

  // The same as building the payload first.
  EXPECT_TRUE(byPath == KyCRTMessageWorkflowActionSaveLevel1(
                            KyCMessageWorkflowActionSave(CString(L"C:\\cases\\a.case"), false)));

  const KyCRTMessageWFACAIFootControlLevel2 pressed(true);
  EXPECT_TRUE(std::get<0>(pressed.GetMsg()));
  const KyCRTMessageWorkflowActionCaseImportLevel2 import(CString(L"case.zip"));
  EXPECT_EQ(std::get<0>(import.GetMsg()), L"case.zip");
  EXPECT_EQ(std::get<0>(KyCRTMessageWorkflowActionCaseImportLevel2().GetMsg()), L"");
}

TEST_F(GeneratedMessagesTest, PayloadGettersReadTheValuesTheyWereBuiltFrom) {
  const KyCRTMessageWorkflowActionLevel1 action(EWorkflowMessageMapLevel1::eWMML1_StackExport);
  EXPECT_EQ(action.GetMsg().GetAction(), EWorkflowMessageMapLevel1::eWMML1_StackExport);
  const KyCRTMessageWorkflowActionStackCollectLevel2 collect(
      EWorkflowMessageMapLevel2StackCollect::eWMML2SC_StackElementExport);
  EXPECT_EQ(collect.GetMsg().GetAction(), EWorkflowMessageMapLevel2StackCollect::eWMML2SC_StackElementExport);

  const KyCRTMessageLuaConsoleAddDeveloperScript script(
      KyCMessageLuaConsoleAddDeveloperScript(CString(L"dev"), CString(L"print(1)"), true));
  EXPECT_EQ(script.GetMsg().GetDeveloperName(), L"dev");
  EXPECT_EQ(script.GetMsg().GetScript(), L"print(1)");
  EXPECT_TRUE(script.GetMsg().IsFileName());
  const KyCRTMessageLuaConsoleOutput output(KyCMessageLuaConsoleOutput(CString(L"ok"), true));
  EXPECT_EQ(output.GetMsg().GetTextOutput(), L"ok");
  EXPECT_TRUE(output.GetMsg().ShouldClearFirst());

  const KyCRTMessageGUIEnableWindowStackDesignLevel2 design(
      EWorkflowMessageMapLevel2StackDesign::eWMML2M_DUMMYStackDesign);
  EXPECT_EQ(design.GetMsg().GetElement(), EWorkflowMessageMapLevel2StackDesign::eWMML2M_DUMMYStackDesign);

  const CRect rect(1, 2, 30, 40);
  const TzRTMessageGUISmileDesignSizeChange smile{TzMessageSceneLocationChanged(rect)};
  EXPECT_EQ(std::get<0>(smile.GetMsg().GetValues()), rect);
}

TEST_F(GeneratedMessagesTest, SharedPayloadMessagesHandOutTheSmartPointer) {
  static_assert(std::is_same_v<decltype(std::declval<KyCRTMessageGUIEnableWindowCADLevel2&>().GetMsg()),
                               NqSmartPointer<KyCMessageWorkflowActionCAD>&>);
  KyCRTMessageGUIEnableWindowCADLevel2 held;
  ASSERT_TRUE(held.GetMsg()); // a default message has a default payload
  EXPECT_EQ(held.GetMsg()->GetAction(), EWorkflowMessageMapCAD::eWMML2R_ActivateElement);

  KyCRTMessageGUIEnableWindowAdministrationLevel2 admin(
      EWorkflowMessageMapLevel2Administration::eWMML2A_CaseOpen, CString(L"C:\\cases"));
  EXPECT_EQ(admin.GetMsg()->GetAction(), EWorkflowMessageMapLevel2Administration::eWMML2A_CaseOpen);
  EXPECT_FALSE(admin == KyCRTMessageGUIEnableWindowAdministrationLevel2(
                            EWorkflowMessageMapLevel2Administration::eWMML2A_CaseOpen));

  const KyCMessageWorkflowActionCAD* pBefore = held.GetMsg().get();
  {
    const KyCRTMessageGUIEnableWindowCADLevel2 temporary(EWorkflowMessageMapCAD::eWMML2R_Zoom);
    held = temporary;
    EXPECT_EQ(held.GetMsg().get(), temporary.GetMsg().get());
    EXPECT_EQ(temporary.GetMsg()->getReferenceCounter().GetCount(), 2u);
  }
  // The temporary is gone; the held message keeps the payload alive.
  EXPECT_NE(held.GetMsg().get(), pBefore);
  EXPECT_EQ(held.GetMsg()->GetAction(), EWorkflowMessageMapCAD::eWMML2R_Zoom);
  EXPECT_EQ(held.GetMsg()->getReferenceCounter().GetCount(), 1u);
}

TEST_F(GeneratedMessagesTest, EqualityNeedsTheExactClassAndEqualContent) {
  struct Case {
    const char* pszWhat;
    std::function<std::unique_ptr<KyCRTMessageBase>()> left;
    std::function<std::unique_ptr<KyCRTMessageBase>()> right;
    bool bEqual;
  };
  using Level1 = KyCRTMessageGUIEnableWindowLevel1;
  using Payload1 = KyCMessageGUIEnableWindowLevel1;
  const auto mill = EWorkflowMessageMapLevel1::eWMML1_MillActivate;
  const Case cases[] = {
      {"record payloads alike", [&] { return std::make_unique<Level1>(Payload1(mill, true)); },
       [&] { return std::make_unique<Level1>(Payload1(mill, true)); }, true},
      {"record payloads differ in one field", [&] { return std::make_unique<Level1>(Payload1(mill, true)); },
       [&] { return std::make_unique<Level1>(Payload1(mill, false)); }, false},
      {"shared payloads alike, not shared",
       [] {
         return std::make_unique<KyCRTMessageGUIEnableWindowMarginLevel3>(
             EWorkflowMessageMapLevel3Margin::eWMML3M_ToolCut);
       },
       [] {
         return std::make_unique<KyCRTMessageGUIEnableWindowMarginLevel3>(
             EWorkflowMessageMapLevel3Margin::eWMML3M_FirstTool);
       },
       true},
      {"same value, other enable-window class",
       [] {
         return std::make_unique<KyCRTMessageGUIEnableWindowCAMLevel2>(
             EWorkflowMessageMapLevel2Mill::eWMML2M_BreakMilling);
       },
       [] {
         return std::make_unique<KyCRTMessageGUIEnableWindowStackCollectLevel2>(
             EWorkflowMessageMapLevel2StackCollect::eWMML2SC_StackElementImport);
       },
       false},
      {"messages without data", [] { return std::make_unique<KyCRTMessageWorkflowActionCaseCreateLevel2>(); },
       [] { return std::make_unique<KyCRTMessageWorkflowActionCaseCreateLevel2>(); }, true},
      {"two classes without data",
       [] { return std::make_unique<KyCRTMessageWorkflowActionCaseCreateLevel2>(); },
       [] { return std::make_unique<KyCRTMessageWorkflowActionCaseOpenLevel2>(); }, false},
      {"held values differ",
       [] { return std::make_unique<KyCRTMessageWorkflowActionRestorationDeleteLevel2>(CString(L"r1")); },
       [] { return std::make_unique<KyCRTMessageWorkflowActionRestorationDeleteLevel2>(CString(L"r2")); },
       false},
      {"shells of one class", [] { return std::make_unique<KyCRTMessageGUIDialog>(); },
       [] { return std::make_unique<KyCRTMessageGUIDialog>(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    const std::unique_ptr<KyCRTMessageBase> a = c.left();
    const std::unique_ptr<KyCRTMessageBase> b = c.right();
    EXPECT_EQ(*a == *b, c.bEqual);
    EXPECT_EQ(*b == *a, c.bEqual);
    EXPECT_EQ(*a != *b, !c.bEqual);
    EXPECT_TRUE(*a == *a);
  }
}

TEST_F(GeneratedMessagesTest, CopyAssignmentCopiesTheWholeMessageIntoTheSameObject) {
  KyCRTMessageGUIEnableWindowLevel1 held;
  const SWorkflowMessageMapLevel1Data* pRecord = &held.GetMsg().GetData();
  const KyCRTMessageGUIEnableWindowLevel1 delivered(KyCMessageGUIEnableWindowLevel1(
      EWorkflowMessageMapLevel1::eWMML1_PortalActivate, true, KyCTristate(1), KyEDisabledToolTip::eDTT_None));
  held = delivered;
  EXPECT_TRUE(held == delivered);
  EXPECT_EQ(&held.GetMsg().GetData(), pRecord);
  EXPECT_EQ(held.GetMsg().GetData().eElement, EWorkflowMessageMapLevel1::eWMML1_PortalActivate);

  KyCRTMessageWorkflowActionGatewayImportLevel1 gateway;
  gateway = KyCRTMessageWorkflowActionGatewayImportLevel1(CString(L"COM3"));
  EXPECT_EQ(std::get<0>(gateway.GetMsg().GetValues()), L"COM3");
}

TEST_F(GeneratedMessagesTest, PostAndSendReachTheRuntimeOfTheRoute) {
  struct Case {
    const char* pszWhat;
    EProduct eProduct;
    std::function<std::unique_ptr<KyCRTMessageBase>()> make;
    bool bSend;
    const wchar_t* pszRuntime;
  };
  const Case cases[] = {
      {"product switch, main product", EProduct::ePROD_Quilo,
       [] {
         return std::make_unique<KyCRTMessageWorkflowActionLevel1>(EWorkflowMessageMapLevel1::eWMML1_Save);
       },
       false, L"KyCCommonRT"},
      {"product switch, partner product", EProduct::ePROD_Verivo,
       [] {
         return std::make_unique<KyCRTMessageWorkflowActionLevel1>(EWorkflowMessageMapLevel1::eWMML1_Save);
       },
       true, L"TzVerivoCommonRT"},
      {"main route, partner product", EProduct::ePROD_Verivo,
       [] { return std::make_unique<KyCRTMessageGUIEnableWindowStackDesignLevel2>(); }, false,
       L"KyCCommonRT"},
      {"main route of a shell, partner product", EProduct::ePROD_Verivo,
       [] { return std::make_unique<KyCRTMessageGUIReportGenerator>(); }, true, L"KyCCommonRT"},
      {"partner message, main product", EProduct::ePROD_Quilo,
       [] { return std::make_unique<TzRTMessageGUISmileDesignSizeChange>(); }, false, L"TzVerivoCommonRT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    Runtime().ResetForTests();
    Partner().ResetForTests();
    SelectProduct(c.eProduct);
    const std::unique_ptr<KyCRTMessageBase> message = c.make();
    if (c.bSend) {
      message->Send();
    } else {
      message->Post();
    }
    CommonRTStandIn& reached = std::wstring(c.pszRuntime) == L"KyCCommonRT"
                                   ? static_cast<CommonRTStandIn&>(Runtime())
                                   : static_cast<CommonRTStandIn&>(Partner());
    CommonRTStandIn& other = &reached == &static_cast<CommonRTStandIn&>(Runtime())
                                 ? static_cast<CommonRTStandIn&>(Partner())
                                 : static_cast<CommonRTStandIn&>(Runtime());
    const std::vector<CommonRTMessageRecord> messages = reached.GetMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].eOperation, c.bSend ? CommonRTOperation::Send : CommonRTOperation::Post);
    EXPECT_EQ(messages[0].sName, message->GetRTTI().GetName());
    ASSERT_NE(messages[0].pMessage, nullptr);
    EXPECT_TRUE(*messages[0].pMessage == *message);
    EXPECT_TRUE(other.GetMessages().empty());
  }
}

TEST_F(GeneratedMessagesTest, ClassesAndCallbacksCarryTheirOwnNames) {
  struct Case {
    const NqRTTI& rtti;
    const wchar_t* pszName;
  };
  const Case cases[] = {
      {KyCRTMessageGUIDialog::RTTI, L"KyCRTMessageGUIDialog"},
      {KyCRTMessageGUIDialogCallback::RTTI, L"KyCRTMessageGUIDialogCallback"},
      {KyCRTMessageGUIShowMessageBoxCallback::RTTI, L"KyCRTMessageGUIShowMessageBoxCallback"},
      {KyCRTMessageWFAShortcutActionCallback::RTTI, L"KyCRTMessageWFAShortcutActionCallback"},
      {KyCRTMessageGUIEnableWindowRestorationLevel3Callback::RTTI,
       L"KyCRTMessageGUIEnableWindowRestorationLevel3Callback"},
      {TzRTMessageGUISmileDesignSizeChangeCallback::RTTI, L"TzRTMessageGUISmileDesignSizeChangeCallback"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.rtti.GetName(), c.pszName);
  }
  const KyCRTMessageGUIDialog dialog;
  EXPECT_EQ(&dialog.GetRTTI(), &KyCRTMessageGUIDialog::RTTI);

  static_assert(
      std::is_same_v<KyCRTMessageGUIDialogCallback::FunctionType, void (*)(KyCRTMessageGUIDialog&)>);
  static_assert(std::is_same_v<KyCRTMessageGUIEnableWindowCADLevel2Callback::FunctionType,
                               void (*)(EWorkflowMessageMapCAD, bool)>);
  static_assert(std::is_same_v<KyCRTMessageGUIEnableWindowAdministrationLevel2Callback::FunctionType,
                               void (*)(EWorkflowMessageMapLevel2Administration, bool, bool)>);
}

// What the callbacks below received.
std::vector<std::wstring> g_aDelivered;

void OnLevel1(KyCRTMessageGUIEnableWindowLevel1& rMessage) {
  g_aDelivered.push_back(L"level1 " +
                         std::to_wstring(static_cast<int32_t>(rMessage.GetMsg().GetData().eElement)));
}
void OnAdministration(EWorkflowMessageMapLevel2Administration eElement, bool bEnableWindow, bool bIsVisible) {
  g_aDelivered.push_back(L"admin " + std::to_wstring(static_cast<int32_t>(eElement)) + L" " +
                         std::to_wstring(bEnableWindow) + L" " + std::to_wstring(bIsVisible));
}

TEST_F(GeneratedMessagesTest, TheRuntimeDeliversToGeneratedCallbacksByTheirClassName) {
  g_aDelivered.clear();
  auto callbackName = [](const NqRTTI& rtti) { return CString(rtti.GetName()); };
  KyCRTMessageGUIEnableWindowLevel1Callback level1(
      callbackName(KyCRTMessageGUIEnableWindowLevel1Callback::RTTI), &OnLevel1);
  KyCRTMessageGUIEnableWindowAdministrationLevel2Callback admin(
      callbackName(KyCRTMessageGUIEnableWindowAdministrationLevel2Callback::RTTI), &OnAdministration);
  ASSERT_NE(Runtime().RegisterCallback(level1), 0);
  ASSERT_NE(Runtime().RegisterCallback(admin), 0);

  KyCRTMessageGUIEnableWindowLevel1 message(
      KyCMessageGUIEnableWindowLevel1(EWorkflowMessageMapLevel1::eWMML1_MillActivate, true));
  EXPECT_EQ(Runtime().Deliver<KyCRTMessageGUIEnableWindowLevel1Callback>(message), 1);
  EXPECT_EQ(Runtime().Deliver<KyCRTMessageGUIEnableWindowAdministrationLevel2Callback>(
                EWorkflowMessageMapLevel2Administration::eWMML2A_PatientSelect, true, false),
            1);
  EXPECT_THAT(g_aDelivered, ::testing::ElementsAre(L"level1 50", L"admin 17 1 0"));
}

} // namespace
