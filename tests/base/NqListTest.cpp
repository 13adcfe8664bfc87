#include "base/NqList.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "native/CString.h"
#include "support/RawMemorySpy.h"

namespace listtest {

// An element that writes its life into a shared journal and has no copy
// constructor, as the list must not need one.
struct Journaled {
  static inline std::vector<std::string>* s_pJournal = nullptr;

  Journaled() = default;
  explicit Journaled(const char* pszName) : m_name(pszName) {}
  Journaled(const Journaled&) = delete;
  Journaled& operator=(const Journaled& rOther) {
    m_name = rOther.m_name;
    if (s_pJournal) {
      s_pJournal->push_back("assign " + m_name);
    }
    return *this;
  }
  ~Journaled() {
    if (s_pJournal && !m_name.empty()) {
      s_pJournal->push_back("destroy " + m_name);
    }
  }

  std::string m_name;
};

struct ThrowingAssignment {
  static inline bool s_bThrow = false;
  ThrowingAssignment& operator=(const ThrowingAssignment&) {
    if (s_bThrow) {
      throw std::runtime_error("refused");
    }
    return *this;
  }
};

// A record may hold a list of its own type.
struct TreeItem {
  int m_iValue = 0;
  NqList<TreeItem> m_Children;
};

} // namespace listtest

template <> struct NqTypeName<listtest::Journaled> {
  static constexpr std::string_view text = "struct Journaled";
};
template <> struct NqTypeName<listtest::ThrowingAssignment> {
  static constexpr std::string_view text = "struct ThrowingAssignment";
};
template <> struct NqTypeName<listtest::TreeItem> {
  static constexpr std::string_view text = "struct TreeItem";
};

namespace {

using listtest::Journaled;
using listtest::ThrowingAssignment;
using listtest::TreeItem;

template <class T> std::vector<T> Elements(const NqListEx<T, 17>& rList) {
  std::vector<T> result;
  for (auto* p = rList.GetHeadNode(); p; p = p->m_pNext) {
    result.push_back(p->m_Element);
  }
  return result;
}

template <class T> std::vector<const void*> Nodes(const NqListEx<T, 17>& rList) {
  std::vector<const void*> result;
  for (auto* p = rList.GetHeadNode(); p; p = p->m_pNext) {
    result.push_back(p);
  }
  return result;
}

Journaled Named(const char* psz) {
  return Journaled(psz);
}

class NqListJournalTest : public ::testing::Test {
protected:
  NqListJournalTest() { Journaled::s_pJournal = &m_journal; }
  ~NqListJournalTest() override { Journaled::s_pJournal = nullptr; }

  void Fill(NqList<Journaled>& rList, std::initializer_list<const char*> names) {
    for (const char* psz : names) {
      rList.AddTail(Named(psz));
    }
    m_journal.clear();
  }

