#include "bridge/KyCCommonAPI.h"
#include "bridge/KyICommonAPIHandler.h"

#include "base/NqSingleton.h"
#include "bridge/KyCAPIMessageManager.h"
#include "frontend/Exception.h"
#include "generated/marshal/records/product.h"
#include "native/NqException.h"
#include "runtime/CTMApplicationConfig.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCHIDDeviceManager.h"
#include "runtime/KyCProduct.h"
#include "runtime/KyCResManager.h"
#include "runtime/KyCUserInterfaceManager.h"
#include "runtime/StandInJournal.h"
#include "runtime/TzVerivoCommonRT.h"
#include "services/KyCAPIHIDDeviceManager.h"
#include "services/KyCAPIUserInterfaceManager.h"
#include "support/LogLineSink.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace KyCommonAPI;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A handler whose operations a test may replace one by one; the others are
// the library's own.
class TestHandler : public KyICommonAPIHandler {
public:
  // An empty function falls through to the library's operation. A set one may also return null or
  // throw, which is how the tests play a host that fails.
  std::function<fe::Ref<Consts::KySProductInfo>()> productInfo;
  std::function<bool()> onInit;
  std::function<bool()> onStartGUI;
  std::function<fe::String()> culture;

  fe::Ref<Consts::KySProductInfo> GetProductInfo() override {
    return productInfo ? productInfo() : KyICommonAPIHandler::GetProductInfo();
  }
  bool OnInitInstance(std::int32_t regionCountryId) override {
    // The replacement does not receive the region; only the library's own operation sees it.
    return onInit ? onInit() : KyICommonAPIHandler::OnInitInstance(regionCountryId);
  }
  bool OnStartGUI() override { return onStartGUI ? onStartGUI() : KyICommonAPIHandler::OnStartGUI(); }

  fe::String GetCulture() override { return culture ? culture() : KyICommonAPIHandler::GetCulture(); }

  using KyICommonAPIHandler::GetAssemblyVersion;
  using KyICommonAPIHandler::GetCultureLCID;
};

// Application under test, with a handler that can be exchanged between two calls. A null handler
// is a valid state and makes the application answer without one.
class TestApp : public KyCCommonAPI<TestApp> {
public:
  fe::Ref<KyICommonAPIHandler> handler;
  fe::Ref<KyICommonAPIHandler> GetHandler() override { return handler; }
  // The application object lives as long as the process; each test starts
  // with the flags of a new one.
  void ForgetFlags() { m_bInstanceInitialized = m_bGUIStarted = false; }
};

// Replaces the whole native product record. Version and region are the same for every test, and an
// empty culture makes the start line use the user-interface culture instead.
void SetProduct(::EProduct eProduct, const wchar_t* pszName = L"Quilo", const wchar_t* pszCulture = L"") {
  ::KySProductInfo info;
  info.eProduct = eProduct;
  info.sName = pszName;
  info.sVersion = L"5.2.1";
  info.sCulture = pszCulture;
  info.iRegionCountryID = ::ERegion::eREG_DEU;
  KyCProduct::Set(info);
}

std::vector<std::wstring> Operations(const wchar_t* pszStandIn) {
  return StandInJournal::Instance().GetOperationsOf(pszStandIn);
}

class KyCCommonAPITest : public ::testing::Test {
protected:
  // The handler and the flags belong to an application object shared by all tests, so both are
  // replaced here. Setting the product to Quilo also undoes whatever record the previous test left
  // behind.
  void SetUp() override {
    m_pSink = LogLineSink::Install();
    StandInJournal::Instance().Clear();
    App().handler = m_pHandler;
    App().ForgetFlags();
    SetProduct(::EProduct::ePROD_Quilo);
  }

  static TestApp& App() { return TestApp::Instance(); }

  std::shared_ptr<LogLineSink> m_pSink;
  // The test framework builds a new fixture object for each test, so operations replaced in one
  // test are gone in the next.
  fe::Ref<TestHandler> m_pHandler = fe::New<TestHandler>();
};

