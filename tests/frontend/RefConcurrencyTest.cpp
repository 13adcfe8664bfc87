#include "frontend/Object.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

struct Counted : fe::Object {
  explicit Counted(int* pDestroyed) : m_pDestroyed(pDestroyed) {}
  ~Counted() override { ++*m_pDestroyed; }
  int* m_pDestroyed;
};

// References copied, converted, watched and dropped on several threads at
// once: the count stays exact and the object goes exactly once.
TEST(RefConcurrencyTest, CopiesOnManyThreadsCountExactly) {
  int destroyed = 0;
  auto shared = fe::New<Counted>(&destroyed);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([shared] {
      for (int i = 0; i < 10000; ++i) {
        fe::Ref<fe::Object> copy = shared;
        fe::WeakRef<Counted> weak = shared;
        EXPECT_TRUE(weak.lock());
      }
    });
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(shared.use_count(), 1);
  shared.reset();
  EXPECT_EQ(destroyed, 1);
}

} // namespace
