#include "frontend/Delegate.h"
#include "frontend/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The fixed subscriber is in every list a writer publishes, exactly once, so
// every raise must call it exactly once, however the others churn.
TEST(EventConcurrencyTest, RaisesWhileOtherThreadsAddAndRemove) {
  fe::Event<void(std::atomic<long>&)> event;
  std::atomic<long> fixedCalls{0};
  auto fixed = fe::MakeDelegate<void(std::atomic<long>&)>(
      [&](std::atomic<long>&) { fixedCalls.fetch_add(1, std::memory_order_relaxed); });
  event.Add(fixed);

  std::atomic<bool> stop{false};
  std::atomic<long> raises{0};
  std::vector<std::thread> threads;
  for (int r = 0; r < 4; ++r)
    threads.emplace_back([&] {
      std::atomic<long> local{0};
      while (!stop.load(std::memory_order_relaxed)) {
        event.Raise(local);
        raises.fetch_add(1, std::memory_order_relaxed);
      }
    });
  for (int w = 0; w < 3; ++w)
    threads.emplace_back([&, w] {
      for (int i = 0; i < 3000; ++i) {
        // Each subscriber owns heap state, so a released-too-early snapshot
        // shows up as a use after free under the sanitizers.
        auto counter = std::make_shared<std::atomic<int>>(0);
        auto d = fe::MakeDelegate<void(std::atomic<long>&)>(
            [counter, w](std::atomic<long>& sink) { sink.fetch_add(counter->fetch_add(1) + w); });
        event.Add(d);
        if (i % 3 == 0)
          event.Add(d);
        if (i % 7 == 0)
          (void)event.GetSubscribers();
        event.Remove(d);
        if (i % 3 == 0)
          event.Remove(d);
      }
    });
  for (std::size_t i = 4; i < threads.size(); ++i)
    threads[i].join();
  stop.store(true);
  for (int i = 0; i < 4; ++i)
    threads[static_cast<std::size_t>(i)].join();

  EXPECT_GT(raises.load(), 0);
  EXPECT_EQ(fixedCalls.load(), raises.load()); // the fixed subscriber was in every snapshot, once
  ASSERT_EQ(event.Count(), 1u);
  EXPECT_EQ(event.GetSubscribers()[0], fixed);
}

// A subscriber that changes the event from inside a raise on several threads.
TEST(EventConcurrencyTest, SubscribersChangingTheEventDuringConcurrentRaises) {
  fe::Event<void(int)> event;
  std::atomic<int> calls{0};
  fe::Ref<fe::Delegate<void(int)>> churn;
  churn = fe::MakeDelegate<void(int)>([&](int) {
    calls.fetch_add(1);
    auto extra = fe::MakeDelegate<void(int)>([&](int) { calls.fetch_add(1); });
    event.Add(extra);
    event.Remove(extra);
  });
  event.Add(churn);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i)
        event.Raise(i);
    });
  for (auto& t : threads)
    t.join();
  EXPECT_GE(calls.load(), 8000);
  EXPECT_EQ(event.Count(), 1u);
}

} // namespace
