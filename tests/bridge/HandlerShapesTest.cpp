// The enable-window, field-by-field and record-posting handlers: what each
// shape builds, delivers and posts, and what it refuses.

#include "support/BridgeFixture.h"
#include "support/GuiHandlerCases.h"

#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "runtime/KyCProduct.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace KyCommonAPI;
using GuiHandlerCases::DerivedTwin;

namespace {

class HandlerShapesTest : public BridgeFixture {
protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    KyCProduct::m_sProductInfo = ::KySProductInfo();
    KyCAPIMessageHandlerBase::SetErrorCallback(fe::MakeDelegate<void(KyCAPIMessageHandlerBase&, std::exception_ptr)>(
        [this](KyCAPIMessageHandlerBase&, std::exception_ptr) { ++errors; }));
  }
  void TearDown() override {
    KyCProduct::m_sProductInfo = ::KySProductInfo();
    BridgeFixture::TearDown();
  }

  // Subscribes a recorder of every record delivered to handler.
  template <class TData, class H> static void Record(H& handler, std::vector<fe::Ref<TData>>& into) {
    handler.AddMessageArrived(
        fe::MakeDelegate<void(const fe::Ref<TData>&)>([&into](const fe::Ref<TData>& data) { into.push_back(data); }));
  }

  template <class M> static const M* Posted(size_t i) {
    auto posted = Main().GetMessages();
    return i < posted.size() ? dynamic_cast<const M*>(posted[i].pMessage.get()) : nullptr;
  }

  int errors = 0;
};

// --- enable ---------------------------------------------------------------

TEST_F(HandlerShapesTest, ValueDeliveredHandlerKeepsItsOwnElementAndBuildsANewRecordPerDelivery) {
  using H = KyCAPIMessageGUIEnableWindowCADLevel2;
  auto handler = fe::New<H>(Consts::EWorkflowMessageMapCAD::eWMML2R_SetCamera);
  EXPECT_EQ(handler->GetElement(), Consts::EWorkflowMessageMapCAD::eWMML2R_SetCamera);
  auto* held = handler->GetMessage();

  std::vector<fe::Ref<Consts::KySWorkflowMessageLevel2CADData>> seen;
  Record(*handler, seen);
  EXPECT_EQ(Main().Deliver<KyCRTMessageGUIEnableWindowCADLevel2Callback>(::EWorkflowMessageMapCAD::eWMML2R_Zoom, true),
            1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]->eElement, Consts::EWorkflowMessageMapCAD::eWMML2R_Zoom);
  EXPECT_TRUE(seen[0]->bEnableWindow);
  // A delivery copies nothing into the held message.
  EXPECT_EQ(handler->GetElement(), Consts::EWorkflowMessageMapCAD::eWMML2R_SetCamera);

  // Two posts in a row: the same held object, holding the second element.
  handler->Post(Consts::EWorkflowMessageMapCAD::eWMML2R_ActivateElement);
  handler->Post(Consts::EWorkflowMessageMapCAD::eWMML2R_Zoom);
  EXPECT_EQ(handler->GetMessage(), held);
  EXPECT_EQ(handler->GetElement(), Consts::EWorkflowMessageMapCAD::eWMML2R_Zoom);
  ASSERT_EQ(Main().GetMessages().size(), 2u);
  EXPECT_EQ(Posted<KyCRTMessageGUIEnableWindowCADLevel2>(0)->GetMsg()->GetAction(),
            ::EWorkflowMessageMapCAD::eWMML2R_ActivateElement);

  Main().Deliver<KyCRTMessageGUIEnableWindowCADLevel2Callback>(::EWorkflowMessageMapCAD::eWMML2R_SetCamera, false);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[1], seen[0]);
  EXPECT_FALSE(seen[1]->bEnableWindow);
  EXPECT_EQ(handler->GetElement(), Consts::EWorkflowMessageMapCAD::eWMML2R_Zoom);

  // A value that no member names passes unchanged, both ways.
  const auto unnamed = static_cast<Consts::EWorkflowMessageMapCAD>(4711);
  handler->Post(unnamed);
  EXPECT_EQ(handler->GetElement(), unnamed);
  Main().Deliver<KyCRTMessageGUIEnableWindowCADLevel2Callback>(static_cast<::EWorkflowMessageMapCAD>(-5), true);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(static_cast<int32_t>(seen[2]->eElement), -5);
  EXPECT_EQ(errors, 0);
  handler->UnregisterAll();
}