// Each row names the run time that must see all five steps in this order and the one that must see
// none. Of the three products only Verivo leads to the partner's run time; the test suite's
// product is served like Quilo.
TEST_F(KyCCommonAPITest, TheProductChoosesTheRunTimeForEveryStep) {
  struct Case {
    ::EProduct eProduct;
    const wchar_t* driven;
    const wchar_t* untouched;
  };
  for (const Case& c : {Case{::EProduct::ePROD_Verivo, L"TzVerivoCommonRT", L"KyCCommonRT"},
                        Case{::EProduct::ePROD_Quilo, L"KyCCommonRT", L"TzVerivoCommonRT"},
                        Case{::EProduct::ePROD_TestSuite, L"KyCCommonRT", L"TzVerivoCommonRT"}}) {
    // Two of the rows drive KyCCommonRT. Without clearing, the third would find ten operations
    // instead of five, and the second would find the steps of the first in the run time that
    // should be untouched.
    StandInJournal::Instance().Clear();
    SetProduct(c.eProduct);
    EXPECT_TRUE(App().InitInstance(276));
    EXPECT_TRUE(App().StartGUI());
    EXPECT_TRUE(App().StopGUI());
    EXPECT_TRUE(App().CheckStartupConditions());
    EXPECT_EQ(App().ExitInstance(), 1);
    EXPECT_THAT(Operations(c.driven), ElementsAre(L"InitInstance", L"StartGUI", L"StopGUI",
                                                  L"CheckStartupConditions", L"ExitInstance"))
        << static_cast<int>(c.eProduct);
    EXPECT_THAT(Operations(c.untouched), IsEmpty());
  }
}

TEST_F(KyCCommonAPITest, StartAndStopLinesGoToTheLoggerOfTheProduct) {
  SetProduct(::EProduct::ePROD_Quilo, L"Quilo", L"de-DE");
  App().InitInstance(276);
  // Without a culture of its own the product takes the user-interface culture.
  SetProduct(::EProduct::ePROD_Verivo, L"Verivo");
  fe::CultureInfo::SetCurrentUICulture(fe::New<fe::CultureInfo>(fe::String(L"fr-CH"), 4108));
  // The line shows the region that was passed in, here -1, and not the one in the product record.
  App().InitInstance(-1);
  App().ExitInstance();
  EXPECT_THAT(
      m_pSink->Lines(),
      ElementsAre("Quilo: Application Startup. Culture: de-DE; Product: Quilo; Version: 5.2.1; Region 276",
                  "Verivo: Application Startup. Culture: fr-CH; Product: Verivo; Version: 5.2.1; Region -1",
                  "Verivo: Application Shutdown."));
}

// A host that overrides the product information or the culture is heard,
// whatever the native record says.
TEST_F(KyCCommonAPITest, TheHostsOverridesWinOverTheNativeRecord) {
  // The native record says Quilo and the handler says Verivo. The choice of the run time, the
  // logger name and the product and version in the start line must all follow the handler.
  SetProduct(::EProduct::ePROD_Quilo, L"Quilo", L"");
  m_pHandler->productInfo = [] {
    auto info = fe::New<Consts::KySProductInfo>();
    info->eProduct = Consts::EProduct::ePROD_Verivo;
    info->sName = fe::String(L"Hosted");
    info->sVersion = fe::String(L"9.9");
    return info;
  };
  m_pHandler->culture = [] { return fe::String(L"it-IT"); };
  EXPECT_TRUE(App().InitInstance(380));
  EXPECT_TRUE(App().StartGUI());
  EXPECT_TRUE(App().StopGUI());
  EXPECT_TRUE(App().CheckStartupConditions());
  EXPECT_EQ(App().ExitInstance(), 1);
  EXPECT_THAT(Operations(L"TzVerivoCommonRT"),
              ElementsAre(L"InitInstance", L"StartGUI", L"StopGUI", L"CheckStartupConditions", L"ExitInstance"));
  EXPECT_THAT(Operations(L"KyCCommonRT"), IsEmpty());
  EXPECT_THAT(m_pSink->Lines(),
              ElementsAre("Hosted: Application Startup. Culture: it-IT; Product: Hosted; Version: 9.9; Region 380",
                          "Hosted: Application Shutdown."));
}

