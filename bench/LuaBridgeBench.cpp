// One script function that takes a number and a string and returns a boolean
// and a string, called four ways in one run:
//   A  the glue function called directly with front-end arguments;
//   B  the handler's native entry point, as the engine calls it;
//   C  a Lua script calling a plain Lua C function doing the same work;
//   D  the same script calling the entry point through the Lua adapter.
// Prints B/A (goal <= 2) and D/C (goal <= 5) and the allocations per call:
// operator new and the array buffers (NqRawMemory), Lua's own allocator not
// counted.
//
// What a call needs, and where it comes from once the thread has made one:
//   argument list, event arguments, result list: the event-argument object
//     of this nesting depth, kept with the lists' capacity;
//   argument texts: written into the last call's text buffers (a text that a
//     glue keeps is never written to);
//   result texts: inside the variant's CString (up to eleven characters), or
//     through this thread's byte buffer when the code page changes them;
//   the adapter's argument array: this thread's, one per depth;
//   the result array's buffer: the one that the engine's array of the last
//     call freed, which the thread keeps for its next array of variants.
#include "base/NqRawMemory.h"
#include "runtime/LuaEngineStandIn.h"
#include "script/KyCAPILuaHandler.h"
#include "support/AllocationCounter.h"
#include "support/LuaAdapter.h"
#include "support/SummaryReporter.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

using namespace KyCommonAPI;

namespace {

using Sender = const fe::Ref<fe::Object>&;
using Args = const fe::Ref<KyCAPILuaEventArgs>&;

// The work: is the number above the text's length; the text back.
void Glue(Sender, Args a) {
  auto p = a->Parameters();
  const fe::String& text = p[1].Get<fe::String>();
  a->Results().push_back(fe::Value(p[0].Get<double>() > static_cast<double>(text.Length())));
  a->Results().push_back(fe::Value(text));
}

int PlainFunction(lua_State* L) {
  const double n = luaL_checknumber(L, 1);
  std::size_t length = 0;
  luaL_checklstring(L, 2, &length);
  lua_pushboolean(L, n > static_cast<double>(length));
  lua_pushvalue(L, 2);
  return 2;
}

constexpr int kScriptCalls = 1000;
const char* kScript = R"(
  function run_plain(n) local ok, s for i = 1, n do ok, s = plain(7, "patient") end return ok, s end
  function run_bridge(n) local ok, s for i = 1, n do ok, s = bridge.check(7, "patient") end return ok, s end
)";

std::map<std::string, double> g_allocations;

// The array buffers come from malloc through NqRawMemory, which the operator
// new counter does not see; its hooks count them.
std::atomic<std::uint64_t> g_rawAllocations{0};
void* CountedRawAllocate(std::size_t uiBytes) {
  g_rawAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(uiBytes);
}
void RawRelease(void* p) {
  std::free(p);
}
const NqRawMemoryHooks kCountingHooks{&CountedRawAllocate, &RawRelease};

struct Allocations {
  bench::AllocationScope news;
  std::uint64_t rawStart = g_rawAllocations.load(std::memory_order_relaxed);
  std::uint64_t Raw() const { return g_rawAllocations.load(std::memory_order_relaxed) - rawStart; }
};

void Report(benchmark::State& state, const char* name, const Allocations& allocations, std::uint64_t calls) {
  const double news = static_cast<double>(allocations.news.Allocations()) / static_cast<double>(calls);
  const double raw = static_cast<double>(allocations.Raw()) / static_cast<double>(calls);
  state.counters["new_per_call"] = news;
  state.counters["buffers_per_call"] = raw;
  g_allocations[name] = news + raw;
}

void A_DirectGlue(benchmark::State& state) {
  auto glue = fe::MakeDelegate<void(Sender, Args)>(&Glue);
  const fe::Value values[] = {fe::Value(7.0), fe::Value(fe::String(L"patient"))};
  auto args = fe::New<KyCAPILuaEventArgs>(values, fe::Value());
  fe::Ref<fe::Object> sender;
  std::uint64_t calls = 0;
  Allocations allocations;
  for (auto _ : state) {
    args->Results().clear();
    (*glue)(sender, args);
    benchmark::DoNotOptimize(args->Results().data());
    ++calls;
  }
  Report(state, "A", allocations, calls);
}

void B_EntryPoint(benchmark::State& state) {
  auto handler = fe::New<KyCAPILuaHandler>(fe::String(L"bridge.check"),
                                           fe::MakeDelegate<void(Sender, Args)>(&Glue), fe::String());
  LuaEngineStandIn engine;
  engine.Place(L"bridge.check", handler->GetLuaCallbackStdCallPointer());
  auto pfn = handler->GetLuaCallbackStdCallPointer();
  NqArray<KyCRTVariant> args;
  KyCRTVariant n, s;
  n = 7.0;
  s = "patient";
  args.addTail(std::move(n));
  args.addTail(std::move(s));
  pfn(args); // the first call fills this thread's pools
  std::uint64_t calls = 0;
  Allocations allocations;
  for (auto _ : state) {
    NqArray<KyCRTVariant> results = pfn(args);
    benchmark::DoNotOptimize(results.GetData());
    ++calls;
  }
  Report(state, "B", allocations, calls);
}

void RunScript(benchmark::State& state, const char* function, const char* name) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  lua_register(L, "plain", &PlainFunction);
  auto handler = fe::New<KyCAPILuaHandler>(fe::String(L"bridge.check"),
                                           fe::MakeDelegate<void(Sender, Args)>(&Glue), fe::String());
  LuaAdapter::Place(L, L"bridge.check", handler->GetLuaCallbackStdCallPointer());
  if (!LuaAdapter::Run(L, kScript).empty()) {
    state.SkipWithError("script failed");
    lua_close(L);
    return;
  }
  auto call = [&] {
    lua_getglobal(L, function);
    lua_pushinteger(L, kScriptCalls);
    if (lua_pcall(L, 1, 2, 0) != LUA_OK)
      state.SkipWithError(lua_tostring(L, -1));
    lua_pop(L, 2);
  };
  call();
  std::uint64_t calls = 0;
  Allocations allocations;
  for (auto _ : state) {
    call();
    calls += kScriptCalls;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(calls));
  Report(state, name, allocations, calls);
  lua_close(L);
}

void C_LuaPlainFunction(benchmark::State& state) {
  RunScript(state, "run_plain", "C");
}
void D_LuaThroughAdapter(benchmark::State& state) {
  RunScript(state, "run_bridge", "D");
}

BENCHMARK(A_DirectGlue);
BENCHMARK(B_EntryPoint);
BENCHMARK(C_LuaPlainFunction);
BENCHMARK(D_LuaThroughAdapter);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  NqRawMemory::SetHooks(&kCountingHooks);
  bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto t = [&](const char* name) { return reporter.times.count(name) ? reporter.times[name] : 0.0; };
  const double a = t("A_DirectGlue"), b = t("B_EntryPoint");
  const double c = t("C_LuaPlainFunction") / kScriptCalls, d = t("D_LuaThroughAdapter") / kScriptCalls;
  if (a > 0 && b > 0 && c > 0 && d > 0) {
    std::printf("\nper call: A %.1f ns, B %.1f ns, C %.1f ns, D %.1f ns\n", a, b, c, d);
    std::printf("B/A %.2f (goal <= 2), D/C %.2f (goal <= 5)\n", b / a, d / c);
    std::printf("allocations per call: A %.2f, B %.2f, C %.2f, D %.2f\n", g_allocations["A"],
                g_allocations["B"], g_allocations["C"], g_allocations["D"]);
  }
  benchmark::Shutdown();
  return 0;
}
