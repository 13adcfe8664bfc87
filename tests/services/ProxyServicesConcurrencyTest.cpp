#include "services/KyCAPIWorkIndicatorManager.h"

#include "base/NqSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace KyCommonAPI;

namespace {

// The work-indicator manager calls on its own thread while the user-interface
// thread replaces the callback: every call reaches the old or the new one.
TEST(ProxyServicesConcurrencyTest, WorkIndicatorCallsReachTheOldOrTheNewCallbackWhileItIsReplaced) {
  auto& service = KyCAPIWorkIndicatorManager::Instance();
  auto& manager = NqSingleton<KyCWorkIndicatorManager>::GetInstance();
  std::atomic<int> reachedA{0}, reachedB{0};
  auto a = fe::New<WorkIndicatorProxyCallback>([&](const fe::Ref<Consts::SWorkIndicatorMsgData>& data) {
    if (data->iProgress == 7)
      ++reachedA;
  });
  auto b = fe::New<WorkIndicatorProxyCallback>([&](const fe::Ref<Consts::SWorkIndicatorMsgData>& data) {
    if (data->iProgress == 7)
      ++reachedB;
  });
  service.RegisterProxyCallback(a);

  std::atomic<bool> stop{false};
  std::atomic<int> calls{0};
  std::thread native([&] {
    SWorkIndicatorMsgData data;
    data.iProgress = 7;
    while (!stop.load()) {
      manager.CallCallback(data);
      ++calls;
    }
  });
  // Each registration keeps an entry point for good, so only a few dozen.
  for (int i = 0; i < 40; ++i) {
    service.RegisterProxyCallback(i % 2 == 0 ? b : a);
    std::this_thread::yield();
  }
  while (calls.load() < 200)
    std::this_thread::yield();
  stop = true;
  native.join();

  EXPECT_EQ(reachedA.load() + reachedB.load(), calls.load());
  EXPECT_GT(reachedA.load(), 0);
}

} // namespace
