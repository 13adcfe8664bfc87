// One delivery through a registered handler proxy (native message copy,
// conversion of a small record, raise to N subscribers) against calling the
// same subscribers directly with a record converted beforehand. The proxy is
// called through the function pointer the run time holds, as the run time
// calls it; the same delivery through the stand-in's Deliver is measured too.

#include "support/AllocationCounter.h"

#include "base/NqRTTI.h"
#include "base/NqSingleton.h"
#include "model/KyCommonAPIModule.h"
#include "bridge/KyCAPIMessageHandlerT.h"
#include "frontend/TypeBuilder.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCRTCallbackT.h"
#include "runtime/KyCRTMessageT.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The native payload; its memberwise comparison is what the message's own equality test below
// relies on.
struct KySBenchRecord {
  int iCode = 0;
  int iValue = 0;
  std::wstring sText;
  bool operator==(const KySBenchRecord&) const = default;
};

class KyCMessageBench {
public:
  KyCMessageBench() = default;
  explicit KyCMessageBench(const KySBenchRecord& rData) : m_sData(rData) {}
  const KySBenchRecord& GetData() const { return m_sData; }
  bool operator==(const KyCMessageBench& other) const { return m_sData == other.m_sData; }

private:
  KySBenchRecord m_sData;
};

// Inherits the base's constructors, so a runtime message can be made directly from a native one,
// as MakeMessage does.
class KyCRTMessageBench final : public KyCRTPayloadMessageT<KyCRTMessageBench, KyCMessageBench> {
public:
  using KyCRTPayloadMessageT::KyCRTPayloadMessageT;
  // One description object per class, defined below; the callback class has its own in the same
  // way.
  static const NqRTTI RTTI;
};
const NqRTTI KyCRTMessageBench::RTTI{L"KyCRTMessageBench"};

class KyCRTMessageBenchCallback : public KyCRTCallbackT<void (*)(KyCRTMessageBench&)> {
public:
  using KyCRTCallbackT::KyCRTCallbackT;
  static const NqRTTI RTTI;
};
const NqRTTI KyCRTMessageBenchCallback::RTTI{L"KyCRTMessageBenchCallback"};

} // namespace

namespace KyCommonAPI {
namespace Consts {
// Shares its name with the native record in the global namespace. Inside KyCommonAPI the native
// one therefore has to be written with a leading ::.
class KySBenchRecord final : public fe::Object {
public:
  FE_DECLARE_TYPE()
  int32_t iCode = 0;
  int32_t iValue = 0;
  fe::String sText;
};
// The type is built on the first call and the same reference is returned from then on.
const fe::Type& KySBenchRecord::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Consts", L"KySBenchRecord").Base<fe::Object>().Build();
  return type;
}
} // namespace Consts

// Two front-end objects per delivery: the twin and its text.
constexpr int kFrontEndObjectsPerDelivery = 2;

// Builds a new twin on each call, so subscribers may change what they receive without touching the
// native message.
fe::Ref<Consts::KySBenchRecord> ConvertBench(const KyCRTMessageBench& rMessage) {
  const ::KySBenchRecord& rData = rMessage.GetMsg().GetData();
  auto twin = fe::New<Consts::KySBenchRecord>();
  twin->iCode = rData.iCode;
  twin->iValue = rData.iValue;
  twin->sText = fe::String(rData.sText.data(), rData.sText.size());
  return twin;
}

// The converter is a template argument, so its signature must match what the handler template
// expects, and it cannot be exchanged at run time.
class KyCAPIMessageBench final : public KyCAPIMessageHandlerT<Consts::KySBenchRecord, KyCRTMessageBench,
                                                              KyCRTMessageBenchCallback, &ConvertBench> {
public:
  FE_DECLARE_TYPE()
};
const fe::Type& KyCAPIMessageBench::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageBench")
                                    .Base<KyCAPIMessageHandler<Consts::KySBenchRecord>>()
                                    .Build();
  return type;
}

} // namespace KyCommonAPI

