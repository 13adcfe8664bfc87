// Appending N elements and clearing, round after round: NqList<int> against
// std::list<int> and std::vector<int> in the same run. One container object
// is reused across rounds ("Reuse"), or a new one is made per round
// ("NewPerRound"). The table at the end gives each baseline's time over
// NqList's.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <list>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "base/NqList.h"
#include "base/NqRawMemory.h"
#include "support/AllocationCounter.h"

namespace {

// Node blocks come from malloc; route them through the counted operator new
// so that one AllocationScope sees every allocation of a round.
void* CountedBlock(std::size_t uiBytes) {
  return ::operator new(uiBytes, std::nothrow);
}
void ReleaseBlock(void* p) {
  ::operator delete(p);
}
const NqRawMemoryHooks kCountedHooks{&CountedBlock, &ReleaseBlock};

struct NqListOps {
  using Container = NqList<int>;
  static void Append(Container& c, int i) { benchmark::DoNotOptimize(c.AddTail(i)); }
  static void Clear(Container& c) { c.RemoveAll(); }
};
struct StdListOps {
  using Container = std::list<int>;
  static void Append(Container& c, int i) { benchmark::DoNotOptimize(c.emplace_back(i)); }
  static void Clear(Container& c) { c.clear(); }
};
struct StdVectorOps {
  using Container = std::vector<int>;
  static void Append(Container& c, int i) { benchmark::DoNotOptimize(c.emplace_back(i)); }
  static void Clear(Container& c) { c.clear(); }
};

template <class Ops> void Round(typename Ops::Container& rContainer, int n) {
  for (int i = 0; i < n; ++i) {
    Ops::Append(rContainer, i);
  }
  benchmark::ClobberMemory();
  Ops::Clear(rContainer);
}

template <class Ops> void Reuse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  typename Ops::Container container;
  Round<Ops>(container, n); // the first round may allocate
  const bench::AllocationScope scope;
  for (auto _ : state) {
    Round<Ops>(container, n);
  }
  state.counters["allocs_after_first_round"] = static_cast<double>(scope.Allocations());
  state.SetItemsProcessed(state.iterations() * n);
}

template <class Ops> void NewPerRound(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bench::AllocationScope scope;
  for (auto _ : state) {
    typename Ops::Container container;
    Round<Ops>(container, n);
  }
  state.counters["allocs_per_round"] =
      benchmark::Counter(static_cast<double>(scope.Allocations()), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * n);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(10)->Range(10, 10000);
}

BENCHMARK(Reuse<NqListOps>)->Name("Reuse/NqList")->Apply(Sizes);
BENCHMARK(Reuse<StdListOps>)->Name("Reuse/StdList")->Apply(Sizes);
BENCHMARK(Reuse<StdVectorOps>)->Name("Reuse/StdVector")->Apply(Sizes);
BENCHMARK(NewPerRound<NqListOps>)->Name("NewPerRound/NqList")->Apply(Sizes);
BENCHMARK(NewPerRound<StdListOps>)->Name("NewPerRound/StdList")->Apply(Sizes);
BENCHMARK(NewPerRound<StdVectorOps>)->Name("NewPerRound/StdVector")->Apply(Sizes);

// Prints the usual console output and keeps each run's time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions, the median stands for the run.
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        const std::string name = run.run_name.function_name;
        m_times[Key(name)][Container(name)][run.run_name.args] = run.GetAdjustedRealTime();
      }
    }
  }

  void PrintRatios() const {
    for (const auto& [mode, byContainer] : m_times) {
      std::printf("\n%s: time per round (ns) and baseline / NqList\n", mode.c_str());
      std::printf("%8s %12s %12s %12s %10s %10s%s\n", "N", "NqList", "std::list", "std::vector", "list/Nq",
                  "vector/Nq", mode == "Reuse" ? "  goal list/Nq >= 5" : "");
      const auto nq = byContainer.find("NqList");
      const auto list = byContainer.find("StdList");
      const auto vector = byContainer.find("StdVector");
      if (nq == byContainer.end() || list == byContainer.end() || vector == byContainer.end()) {
        continue;
      }
      for (const auto& [args, tNq] : nq->second) {
        const double tList = list->second.at(args);
        const double tVector = vector->second.at(args);
        std::printf("%8s %12.1f %12.1f %12.1f %10.2f %10.2f%s\n", args.c_str(), tNq, tList, tVector,
                    tList / tNq, tVector / tNq,
                    mode == "Reuse" ? (tList / tNq >= 5.0 ? "  met" : "  MISSED") : "");
      }
    }
  }

private:
  static std::string Key(const std::string& name) { return name.substr(0, name.find('/')); }
  static std::string Container(const std::string& name) { return name.substr(name.find('/') + 1); }

  // mode -> container -> N -> ns per round
  std::map<std::string, std::map<std::string, std::map<std::string, double>>> m_times;
};

} // namespace

int main(int argc, char** argv) {
  NqRawMemory::SetHooks(&kCountedHooks);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
