#include "base/NqSmartPointer.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "support/Tracked.h"

namespace {

TEST(NqSmartPointerConcurrencyTest, CountRaisedBetweenDecrementAndLockKeepsTheObject) {
  Tracked::s_iDestructorRuns = 0;
  auto* pObject = new Tracked();
  const auto& rCounter = pObject->getReferenceCounter();
  NqSmartPointer<Tracked> sp(pObject);

  // Hold the counter's section, so the releaser stops between its decrement
  // and its re-check; meanwhile a new strong reference appears.
  const NqCriticalSection& rSection = ReferenceCounter_GetCriticalSection(&rCounter);
  rSection.Enter();
  std::thread releaser([&] { sp.releaseReference(); });
  while (rCounter.GetCount() != 0) {
    std::this_thread::yield();
  }
  rCounter.addReference();
  rSection.Leave();
  releaser.join();

  EXPECT_EQ(Tracked::s_iDestructorRuns, 0);
  EXPECT_EQ(rCounter.GetCount(), 1u);
  // Adopt the raised reference and let it go: now the object dies.
  NqSmartPointer<Tracked> adopted(pObject);
  rCounter.removeReference();
  adopted.releaseReference();
  EXPECT_EQ(Tracked::s_iDestructorRuns, 1);
}

TEST(NqSmartPointerConcurrencyTest, SharedObjectDiesOnceWhateverTheThreadsDo) {
  Tracked::s_iDestructorRuns = 0;
  for (int round = 0; round < 20; ++round) {
    std::vector<std::thread> threads;
    {
      NqSmartPointer<Tracked> shared(new Tracked());
      for (int t = 0; t < 4; ++t) {
        threads.emplace_back([copy = shared]() mutable {
          for (int i = 0; i < 200; ++i) {
            NqSmartPointer<Tracked> another(copy);
            another.releaseReference();
          }
          copy.releaseReference();
        });
      }
    }
    for (auto& t : threads) {
      t.join();
    }
  }
  EXPECT_EQ(Tracked::s_iDestructorRuns, 20);
}

} // namespace