namespace {

using namespace KyCommonAPI;
using Handler = KyCAPIMessageBench;
using Proxy = void (*)(KyCRTMessageBench&);

// Each subscriber adds 1 to the shared record, a small effect the optimizer must keep. Starting
// from 42, a delivery to 8 subscribers leaves the twin at 50.
std::vector<fe::Ref<Handler::MsgDelegate>> MakeSubscribers(size_t n) {
  std::vector<fe::Ref<Handler::MsgDelegate>> subscribers;
  for (size_t i = 0; i < n; ++i)
    subscribers.push_back(fe::MakeDelegate<void(const fe::Ref<Consts::KySBenchRecord>&)>(
        [](const fe::Ref<Consts::KySBenchRecord>& d) { benchmark::DoNotOptimize(d->iValue += 1); }));
  return subscribers;
}

KyCRTMessageBench MakeMessage() {
  return KyCRTMessageBench(KyCMessageBench(KySBenchRecord{7, 42, L"a small text"}));
}

// A registered handler with n subscribers and the pointer the run time holds.
struct Registered {
  explicit Registered(size_t n) : subscribers(MakeSubscribers(n)) {
    // Clears earlier registrations, so that the handler created next is the one found at index 0.
    NqSingleton<KyCCommonRT>::GetInstance().ResetForTests();
    handler = fe::New<Handler>();
    for (auto& s : subscribers)
      handler->AddMessageArrived(s);
    // Read after the subscribers are added; at throws if nothing is registered. The cast must name
    // the callback's real signature, since a call through a different function type is undefined.
    proxy =
        reinterpret_cast<Proxy>(NqSingleton<KyCCommonRT>::GetInstance().GetRegistrations().at(0).pfnCallback);
  }
  // Disposes the handler explicitly while the subscribers, declared before it, are still alive.
  ~Registered() { handler->Dispose(); }
  std::vector<fe::Ref<Handler::MsgDelegate>> subscribers;
  fe::Ref<Handler> handler;
  Proxy proxy = nullptr;
};

void BM_DirectSubscribers(benchmark::State& state) {
  auto subscribers = MakeSubscribers(static_cast<size_t>(state.range(0)));
  KyCRTMessageBench message = MakeMessage();
  // Converted once before the loop, so the loop shows the calls to the subscribers and nothing
  // else.
  auto record = ConvertBench(message);
  for (auto _ : state) {
    for (auto& s : subscribers)
      s->Invoke(record);
    benchmark::ClobberMemory();
  }
}

void BM_ProxyDelivery(benchmark::State& state) {
  Registered r(static_cast<size_t>(state.range(0)));
  KyCRTMessageBench message = MakeMessage();
  r.proxy(message); // warm-up: the held message's text takes its capacity
  // Opened after the warm-up delivery, which keeps one-time allocations out of the average.
  bench::AllocationScope allocations;
  for (auto _ : state) {
    r.proxy(message);
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_delivery"] =
      static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
  // A constant reported beside the measured allocations, so the two can be compared in one line.
  state.counters["front_end_objects"] = kFrontEndObjectsPerDelivery;
}

void BM_RuntimeDeliver(benchmark::State& state) {
  Registered r(static_cast<size_t>(state.range(0)));
  KyCCommonRT& rt = NqSingleton<KyCCommonRT>::GetInstance();
  KyCRTMessageBench message = MakeMessage();
  // The same warm-up as for the proxy, here through the run time, which is told the callback class
  // as template argument.
  rt.Deliver<KyCRTMessageBenchCallback>(message);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    rt.Deliver<KyCRTMessageBenchCallback>(message);
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_delivery"] =
      static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
}

// The argument is the number of subscribers, read back through range(0).
BENCHMARK(BM_DirectSubscribers)->Arg(1)->Arg(8);
BENCHMARK(BM_ProxyDelivery)->Arg(1)->Arg(8);
BENCHMARK(BM_RuntimeDeliver)->Arg(1)->Arg(8);

// The overhead per delivery in one line per subscriber count: the best of a
// few timed loops of each road.
template <class F> double BestNanosPerCall(F&& f) {
  constexpr int kCalls = 200000;
  // Starts above any real time, so the first round always replaces it.
  double best = 1e300;
  for (int round = 0; round < 5; ++round) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i)
      f();
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    // A round of 20,000,000 ns over 200,000 calls gives 100 ns per call. The smallest of the five
    // rounds is kept, because interruptions only make a round longer.
    best = std::min(best, elapsed.count() / kCalls);
  }
  return best;
}

void PrintOverhead() {
  for (size_t n : {1u, 8u}) {
    // Lives for one pass: the handler is disposed before the next pass resets the run time and
    // registers its own.
    Registered r(n);
    KyCRTMessageBench message = MakeMessage();
    auto record = ConvertBench(message);
    KyCCommonRT& rt = NqSingleton<KyCCommonRT>::GetInstance();
    // The baseline that is subtracted from both other roads: 180 ns through the proxy against 30
    // ns direct prints an overhead of 150 ns.
    double direct = BestNanosPerCall([&] {
      for (auto& s : r.subscribers)
        s->Invoke(record);
      benchmark::ClobberMemory();
    });
    double proxy = BestNanosPerCall([&] {
      r.proxy(message);
      benchmark::ClobberMemory();
    });
    double deliver = BestNanosPerCall([&] {
      rt.Deliver<KyCRTMessageBenchCallback>(message);
      benchmark::ClobberMemory();
    });
    // The timed loops above have already delivered many times, so this single delivery shows the
    // steady state.
    bench::AllocationScope allocations;
    r.proxy(message);
    std::printf("subscribers %zu: direct %.1f ns, proxy %.1f ns (overhead %.1f ns), through Deliver %.1f ns "
                "(overhead %.1f ns); allocations per delivery %llu for %d front-end objects\n",
                n, direct, proxy, proxy - direct, deliver, deliver - direct,
                static_cast<unsigned long long>(allocations.Allocations()), kFrontEndObjectsPerDelivery);
  }
}

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Uses its own timing loops and not the library's, so it can run after the shutdown and ignores
  // any benchmark filter.
  PrintOverhead();
  return 0;
}