TEST_F(KyCCommonAPITest, UnknownOrMissingProductStartsNothing) {
  // Covers both ways of having no product: a record whose product is ePROD_Unknown, and no record
  // at all.
  for (bool bMissing : {false, true}) {
    StandInJournal::Instance().Clear();
    SetProduct(::EProduct::ePROD_Unknown);
    m_pHandler->productInfo = [bMissing]() -> fe::Ref<Consts::KySProductInfo> {
      return bMissing ? nullptr : Marshal<::KySProductInfo>::ToFrontEnd(KyCProduct::m_sProductInfo);
    };
    EXPECT_FALSE(App().InitInstance(0));
    // Without a known product the start stops before the managers, so this one is not initialised
    // either.
    EXPECT_FALSE(KyCAPIHIDDeviceManager::Instance().IsInited());
    EXPECT_FALSE(App().StartGUI());
    EXPECT_FALSE(App().StopGUI());
    EXPECT_FALSE(App().CheckStartupConditions());
    // EvaluateInstance answers true as long as there is a handler; the product plays no part in
    // it. Without a handler it answers false, as the flag test below shows.
    EXPECT_TRUE(App().EvaluateInstance());
    EXPECT_EQ(App().ExitInstance(), 1);
    EXPECT_THAT(m_pSink->Lines(), IsEmpty()) << "no start line and no stop line";
    EXPECT_THAT(Operations(L"KyCCommonRT"), IsEmpty());
    EXPECT_THAT(Operations(L"TzVerivoCommonRT"), IsEmpty());
    EXPECT_THAT(Operations(KyCHIDDeviceManager::kName), ElementsAre(L"ExitInstance"))
        << "the other shut-down steps still run";
    EXPECT_THAT(Operations(KyCResManager::kName), ElementsAre(L"ExitInstance"));
  }
}

TEST_F(KyCCommonAPITest, ManagersStartWhateverTheRunTimeAnswers) {
  // Both answers are plain refusals, not exceptions. The run time's refusal must not keep the
  // managers from being started.
  NqSingleton<KyCCommonRT>::GetInstance().SetAnswers({.bInitInstance = false});
  NqSingleton<KyCHIDDeviceManager>::GetInstance().SetAnswers({.bInitInstance = false});
  EXPECT_FALSE(App().InitInstance(276)) << "the run time's answer";
  EXPECT_TRUE(KyCAPIMessageManager::Instance().IsInited());
  EXPECT_TRUE(KyCAPIUserInterfaceManager::Instance().IsInited());
  EXPECT_THAT(Operations(KyCHIDDeviceManager::kName), ElementsAre(L"InitInstance"));

  // A manager that refuses without raising does not change the answer.
  NqSingleton<KyCCommonRT>::GetInstance().SetAnswers({});
  // The run time is back to its default answers while the device manager still refuses. The result
  // is true, so it comes from the run time alone.
  EXPECT_TRUE(App().InitInstance(276));
  EXPECT_FALSE(KyCAPIHIDDeviceManager::Instance().IsInited());
}

TEST_F(KyCCommonAPITest, ManagerThatRaisesMakesTheStartFailAfterTheRunTimeStarted) {
  // The failure is armed for one call only. It raises an exception, unlike the refusal in the test
  // above, and so turns the whole start into false.
  NqSingleton<KyCHIDDeviceManager>::GetInstance().FailNextCall(L"InitInstance");
  EXPECT_FALSE(App().InitInstance(276));
  EXPECT_FALSE(App().IsInstanceInitialized());
  // The run time was started before the manager raised. The exact list also shows that the failed
  // start does not call its ExitInstance.
  EXPECT_THAT(Operations(L"KyCCommonRT"), ElementsAre(L"InitInstance"));
}

TEST_F(KyCCommonAPITest, FlagsMoveOnlyByInitInstanceAndStartGUI) {
  EXPECT_FALSE(App().IsInstanceInitialized());
  EXPECT_FALSE(App().IsGUIStarted());
  EXPECT_TRUE(App().InitInstance(276));
  EXPECT_TRUE(App().StartGUI());
  // Neither stopping nor shutting down clears a flag, so the flags tell that a start once
  // succeeded, not that the application is running now.
  App().StopGUI();
  App().ExitInstance();
  EXPECT_TRUE(App().IsInstanceInitialized()) << "shut-down leaves the flag";
  EXPECT_TRUE(App().IsGUIStarted()) << "stopping the GUI leaves the flag";

  // Without a handler InitInstance and StartGUI return the stored flags, true from the calls
  // above. The other steps have no stored answer and give false, and ExitInstance gives 0 where a
  // handler would give 1.
  App().handler = nullptr;
  EXPECT_TRUE(App().InitInstance(276)) << "no handler: the stored flag";
  EXPECT_TRUE(App().StartGUI());
  EXPECT_FALSE(App().EvaluateInstance());
  EXPECT_FALSE(App().StopGUI());
  EXPECT_FALSE(App().CheckStartupConditions());
  EXPECT_EQ(App().ExitInstance(), 0);

  App().handler = m_pHandler;
  // One front-end exception and one native exception, because neither may reach the caller. The
  // flags are still true from before, so the failing calls answer true.
  m_pHandler->onInit = []() -> bool { throw fe::InvalidOperationException(); };
  m_pHandler->onStartGUI = []() -> bool { throw NqException("test", 1, "StartGUI"); };
  EXPECT_TRUE(App().InitInstance(276)) << "a failing call leaves the flag";
  EXPECT_TRUE(App().StartGUI());
  // An answer of false is a result and overwrites the flag; only an exception leaves the old value
  // standing.
  m_pHandler->onInit = [] { return false; };
  m_pHandler->onStartGUI = [] { return false; };
  EXPECT_FALSE(App().InitInstance(276)) << "an answer of false is stored";
  EXPECT_FALSE(App().IsInstanceInitialized());
  EXPECT_FALSE(App().StartGUI());
  EXPECT_FALSE(App().IsGUIStarted());
}

