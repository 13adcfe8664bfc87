// Several engine threads call one handler at once; each gets its own answer.
#include "frontend/ISynchronizeInvoke.h"
#include "runtime/LuaEngineStandIn.h"
#include "script/KyCAPILuaHandler.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace KyCommonAPI;

namespace {

using Sender = const fe::Ref<fe::Object>&;
using Args = const fe::Ref<KyCAPILuaEventArgs>&;

// Answers the number it got, as a number and as a text.
fe::Ref<KyCAPILuaHandler::GlueFunctionDelegate> Echo() {
  return fe::MakeDelegate<void(Sender, Args)>([](Sender, Args a) {
    const double d = a->Parameters()[0].Get<double>();
    a->Results().push_back(fe::Value(d));
    a->Results().push_back(fe::Value(fe::String(L"n" + std::to_wstring(static_cast<int>(d)))));
  });
}

void CallFromEngineThreads(KyCAPILuaHandler& handler) {
  constexpr int kThreads = 6;
  constexpr int kCalls = 200;
  LuaEngineStandIn engines[kThreads];
  for (auto& e : engines)
    ASSERT_TRUE(e.Place(L"echo", handler.GetLuaCallbackStdCallPointer()));
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> callers;
  for (int t = 0; t < kThreads; ++t)
    callers.emplace_back([&, t] {
      for (int i = 0; i < kCalls; ++i) {
        const int n = t * 1000 + i;
        NqArray<KyCRTVariant> args;
        KyCRTVariant v;
        v = static_cast<double>(n);
        args.addTail(std::move(v));
        auto answer = engines[t].CallOnEngineThread(L"echo", args);
        if (answer.bFailed || answer.aResults.size() != 2 ||
            static_cast<const double&>(answer.aResults[0]) != n ||
            !(static_cast<const CString&>(answer.aResults[1]) == (L"n" + std::to_wstring(n)).c_str()))
          ++wrong[t];
      }
    });
  for (auto& c : callers)
    c.join();
  for (int t = 0; t < kThreads; ++t)
    EXPECT_EQ(wrong[t], 0) << "engine thread " << t;
}

TEST(LuaBridgeConcurrencyTest, EngineThreadsCallOneHandlerDirectly) {
  auto handler = fe::New<KyCAPILuaHandler>(fe::String(L"echo"), Echo(), fe::String());
  CallFromEngineThreads(*handler);
}

TEST(LuaBridgeConcurrencyTest, EngineThreadsCallOneHandlerThroughItsOwnerThread) {
  fe::OwnerThread owner;
  auto handler = fe::New<KyCAPILuaHandler>(&owner, fe::String(L"echo"), Echo(), fe::String());
  CallFromEngineThreads(*handler);
}

} // namespace