TEST_F(HandlerShapesTest, ValueDeliveredPostOfAnObjectTakesExactlyTheEnumeration) {
  using H = KyCAPIMessageGUIEnableWindowMarginLevel3;
  using E = Consts::EWorkflowMessageMapLevel3Margin;
  auto handler = fe::New<H>(E::eWMML3M_Back);
  const std::vector<std::pair<const char*, fe::Ref<fe::Object>>> refused = {
      {"plain integer", fe::Box<int32_t>::Of(1)},
      {"another enumeration", fe::Box<Consts::EWorkflowMessageMapCAD>::Of(Consts::EWorkflowMessageMapCAD::eWMML2R_Zoom)},
      {"absent", nullptr},
      {"a text", fe::Box<fe::String>::Of(fe::String(L"1"))},
  };
  for (const auto& [what, obj] : refused) {
    SCOPED_TRACE(what);
    try {
      handler->Post(obj);
      ADD_FAILURE() << "accepted";
    } catch (const fe::ArgumentException& e) {
      EXPECT_EQ(e.Message().ToStdWString(), L"");
    }
    EXPECT_EQ(handler->GetElement(), E::eWMML3M_Back);
  }
  EXPECT_TRUE(Main().GetMessages().empty());
  handler->Post(fe::Box<E>::Of(E::eWMML3M_Forward));
  EXPECT_EQ(handler->GetElement(), E::eWMML3M_Forward);
  EXPECT_EQ(Main().GetMessages().size(), 1u);
}

TEST_F(HandlerShapesTest, AdministrationCarriesThePathAndDeliversTheVisibility) {
  using H = KyCAPIMessageGUIEnableWindowAdministrationLevel2;
  using E = Consts::EWorkflowMessageMapLevel2Administration;
  auto withPath = fe::New<H>(E::eWMML2A_CaseOpen, fe::String(L"C:\\cases\\1"));
  EXPECT_EQ(std::get<1>(withPath->GetHeldMessage()->GetMsg()->GetValues()), CString(L"C:\\cases\\1"));
  // An absent path is the empty one.
  EXPECT_TRUE(fe::New<H>(E::eWMML2A_CaseOpen, fe::String())->Equals(fe::New<H>(E::eWMML2A_CaseOpen).get()));

  std::vector<fe::Ref<Consts::KySWorkflowMessageLevel2AdministrationData>> seen;
  Record(*withPath, seen);
  Main().Deliver<KyCRTMessageGUIEnableWindowAdministrationLevel2Callback>(
      ::EWorkflowMessageMapLevel2Administration::eWMML2A_CaseDelete, false, true);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]->eElement, E::eWMML2A_CaseDelete);
  EXPECT_FALSE(seen[0]->bEnableWindow);
  EXPECT_TRUE(seen[0]->bIsVisible);
  EXPECT_EQ(withPath->GetElement(), E::eWMML2A_CaseOpen);
  withPath->UnregisterAll();
}