TEST_F(KyCCommonAPITest, RunTimeFailuresGiveNeutralResults) {
  auto& runTime = NqSingleton<KyCCommonRT>::GetInstance();
  // Arms one failure for each operation, and each is used up by the matching call below. The flags
  // are false at this point, so a failed StartGUI and a stored false give the same answer here;
  // the flag test above tells the two apart.
  for (auto eOperation :
       {CommonRTOperation::StartGUI, CommonRTOperation::StopGUI, CommonRTOperation::CheckStartupConditions})
    runTime.FailNextCall(eOperation);
  EXPECT_FALSE(App().StartGUI());
  EXPECT_FALSE(App().StopGUI());
  EXPECT_FALSE(App().CheckStartupConditions());
  runTime.FailNextCall(CommonRTOperation::InitInstance);
  EXPECT_FALSE(App().InitInstance(276));
}

TEST_F(KyCCommonAPITest, ShutDownRunsEveryStepPastFailuresAndAnswersOne) {
  // Every one of the four shut-down steps is set to raise. If one exception ended the sequence,
  // the steps after it would be missing from the journal.
  NqSingleton<KyCHIDDeviceManager>::GetInstance().FailNextCall(L"ExitInstance");
  NqSingleton<KyCUserInterfaceManager>::GetInstance().FailNextCall(L"UnregisterCallbacks");
  NqSingleton<KyCCommonRT>::GetInstance().FailNextCall(CommonRTOperation::ExitInstance);
  NqSingleton<KyCResManager>::GetInstance().FailNextCall(L"ExitInstance");
  // Called on the handler itself, so the 1 is the handler's own answer and not something the
  // application object makes of an exception.
  EXPECT_EQ(m_pHandler->OnExitInstance(), 1);
  EXPECT_THAT(m_pSink->Lines(), ElementsAre("Quilo: Application Shutdown."));
  std::vector<std::wstring> steps;
  for (const auto& entry : StandInJournal::Instance().GetEntries())
    steps.push_back(entry.sStandIn + L" " + entry.sOperation + L" " + entry.sDetail);
  // The order is part of the check: devices first, then the user-interface callbacks, then the run
  // time, and the resources last.
  EXPECT_THAT(steps, ElementsAre(L"KyCHIDDeviceManager ExitInstance throws NqException",
                                 L"KyCUserInterfaceManager UnregisterCallbacks throws NqException",
                                 L"KyCCommonRT ExitInstance throws NqException",
                                 L"KyCResManager ExitInstance throws NqException"));

  // When the product information itself raises, no run time can be chosen and that step is left
  // out, but the resources are still released.
  m_pHandler->productInfo = []() -> fe::Ref<Consts::KySProductInfo> {
    throw fe::InvalidOperationException();
  };
  StandInJournal::Instance().Clear();
  EXPECT_EQ(m_pHandler->OnExitInstance(), 1) << "without product information";
  EXPECT_THAT(Operations(L"KyCCommonRT"), IsEmpty());
  EXPECT_THAT(Operations(KyCResManager::kName), ElementsAre(L"ExitInstance"));
}

