/*
 * Raises events on one thread and checks who was called, in what order, and what the event still
 * holds afterwards. Subscribers made by a Recorder append their name and the raised value to one
 * shared log, so "a1" means that a saw the value 1. A raise walks the list as it stood when the
 * raise began, while Add and Remove shape the list for the next one. Other tests look at the
 * delegates themselves: their identity, run-time type, results and lifetime.
 */
#include "frontend/Event.h"
#include "frontend/Delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Handler = fe::Delegate<void(int)>;

// The delegates capture this, so a Recorder must stay in place and outlive every raise that
// reaches them. The name is copied into the closure.
struct Recorder {
  std::vector<std::string> calls;
  fe::Ref<Handler> Make(std::string name) {
    return fe::MakeDelegate<void(int)>([this, name](int v) { calls.push_back(name + std::to_string(v)); });
  }
};

TEST(EventTest, SubscribersAreCalledInOrderAndOncePerOccurrence) {
  fe::Event<void(int)> event;
  Recorder r;
  auto a = r.Make("a"), b = r.Make("b");
  event.Add(a);
  event.Add(b);
  event.Add(a);
  event.Raise(1);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"a1", "b1", "a1"}));
  EXPECT_EQ(event.Count(), 3u);
}

TEST(EventTest, RemoveTakesOutTheLastOccurrence) {
  fe::Event<void(int)> event;
  Recorder r;
  auto a = r.Make("a"), b = r.Make("b");
  event.Add(a);
  event.Add(b);
  event.Add(a);
  // From a, b, a this leaves a, b; taking out the first occurrence would leave b, a.
  EXPECT_TRUE(event.Remove(a));
  auto subscribers = event.GetSubscribers();
  ASSERT_EQ(subscribers.size(), 2u);
  EXPECT_EQ(subscribers[0], a);
  EXPECT_EQ(subscribers[1], b);
  EXPECT_TRUE(event.Remove(a));
  EXPECT_FALSE(event.Remove(a));
  EXPECT_TRUE(event.Remove(b));
  EXPECT_TRUE(event.IsEmpty());
  EXPECT_TRUE(event.GetSubscribers().empty());
}

TEST(EventTest, DelegatesHaveIdentity) {
  fe::Event<void(int)> event;
  int calls = 0;
  auto body = [&calls](int) { ++calls; };
  auto first = fe::MakeDelegate<void(int)>(body);
  // A second delegate object around a copy of the same callable. Remove compares delegates, not
  // what they call.
  auto twin = fe::MakeDelegate<void(int)>(body);
  event.Add(first);
  EXPECT_FALSE(event.Remove(twin)); // same callable, another subscriber
  EXPECT_FALSE(event.Remove(nullptr));
  // Adding null leaves the list as it was, so the count stays 1 and the raise meets no empty
  // entry.
  event.Add(nullptr);
  EXPECT_EQ(event.Count(), 1u);
  event.Raise(0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(event.Remove(first));
}

TEST(EventTest, ChangesDuringARaiseApplyToTheNextRaise) {
  fe::Event<void(int)> event;
  Recorder r;
  auto late = r.Make("late");
  fe::Ref<Handler> self;
  auto b = r.Make("b");
  // The closure captures self by reference because self is still null here; a copy would leave the
  // subscriber unable to remove itself.
  self = fe::MakeDelegate<void(int)>([&](int v) {
    r.calls.push_back("self" + std::to_string(v));
    event.Remove(self);
    event.Remove(b);
    event.Add(late);
  });
  event.Add(self);
  event.Add(b);
  event.Raise(1); // b was removed during the raise but is still called
  event.Raise(2);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"self1", "b1", "late2"}));
}

TEST(EventTest, ASubscriberFailureEndsTheRaiseAndLeavesTheEventUsable) {
  fe::Event<void(int)> event;
  Recorder r;
  // The exception passes out of Raise, so the subscriber after this one is not reached.
  event.Add(fe::MakeDelegate<void(int)>([](int) { throw std::runtime_error("boom"); }));
  event.Add(r.Make("after"));
  EXPECT_THROW(event.Raise(1), std::runtime_error);
  EXPECT_TRUE(r.calls.empty());
  event.Clear();
  auto again = r.Make("again");
  event.Add(again);
  event.Raise(2);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"again2"}));
}

TEST(EventTest, DelegatesHaveARunTimeTypePerSignature) {
  fe::Ref<fe::Object> handler = fe::MakeDelegate<void(int)>([](int) {});
  EXPECT_TRUE(fe::IsExactly<fe::Delegate<void(int)>>(handler));
  EXPECT_FALSE(fe::IsExactly<fe::Delegate<void(long)>>(handler));
  EXPECT_FALSE(fe::Is<fe::Delegate<void(const fe::String&)>>(handler));
  EXPECT_NE(&fe::Delegate<void(int)>::TypeOf(), &fe::Delegate<void(long)>::TypeOf());
}

TEST(EventTest, LargeCallablesAndResultsWork) {
  std::string big(100, 'x');
  std::vector<int> data{1, 2, 3};
  // The result is 100 characters plus 3 elements times k: 106 for k = 2 and 100 for k = 0.
  auto d = fe::MakeDelegate<std::size_t(int)>([big, data](int k) { return big.size() + data.size() * k; });
  EXPECT_EQ(d->Invoke(2), 106u);
  EXPECT_EQ((*d)(0), 100u);
}

TEST(EventTest, RemovedSubscribersAreReleasedWhenNoRaiseRuns) {
  fe::Event<void(int)> event;
  auto d = fe::MakeDelegate<void(int)>([](int) {});
  fe::WeakRef<Handler> watch = d;
  event.Add(d);
  event.Raise(0);
  event.Remove(d);
  // With d gone the weak reference expires only if neither the event nor the finished raise still
  // holds the delegate.
  d.reset();
  EXPECT_TRUE(watch.expired());
}

} // namespace
