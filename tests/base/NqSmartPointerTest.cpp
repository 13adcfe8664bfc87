/*
 * Checks on a single thread how strong pointers count references, when the object dies and what
 * weak pointers see afterwards. The tests read the counter inside the object and the two static
 * run counters of Tracked, which SetUp zeroes before each test because they outlive the objects.
 */
#include "base/NqSmartPointer.h"

#include <gtest/gtest.h>

#include "base/NqWeakPointer.h"
#include "support/Tracked.h"

namespace {

class NqSmartPointerTest : public ::testing::Test {
protected:
  void SetUp() override {
    Tracked::s_iDestructorRuns = 0;
    Tracked::s_iDeleterRuns = 0;
  }
};

TEST_F(NqSmartPointerTest, ReleasingOneOfTwoReferencesKeepsTheObject) {
  auto* pObject = new Tracked();
  NqSmartPointer<Tracked> first(pObject);
  NqSmartPointer<Tracked> second(first);
  EXPECT_EQ(pObject->getReferenceCounter().GetCount(), 2u);
  first.releaseReference();
  EXPECT_EQ(first.get(), nullptr);
  EXPECT_EQ(pObject->getReferenceCounter().GetCount(), 1u);
  EXPECT_EQ(Tracked::s_iDestructorRuns, 0);
  first.releaseReference(); // a null pointer releases nothing
  EXPECT_EQ(pObject->getReferenceCounter().GetCount(), 1u);
}

TEST_F(NqSmartPointerTest, LastReleaseDeletesThroughTheDeleterOrTheDestructorNeverBoth) {
  { NqSmartPointer<Tracked> sp(new Tracked()); }
  EXPECT_EQ(Tracked::s_iDestructorRuns, 1);
  EXPECT_EQ(Tracked::s_iDeleterRuns, 0);

  // The second half needs zeroed counters of its own, since the destructor count still stands at 1
  // from the first.
  SetUp();
  { NqSmartPointer<Tracked> sp(new Tracked(&Tracked::Deleter)); }
  EXPECT_EQ(Tracked::s_iDeleterRuns, 1);
  EXPECT_EQ(Tracked::s_iDestructorRuns, 0);
}

TEST_F(NqSmartPointerTest, LastReleaseClearsEveryWeakPointer) {
  auto* pObject = new Tracked();
  // The weak pointers add no strong reference, so releasing sp alone ends the object.
  NqSmartPointer<Tracked> sp(pObject);
  NqWeakPointer<Tracked> a(pObject);
  NqWeakPointer<Tracked> b(pObject);
  {
    NqWeakPointer<Tracked> gone(pObject); // unregisters itself on the way out
  }
  EXPECT_EQ(a.get(), pObject);
  sp.releaseReference();
  EXPECT_EQ(Tracked::s_iDestructorRuns, 1);
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_EQ(b.get(), nullptr);
}

TEST_F(NqSmartPointerTest, AssignmentMovesOneReferenceFromOldToNew) {
  auto* pA = new Tracked();
  auto* pB = new Tracked();
  NqSmartPointer<Tracked> holdA(pA);
  NqSmartPointer<Tracked> sp(pB);
  sp = holdA;
  EXPECT_EQ(pA->getReferenceCounter().GetCount(), 2u);
  EXPECT_EQ(Tracked::s_iDestructorRuns, 1) << "B lost its last reference";
  // Self-assignment through another name must leave the count at 2; a lost reference would show as
  // 1.
  const auto& sameSp = sp;
  sp = sameSp;
  EXPECT_EQ(pA->getReferenceCounter().GetCount(), 2u);
}

} // namespace
