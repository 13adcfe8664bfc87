#include "services/KyCAPIHIDDeviceManager.h"

#include "base/NqSingleton.h"
#include "native/NqException.h"
#include "runtime/KyCHIDDeviceManager.h"
#include "runtime/StandInJournal.h"

#include <gmock/gmock.h>

using namespace KyCommonAPI;
using ::testing::ElementsAre;

namespace {

KyCHIDDeviceManager& Native() {
  return NqSingleton<KyCHIDDeviceManager>::GetInstance();
}

TEST(KyCAPIHIDDeviceManagerTest, RefusedStartIsTriedAgainAndTheFlagIsNeverReset) {
  auto& manager = KyCAPIHIDDeviceManager::Instance();
  Native().SetAnswers({.bInitInstance = false});
  EXPECT_FALSE(manager.InitInstance());
  EXPECT_FALSE(manager.IsInited());
  Native().SetAnswers({});
  EXPECT_TRUE(manager.InitInstance());
  manager.ExitInstance();
  EXPECT_TRUE(manager.IsInited());
  EXPECT_FALSE(manager.InitInstance()) << "a second start after a stop";
  EXPECT_THAT(StandInJournal::Instance().GetOperationsOf(KyCHIDDeviceManager::kName),
              ElementsAre(L"InitInstance", L"InitInstance", L"ExitInstance"));
}

TEST(KyCAPIHIDDeviceManagerTest, NullWindowIsNotConnected) {
  auto& manager = KyCAPIHIDDeviceManager::Instance();
  EXPECT_FALSE(manager.Connect(nullptr));
  EXPECT_TRUE(Native().GetConnectedWindows().empty());
  HWND hWnd = reinterpret_cast<HWND>(std::uintptr_t{0x4711});
  EXPECT_TRUE(manager.Connect(hWnd));
  Native().SetAnswers({.bConnect = false});
  EXPECT_FALSE(manager.Connect(hWnd));
  EXPECT_THAT(Native().GetConnectedWindows(), ElementsAre(hWnd, hWnd));
}

TEST(KyCAPIHIDDeviceManagerTest, RawInputPassesTheLowHalfOfTheInputCodeAndTheHandle) {
  auto& manager = KyCAPIHIDDeviceManager::Instance();
  const WPARAM wParam = static_cast<WPARAM>(0xABCD'0000'0000'0001ull);
  const LPARAM lParam = static_cast<LPARAM>(0x1234'5678'9ABCll);
  EXPECT_TRUE(manager.OnRawInput(wParam, lParam, 3));
  Native().SetAnswers({.bIsDataEvaluationActive = true, .bOnRawInput = false});
  EXPECT_FALSE(manager.OnRawInput(0, 0, 0));
  EXPECT_TRUE(manager.IsDataEvaluationActive());
  EXPECT_THAT(Native().GetRawInputCalls(),
              ElementsAre(HIDRawInputCall{1u, reinterpret_cast<HRAWINPUT>(lParam), 3u}, HIDRawInputCall{}));
}

TEST(KyCAPIHIDDeviceManagerTest, NativeFailuresReachTheCaller) {
  auto& manager = KyCAPIHIDDeviceManager::Instance();
  Native().FailNextCall(L"InitInstance");
  EXPECT_THROW(manager.InitInstance(), NqException);
  EXPECT_FALSE(manager.IsInited());
  Native().FailNextCall(L"OnRawInput");
  EXPECT_THROW(manager.OnRawInput(0, 0, 0), NqException);
}

} // namespace
