// Record conversion, generated against hand-written code with the same
// contract, in the same run: native to front end builds new front-end
// objects; front end to native converts into a conversion context (entries,
// temporary text copies) that is released after each round. A plain
// member-wise copy of the native record is shown too, with no goal. The
// table at the end gives generated / hand-written (goal <= 1.3 both ways).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "frontend/Exception.h"
#include "generated/marshal/bench/convert.h"
#include "generated/marshal/records/itemstate.h"
#include "marshal/MarshalRules.h"
#include "support/AllocationCounter.h"

using namespace KyCommonAPI;

namespace {

// --- the same conversions written by hand -----------------------------------

fe::String Text(const CString& s) {
  return fe::String(s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

std::optional<bool> Tri(KyCTristate v) {
  if (v == 0)
    return std::nullopt;
  return v > 0;
}

KyCTristate Tri(const std::optional<bool>& v) {
  return v ? (*v ? 1 : -1) : 0;
}

void Text(const fe::String& s, CString& out, ConversionContext& ctx) {
  if (s.IsNull())
    out.Empty();
  else
    out = ctx.CopyText(s.Data(), s.Length());
}

fe::Ref<Consts::KyBenchChild> HandChildToFrontEnd(const ::KyBenchChild& n) {
  auto t = fe::New<Consts::KyBenchChild>();
  t->m_sLabel = Text(n.m_sLabel);
  t->m_iValue = n.m_iValue;
  t->m_tsOn = Tri(n.m_tsOn);
  return t;
}

fe::Ref<Consts::KyBenchRecord> HandToFrontEnd(const ::KyBenchRecord& n) {
  auto t = fe::New<Consts::KyBenchRecord>();
  t->eMsgAction = static_cast<Consts::KyEMessageAction>(n.eMsgAction);
  t->isVisible = Tri(n.isVisible);
  t->isEnabled = Tri(n.isEnabled);
  t->isSelected = Tri(n.isSelected);
  t->m_bHighlight = n.m_bHighlight;
  t->m_sName = Text(n.m_sName);
  t->m_sDescription = Text(n.m_sDescription);
  t->m_sGroup = Text(n.m_sGroup);
  t->m_sTooltip = Text(n.m_sTooltip);
  t->m_sResourceId = Text(n.m_sResourceId);
  t->m_sPath = Text(n.m_sPath);
  t->m_sUnit = Text(n.m_sUnit);
  t->m_sComment = Text(n.m_sComment);
  t->m_tsVisible = Tri(n.m_tsVisible);
  t->m_tsEnabled = Tri(n.m_tsEnabled);
  t->m_tsChecked = Tri(n.m_tsChecked);
  t->m_tsLocked = Tri(n.m_tsLocked);
  t->m_eGroupMode = static_cast<Consts::KyEGroupMode>(n.m_eGroupMode);
  t->m_eAction = static_cast<Consts::KyEMessageAction>(n.m_eAction);
  t->m_eProduct = static_cast<Consts::EProduct>(n.m_eProduct);
  t->m_iIndex = n.m_iIndex;
  t->m_uiCount = n.m_uiCount;
  t->m_uiSort = n.m_uiSort;
  t->m_iOffset = n.m_iOffset;
  t->m_bSelected = n.m_bSelected;
  t->m_bDirty = n.m_bDirty;
  t->m_dValue = n.m_dValue;
  t->m_child = HandChildToFrontEnd(n.m_child);
  auto children = fe::New<fe::List<fe::Ref<Consts::KyBenchChild>>>();
  children->Reserve(n.m_aChildren.GetCount());
  for (auto* node = n.m_aChildren.GetHeadNode(); node != nullptr; node = node->m_pNext)
    children->Add(HandChildToFrontEnd(node->m_Element));
  t->m_aChildren = children;
  return t;
}

fe::Ref<fe::List<fe::Ref<Consts::KyBenchRecord>>> HandListToFrontEnd(const NqList<::KyBenchRecord>& n) {
  auto list = fe::New<fe::List<fe::Ref<Consts::KyBenchRecord>>>();
  list->Reserve(n.GetCount());
  for (auto* node = n.GetHeadNode(); node != nullptr; node = node->m_pNext)
    list->Add(HandToFrontEnd(node->m_Element));
  return list;
}

::KyBenchChild* HandChildToNative(fe::Object* object, ConversionContext& ctx) {
  if (object == nullptr)
    throw fe::NullReferenceException();
  if (&object->GetType() != &Consts::KyBenchChild::TypeOf())
    return nullptr;
  auto& t = static_cast<Consts::KyBenchChild&>(*object);
  ConversionEntry<::KyBenchChild> entry(ctx);
  auto& n = entry.Create();
  Text(t.m_sLabel, n.m_sLabel, ctx);
  n.m_iValue = t.m_iValue;
  n.m_tsOn = Tri(t.m_tsOn);
  return entry.Commit();
}

::KyBenchRecord* HandToNative(fe::Object* object, ConversionContext& ctx) {
  if (object == nullptr)
    throw fe::NullReferenceException();
  if (&object->GetType() != &Consts::KyBenchRecord::TypeOf())
    return nullptr;
  auto& t = static_cast<Consts::KyBenchRecord&>(*object);
  ConversionEntry<::KyBenchRecord> entry(ctx);
  auto& n = entry.Create();
  n.eMsgAction = static_cast<::KyEMessageAction>(t.eMsgAction);
  n.isVisible = Tri(t.isVisible);
  n.isEnabled = Tri(t.isEnabled);
  n.isSelected = Tri(t.isSelected);
  n.m_bHighlight = t.m_bHighlight;
  Text(t.m_sName, n.m_sName, ctx);
  Text(t.m_sDescription, n.m_sDescription, ctx);
  Text(t.m_sGroup, n.m_sGroup, ctx);
  Text(t.m_sTooltip, n.m_sTooltip, ctx);
  Text(t.m_sResourceId, n.m_sResourceId, ctx);
  Text(t.m_sPath, n.m_sPath, ctx);
  Text(t.m_sUnit, n.m_sUnit, ctx);
  Text(t.m_sComment, n.m_sComment, ctx);
  n.m_tsVisible = Tri(t.m_tsVisible);
  n.m_tsEnabled = Tri(t.m_tsEnabled);
  n.m_tsChecked = Tri(t.m_tsChecked);
  n.m_tsLocked = Tri(t.m_tsLocked);
  n.m_eGroupMode = static_cast<::KyEGroupMode>(t.m_eGroupMode);
  n.m_eAction = static_cast<::KyEMessageAction>(t.m_eAction);
  n.m_eProduct = static_cast<::EProduct>(t.m_eProduct);
  n.m_iIndex = t.m_iIndex;
  n.m_uiCount = t.m_uiCount;
  n.m_uiSort = t.m_uiSort;
  n.m_iOffset = t.m_iOffset;
  n.m_bSelected = t.m_bSelected;
  n.m_bDirty = t.m_bDirty;
  n.m_dValue = t.m_dValue;
  if (t.m_child)
    if (auto* child = HandChildToNative(t.m_child.get(), ctx))
      n.m_child = *child;
  if (t.m_aChildren) {
    ConversionEntry<NqList<::KyBenchChild>> listEntry(ctx);
    auto& list = listEntry.Create();
    if (&t.m_aChildren->GetType() == &fe::List<fe::Ref<Consts::KyBenchChild>>::TypeOf())
      for (const auto& element : *t.m_aChildren)
        if (auto* child = HandChildToNative(element.get(), ctx))
          list.AddTail(*child);
    n.m_aChildren = *listEntry.Commit();
  }
  return entry.Commit();
}

NqList<::KyBenchRecord>* HandListToNative(fe::Object* object, ConversionContext& ctx) {
  ConversionEntry<NqList<::KyBenchRecord>> entry(ctx);
  auto& list = entry.Create();
  if (object == nullptr)
    throw fe::NullReferenceException();
  using TwinList = fe::List<fe::Ref<Consts::KyBenchRecord>>;
  if (&object->GetType() == &TwinList::TypeOf())
    for (const auto& element : static_cast<TwinList&>(*object))
      if (auto* record = HandToNative(element.get(), ctx))
        list.AddTail(*record);
  return entry.Commit();
}

// --- data ---------------------------------------------------------------------

::KyBenchRecord MakeRecord(int i) {
  ::KyBenchRecord n;
  n.m_sName = L"Restoration element 36";
  n.m_sDescription = L"Crown, full contour, monolithic";
  n.m_sGroup = L"Upper jaw restorations";
  n.m_sPath = L"C:\\Cases\\2024\\Patient 0815\\case.dxd";
  n.m_sComment = L"";
  n.m_tsVisible = 1;
  n.m_tsLocked = -1;
  n.m_eGroupMode = ::KyEGroupMode::eGM_Groupable;
  n.m_eProduct = ::EProduct::ePROD_Quilo;
  n.m_iIndex = i;
  n.m_uiCount = 3;
  n.m_uiSort = static_cast<uint64_t>(i) * 10;
  n.m_dValue = 0.25 * i;
  n.m_child.m_sLabel = L"Margin line";
  n.m_child.m_iValue = 7;
  for (int c = 0; c < 3; ++c) {
    ::KyBenchChild child;
    child.m_sLabel = L"Occlusal contact point";
    child.m_iValue = c;
    child.m_tsOn = c % 2 ? 1 : -1;
    n.m_aChildren.AddTail(child);
  }
  return n;
}

const ::KyBenchRecord& Record() {
  static const ::KyBenchRecord record = MakeRecord(1);
  return record;
}

const NqList<::KyBenchRecord>& Records() {
  static const NqList<::KyBenchRecord> list = [] {
    NqList<::KyBenchRecord> l;
    for (int i = 0; i < 1000; ++i)
      l.AddTail(MakeRecord(i));
    return l;
  }();
  return list;
}

// --- benchmarks -----------------------------------------------------------------
// Each benchmark times the generated and the hand-written conversion in
// alternating rounds (the order swapped every round), so that both see the
// same heap and the same load; the ratio comes from those paired times.

using Clock = std::chrono::steady_clock;

struct Pair {
  double generated = 0;
  double hand = 0;
};
std::map<std::string, Pair> g_pairs;
std::map<std::string, double> g_copies;

template <class G, class H> void Paired(benchmark::State& state, const char* name, G generated, H hand) {
  double tGenerated = 0;
  double tHand = 0;
  bool generatedFirst = true;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      const bool runGenerated = (side == 0) == generatedFirst;
      const auto start = Clock::now();
      if (runGenerated)
        generated();
      else
        hand();
      const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
      (runGenerated ? tGenerated : tHand) += ns;
    }
    generatedFirst = !generatedFirst;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["generated_ns"] = tGenerated / n;
  state.counters["hand_ns"] = tHand / n;
  state.counters["gen/hand"] = tGenerated / tHand;
  g_pairs[name] = Pair{tGenerated / n, tHand / n};
}

void RecordToFrontEnd(benchmark::State& state) {
  Paired(
      state, "Record/ToFrontEnd", [] { benchmark::DoNotOptimize(ToFrontEnd(Record()).get()); },
      [] { benchmark::DoNotOptimize(HandToFrontEnd(Record()).get()); });
}

void ListToFrontEnd(benchmark::State& state) {
  Paired(
      state, "List1000/ToFrontEnd",
      [] { benchmark::DoNotOptimize(Marshal<::KyBenchRecord>::ListToFrontEnd(Records()).get()); },
      [] { benchmark::DoNotOptimize(HandListToFrontEnd(Records()).get()); });
}

void RecordToNative(benchmark::State& state) {
  auto twin = ToFrontEnd(Record());
  ConversionContext ctx;
  Paired(
      state, "Record/ToNative",
      [&] {
        benchmark::DoNotOptimize(ToNative<::KyBenchRecord>(twin, ctx));
        ctx.ReleaseAll();
      },
      [&] {
        benchmark::DoNotOptimize(HandToNative(twin.get(), ctx));
        ctx.ReleaseAll();
      });
}

void ListToNative(benchmark::State& state) {
  auto twins = Marshal<::KyBenchRecord>::ListToFrontEnd(Records());
  ConversionContext ctx;
  Paired(
      state, "List1000/ToNative",
      [&] {
        benchmark::DoNotOptimize(Marshal<::KyBenchRecord>::ListToNative(twins.get(), ctx));
        ctx.ReleaseAll();
      },
      [&] {
        benchmark::DoNotOptimize(HandListToNative(twins.get(), ctx));
        ctx.ReleaseAll();
      });
}

// What one conversion costs against a plain member-wise copy of the native
// record (no goal), and how many allocations a conversion makes.
template <class F> void Single(benchmark::State& state, const char* name, F f) {
  const bench::AllocationScope scope;
  for (auto _ : state)
    f();
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(scope.Allocations()), benchmark::Counter::kAvgIterations);
  g_copies[name] = 0;
}

void RecordPlainCopy(benchmark::State& state) {
  ::KyBenchRecord copy;
  Single(state, "Record/PlainCopy", [&] {
    copy = Record();
    benchmark::DoNotOptimize(&copy);
  });
}

void ListPlainCopy(benchmark::State& state) {
  NqList<::KyBenchRecord> copy;
  Single(state, "List1000/PlainCopy", [&] {
    copy = Records();
    benchmark::DoNotOptimize(&copy);
  });
}

void RecordToFrontEndAllocations(benchmark::State& state) {
  Single(state, "Record/ToFrontEnd/Generated", [] { benchmark::DoNotOptimize(ToFrontEnd(Record()).get()); });
}

void RecordToNativeAllocations(benchmark::State& state) {
  auto twin = ToFrontEnd(Record());
  ConversionContext ctx;
  Single(state, "Record/ToNative/Generated", [&] {
    benchmark::DoNotOptimize(ToNative<::KyBenchRecord>(twin, ctx));
    ctx.ReleaseAll();
  });
}

BENCHMARK(RecordToFrontEnd)->Name("Record/ToFrontEnd/GeneratedVsHand");
BENCHMARK(RecordToNative)->Name("Record/ToNative/GeneratedVsHand");
BENCHMARK(ListToFrontEnd)->Name("List1000/ToFrontEnd/GeneratedVsHand");
BENCHMARK(ListToNative)->Name("List1000/ToNative/GeneratedVsHand");
BENCHMARK(RecordToFrontEndAllocations)->Name("Record/ToFrontEnd/Generated");
BENCHMARK(RecordToNativeAllocations)->Name("Record/ToNative/Generated");
BENCHMARK(RecordPlainCopy)->Name("Record/PlainCopy/Native");
BENCHMARK(ListPlainCopy)->Name("List1000/PlainCopy/Native");

// Prints the usual console output and keeps each plain copy's time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
        m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
  }

  void PrintRatios() const {
    std::printf("\n%-10s %-10s %14s %14s %9s %7s %14s %9s\n", "what", "direction", "generated ns", "hand ns",
                "gen/hand", "goal", "plain copy ns", "gen/copy");
    for (const char* what : {"Record", "List1000"}) {
      for (const char* direction : {"ToFrontEnd", "ToNative"}) {
        auto it = g_pairs.find(std::string(what) + "/" + direction);
        if (it == g_pairs.end())
          continue;
        const Pair& p = it->second;
        const double copy = Time(std::string(what) + "/PlainCopy/Native");
        const double ratio = p.generated / p.hand;
        std::printf("%-10s %-10s %14.1f %14.1f %9.2f %7s %14.1f %9.2f\n", what, direction, p.generated,
                    p.hand, ratio, ratio <= 1.3 ? "met" : "MISSED", copy,
                    copy > 0 ? p.generated / copy : 0.0);
      }
    }
  }

private:
  double Time(const std::string& name) const {
    auto it = m_times.find(name);
    return it == m_times.end() ? 0.0 : it->second;
  }
  std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
