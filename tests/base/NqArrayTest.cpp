#include "base/NqArray.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "support/RawMemorySpy.h"

namespace {
// An element type whose arrays keep a freed buffer of up to four elements.
struct Kept {
  long lValue = 7;
};
} // namespace

template <> struct NqArrayKeptBuffer<Kept> { static constexpr std::size_t uiMaxBytes = 4 * sizeof(Kept); };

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

TEST(NqArrayTest, AppendingInPlaceGrowsAsAddTailAndGivesTheNewElement) {
  NqArray<std::string> array;
  const unsigned int capacities[] = {1, 2, 4, 4, 8};
  for (unsigned int i = 0; i < 5; ++i) {
    std::string& rNew = i % 2 == 0 ? array.addTailInPlace() : array.addTailInPlace(std::size_t{i}, 'x');
    EXPECT_EQ(&rNew, array.GetData() + i);
    EXPECT_EQ(rNew, i % 2 == 0 ? std::string() : std::string(i, 'x'))
        << "made in place, or default-constructed";
    EXPECT_EQ(array.GetCount(), i + 1);
    EXPECT_EQ(array.GetAllocCount(), capacities[i]);
    EXPECT_EQ(array.GetEnd(), array.GetData() + i + 1);
    rNew += '!';
  }
  EXPECT_EQ(array[0], "!") << "growing keeps what was written into the element";
  EXPECT_EQ(array[3], "xxx!");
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

TEST(NqArrayTest, AKeptBufferServesTheThreadsNextArrayZeroFilled) {
  NqArray<Kept>::releaseKeptBuffer();
  RawMemorySpy spy;
  void* pFirst = nullptr;
  {
    NqArray<Kept> array;
    array.enlarge(2);
    array.addTail(Kept{41});
    pFirst = array.GetData();
  }
  EXPECT_TRUE(spy.Releases().empty()) << "kept, not freed";
  {
    NqArray<Kept> again;
    again.enlarge(2);
    EXPECT_EQ(again.GetData(), pFirst);
    EXPECT_EQ(spy.Allocations().size(), 1u) << "the kept buffer needs no allocation";
    long aZero[2] = {};
    EXPECT_EQ(std::memcmp(again.GetData(), aZero, sizeof aZero), 0) << "zero-filled as a new one";
    NqArray<Kept> other; // the kept one is taken: a buffer of its own
    other.enlarge(1);
    EXPECT_NE(other.GetData(), pFirst);
    EXPECT_EQ(spy.Allocations().size(), 2u);
  } // one of the two is kept, the other freed
  EXPECT_EQ(spy.Releases().size(), 1u);
  NqArray<Kept>::releaseKeptBuffer();
  EXPECT_EQ(spy.Releases().size(), 2u);
}

TEST(NqArrayTest, TheLargerBufferIsKeptAndOnesBeyondTheLimitAreFreed) {
  NqArray<Kept>::releaseKeptBuffer();
  RawMemorySpy spy;
  auto release = [](unsigned int uiCount) {
    NqArray<Kept> array;
    array.enlarge(uiCount);
    return static_cast<void*>(array.GetData());
  };
  void* pOne = release(1);
  void* pThree = release(3); // a request beyond the kept buffer allocates
  EXPECT_EQ(spy.Allocations().size(), 2u);
  EXPECT_EQ(spy.Releases(), std::vector<void*>{pOne}) << "the larger replaces the smaller";
  void* pFive = release(5);
  EXPECT_EQ(spy.Releases().back(), pFive) << "beyond the limit: freed";
  EXPECT_EQ(release(2), pThree) << "a smaller request takes the larger buffer";
  EXPECT_EQ(spy.Allocations().size(), 3u);
  NqArray<Kept>::releaseKeptBuffer();
}

TEST(NqArrayTest, AThreadGivesItsKeptBufferBackWhenItEnds) {
  RawMemorySpy spy;
  void* pKept = nullptr;
  std::thread([&] {
    NqArray<Kept> array;
    array.enlarge(2);
    pKept = array.GetData();
  }).join();
  ASSERT_NE(pKept, nullptr);
  EXPECT_EQ(spy.Releases(), std::vector<void*>{pKept});
}

} // namespace
