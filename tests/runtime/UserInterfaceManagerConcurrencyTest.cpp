/*
 * Proves that unregistering callbacks blocks while another thread is still inside one. One thread
 * delivers a notification to a callback that spins until released, a second calls
 * UnregisterCallbacks, and the test checks that the second finishes after the release and not
 * before. The callback is a plain function pointer, so its signals are globals.
 */
#include "support/SiblingFixture.h"
#include "generated/native/records/guidialog.h"
#include "generated/native/records/notification.h"

#include "runtime/KyCUserInterfaceManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

std::promise<void>* g_pEntered = nullptr;
std::atomic<bool> g_bRelease{false};
std::atomic<bool> g_bReturned{false};

void SlowNotification(KySUserNotificationData& rData) {
  // A promise can be set once; a second delivery in the same test would throw here.
  g_pEntered->set_value();
  while (!g_bRelease.load()) {
    std::this_thread::yield();
  }
  rData.uiAutoConfirmTimeout = 1;
  g_bReturned = true;
}

} // namespace

using UserInterfaceManagerConcurrencyTest = SiblingFixture<KyCUserInterfaceManager>;

// Once UnregisterCallbacks returns, the callback no longer runs anywhere: the
// registrar may release what the callback uses.
TEST_F(UserInterfaceManagerConcurrencyTest, UnregisterCallbacksWaitsForADeliveryOnAnotherThread) {
  std::promise<void> entered;
  g_pEntered = &entered;
  g_bRelease = false;
  g_bReturned = false;
  KyCShowUserNotificationCallback callback(KyCShowUserNotificationCallback::RTTI.GetName(),
                                           &SlowNotification);
  ASSERT_NE(StandIn().RegisterCallback(callback), 0);

  std::thread delivery([&] {
    KySUserNotificationData data;
    StandIn().ShowUserNotification(data);
  });
  // Waits until the callback is really running; otherwise unregistering could come first and have
  // nothing to wait for.
  entered.get_future().wait();

  auto unregistered = std::async(std::launch::async, [&] { return StandIn().UnregisterCallbacks(); });
  EXPECT_EQ(unregistered.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  // Must precede get() and join(), which would otherwise wait forever on the spinning callback.
  g_bRelease = true;
  EXPECT_EQ(unregistered.get(), 1);
  EXPECT_TRUE(g_bReturned.load());
  delivery.join();
}
