#include "generated/marshal/records/itemstate.h"
#include "generated/marshal/testing/policies.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace KyCommonAPI;

namespace {

// Conversions keep no shared state: threads converting with their own
// contexts meet only at the marker strings and the type information, both
// made once on first use.
TEST(ConversionConcurrencyTest, ThreadsConvertWithTheirOwnContexts) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 200;
  std::atomic<int> ready{0};
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) {
      }
      ConversionContext ctx;
      for (int round = 0; round < kRounds; ++round) {
        ::KyTestKept native; // first use of the marker strings may be here
        native.m_leaf.m_iNumber = i;
        native.m_aTexts.AddTail(CString(L"t"));
        auto twin = ToFrontEnd(native);
        auto* back = ToNative<::KyTestKept>(twin, ctx);
        if (back == nullptr || back->m_leaf.m_iNumber != i || back->m_sGroupID != L"##ignore##" ||
            back->m_aTexts.GetCount() != 1)
          failures.fetch_add(1);
        ctx.ReleaseAll();
      }
    });
  }
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(failures.load(), 0);
}

} // namespace