TEST_F(HandlerShapesTest, ADisposedEnableHandlerRefusesPostAndGetElement) {
  auto handler = fe::New<KyCAPIMessageGUIEnableWindowStackCollectLevel2>(
      Consts::EWorkflowMessageMapLevel2StackCollect{});
  handler->Dispose();
  try {
    handler->Post(Consts::EWorkflowMessageMapLevel2StackCollect{});
    ADD_FAILURE() << "posted";
  } catch (const fe::MemberAccessException& e) {
    EXPECT_EQ(e.Message().ToStdWString(), L"Post not implemented !");
  }
  EXPECT_THROW(handler->GetElement(), fe::InvalidOperationException);
  auto level1 = fe::New<KyCAPIMessageGUIEnableWindowLevel1>(Consts::EWorkflowMessageMapLevel1::eWMML1_Save, true);
  level1->Dispose();
  EXPECT_THROW(level1->Post(Consts::EWorkflowMessageMapLevel1::eWMML1_Save, true), fe::MemberAccessException);
  EXPECT_THROW(level1->GetElement(), fe::InvalidOperationException);
  EXPECT_TRUE(Main().GetMessages().empty());
}

TEST_F(HandlerShapesTest, LevelOneFollowsDeliveriesOnlyWhileSubscribedAndPostsBothForms) {
  using H = KyCAPIMessageGUIEnableWindowLevel1;
  using E = Consts::EWorkflowMessageMapLevel1;
  auto handler = fe::New<H>(E::eWMML1_SaveAs, false, std::optional<bool>(false),
                            Consts::KyEDisabledToolTip{});
  const auto& data = handler->GetHeldMessage()->GetMsg().GetData();
  EXPECT_EQ(data.isVisible, KyCTristate(-1));

  auto delivered = [](::EWorkflowMessageMapLevel1 e) {
    return KyCRTMessageGUIEnableWindowLevel1(KyCMessageGUIEnableWindowLevel1(e, true));
  };
  // Registered, but without a subscriber: nothing at all happens.
  std::vector<fe::Ref<Consts::SWorkflowMessageMapLevel1Data>> seen;
  auto subscriber = fe::MakeDelegate<void(const fe::Ref<Consts::SWorkflowMessageMapLevel1Data>&)>(
      [&](const fe::Ref<Consts::SWorkflowMessageMapLevel1Data>& d) { seen.push_back(d); });
  handler->AddMessageArrived(subscriber);
  auto message = delivered(::EWorkflowMessageMapLevel1::eWMML1_Save);
  Main().Deliver<KyCRTMessageGUIEnableWindowLevel1Callback>(message);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(handler->GetElement(), E::eWMML1_Save);

  handler->Post(E::eWMML1_HelpActivate, true);
  EXPECT_EQ(handler->GetElement(), E::eWMML1_HelpActivate);
  handler->Post(E::eWMML1_Save, true, std::optional<bool>(true), Consts::KyEDisabledToolTip{});
  EXPECT_EQ(handler->GetHeldMessage()->GetMsg().GetData().isVisible, KyCTristate(1));
  ASSERT_EQ(Main().GetMessages().size(), 2u);
  EXPECT_EQ(Posted<KyCRTMessageGUIEnableWindowLevel1>(0)->GetMsg().GetData().eElement,
            ::EWorkflowMessageMapLevel1::eWMML1_HelpActivate);

  // Post(object) keeps the base's error whatever the argument.
  try {
    handler->Post(fe::Box<E>::Of(E::eWMML1_Save));
    ADD_FAILURE() << "posted";
  } catch (const fe::ArgumentException& e) {
    EXPECT_EQ(e.Message().ToStdWString(), L"Post not implemented !");
  }
  handler->UnregisterAll();
}

TEST_F(HandlerShapesTest, LevelOneWithoutSubscribersDropsTheDeliveryWhole) {
  // A delivery that arrives after the last subscriber left (the run time may
  // still be calling): the proxy is called directly through a subclass.
  struct Probe : KyCAPIMessageGUIEnableWindowLevel1 {
    using KyCAPIMessageGUIEnableWindowLevel1::KyCAPIMessageGUIEnableWindowLevel1;
    using KyCAPIMessageGUIEnableWindowLevel1::proxy;
  };
  auto probe = fe::New<Probe>(Consts::EWorkflowMessageMapLevel1::eWMML1_SaveAs, true);
  KyCRTMessageGUIEnableWindowLevel1 message(
      KyCMessageGUIEnableWindowLevel1(::EWorkflowMessageMapLevel1::eWMML1_Save, false));
  probe->proxy(message);
  EXPECT_EQ(probe->GetElement(), Consts::EWorkflowMessageMapLevel1::eWMML1_SaveAs);
  EXPECT_EQ(errors, 0);
}

