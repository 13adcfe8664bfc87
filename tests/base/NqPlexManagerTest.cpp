#include "base/NqPlexManager.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/NqNodeLinked.h"
#include "native/CString.h"
#include "support/RawMemorySpy.h"
#include "support/TestTypes.h"

namespace {

using IntNode = NqNodeLinked<int, 1>;
using IntManager = NqPlexManager<IntNode, 0, 0, unsigned int>;
constexpr std::size_t kHeader = sizeof(void*);

unsigned int SlotsOf(const RawMemorySpy::Allocation& a, std::size_t uiNodeSize) {
  return static_cast<unsigned int>((a.bytes - kHeader) / uiNodeSize);
}

TEST(NqPlexManagerTest, BlockSizesFollowTheTruncatedGrowthSequence) {
  struct Case {
    unsigned int uiFirst;
    std::vector<unsigned int> sizes;
  };
  const Case cases[] = {
      {10, {10, 15, 22, 33, 49, 73, 109, 163, 244, 366, 549, 823, 1234, 1851, 2776}},
      {1, {1, 1, 1, 1, 1}},
      {2, {2, 3, 4, 6, 9, 13, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uiFirst);
    RawMemorySpy spy;
    IntManager manager(c.uiFirst);
    EXPECT_TRUE(spy.Allocations().empty()) << "no block before the first element";
    for (std::size_t step = 0; step < c.sizes.size(); ++step) {
      EXPECT_EQ(manager.getNewPlexSize(), c.sizes[step]);
      while (manager.GetPlexCount() == step) {
        manager.CreateNewElement();
      }
      ASSERT_EQ(spy.Allocations().size(), step + 1);
      EXPECT_EQ(SlotsOf(spy.Allocations().back(), sizeof(IntNode)), c.sizes[step]);
      // Fill the block, so the next request grows again.
      for (unsigned int i = 1; i < c.sizes[step]; ++i) {
        manager.CreateNewElement();
      }
      EXPECT_EQ(spy.Allocations().size(), step + 1);
    }
  }
}

TEST(NqPlexManagerTest, HandsOutTheHighestSlotOfEachNewBlockFirst) {
  RawMemorySpy spy;
  IntManager manager(10);
  // Node numbers (1-based) at which a new block comes in, and its size.
  const struct {
    unsigned int uiNode;
    unsigned int uiBlock;
  } growth[] = {{1, 10}, {11, 15}, {26, 22}, {48, 33}, {81, 49}};
  unsigned int uiNode = 0;
  for (const auto& g : growth) {
    SCOPED_TRACE(g.uiNode);
    for (unsigned int i = 0; i < g.uiBlock; ++i) {
      IntNode& rNode = manager.CreateNewElement();
      ++uiNode;
      if (i == 0) {
        EXPECT_EQ(uiNode, g.uiNode);
      }
      ASSERT_EQ(SlotsOf(spy.Allocations().back(), sizeof(IntNode)), g.uiBlock);
      auto* pBlock = static_cast<unsigned char*>(spy.Allocations().back().p);
      EXPECT_EQ(reinterpret_cast<unsigned char*>(&rNode),
                pBlock + kHeader + (g.uiBlock - 1 - i) * sizeof(IntNode))
          << "slot " << i << " of the block";
      EXPECT_EQ(rNode.m_pNext, nullptr);
      EXPECT_EQ(rNode.m_pPrev, nullptr);
      EXPECT_EQ(rNode.m_Element, 0);
    }
  }
  EXPECT_EQ(manager.GetPlexCount(), 5u);
  EXPECT_EQ(spy.Allocations().size(), 5u);
}

TEST(NqPlexManagerTest, ReleasedSlotsAreReusedLastInFirstOut) {
  RawMemorySpy spy;
  IntManager manager(10);
  std::vector<IntNode*> nodes;
  for (int i = 0; i < 12; ++i) {
    nodes.push_back(&manager.CreateNewElement());
  }
  IntNode* a = nodes[2];
  IntNode* b = nodes[7];
  IntNode* c = nodes[11];
  manager.ReleaseElement(*a);
  manager.ReleaseElement(*b);
  manager.ReleaseElement(*c);
  EXPECT_EQ(&manager.CreateNewElement(), c);
  EXPECT_EQ(&manager.CreateNewElement(), b);
  EXPECT_EQ(&manager.CreateNewElement(), a);
  EXPECT_EQ(spy.Allocations().size(), 2u);
}

TEST(NqPlexManagerTest, KeepsEveryBlockUntilItDies) {
  RawMemorySpy spy;
  {
    IntManager manager(10);
    std::vector<IntNode*> nodes;
    for (int i = 0; i < 30; ++i) {
      nodes.push_back(&manager.CreateNewElement());
    }
    for (IntNode* p : nodes) {
      manager.ReleaseElement(*p);
    }
    EXPECT_TRUE(spy.Releases().empty());
    for (int i = 0; i < 30; ++i) {
      manager.CreateNewElement();
    }
    EXPECT_EQ(spy.Allocations().size(), 3u) << "up to the high-water mark nothing is allocated";
  }
  ASSERT_EQ(spy.Releases().size(), 3u);
  for (const auto& a : spy.Allocations()) {
    EXPECT_NE(std::find(spy.Releases().begin(), spy.Releases().end(), a.p), spy.Releases().end());
  }
}

TEST(NqPlexManagerTest, AnUnusedAllocatorFreesNothing) {
  RawMemorySpy spy;
  { IntManager manager(10); }
  EXPECT_TRUE(spy.Allocations().empty());
  EXPECT_TRUE(spy.Releases().empty());
}

TEST(NqPlexManagerTest, FailedBlockCountsItsGrowthStepSoTheRetryIsLarger) {
  RawMemorySpy spy;
  IntManager manager(10);
  spy.Refuse();
  try {
    manager.CreateNewElement();
    FAIL() << "expected the growth failure";
  } catch (const NqExceptionContainer& e) {
    EXPECT_EQ(e.GetLine(), 313u);
    EXPECT_STREQ(e.GetFile(), "sources\\core\\nqfoundation\\nqplexmanager");
  }
  EXPECT_EQ(manager.GetPlexCount(), 1u);
  manager.CreateNewElement();
  ASSERT_EQ(spy.Allocations().size(), 1u);
  EXPECT_EQ(SlotsOf(spy.Allocations()[0], sizeof(IntNode)), 15u);
}

} // namespace

namespace plextest {

// Every slot is zero-filled before the element's constructor runs, so a
// member that the constructor leaves unset reads 0 even in a reused slot.
struct PartlyInitialised {
  PartlyInitialised() : m_iSet(7) {}
  int m_iSet;
  int m_iUnset;
};

struct ThrowsOnConstruction {
  static inline bool s_bThrow = false;
  ThrowsOnConstruction() {
    if (s_bThrow) {
      throw std::runtime_error("refused");
    }
  }
};

} // namespace plextest

template <> struct NqTypeName<plextest::PartlyInitialised> {
  static constexpr std::string_view text = "struct PartlyInitialised";
};
template <> struct NqTypeName<plextest::ThrowsOnConstruction> {
  static constexpr std::string_view text = "struct ThrowsOnConstruction";
};

namespace {

using plextest::PartlyInitialised;
using plextest::ThrowsOnConstruction;

TEST(NqPlexManagerTest, ReusedSlotIsZeroFilledBeforeConstruction) {
  NqPlexManager<NqNodeLinked<PartlyInitialised, 1>, 0, 0, unsigned int> manager(10);
  auto& rFirst = manager.CreateNewElement();
  rFirst.m_Element.m_iUnset = 99;
  manager.ReleaseElement(rFirst);
  auto& rAgain = manager.CreateNewElement();
  ASSERT_EQ(&rAgain, &rFirst);
  EXPECT_EQ(rAgain.m_Element.m_iSet, 7);
  EXPECT_EQ(rAgain.m_Element.m_iUnset, 0);
}

TEST(NqPlexManagerTest, SlotGoesBackWhenTheElementConstructorThrows) {
  NqPlexManager<NqNodeLinked<ThrowsOnConstruction, 1>, 0, 0, unsigned int> manager(10);
  auto* pFirst = &manager.CreateNewElement();
  manager.ReleaseElement(*pFirst);
  ThrowsOnConstruction::s_bThrow = true;
  EXPECT_THROW(manager.CreateNewElement(), std::runtime_error);
  ThrowsOnConstruction::s_bThrow = false;
  EXPECT_EQ(&manager.CreateNewElement(), pFirst);
}

// The function texts of both throw sites, for each kind of element type.
template <class T> NqExceptionContainer ThrowFromConstructor() {
  try {
    NqPlexManager<NqNodeLinked<T, 1>, 0, 0, unsigned int> manager(0);
  } catch (const NqExceptionContainer& e) {
    return e;
  }
  throw std::logic_error("no exception");
}

template <class T> NqExceptionContainer ThrowFromGrowth() {
  RawMemorySpy spy;
  NqPlexManager<NqNodeLinked<T, 1>, 0, 0, unsigned int> manager(10);
  spy.Refuse();
  try {
    manager.CreateNewElement();
  } catch (const NqExceptionContainer& e) {
    return e;
  }
  throw std::logic_error("no exception");
}

TEST(NqPlexManagerTest, ThrowSitesNameTheInstantiation) {
  const std::string kCString =
      "class ATL::CStringT<wchar_t,class StrTraitMFC_DLL<wchar_t,class ATL::ChTraitsCRT<wchar_t> > >";
  const struct {
    std::function<NqExceptionContainer()> thrower;
    unsigned int uiLine;
    std::string function;
  } cases[] = {
      {ThrowFromConstructor<KySPatient>, 188,
       "NqPlexManager<class NqNodeLinked<struct KySPatient,1>,0,0,unsigned int>::NqPlexManager"},
      {ThrowFromGrowth<KySPatient>, 313,
       "NqPlexManager<class NqNodeLinked<struct KySPatient,1>,0,0,unsigned int>::getFreeElement"},
      {ThrowFromGrowth<CString>, 313,
       "NqPlexManager<class NqNodeLinked<" + kCString + ",1>,0,0,unsigned int>::getFreeElement"},
      {ThrowFromConstructor<CString>, 188,
       "NqPlexManager<class NqNodeLinked<" + kCString + ",1>,0,0,unsigned int>::NqPlexManager"},
      {ThrowFromGrowth<EInterfaceRestorationType>, 313,
       "NqPlexManager<class NqNodeLinked<enum EInterfaceRestorationType,1>,0,0,unsigned "
       "int>::getFreeElement"},
      {ThrowFromGrowth<int>, 313,
       "NqPlexManager<class NqNodeLinked<int,1>,0,0,unsigned int>::getFreeElement"},
      {ThrowFromConstructor<unsigned int>, 188,
       "NqPlexManager<class NqNodeLinked<unsigned int,1>,0,0,unsigned int>::NqPlexManager"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    const NqExceptionContainer e = c.thrower();
    EXPECT_STREQ(e.GetFile(), "sources\\core\\nqfoundation\\nqplexmanager");
    EXPECT_EQ(e.GetLine(), c.uiLine);
    EXPECT_EQ(e.GetFunction(), c.function);
  }
}

// The per-block cap keeps every block within 2^32 - 1 bytes.
static_assert(NqPlex<320, 0, unsigned int>::MaxElementCount() == 13421772u);

TEST(NqPlexTest, RequestAboveTheCapIsSplitWithTheRemainderNewest) {
  using Plex = NqPlex<sizeof(IntNode), 0, unsigned int>;
  RawMemorySpy spy;
  Plex* pHead = nullptr;
  ASSERT_TRUE(Plex::CreateSplit(pHead, 10, 4));
  ASSERT_EQ(spy.Allocations().size(), 3u);
  EXPECT_EQ(SlotsOf(spy.Allocations()[0], sizeof(IntNode)), 4u);
  EXPECT_EQ(SlotsOf(spy.Allocations()[1], sizeof(IntNode)), 4u);
  EXPECT_EQ(SlotsOf(spy.Allocations()[2], sizeof(IntNode)), 2u);
  EXPECT_EQ(pHead, spy.Allocations()[2].p);
  EXPECT_EQ(Plex::BlockCount(10, 4), 3u);
  EXPECT_EQ(Plex::NewestBlockCount(10, 4), 2u);
  EXPECT_EQ(Plex::NewestBlockCount(8, 4), 4u);

  // A failure within a split keeps the blocks that came in.
  spy.Refuse(1, 1);
  EXPECT_FALSE(Plex::CreateSplit(pHead, 10, 4));
  EXPECT_EQ(spy.Allocations().size(), 4u);
  EXPECT_EQ(pHead, spy.Allocations()[3].p);
  Plex::FreeChain(pHead);
  EXPECT_EQ(spy.Releases().size(), 4u);
}

} // namespace

namespace {
// A node with constructors of its own, to see the arguments arrive.
struct TaggedNode {
  TaggedNode() = default;
  TaggedNode(int iTag, std::string sName) : m_iTag(iTag), m_sName(std::move(sName)) {}
  int m_iTag = -1;
  std::string m_sName = "default";
};
} // namespace

template <> struct NqTypeName<TaggedNode> {
  static constexpr std::string_view text = "struct TaggedNode";
};

TEST(NqPlexManagerTest, CreateNewElementForwardsItsArgumentsToTheConstructor) {
  NqPlexManager<TaggedNode, 0, 0, unsigned int> manager(4);
  TaggedNode& rBuilt = manager.CreateNewElement(7, std::string("seven"));
  EXPECT_EQ(rBuilt.m_iTag, 7);
  EXPECT_EQ(rBuilt.m_sName, "seven");
  TaggedNode& rDefault = manager.CreateNewElement<>();
  EXPECT_EQ(rDefault.m_iTag, -1);
  EXPECT_EQ(rDefault.m_sName, "default");
  manager.ReleaseElement(rBuilt);
  manager.ReleaseElement(rDefault);

  // The empty argument list is the plain call: a zero-filled node.
  IntManager ints(2);
  IntNode& rNode = ints.CreateNewElement<>();
  EXPECT_EQ(rNode.m_pNext, nullptr);
  EXPECT_EQ(rNode.m_pPrev, nullptr);
  EXPECT_EQ(rNode.m_Element, 0);
}
