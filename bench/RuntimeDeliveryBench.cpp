// What the run time stand-in adds to one delivery: Deliver to N registered
// callbacks against calling the same N function pointers directly.

#include "support/AllocationCounter.h"

#include "base/NqRTTI.h"
#include "base/NqSingleton.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCRTCallbackT.h"
#include "runtime/KyCRTMessageT.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// A message with a single int, which callbacks change through the reference they receive, so one
// object can serve a whole run. The class passes itself to its base template, and IsEqualTo
// compares by value.
class KyCRTMessageBenchTick final : public KyCRTMessageT<KyCRTMessageBenchTick> {
public:
  int iValue = 0;
  bool IsEqualTo(const KyCRTMessageBenchTick& other) const { return iValue == other.iValue; }
  static const NqRTTI RTTI;
};
const NqRTTI KyCRTMessageBenchTick::RTTI{L"KyCRTMessageBenchTick"};

class KyCRTMessageBenchTickCallback : public KyCRTCallbackT<void (*)(KyCRTMessageBenchTick&)> {
public:
  using KyCRTCallbackT::KyCRTCallbackT;
  static const NqRTTI RTTI;
};
const NqRTTI KyCRTMessageBenchTickCallback::RTTI{L"KyCRTMessageBenchTickCallback"};

template <int I> void Tick(KyCRTMessageBenchTick& rMessage) {
  benchmark::DoNotOptimize(rMessage.iValue += I);
}

// Both benchmarks index this table with i below their argument, so an Arg above 8 would read past
// its end.
constexpr std::array<void (*)(KyCRTMessageBenchTick&), 8> kCallbacks{&Tick<0>, &Tick<1>, &Tick<2>, &Tick<3>,
                                                                     &Tick<4>, &Tick<5>, &Tick<6>, &Tick<7>};

void BM_DirectCalls(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  KyCRTMessageBenchTick message;
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i) {
      kCallbacks[i](message);
    }
    // Makes the compiler treat the message as observed, so the writes of a round are not merged
    // into the next.
    benchmark::ClobberMemory();
  }
}

void BM_RuntimeDeliver(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  KyCCommonRT& rt = NqSingleton<KyCCommonRT>::GetInstance();
  // The run time is one object for the whole process, and the library may call this function
  // several times while it settles the iteration count. Resetting here and at the end keeps one
  // call's callbacks from adding to the next call's N.
  rt.ResetForTests();
  for (size_t i = 0; i < n; ++i) {
    KyCRTMessageBenchTickCallback callback(CString(KyCRTMessageBenchTickCallback::RTTI.GetName()),
                                           kCallbacks[i]);
    rt.RegisterCallback(callback);
  }
  KyCRTMessageBenchTick message;
  // Runs before the scope opens, so allocations that only a first delivery makes stay out of the
  // count.
  rt.Deliver<KyCRTMessageBenchTickCallback>(message); // warm-up
  bench::AllocationScope allocations;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rt.Deliver<KyCRTMessageBenchTickCallback>(message));
  }
  state.counters["allocs/delivery"] =
      static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
  rt.ResetForTests();
}

} // namespace

BENCHMARK(BM_DirectCalls)->Arg(1)->Arg(8);
BENCHMARK(BM_RuntimeDeliver)->Arg(1)->Arg(8);
BENCHMARK_MAIN();
