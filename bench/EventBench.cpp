// Raising an fe::Event against calling a plain vector of std::function, with
// 0, 1 and 8 subscribers. Prints per-subscriber costs, their ratio, the fixed
// cost of taking the subscriber snapshot, and heap allocations per raise.
#include "frontend/Delegate.h"
#include "frontend/Event.h"

#include "support/AllocationCounter.h"
#include "support/SummaryReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The same small subscriber for both: it takes the argument and nothing more,
// so the figures are the cost of reaching it.
auto Subscriber() {
  return [](int v) { benchmark::DoNotOptimize(v); };
}

void EventRaise(benchmark::State& state) {
  fe::Event<void(int)> event;
  std::vector<fe::Ref<fe::Delegate<void(int)>>> keep;
  for (int i = 0; i < state.range(0); ++i) {
    keep.push_back(fe::MakeDelegate<void(int)>(Subscriber()));
    event.Add(keep.back());
  }
  std::uint64_t raises = 0;
  bench::AllocationScope allocations;
  for (auto _ : state) {
    event.Raise(1);
    ++raises;
  }
  state.counters["allocs_per_raise"] =
      static_cast<double>(allocations.Allocations()) / static_cast<double>(raises);
}

void VectorRaise(benchmark::State& state) {
  std::vector<std::function<void(int)>> subscribers;
  for (int i = 0; i < state.range(0); ++i)
    subscribers.emplace_back(Subscriber());
  std::uint64_t raises = 0;
  bench::AllocationScope allocations;
  for (auto _ : state) {
    for (auto& s : subscribers)
      s(1);
    ++raises;
  }
  state.counters["allocs_per_raise"] =
      static_cast<double>(allocations.Allocations()) / static_cast<double>(raises);
}

BENCHMARK(EventRaise)->Arg(0)->Arg(1)->Arg(8);
BENCHMARK(VectorRaise)->Arg(0)->Arg(1)->Arg(8);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto t = [&](const char* name) { return reporter.times.count(name) ? reporter.times[name] : 0.0; };
  double e0 = t("EventRaise/0"), e1 = t("EventRaise/1"), e8 = t("EventRaise/8");
  double v1 = t("VectorRaise/1"), v8 = t("VectorRaise/8");
  if (e1 > 0 && e8 > 0 && v1 > 0 && v8 > 0) {
    double eventPer = (e8 - e1) / 7, vectorPer = (v8 - v1) / 7;
    std::printf("\nper added subscriber (1 to 8): event %.3f ns, vector %.3f ns, ratio %.2f (goal <= 1.5)\n",
                eventPer, vectorPer, eventPer / vectorPer);
    std::printf("fixed cost of a raise with subscribers (snapshot taken and left): %.3f ns\n", e1 - eventPer);
    std::printf("raise with no subscriber: %.3f ns\n", e0);
  }
  benchmark::Shutdown();
  return 0;
}
