#include "runtime/LuaEngineStandIn.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Expects a double at index 0; the cast gives a reference into the variant, so 21.0 yields one
// result of 42.0.
NqArray<KyCRTVariant> Twice(NqArray<KyCRTVariant>& params) {
  NqArray<KyCRTVariant> results;
  KyCRTVariant v;
  v = static_cast<double&>(params[0]) * 2;
  results.addTail(std::move(v));
  return results;
}

NqArray<KyCRTVariant> Fails(NqArray<KyCRTVariant>&) {
  throw std::runtime_error("no such patient");
}

TEST(LuaEngineStandInTest, CallsByNameAndRecordsWhatCameBack) {
  LuaEngineStandIn engine;
  EXPECT_TRUE(engine.Place(L"a.twice", &Twice));
  EXPECT_FALSE(engine.Place(L"a.twice", &Fails)) << "a name is taken once";
  EXPECT_FALSE(engine.Place(L"a.none", nullptr));
  EXPECT_TRUE(engine.Place(L"a.fails", &Fails));
  NqArray<KyCRTVariant> args;
  KyCRTVariant v;
  v = 21.0;
  args.addTail(std::move(v));

  auto answer = engine.CallOnEngineThread(L"a.twice", args);
  EXPECT_NE(answer.ThreadId, std::this_thread::get_id());
  EXPECT_EQ(answer.ThreadId, engine.GetEngineThreadId());
  ASSERT_EQ(answer.aResults.size(), 1u);
  EXPECT_EQ(static_cast<double&>(answer.aResults[0]), 42.0);
  EXPECT_EQ(static_cast<double&>(args[0]), 21.0) << "the arguments stay the caller's";

  // An exception in the called function comes back as data in the answer instead of reaching the
  // caller.
  auto failed = engine.Call(L"a.fails", args);
  EXPECT_TRUE(failed.bFailed);
  EXPECT_EQ(failed.sFailure, "no such patient");
  auto unknown = engine.Call(L"a.gone", args);
  EXPECT_EQ(unknown.sFailure, "attempt to call a nil value (a.gone)");
  EXPECT_TRUE(engine.Remove(L"a.twice"));
  EXPECT_FALSE(engine.Has(L"a.twice"));
  // Placing and removing leave no lines here; the three calls do, including the one to an unknown
  // name.
  EXPECT_EQ(engine.GetJournal(),
            (std::vector<std::wstring>{L"a.twice: returned 1", L"a.fails: failed", L"a.gone: failed"}));
}

} // namespace