TEST_F(HandlerShapesTest, SubsystemActivationTakesAPlainFlag) {
  using H = KyCAPIMessageGUIActivateSubsystemLevel1;
  auto handler = fe::New<H>(Consts::ESubsystemMap::eSSM_Acquisition, false);
  EXPECT_EQ(handler->GetHeldMessage()->GetMsg().GetData().m_bIsCaseOpen, KyCTristate(-1));
  handler->Post(Consts::ESubsystemMap::eSSM_Administration, true);
  auto* posted = Posted<KyCRTMessageGUIActivateSubsystemLevel1>(0);
  ASSERT_NE(posted, nullptr);
  EXPECT_EQ(posted->GetMsg().GetData().m_eActiveSubsystem, ::ESubsystemMap::eSSM_Administration);
  EXPECT_EQ(posted->GetMsg().GetData().m_bIsCaseOpen, KyCTristate(1));
  EXPECT_THROW(handler->Post(fe::Box<bool>::Of(true)), fe::ArgumentException);
}

// --- fields ---------------------------------------------------------------

TEST_F(HandlerShapesTest, SetValueHandsThePayloadTheEnumerationAndTheConvertedValue) {
  using H = KyCAPIMessageGUICADSetValueLevel3;
  auto record = fe::New<Consts::KySSetValueMsgData>();
  record->eDataObject = Consts::EValueDataObject::eVDO_DisplayLowerJaw;
  record->ValueData = fe::New<Consts::KySValueData>();
  record->ValueData->iVal = 7;
  auto handler = fe::New<H>(record);
  const auto& n = handler->GetHeldMessage()->GetMsg().GetData();
  EXPECT_EQ(n.eDataObject, 2);
  EXPECT_EQ(n.ValueData.iVal, 7);

  // Bad input fails the constructor with the conversion's own error.
  EXPECT_THROW(fe::New<H>(fe::Ref<Consts::KySSetValueMsgData>()), fe::NullReferenceException);
  record->ValueData = nullptr;
  EXPECT_THROW(fe::New<H>(record), fe::NullReferenceException);
  record->ValueData = fe::New<DerivedTwin<Consts::KySValueData>>();
  EXPECT_THROW(fe::New<H>(record), fe::InvalidCastException);

  // A delivery gives a new value twin, even of an all-default value.
  std::vector<fe::Ref<Consts::KySSetValueMsgData>> seen;
  Record(*handler, seen);
  ::KySSetValueMsgData delivered;
  delivered.eDataObject = 1;
  Main().Deliver<KyCRTMessageGUICADSetValueLevel3Callback>(
      KyCRTMessageGUICADSetValueLevel3(KyCMessageGUICADSetValue(delivered)));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]->eDataObject, Consts::EValueDataObject::eVDO_DisplayUpperJaw);
  ASSERT_NE(seen[0]->ValueData, nullptr);
  EXPECT_EQ(seen[0]->ValueData->iVal, 0);
  EXPECT_TRUE(*handler->GetHeldMessage() ==
              KyCRTMessageGUICADSetValueLevel3(KyCMessageGUICADSetValue(delivered)));
  handler->UnregisterAll();
}

