#include "support/BridgeFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace KyCommonAPI;

namespace {

using Record = Consts::KySBridgeTestRecord;
using Handler = KyCAPIMessageBridgeTest;
using MsgDelegate = Handler::MsgDelegate;

class BridgeDeliveryConcurrencyTest : public BridgeFixture {
protected:
  static std::future<int> DeliverOnRuntimeThread(int iCode) {
    return Main().DeliverOnRuntimeThread<KyCRTMessageBridgeTestCallback>(
        KyCRTMessageBridgeTest(KySBridgeTestRecord{iCode, L"text"}));
  }
  // Written only on the run time's thread, read after its deliveries ended.
  struct Call {
    int iCode;
    char cSubscriber;
  };
  fe::Ref<MsgDelegate> Recording(char cSubscriber) {
    return fe::MakeDelegate<void(const fe::Ref<Record>&)>([this, cSubscriber](const fe::Ref<Record>& d) {
      calls.push_back({d->iCode, cSubscriber});
    });
  }
  std::vector<Call> calls;
};

TEST_F(BridgeDeliveryConcurrencyTest, ADeliveryWorksOnTheListAsItStoodWhenItBegan) {
  auto handler = fe::New<Handler>();
  std::promise<void> started, proceed;
  std::shared_future<void> proceedSignal = proceed.get_future().share();
  auto blocking = fe::MakeDelegate<void(const fe::Ref<Record>&)>([&](const fe::Ref<Record>& d) {
    calls.push_back({d->iCode, 'a'});
    if (d->iCode == 1) {
      started.set_value();
      proceedSignal.wait();
    }
  });
  auto b = Recording('b');
  handler->AddMessageArrived(blocking);

  std::future<int> first = DeliverOnRuntimeThread(1);
  started.get_future().wait();
  // Meanwhile the front end changes the list as a whole: b in, a out.
  handler->AddMessageArrived(b);
  handler->RemoveMessageArrived(blocking);
  proceed.set_value();
  EXPECT_EQ(first.get(), 1);
  EXPECT_EQ(DeliverOnRuntimeThread(2).get(), 1);

  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].iCode, 1);
  EXPECT_EQ(calls[0].cSubscriber, 'a');
  EXPECT_EQ(calls[1].iCode, 2);
  EXPECT_EQ(calls[1].cSubscriber, 'b');

  handler->RemoveMessageArrived(b);
  handler->Dispose();
}

TEST_F(BridgeDeliveryConcurrencyTest, EveryDeliverySeesOneWholeListWhileSubscribersComeAndGo) {
  auto handler = fe::New<Handler>();
  auto a = Recording('a'), b = Recording('b');
  handler->AddMessageArrived(a);

  constexpr int kDeliveries = 2000;
  std::vector<std::future<int>> deliveries;
  deliveries.reserve(kDeliveries);
  std::thread runtimeFeeder([&] {
    for (int i = 0; i < kDeliveries; ++i)
      deliveries.push_back(DeliverOnRuntimeThread(i));
  });
  for (int i = 0; i < kDeliveries; ++i) {
    handler->AddMessageArrived(b);
    handler->RemoveMessageArrived(b);
  }
  runtimeFeeder.join();
  for (auto& f : deliveries)
    EXPECT_EQ(f.get(), 1);

  // Per delivery: a alone, or a then b; never b alone, never more.
  std::vector<std::string> perDelivery(kDeliveries);
  for (const Call& c : calls)
    perDelivery.at(static_cast<size_t>(c.iCode)) += c.cSubscriber;
  for (int i = 0; i < kDeliveries; ++i)
    EXPECT_TRUE(perDelivery[i] == "a" || perDelivery[i] == "ab") << i << ": " << perDelivery[i];

  handler->RemoveMessageArrived(a);
  EXPECT_EQ(Registrations(), 0u);
  handler->Dispose();
}

TEST_F(BridgeDeliveryConcurrencyTest, NoDeliveryReachesTheHandlerOnceTheLastUnsubscriptionReturned) {
  auto handler = fe::New<Handler>();
  std::atomic<int> iSubscriberCalls{0};
  auto subscriber =
      fe::MakeDelegate<void(const fe::Ref<Record>&)>([&](const fe::Ref<Record>&) { ++iSubscriberCalls; });

  for (int round = 0; round < 50; ++round) {
    handler->AddMessageArrived(subscriber);
    // Deliveries keep arriving on the run time's thread.
    std::atomic<bool> bStop{false};
    std::atomic<int> iDelivered{0};
    std::thread feeder([&] {
      int iCode = 0;
      while (!bStop.load()) {
        DeliverOnRuntimeThread(iCode++).get();
        ++iDelivered;
      }
    });
    while (iSubscriberCalls.load() == 0 || iDelivered.load() < 3)
      std::this_thread::yield();

    handler->RemoveMessageArrived(subscriber);
    const int iConversionsAtRemoval = g_iConversions.load();
    const int iCallsAtRemoval = iSubscriberCalls.load();
    const int iDeliveredAtRemoval = iDelivered.load();
    while (iDelivered.load() < iDeliveredAtRemoval + 3)
      std::this_thread::yield();
    bStop = true;
    feeder.join();

    EXPECT_EQ(g_iConversions.load(), iConversionsAtRemoval) << "round " << round;
    EXPECT_EQ(iSubscriberCalls.load(), iCallsAtRemoval) << "round " << round;
    EXPECT_EQ(Registrations(), 0u);
    iSubscriberCalls = 0;
  }
  // Disposed only after unsubscribing: no delivery can be in progress.
  handler->Dispose();
}

} // namespace
