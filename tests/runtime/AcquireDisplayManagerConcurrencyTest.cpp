#include "runtime/KyCRTAcquireDisplayManager.h"

#include "support/SiblingFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// A source whose GetDisplay waits until the test lets it go on.
class SlowSource final : public KyIAcquireDisplaySource {
public:
  IAcquireDisplay* GetDisplay(KyEDisplayTarget) const override {
    entered.set_value();
    while (!release.load())
      std::this_thread::yield();
    returned = true;
    return nullptr;
  }
  mutable std::promise<void> entered;
  std::atomic<bool> release{false};
  mutable std::atomic<bool> returned{false};
};

using AcquireDisplayManagerConcurrencyTest = SiblingFixture<KyCRTAcquireDisplayManager>;

// Once SetAcquireDisplaySource returns, no call into the previous source runs
// any more: its owner may delete it.
TEST_F(AcquireDisplayManagerConcurrencyTest, ReplacingTheSourceWaitsForACallIntoTheOldOne) {
  auto source = std::make_unique<SlowSource>();
  StandIn().SetAcquireDisplaySource(source.get());
  auto asked = StandIn().CallDisplayOnRuntimeThread(KyEDisplayTarget::eDT_LiveView,
                                                    [](IAcquireDisplay* p) { return p ? 1 : 0; });
  source->entered.get_future().wait();

  auto replaced = std::async(std::launch::async, [&] { StandIn().SetAcquireDisplaySource(nullptr); });
  EXPECT_EQ(replaced.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  source->release = true;
  replaced.get();
  EXPECT_TRUE(source->returned.load());
  source.reset();
  EXPECT_EQ(asked.get(), 0);
}

} // namespace