  std::vector<std::string> m_journal;
};

TEST(NqListTest, NewListIsEmptyAndFirstAppendAllocatesABlockOfTen) {
  RawMemorySpy spy;
  NqList<int> list;
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_EQ(list.GetHeadNode(), nullptr);
  EXPECT_EQ(list.GetTailNode(), nullptr);
  EXPECT_TRUE(spy.Allocations().empty());
  list.AddTail(1);
  ASSERT_EQ(spy.Allocations().size(), 1u);
  EXPECT_EQ(spy.Allocations()[0].bytes, sizeof(void*) + 10 * sizeof(NqNodeLinked<int, 1>));
}

TEST(NqListTest, AppendLinksNodesBothWays) {
  NqList<int> list;
  int& rFirst = list.AddTail(1);
  const auto* pA = list.GetHeadNode();
  EXPECT_EQ(pA, list.GetTailNode());
  EXPECT_EQ(pA->m_pNext, nullptr);
  EXPECT_EQ(pA->m_pPrev, nullptr);
  EXPECT_EQ(&rFirst, &pA->m_Element);
  list.AddTail(2);
  const auto* pB = list.GetTailNode();
  EXPECT_EQ(pA->m_pNext, pB);
  EXPECT_EQ(pB->m_pPrev, pA);
  EXPECT_EQ(pB->m_pNext, nullptr);
  EXPECT_EQ(list.GetCount(), 2u);
}

TEST(NqListTest, CopyAssignmentKeepsTheTargetsAllocator) {
  NqList<CString> source;
  source.AddTail(CString(L"a"));
  source.AddTail(CString(L"b"));
  NqList<CString> target;
  target.AddTail(CString(L"old"));
  const auto spTargetManager = target.GetPlexManager();
  target = source;
  EXPECT_EQ(target.GetPlexManager(), spTargetManager);
  EXPECT_NE(target.GetPlexManager(), source.GetPlexManager());
  EXPECT_EQ(Elements(target), (std::vector<CString>{L"a", L"b"}));

  const auto nodes = Nodes(target);
  const auto& sameTarget = target;
  target = sameTarget;
  EXPECT_EQ(Nodes(target), nodes) << "self-assignment changes nothing";
}

TEST(NqListTest, CopyConstructionMakesItsOwnAllocatorOfTheSameBlockSize) {
  NqListEx<int, 17> source(15);
  source.AddTail(1);
  source.AddTail(2);
  NqListEx<int, 17> copy(source);
  EXPECT_NE(copy.GetPlexManager(), source.GetPlexManager());
  EXPECT_EQ(copy.GetPlexManager()->GetBlockSize(), 15u);
  EXPECT_EQ(Elements(copy), (std::vector<int>{1, 2}));

  NqListEx<int, 17> sharing(source, true);
  EXPECT_EQ(sharing.GetPlexManager(), source.GetPlexManager());
  EXPECT_EQ(Elements(sharing), (std::vector<int>{1, 2}));
}

TEST_F(NqListJournalTest, MoveAssignmentHandsOverNodesAndSharesTheSourcesAllocator) {
  NqList<Journaled> a;
  NqList<Journaled> b;
  Fill(b, {"x", "y", "z"});
  const auto nodes = Nodes(b);
  std::weak_ptr<NqList<Journaled>::PlexManager> wpOldManager = a.GetPlexManager();
  const auto spSourceManager = b.GetPlexManager();

  a = std::move(b);
  EXPECT_TRUE(m_journal.empty()) << "no element is copied or destroyed";
  EXPECT_EQ(Nodes(a), nodes);
  EXPECT_EQ(a.GetCount(), 3u);
  EXPECT_EQ(b.GetCount(), 0u);
  EXPECT_EQ(b.GetHeadNode(), nullptr);
  EXPECT_EQ(b.GetTailNode(), nullptr);
  EXPECT_EQ(a.GetPlexManager(), spSourceManager);
  EXPECT_EQ(b.GetPlexManager(), spSourceManager);
  EXPECT_TRUE(wpOldManager.expired());

  // B now takes its nodes from the shared allocator: the block of ten still
  // has seven free slots, below the three that A holds.
  b.AddTail(Named("w"));
  const auto* pNew = reinterpret_cast<const unsigned char*>(b.GetHeadNode());
  EXPECT_EQ(pNew + sizeof(NqNodeLinked<Journaled, 1>), nodes.back());
}

TEST(NqListTest, AppendingAListToItselfDoublesIt) {
  NqList<int> list;
  list.AddTail(1);
  list.AddTail(2);
  list.AddTail(list);
  EXPECT_EQ(Elements(list), (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ(list.GetCount(), 4u);
}

TEST_F(NqListJournalTest, RemoveAllDestroysHeadToTailAndSlotsAreReusedInReverse) {
  RawMemorySpy spy;
  NqList<Journaled> list;
  Fill(list, {"a", "b", "c"});
  const auto nodes = Nodes(list);
  list.RemoveAll();
  EXPECT_EQ(m_journal, (std::vector<std::string>{"destroy a", "destroy b", "destroy c"}));
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_EQ(list.GetHeadNode(), nullptr);
  EXPECT_EQ(list.GetTailNode(), nullptr);

  Fill(list, {"d", "e", "f"});
  EXPECT_EQ(Nodes(list), (std::vector<const void*>{nodes[2], nodes[1], nodes[0]}));
  EXPECT_EQ(spy.Allocations().size(), 1u);
}

TEST_F(NqListJournalTest, DestructionDestroysElementsHeadFirst) {
  {
    NqList<Journaled> list;
    Fill(list, {"a", "b", "c"});
  }
  EXPECT_EQ(m_journal, (std::vector<std::string>{"destroy a", "destroy b", "destroy c"}));
}

TEST_F(NqListJournalTest, CopiesAssignElementsInOrderWithoutACopyConstructor) {
  NqList<Journaled> source;
  Fill(source, {"a", "b"});
  NqList<Journaled> copy(source);
  EXPECT_EQ(m_journal, (std::vector<std::string>{"assign a", "assign b"}));
  m_journal.clear();
  NqList<Journaled> target;
  Fill(target, {"old"});
  target = source;
  EXPECT_EQ(m_journal, (std::vector<std::string>{"destroy old", "assign a", "assign b"}));
}

// The element is built once in its node, nothing assigned to it; a slot
// used before is zero-filled again, so an element without a constructor of
// its own starts at zero.
TEST_F(NqListJournalTest, AddTailDefaultBuildsTheElementInItsNodeAtTheTail) {
  NqList<Journaled> list;
  Fill(list, {"a"});
  Journaled& rAdded = list.AddTailDefault();
  EXPECT_TRUE(m_journal.empty());
  EXPECT_EQ(&rAdded, &list.GetTailNode()->m_Element);
  EXPECT_EQ(list.GetHeadNode()->m_pNext, list.GetTailNode());
  EXPECT_EQ(list.GetTailNode()->m_pPrev, list.GetHeadNode());
  EXPECT_EQ(list.GetCount(), 2u);
  EXPECT_TRUE(rAdded.m_name.empty());

  NqList<int> numbers;
  numbers.AddTail(7);
  const void* pSlot = numbers.GetHeadNode();
  numbers.RemoveAll();
  int& rZero = numbers.AddTailDefault();
  EXPECT_EQ(numbers.GetHeadNode(), pSlot);
  EXPECT_EQ(rZero, 0);
  EXPECT_EQ(numbers.GetCount(), 1u);
}

TEST(NqListTest, IteratorYieldsTheElementsOnce) {
  const std::vector<std::vector<int>> cases{{}, {7}, {1, 2, 3}};
  for (const auto& elements : cases) {
    NqList<int> list;
    for (int i : elements) {
      list.AddTail(i);
    }
    NqList<int>::Iterator<17> it(list);
    std::vector<int> seen;
    while (it.hasNext()) {
      seen.push_back(it.getNext());
    }
    EXPECT_EQ(seen, elements);
    it.restart();
    EXPECT_EQ(it.hasNext(), !elements.empty());
  }
}

TEST(NqListTest, FailedBlockLeavesTheListUnchanged) {
  RawMemorySpy spy;
  NqList<int> list;
  for (int i = 0; i < 10; ++i) {
    list.AddTail(i);
  }
  const auto nodes = Nodes(list);
  spy.Refuse();
  try {
    list.AddTail(10);
    FAIL() << "expected the growth failure";
  } catch (const NqExceptionContainer& e) {
    EXPECT_EQ(e.GetLine(), 313u);
  }
  EXPECT_EQ(list.GetCount(), 10u);
  EXPECT_EQ(Nodes(list), nodes);
  EXPECT_EQ(list.GetTailNode()->m_pNext, nullptr);
  EXPECT_EQ(Elements(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

  // The failed step of 15 counted: the retry gets the block after it, 22.
  list.AddTail(10);
  ASSERT_EQ(spy.Allocations().size(), 2u);
  EXPECT_EQ(spy.Allocations()[1].bytes, sizeof(void*) + 22 * sizeof(NqNodeLinked<int, 1>));
}

TEST(NqListTest, RetryAfterAFailedFirstBlockAllocatesFifteen) {
  RawMemorySpy spy;
  NqList<int> list;
  spy.Refuse();
  EXPECT_THROW(list.AddTail(1), NqExceptionContainer);
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_EQ(list.GetHeadNode(), nullptr);
  list.AddTail(1);
  ASSERT_EQ(spy.Allocations().size(), 1u);
  EXPECT_EQ(spy.Allocations()[0].bytes, sizeof(void*) + 15 * sizeof(NqNodeLinked<int, 1>));
}

TEST(NqListTest, BlockSizeZeroThrowsFromTheConstructor) {
  try {
    NqListEx<int, 17> list(0);
    FAIL() << "expected the construction failure";
  } catch (const NqExceptionContainer& e) {
    EXPECT_EQ(e.GetLine(), 188u);
  }
}

TEST(NqListTest, FailedElementAssignmentGivesTheNodeBack) {
  NqList<ThrowingAssignment> list;
  list.AddTail(ThrowingAssignment{});
  const auto* pHead = list.GetHeadNode();
  ThrowingAssignment::s_bThrow = true;
  EXPECT_THROW(list.AddTail(ThrowingAssignment{}), std::runtime_error);
  ThrowingAssignment::s_bThrow = false;
  EXPECT_EQ(list.GetCount(), 1u);
  EXPECT_EQ(list.GetTailNode(), pHead);
  EXPECT_EQ(pHead->m_pNext, nullptr);
  list.AddTail(ThrowingAssignment{});
  const auto* pReused = reinterpret_cast<const unsigned char*>(list.GetTailNode());
  EXPECT_EQ(pReused + sizeof(NqNodeLinked<ThrowingAssignment, 1>),
            reinterpret_cast<const unsigned char*>(pHead))
      << "the slot of the failed append is the next one handed out";
}

TEST(NqListTest, RecordsCanNestListsOfThemselves) {
  TreeItem root;
  TreeItem child;
  child.m_iValue = 2;
  child.m_Children.AddTail(TreeItem{});
  root.m_Children.AddTail(child);
  root.m_Children.AddTail(child);
  ASSERT_EQ(root.m_Children.GetCount(), 2u);
  EXPECT_EQ(root.m_Children.GetHeadNode()->m_Element.m_iValue, 2);
  EXPECT_EQ(root.m_Children.GetHeadNode()->m_Element.m_Children.GetCount(), 1u);
}

TEST(NqListTest, MovingStringsIntoTheListKeepsThemWhole) {
  NqList<CString> list;
  CString text(L"kept");
  list.AddTail(std::move(text));
  list.AddTail(CString(L"second"));
  EXPECT_EQ(Elements(list), (std::vector<CString>{L"kept", L"second"}));
}

} // namespace