TEST_F(KyCCommonAPITest, RequirementQueriesAskThePartnerWheneverItExistsAndPassFailuresOn) {
  // The answers false and 7 mark the main run time; the partner later answers true and 3, so each
  // result tells who was asked.
  NqSingleton<KyCCommonRT>::GetInstance().SetAnswers(
      {.bIsAppRequirements = false, .iAppRequirementsDetailCode = 7});
  // The first two queries are meaningful only while the partner does not exist, because its
  // existence alone redirects them. HasInstance asks without creating it; the GetInstance call
  // further down brings it into being.
  ASSERT_FALSE(NqSingleton<TzVerivoCommonRT>::HasInstance());
  EXPECT_FALSE(App().IsAppRequirements());
  EXPECT_EQ(App().GetAppRequirementsDetailCode(), 7);

  NqSingleton<TzVerivoCommonRT>::GetInstance().SetAnswers({.iAppRequirementsDetailCode = 3});
  EXPECT_TRUE(App().IsAppRequirements()) << "the product is Quilo, but the partner exists";
  EXPECT_EQ(App().GetAppRequirementsDetailCode(), 3);

  // These queries need no handler, and unlike the start and stop steps they hand the exception to
  // the caller instead of turning it into a neutral answer.
  App().handler = nullptr;
  NqSingleton<TzVerivoCommonRT>::GetInstance().FailNextCall(CommonRTOperation::IsAppRequirements);
  EXPECT_THROW(App().IsAppRequirements(), NqException);
  NqSingleton<TzVerivoCommonRT>::GetInstance().FailNextCall(CommonRTOperation::GetAppRequirementsDetailCode);
  EXPECT_THROW(App().GetAppRequirementsDetailCode(), NqException);
}

TEST_F(KyCCommonAPITest, CultureChangeStoresTheCultureAndRecordsTheLanguage) {
  m_pHandler->OnCultureChanged(fe::New<fe::CultureInfo>(fe::String(L"ja-JP"), 1041));
  // Refers to the live record. SetUp left its culture empty, and only the culture and its LCID may
  // have changed; product, name, version and region must still be those from SetUp.
  const ::KySProductInfo& info = KyCProduct::m_sProductInfo;
  EXPECT_STREQ(info.sCulture.GetString(), L"ja-JP");
  EXPECT_EQ(info.iCultureLCID, 1041);
  EXPECT_EQ(info.eProduct, ::EProduct::ePROD_Quilo);
  EXPECT_STREQ(info.sName.GetString(), L"Quilo");
  EXPECT_STREQ(info.sVersion.GetString(), L"5.2.1");
  EXPECT_EQ(info.iRegionCountryID, ::ERegion::eREG_DEU);
  EXPECT_EQ(KyCProduct::m_bLastNotify, std::optional<bool>(true)) << "set with the flag true";
  EXPECT_THAT(
      Analytics::CTMApplicationConfig::GetLoggedEntries(),
      ElementsAre(Analytics::TelemetryEntry{"sources\\applications\\common\\kycommonapi\\kyicommonapihandler",
                                            398, L"Language", L"ja-JP"}));

  // A failure to record the language reaches the caller, and so does a null culture: this
  // operation swallows nothing.
  Analytics::CTMApplicationConfig::FailNextLog();
  EXPECT_THROW(m_pHandler->OnCultureChanged(fe::CultureInfo::InvariantCulture()), NqException);
  EXPECT_THROW(m_pHandler->OnCultureChanged(nullptr), fe::NullReferenceException);
}

TEST_F(KyCCommonAPITest, CultureAndVersionOfThisPlatform) {
  // With no override in place, both the culture name and its LCID follow the current
  // user-interface culture.
  fe::CultureInfo::SetCurrentUICulture(fe::New<fe::CultureInfo>(fe::String(L"sv-SE"), 1053));
  EXPECT_EQ(m_pHandler->GetCulture(), L"sv-SE");
  EXPECT_EQ(m_pHandler->GetCultureLCID(), 1053);
  // Without a current culture the LCID falls back to a fixed value instead of raising an error.
  fe::CultureInfo::SetCurrentUICulture(nullptr);
  EXPECT_EQ(m_pHandler->GetCultureLCID(), 127) << "the invariant culture";
  EXPECT_EQ(m_pHandler->GetAssemblyVersion().ToStdWString(), L"1.0.0.0") << "the project's version";
  EXPECT_NE(m_pHandler->GetProductInfo(), m_pHandler->GetProductInfo()) << "a new record on every call";
}

} // namespace
