#include "base/NqArray.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "support/RawMemorySpy.h"

namespace {

TEST(NqArrayTest, GrowthAnswersAndCapacitiesFollowTheStep) {
  const struct {
    unsigned int uiGrowBy;
    std::vector<bool> grew;
    std::vector<unsigned int> capacities;
  } cases[] = {
      {0, {true, true, true, false, true, false, false, false, true}, {1, 2, 4, 4, 8, 8, 8, 8, 16}},
      {3, {true, false, false, true, false, false, true}, {3, 3, 3, 6, 6, 6, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.uiGrowBy);
    NqArray<int> array(c.uiGrowBy);
    for (std::size_t i = 0; i < c.grew.size(); ++i) {
      EXPECT_EQ(array.addTail(static_cast<int>(i)), c.grew[i]) << "append " << i;
      EXPECT_EQ(array.GetAllocCount(), c.capacities[i]);
      EXPECT_EQ(array.GetCount(), i + 1);
      EXPECT_EQ(array.GetEnd(), array.GetData() + i + 1);
    }
    for (unsigned int i = 0; i < array.GetCount(); ++i) {
      EXPECT_EQ(array[i], static_cast<int>(i)) << "growing keeps order and values";
    }
  }
}

TEST(NqArrayTest, RemoveAllKeepsTheBufferAndCapacity) {
  NqArray<std::string> array;
  for (const char* psz : {"a", "b", "c"}) {
    array.addTail(std::string(psz));
  }
  const std::string* pData = array.GetData();
  array.RemoveAll();
  EXPECT_EQ(array.GetCount(), 0u);
  EXPECT_EQ(array.GetEnd(), nullptr);
  EXPECT_EQ(array.GetAllocCount(), 4u);
  EXPECT_FALSE(array.addTail(std::string("d")));
  EXPECT_EQ(array.GetData(), pData);
}

TEST(NqArrayTest, FailedGrowthKeepsBufferElementsAndCapacity) {
  RawMemorySpy spy;
  NqArray<std::unique_ptr<int>> array;
  for (int i = 0; i < 4; ++i) {
    array.addTail(std::make_unique<int>(i));
  }
  const auto* pData = array.GetData();
  spy.Refuse();
  EXPECT_THROW(array.addTail(std::make_unique<int>(4)), std::bad_alloc);
  EXPECT_EQ(array.GetData(), pData);
  EXPECT_EQ(array.GetCount(), 4u);
  EXPECT_EQ(array.GetAllocCount(), 4u);
  EXPECT_EQ(array.GetEnd(), pData + 4);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(array[i]);
    EXPECT_EQ(*array[i], i);
  }
  EXPECT_TRUE(array.addTail(std::make_unique<int>(4)));
  EXPECT_EQ(array.GetAllocCount(), 8u);
  EXPECT_EQ(*array[4], 4);
}

TEST(NqArrayTest, AppendingAnElementOfTheArrayItselfSurvivesGrowth) {
  NqArray<std::string> array;
  array.addTail(std::string(40, 'x'));
  array.addTail(std::string(40, 'y'));
  EXPECT_TRUE(array.addTail(std::move(array[0])));
  EXPECT_EQ(array[2], std::string(40, 'x'));
}

struct Counted {
  static inline int s_iLive = 0;
  static inline int s_iDestroyed = 0;
  Counted() { ++s_iLive; }
  Counted(Counted&&) noexcept { ++s_iLive; }
  ~Counted() {
    --s_iLive;
    ++s_iDestroyed;
  }
};

TEST(NqArrayTest, DestructionDestroysEachElementOnceAndFreesTheBuffer) {
  RawMemorySpy spy;
  { NqArray<Counted> empty; }
  EXPECT_TRUE(spy.Releases().empty());
  {
    NqArray<Counted> array;
    for (int i = 0; i < 5; ++i) {
      array.addTail(Counted());
    }
  }
  EXPECT_EQ(Counted::s_iLive, 0);
  EXPECT_EQ(spy.Allocations().size(), 4u);
  EXPECT_EQ(spy.Releases().size(), 4u);
}

TEST(NqArrayTest, MoveTakesTheBufferAndLeavesTheSourceEmpty) {
  RawMemorySpy spy;
  {
    NqArray<Counted> source(3);
    for (int i = 0; i < 4; ++i) {
      source.addTail(Counted());
    }
    const Counted* pData = source.GetData();
    NqArray<Counted> target(std::move(source));
    EXPECT_EQ(target.GetData(), pData);
    EXPECT_EQ(target.GetCount(), 4u);
    EXPECT_EQ(target.GetAllocCount(), 6u);
    EXPECT_EQ(target.GetEnd(), pData + 4);
    EXPECT_EQ(source.GetData(), nullptr);
    EXPECT_EQ(source.GetCount(), 0u);
    EXPECT_EQ(source.GetAllocCount(), 0u);
    EXPECT_EQ(source.GetEnd(), nullptr);
    EXPECT_EQ(Counted::s_iLive, 4) << "moving the array moves no element";
    source.addTail(Counted()); // the emptied source is usable again
    EXPECT_EQ(source.GetAllocCount(), 3u);
  }
  EXPECT_EQ(Counted::s_iLive, 0);
  EXPECT_EQ(spy.Allocations().size(), spy.Releases().size()) << "each buffer freed once";
  static_assert(!std::is_copy_constructible_v<NqArray<int>>);
}

} // namespace