TEST_F(HandlerShapesTest, ToolListsPassTheListOnlyAndDeliverPresentListsAndANewRange) {
  using H = KyCAPIMessageGUICADToolsLevel3;
  auto record = fe::New<Consts::SToolListMsgData>();
  record->toolList = fe::New<fe::List<fe::Ref<Consts::SToolInfo>>>();
  auto tool = fe::New<Consts::SToolInfo>();
  tool->bVisible = true;
  record->toolList->Add(tool);
  record->sliderInfo = fe::New<Consts::KySRangeInfo>();
  record->sliderInfo->m_dMaximum = 9.5;
  auto handler = fe::New<H>(record);
  const auto& n = handler->GetHeldMessage()->GetMsg().GetData();
  ASSERT_EQ(n.toolList.GetCount(), 1u);
  NqList<::SToolInfo>::Iterator<17> it(n.toolList);
  EXPECT_TRUE(it.getNext().bVisible);
  EXPECT_TRUE(n.sliderInfo == ::KySRangeInfo());

  record->toolList = nullptr;
  EXPECT_THROW(fe::New<H>(record), fe::NullReferenceException);

  std::vector<fe::Ref<Consts::SToolListMsgData>> seen;
  Record(*handler, seen);
  Main().Deliver<KyCRTMessageGUICADToolsLevel3Callback>(KyCRTMessageGUICADToolsLevel3());
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_NE(seen[0]->toolList, nullptr);
  EXPECT_EQ(seen[0]->toolList->Count(), 0);
  EXPECT_NE(seen[0]->sliderInfo, nullptr);
  handler->UnregisterAll();

  auto marginRecord = fe::New<Consts::SMarginToolListMsgData>();
  EXPECT_THROW(fe::New<KyCAPIMessageGUIMarginToolsLevel3>(marginRecord), fe::NullReferenceException);
  marginRecord->toolList = fe::New<fe::List<fe::Ref<Consts::SMarginToolInfo>>>();
  auto margin = fe::New<KyCAPIMessageGUIMarginToolsLevel3>(marginRecord);
  std::vector<fe::Ref<Consts::SMarginToolListMsgData>> marginSeen;
  Record(*margin, marginSeen);
  Main().Deliver<KyCRTMessageGUIMarginToolsLevel3Callback>(KyCRTMessageGUIMarginToolsLevel3());
  ASSERT_EQ(marginSeen.size(), 1u);
  EXPECT_NE(marginSeen[0]->toolList, nullptr);
  margin->UnregisterAll();
}

TEST_F(HandlerShapesTest, LuaConsoleHandlersReadThePayloadsGettersAndTheOutputKeepsItsMessage) {
  auto script = fe::New<KyCAPIMessageLuaConsoleAddDeveloperScript>(fe::String(), fe::String(L"print(1)"), true);
  const auto& payload = script->GetHeldMessage()->GetMsg();
  EXPECT_EQ(payload.GetDeveloperName(), CString());
  EXPECT_EQ(payload.GetScript(), CString(L"print(1)"));
  EXPECT_TRUE(payload.IsFileName());
  std::vector<fe::Ref<Consts::KySMessageLuaConsoleAddDeveloperScriptData>> scripts;
  Record(*script, scripts);
  KyCRTMessageLuaConsoleAddDeveloperScript delivered(
      KyCMessageLuaConsoleAddDeveloperScript(CString(L"dev"), CString(), true));
  Main().Deliver<KyCRTMessageLuaConsoleAddDeveloperScriptCallback>(delivered);
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0]->sDeveloperName, fe::String(L"dev"));
  EXPECT_FALSE(scripts[0]->sScript.IsNull());
  EXPECT_TRUE(scripts[0]->bIsFileName);
  EXPECT_TRUE(*script->GetHeldMessage() == delivered);
  script->UnregisterAll();

  auto output = fe::New<KyCAPIMessageLuaConsoleOutput>(fe::String(L"built"), false);
  auto* held = output->GetHeldMessage();
  const KyCRTMessageLuaConsoleOutput constructed(*held);
  std::vector<fe::Ref<Consts::KySMessageLuaConsoleOutputData>> lines;
  Record(*output, lines);
  for (const wchar_t* text : {L"one", L"two"})
    Main().Deliver<KyCRTMessageLuaConsoleOutputCallback>(
        KyCRTMessageLuaConsoleOutput(KyCMessageLuaConsoleOutput(CString(text), true)));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]->sTextOutput, fe::String(L"two"));
  EXPECT_TRUE(lines[1]->bClearFirst);
  EXPECT_EQ(output->GetHeldMessage(), held);
  EXPECT_TRUE(*held == constructed);
  output->UnregisterAll();
}

