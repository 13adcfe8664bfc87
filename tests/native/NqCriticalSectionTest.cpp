#include "native/NqCriticalSection.h"

#include <gtest/gtest.h>

#include "native/NqListPolicyElementCount.h"

namespace {

TEST(NqCriticalSectionTest, SameCounterGetsTheSameReentrantSection) {
  int counters[8] = {};
  for (int& r : counters) {
    NqCriticalSection& rSection = ReferenceCounter_GetCriticalSection(&r);
    EXPECT_EQ(&rSection, &ReferenceCounter_GetCriticalSection(&r));
    rSection.Enter();
    rSection.Enter();
    rSection.Leave();
    rSection.Leave();
  }
}

class Counter : public NqListPolicyElementCount<1, 0> {
public:
  using NqListPolicyElementCount<1, 0>::absorbElementCount;
  using NqListPolicyElementCount<1, 0>::decElementCount;
  using NqListPolicyElementCount<1, 0>::incElementCount;
};

TEST(NqListPolicyElementCountTest, AbsorbTakesTheValueAndLeavesZero) {
  Counter a;
  Counter b;
  EXPECT_EQ(a.GetCount(), 0u);
  b.incElementCount();
  b.incElementCount();
  b.incElementCount();
  b.decElementCount();
  a.incElementCount();
  a.absorbElementCount(b);
  EXPECT_EQ(a.GetCount(), 2u);
  EXPECT_EQ(b.GetCount(), 0u);
}

} // namespace
