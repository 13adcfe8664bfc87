#include "support/CommonRTFixture.h"
#include "support/ExampleMessages.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using NoticeFn = void (*)(KyCRTMessageTestNotice&);

void Register(CommonRTStandIn& rt, NoticeFn pfn) {
  KyCRTMessageTestNoticeCallback callback(CallbackName<KyCRTMessageTestNoticeCallback>(), pfn);
  ASSERT_NE(rt.RegisterCallback(callback), 0);
}

void Unregister(CommonRTStandIn& rt, NoticeFn pfn) {
  KyCRTMessageTestNoticeCallback callback(CallbackName<KyCRTMessageTestNoticeCallback>(), pfn);
  rt.UnregisterCallback(callback);
}

void WaitUntil(const std::atomic<int>& counter, int atLeast) {
  while (counter.load() < atLeast) {
    std::this_thread::yield();
  }
}

// Keeps deliveries coming from the run time's thread and from one more native
// thread until stopped, so that two deliveries to one entry can overlap.
class DeliveryPump {
public:
  explicit DeliveryPump(CommonRTStandIn& rt) : m_rt(rt) {
    m_aThreads.emplace_back([this] {
      while (!m_bStop) {
        m_rt.DeliverOnRuntimeThread<KyCRTMessageTestNoticeCallback>(KyCRTMessageTestNotice()).get();
      }
    });
    m_aThreads.emplace_back([this] {
      KyCRTMessageTestNotice message;
      while (!m_bStop) {
        m_rt.Deliver<KyCRTMessageTestNoticeCallback>(message);
      }
    });
  }
  ~DeliveryPump() { Stop(); }
  void Stop() {
    m_bStop = true;
    for (std::thread& thread : m_aThreads) {
      if (thread.joinable()) {
        thread.join();
      }
    }
  }

private:
  CommonRTStandIn& m_rt;
  std::atomic<bool> m_bStop{false};
  std::vector<std::thread> m_aThreads;
};

// What a registered callback works on. Deliberately not atomic: once
// UnregisterCallback has returned, the test thread writes and frees it while
// no delivery may touch it any more, which the thread sanitizer checks.
struct Slot {
  bool bReleased = false;
  int iTouchedAfterRelease = 0;
  std::atomic<int> calls{0};
};
std::array<Slot, 4> g_aSlots;

template <int I> void SlotCallback(KyCRTMessageTestNotice&) {
  Slot& slot = g_aSlots[I];
  if (slot.bReleased) {
    ++slot.iTouchedAfterRelease;
  }
  slot.calls.fetch_add(1);
  std::this_thread::yield(); // widen the window in which unregistration must wait
}

constexpr std::array<NoticeFn, 4> kSlotCallbacks{&SlotCallback<0>, &SlotCallback<1>, &SlotCallback<2>,
                                                 &SlotCallback<3>};

// A trampoline that is handed to one owner after the other, as a handler's
// released proxy is reused by the next handler.
struct Owner {
  // Plain: delivering threads only read it, and the test thread writes it
  // after unregistering, just before the owner is freed.
  bool bCurrent = true;
  std::atomic<int> seen{0};
  std::atomic<int> seenStale{0};
};
Owner* g_pOwner = nullptr;

void TrampolineCallback(KyCRTMessageTestNotice&) {
  Owner& owner = *g_pOwner;
  if (!owner.bCurrent) {
    owner.seenStale.fetch_add(1);
  }
  owner.seen.fetch_add(1);
}

std::atomic<int> g_iSelfRemovals{0};
CommonRTStandIn* g_pRuntime = nullptr;

void UnregistersItself(KyCRTMessageTestNotice&) {
  Unregister(*g_pRuntime, &UnregistersItself);
  g_iSelfRemovals.fetch_add(1);
}

} // namespace

using CommonRTConcurrencyTest = CommonRTFixture<KyCCommonRT>;

TEST_F(CommonRTConcurrencyTest, AfterUnregisterReturnsNoDeliveryReachesTheCallback) {
  for (NoticeFn pfn : kSlotCallbacks) {
    Register(Runtime(), pfn);
  }
  DeliveryPump pump(Runtime());

  std::array<int, 4> callsAtRelease{};
  for (size_t i = 0; i < kSlotCallbacks.size(); ++i) {
    WaitUntil(g_aSlots[i].calls, 50);
    Unregister(Runtime(), kSlotCallbacks[i]);
    g_aSlots[i].bReleased = true;
    callsAtRelease[i] = g_aSlots[i].calls.load();
  }
  // Keep delivering a while to the now empty registry.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  pump.Stop();
  Runtime().StopRuntimeThread();

  for (size_t i = 0; i < g_aSlots.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g_aSlots[i].iTouchedAfterRelease, 0);
    EXPECT_EQ(g_aSlots[i].calls.load(), callsAtRelease[i]);
  }
  EXPECT_TRUE(Runtime().GetRegistrations().empty());
}

TEST_F(CommonRTConcurrencyTest, ReleasedTrampolineIsSafeToHandToTheNextOwner) {
  DeliveryPump pump(Runtime());
  for (int round = 0; round < 200; ++round) {
    auto pOwner = std::make_unique<Owner>();
    g_pOwner = pOwner.get(); // no entry is registered: nothing reads it now
    Register(Runtime(), &TrampolineCallback);
    WaitUntil(pOwner->seen, 1);
    Unregister(Runtime(), &TrampolineCallback);
    pOwner->bCurrent = false;
    const int iSeen = pOwner->seen.load();
    std::this_thread::yield();
    EXPECT_EQ(pOwner->seen.load(), iSeen);
    EXPECT_EQ(pOwner->seenStale.load(), 0);
    pOwner.reset(); // a delivery still running would now touch freed memory
  }
  pump.Stop();
  Runtime().StopRuntimeThread();
}

TEST_F(CommonRTConcurrencyTest, CallbackUnregisteringItselfWhileAnotherThreadDeliversDoesNotDeadlock) {
  g_pRuntime = &Runtime();
  for (int round = 0; round < 100; ++round) {
    g_iSelfRemovals = 0;
    Register(Runtime(), &UnregistersItself);
    std::thread other([] {
      KyCRTMessageTestNotice message;
      Runtime().Deliver<KyCRTMessageTestNoticeCallback>(message);
    });
    const int iCalls =
        Runtime().DeliverOnRuntimeThread<KyCRTMessageTestNoticeCallback>(KyCRTMessageTestNotice()).get();
    other.join();
    EXPECT_LE(iCalls, 1);
    EXPECT_GE(g_iSelfRemovals.load(), 1);
    EXPECT_TRUE(Runtime().GetRegistrations().empty());
  }
  Runtime().StopRuntimeThread();
}

TEST_F(CommonRTConcurrencyTest, RegistrationsFromSeveralThreadsAreAllKept) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kPerThread; ++i) {
        Register(Runtime(), kSlotCallbacks[t]);
        StandInJournal::Instance().Record(L"test", L"registered");
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(Runtime().CountRegistrations(L"KyCRTMessageTestNoticeCallback"), size_t{kThreads * kPerThread});
  EXPECT_EQ(StandInJournal::Instance().GetOperationsOf(L"test").size(), size_t{kThreads * kPerThread});
  EXPECT_EQ(Journal().size(), size_t{kThreads * kPerThread});
}
