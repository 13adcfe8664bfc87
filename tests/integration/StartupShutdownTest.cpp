// The whole road of a host application through the API entry: start-up,
// GUI start and stop, shut-down, with the journal that the stand-ins share
// showing the order in which the native side is started and stopped.

#include "base/NqSingleton.h"
#include "bridge/KyCAPIMessageManager.h"
#include "bridge/KyCCommonAPI.h"
#include "bridge/KyICommonAPIHandler.h"
#include "bridge/support/LogLineSink.h"
#include "frontend/Delegate.h"
#include "generated/bridge/handlers/gui.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCHIDDeviceManager.h"
#include "runtime/KyCProduct.h"
#include "runtime/KyCResManager.h"
#include "runtime/KyCUserInterfaceManager.h"
#include "runtime/StandInJournal.h"
#include "runtime/TzVerivoCommonRT.h"
#include "services/KyCAPIHIDDeviceManager.h"
#include "services/KyCAPIResourceManager.h"
#include "services/KyCAPIUserInterfaceManager.h"

#include <gmock/gmock.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

using namespace KyCommonAPI;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class HostHandler final : public KyICommonAPIHandler {};

class HostApp final : public KyCCommonAPI<HostApp> {
public:
  fe::Ref<KyICommonAPIHandler> GetHandler() override { return m_pHandler; }

private:
  fe::Ref<KyICommonAPIHandler> m_pHandler = fe::New<HostHandler>();
};

struct Road {
  ::EProduct eProduct;
  const wchar_t* pszName;
  const wchar_t* pszRunTime;
  const wchar_t* pszOtherRunTime;
};

void PrintTo(const Road& road, std::ostream* os) {
  for (const wchar_t* p = road.pszName; *p != 0; ++p)
    *os << static_cast<char>(*p);
}

class StartupShutdownTest : public ::testing::TestWithParam<Road> {
protected:
  void SetUp() override {
    m_pSink = LogLineSink::Install();
    ::KySProductInfo info;
    info.eProduct = GetParam().eProduct;
    info.sName = GetParam().pszName;
    info.sVersion = L"5.2.1";
    info.sCulture = L"de-DE";
    KyCProduct::Set(info);
    StandInJournal::Instance().Clear();
  }

  // "<stand-in> <operation>" of the stand-ins that start and stop, in order.
  static std::vector<std::wstring> Steps() {
    std::vector<std::wstring> steps;
    for (const auto& entry : StandInJournal::Instance().GetEntries())
      steps.push_back(entry.sStandIn + L" " + entry.sOperation);
    return steps;
  }

  std::wstring RunTime(const wchar_t* pszOperation) const {
    return std::wstring(GetParam().pszRunTime) + L" " + pszOperation;
  }

  std::shared_ptr<LogLineSink> m_pSink;
};

TEST_P(StartupShutdownTest, StartsAndStopsTheNativeSideInItsFixedOrder) {
  HostApp& app = HostApp::Instance();
  EXPECT_TRUE(app.InitInstance(276));
  EXPECT_TRUE(KyCAPIResourceManager::Instance().InitInstance())
      << "the host starts the resource manager itself";
  EXPECT_TRUE(app.IsInstanceInitialized());
  EXPECT_TRUE(KyCAPIMessageManager::Instance().IsInited());
  EXPECT_TRUE(KyCAPIUserInterfaceManager::Instance().IsInited());
  EXPECT_TRUE(KyCAPIHIDDeviceManager::Instance().IsInited());
  EXPECT_TRUE(app.CheckStartupConditions());
  EXPECT_TRUE(app.StartGUI());
  // Two handlers in use: each registers its callback with the run time.
  auto& manager = KyCAPIMessageManager::Instance();
  manager.GetHandler<KyCAPIMessageGUIDialog>()->AddMessageArrived(
      fe::MakeDelegate<void(const fe::Ref<Consts::KySDialogInfo>&)>(
          [](const fe::Ref<Consts::KySDialogInfo>&) {}));
  manager.GetHandler<KyCAPIMessageGUIShowMessageBox>()->AddMessageArrived(
      fe::MakeDelegate<void(const fe::Ref<Consts::KySMessageBoxData>&)>(
          [](const fe::Ref<Consts::KySMessageBoxData>&) {}));
  EXPECT_TRUE(app.StopGUI());
  EXPECT_EQ(app.ExitInstance(), 1);

  EXPECT_THAT(Steps(),
              ElementsAre(RunTime(L"InitInstance"), L"KyCHIDDeviceManager InitInstance",
                          L"KyCResManager InitInstance", RunTime(L"CheckStartupConditions"),
                          RunTime(L"StartGUI"), RunTime(L"RegisterCallback"), RunTime(L"RegisterCallback"),
                          RunTime(L"StopGUI"), L"KyCHIDDeviceManager ExitInstance",
                          L"KyCUserInterfaceManager UnregisterCallbacks", RunTime(L"UnregisterCallback"),
                          RunTime(L"UnregisterCallback"), RunTime(L"ExitInstance"),
                          L"KyCResManager ExitInstance"));
  auto& runTime = GetParam().eProduct == ::EProduct::ePROD_Verivo
                      ? static_cast<CommonRTStandIn&>(NqSingleton<TzVerivoCommonRT>::GetInstance())
                      : NqSingleton<KyCCommonRT>::GetInstance();
  EXPECT_TRUE(runTime.GetRegistrations().empty());
  EXPECT_THAT(StandInJournal::Instance().GetOperationsOf(GetParam().pszOtherRunTime), IsEmpty());
  const std::string name(GetParam().pszName, GetParam().pszName + std::wcslen(GetParam().pszName));
  EXPECT_THAT(m_pSink->Lines(), ElementsAre(name + ": Application Startup. Culture: de-DE; Product: " + name +
                                                "; Version: 5.2.1; Region 276",
                                            name + ": Application Shutdown."));
}

TEST_P(StartupShutdownTest, ShutDownGoesOnPastAFailingStep) {
  HostApp& app = HostApp::Instance();
  ASSERT_TRUE(app.InitInstance(276));
  StandInJournal::Instance().Clear();
  NqSingleton<KyCHIDDeviceManager>::GetInstance().FailNextCall(L"ExitInstance");
  if (GetParam().eProduct == ::EProduct::ePROD_Verivo)
    NqSingleton<TzVerivoCommonRT>::GetInstance().FailNextCall(CommonRTOperation::ExitInstance);
  else
    NqSingleton<KyCCommonRT>::GetInstance().FailNextCall(CommonRTOperation::ExitInstance);
  EXPECT_EQ(app.ExitInstance(), 1);
  EXPECT_THAT(Steps(),
              ElementsAre(L"KyCHIDDeviceManager ExitInstance", L"KyCUserInterfaceManager UnregisterCallbacks",
                          RunTime(L"ExitInstance"), L"KyCResManager ExitInstance"));
  EXPECT_EQ(StandInJournal::Instance().GetEntries()[0].sDetail, L"throws NqException");
}

INSTANTIATE_TEST_SUITE_P(
    Products, StartupShutdownTest,
    ::testing::Values(Road{::EProduct::ePROD_Verivo, L"Verivo", L"TzVerivoCommonRT", L"KyCCommonRT"},
                      Road{::EProduct::ePROD_Quilo, L"Quilo", L"KyCCommonRT", L"TzVerivoCommonRT"}),
    [](const auto& info) { return info.param.eProduct == ::EProduct::ePROD_Verivo ? "Partner" : "Main"; });

} // namespace