// --- posting ----------------------------------------------------------------

TEST_F(HandlerShapesTest, PostingCopiesIntoTheSameHeldMessageAndRefusesWhatDoesNotConvert) {
  using H = KyCAPIMessageGUIShowBrowser;
  using T = Consts::KySShowBrowserInfo;
  auto record = [](const wchar_t* url) {
    auto r = fe::New<T>();
    r->m_sURL = fe::String(url);
    return r;
  };
  auto handler = fe::New<H>(record(L"first"));
  auto* held = handler->GetMessage();
  // The partner product does not matter: the message goes where it belongs.
  ::KySProductInfo info;
  info.eProduct = ::EProduct::ePROD_Verivo;
  KyCProduct::m_sProductInfo = info;
  for (const wchar_t* url : {L"a", L"b", L"c"})
    handler->Post(record(url));
  EXPECT_EQ(handler->GetMessage(), held);
  EXPECT_EQ(handler->GetHeldMessage()->GetMsg().GetData().m_sURL, CString(L"c"));
  ASSERT_EQ(Main().GetMessages().size(), 3u);
  EXPECT_TRUE(Partner().GetMessages().empty());
  EXPECT_EQ(Posted<KyCRTMessageGUIShowBrowser>(0)->GetMsg().GetData().m_sURL, CString(L"a"));

  const auto before = *handler->GetHeldMessage();
  EXPECT_THROW(handler->Post(fe::Ref<T>()), fe::NullReferenceException);
  auto derived = fe::New<DerivedTwin<T>>();
  EXPECT_THROW(handler->Post(fe::Ref<T>(derived)), fe::InvalidCastException);
  for (const fe::Ref<fe::Object>& obj : {fe::Ref<fe::Object>(derived), fe::Ref<fe::Object>(),
                                         fe::Ref<fe::Object>(fe::Box<int32_t>::Of(0))}) {
    try {
      handler->Post(obj);
      ADD_FAILURE() << "posted";
    } catch (const fe::ArgumentException& e) {
      EXPECT_EQ(e.Message().ToStdWString(), L"");
    }
  }
  EXPECT_TRUE(*handler->GetHeldMessage() == before);
  EXPECT_EQ(Main().GetMessages().size(), 3u);
  handler->Post(fe::Ref<fe::Object>(record(L"object")));
  EXPECT_EQ(Posted<KyCRTMessageGUIShowBrowser>(3)->GetMsg().GetData().m_sURL, CString(L"object"));

  EXPECT_THROW(fe::New<H>(fe::Ref<T>()), fe::NullReferenceException);
  handler->Dispose();
  EXPECT_THROW(handler->Post(record(L"late")), fe::MemberAccessException);
}

TEST_F(HandlerShapesTest, AcquisitionStatusTakesOnlyTheExactRecordAndDeliversTheDeviceInfo) {
  using H = KyCAPIMessageGUICAIAcquireDeviceStatusLevel2;
  using T = Consts::KySAcqDeviceInfo;
  auto derived = fe::New<DerivedTwin<T>>();
  EXPECT_THROW(fe::New<H>(fe::Ref<T>(derived)), fe::InvalidCastException);
  auto handler = fe::New<H>(fe::New<T>());
  EXPECT_THROW(handler->Post(fe::Ref<T>(derived)), fe::InvalidCastException);
  EXPECT_TRUE(Main().GetMessages().empty());

  std::vector<fe::Ref<T>> seen;
  Record(*handler, seen);
  ::KySAcqDeviceInfo info;
  info.m_sDescription = CString(L"scanner");
  Main().Deliver<KyCRTMessageGUICAIAcquireDeviceStatusLevel2Callback>(
      KyCRTMessageGUICAIAcquireDeviceStatusLevel2(info));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]->m_sDescription, fe::String(L"scanner"));
  handler->UnregisterAll();
}

} // namespace
