#include "frontend/SnapshotCell.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Counted {
  explicit Counted(int v, int& destroyed) : value(v), pDestroyed(&destroyed) {}
  ~Counted() { ++*pDestroyed; }
  int value;
  int* pDestroyed;
};

TEST(SnapshotCellTest, ReplacedValueLivesUntilTheReadThatHoldsItIsDone) {
  int destroyed = 0;
  fe::SnapshotCell<Counted> cell;
  EXPECT_TRUE(cell.IsEmpty());
  EXPECT_EQ(cell.Read([](const Counted* p) { return p == nullptr; }), true);
  cell.Publish(std::make_unique<Counted>(1, destroyed));

  cell.Read([&](const Counted* pHeld) {
    // A writer replaces the value twice while this read holds the first.
    cell.Publish(std::make_unique<Counted>(2, destroyed));
    cell.Publish(std::make_unique<Counted>(3, destroyed));
    EXPECT_EQ(pHeld->value, 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(cell.Read([](const Counted* p) { return p->value; }), 3);
  });
  // The next write finds no read and releases what was retired.
  cell.Publish(std::make_unique<Counted>(4, destroyed));
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(cell.Peek()->value, 4);

  cell.Publish(nullptr);
  EXPECT_EQ(destroyed, 4);
  EXPECT_TRUE(cell.IsEmpty());
}

TEST(SnapshotCellTest, DestructionReleasesTheCurrentAndTheRetiredValues) {
  int destroyed = 0;
  {
    fe::SnapshotCell<Counted> cell;
    cell.Publish(std::make_unique<Counted>(1, destroyed));
    cell.Read([&](const Counted*) { cell.Publish(std::make_unique<Counted>(2, destroyed)); });
  }
  EXPECT_EQ(destroyed, 2);
}

} // namespace
