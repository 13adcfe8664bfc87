#pragma once
#include <memory>
#include <utility>

#include "base/NqNodeLinked.h"
#include "base/NqPlexManager.h"
#include "native/NqListPolicyElementCount.h"

template <class T, int iConfig> class NqListEx;

// Head, tail and the shared node allocator of a double-linked list.
template <class T, int iConfig> class NqListPolicyDoubleLinked {
public:
  using Node = NqNodeLinked<T, 1>;
  using PlexManager = NqPlexManager<Node, 0, 0, unsigned int>;

  const Node* GetHeadNode() const noexcept { return m_pHead; }
  const Node* GetTailNode() const noexcept { return m_pTail; }
  std::shared_ptr<PlexManager> GetPlexManager() const noexcept {
    return std::shared_ptr<PlexManager>(m_spPlexManager, &plex());
  }

protected:
  PlexManager& plex() const noexcept { return *static_cast<PlexManager*>(m_spPlexManager.get()); }

  Node* m_pHead = nullptr;
  Node* m_pTail = nullptr;
  // The allocator, held without its type: a shared_ptr of every element type
  // would be instantiated wherever a list member is declared, at a cost
  // to every file that includes the record headers.
  std::shared_ptr<void> m_spPlexManager;
};

template <class TList, int iConfig> class NqListIteratorBase {
protected:
  explicit NqListIteratorBase(const TList& rList) noexcept : m_pList(&rList) {}

  const TList* m_pList;
};

// The list operations. Elements need a default constructor, copy assignment
// and a destructor; their copy constructor is never used.
template <class T, int iConfig>
class NqListBaseIntermediate : public NqListPolicyDoubleLinked<T, iConfig>,
                               public NqListPolicyElementCount<1, 0> {
  static_assert(iConfig == 17, "only the double-linked, counted list is provided");

public:
  using typename NqListPolicyDoubleLinked<T, iConfig>::Node;

  // Walks the elements that the list held when restart() ran: the last node
  // is captured then, so appending to the list meanwhile does not extend it.
  template <int iIterConfig> class Iterator : public NqListIteratorBase<NqListEx<T, iConfig>, iIterConfig> {
  public:
    explicit Iterator(const NqListEx<T, iConfig>& rList) noexcept
        : NqListIteratorBase<NqListEx<T, iConfig>, iIterConfig>(rList) {
      restart();
    }

    void restart() noexcept {
      m_pNextNode = this->m_pList->m_pHead;
      m_pLastNode = this->m_pList->m_pTail;
      m_pCurrentNode = nullptr;
    }

    bool hasNext() const noexcept { return m_pCurrentNode != m_pLastNode; }

    const T& getNext() noexcept {
      m_pCurrentNode = m_pNextNode;
      m_pNextNode = m_pCurrentNode->m_pNext;
      return m_pCurrentNode->m_Element;
    }

  private:
    const Node* m_pNextNode = nullptr;
    const Node* m_pCurrentNode = nullptr;
    const Node* m_pLastNode = nullptr;
  };

  T& AddTail(const T& rNewElement) {
    Node& rNode = this->plex().CreateNewElement();
    try {
      rNode.m_Element = rNewElement;
    } catch (...) {
      // A failed assignment must not leave a node that no list owns.
      this->plex().ReleaseElement(rNode);
      throw;
    }
    link(rNode);
    return rNode.m_Element;
  }

  T& AddTail(T&& rrNewElement) {
    Node& rNode = this->plex().CreateNewElement();
    try {
      rNode.m_Element = std::move(rrNewElement);
    } catch (...) {
      this->plex().ReleaseElement(rNode);
      throw;
    }
    link(rNode);
    return rNode.m_Element;
  }

  // Appends a default-constructed element (its slot zero-filled first, as
  // for every node) for the caller to write: one construction, where
  // AddTail(T()) constructs the node's element and then assigns to it.
  T& AddTailDefault() {
    Node& rNode = this->plex().CreateNewElement();
    link(rNode);
    return rNode.m_Element;
  }

  void AddTail(const NqListEx<T, iConfig>& rList) {
    Iterator<iConfig> it(rList);
    while (it.hasNext()) {
      AddTail(it.getNext());
    }
  }

  // Destroys the elements head to tail; the slots go back to the allocator,
  // the old tail's slot ending up first in line for reuse.
  void RemoveAll() noexcept {
    if (!this->m_pHead) {
      return;
    }
    this->m_pHead->m_pPrev = nullptr;
    this->m_pTail->m_pNext = nullptr;
    while (this->m_pHead) {
      Node* pNext = this->m_pHead->m_pNext;
      this->plex().ReleaseElement(*this->m_pHead);
      decElementCount();
      this->m_pHead = pNext;
    }
    this->m_pTail = nullptr;
  }

protected:
  NqListBaseIntermediate() = default;
  ~NqListBaseIntermediate() = default;

private:
  void link(Node& rNode) noexcept {
    rNode.m_pPrev = this->m_pTail;
    rNode.m_pNext = nullptr;
    if (this->m_pTail) {
      this->m_pTail->m_pNext = &rNode;
    } else {
      this->m_pHead = &rNode;
    }
    this->m_pTail = &rNode;
    incElementCount();
  }
};

// A double-linked, counted list whose nodes come from a block allocator that
// copies keep for themselves and moves share.
template <class T, int iConfig> class NqListEx : public NqListBaseIntermediate<T, iConfig> {
  using Base = NqListBaseIntermediate<T, iConfig>;

public:
  using typename Base::PlexManager;

  // No node block is allocated before the first element.
  explicit NqListEx(unsigned int uiBlockSize) {
    this->m_spPlexManager = std::make_shared<PlexManager>(uiBlockSize);
  }

  // Shares rList's allocator, or makes one with the same first block size.
  NqListEx(const NqListEx& rList, bool bSharePlexManager = false) {
    if (bSharePlexManager) {
      this->m_spPlexManager = rList.m_spPlexManager;
    } else {
      const PlexManager& rSource = rList.plex();
      this->m_spPlexManager = std::make_shared<PlexManager>(
          rSource.GetFixedBlockSize() != 0 ? rSource.GetFixedBlockSize() : rSource.GetBlockSize());
    }
    if (&rList != this) {
      this->AddTail(rList);
    }
  }

  ~NqListEx() { this->RemoveAll(); }

  // The target keeps its own allocator.
  NqListEx& operator=(const NqListEx& rList) {
    if (&rList != this) {
      this->RemoveAll();
      this->AddTail(rList);
    }
    return *this;
  }

  // Hands the nodes over without touching an element; both lists then share
  // the source's allocator, and the source is left empty.
  NqListEx& operator=(NqListEx&& rrList) noexcept {
    if (&rrList != this) {
      this->RemoveAll();
      this->m_spPlexManager = rrList.m_spPlexManager;
      this->m_pHead = std::exchange(rrList.m_pHead, nullptr);
      this->m_pTail = std::exchange(rrList.m_pTail, nullptr);
      this->absorbElementCount(rrList);
    }
    return *this;
  }
};

// The list of the native records: first node block of 10.
template <class T> class NqList : public NqListEx<T, 17> {
public:
  NqList() : NqListEx<T, 17>(10) {}
  NqList(const NqList& rList) : NqListEx<T, 17>(rList, false) {}

  NqList& operator=(const NqList& rList) {
    NqListEx<T, 17>::operator=(rList);
    return *this;
  }
  NqList& operator=(NqList&& rrList) noexcept {
    NqListEx<T, 17>::operator=(std::move(rrList));
    return *this;
  }
};

// Equal when both hold equal elements in the same order; the allocators play
// no part. Native records compare their list members this way.
template <class T> bool operator==(const NqList<T>& a, const NqList<T>& b) {
  if (&a == &b) {
    return true;
  }
  if (a.GetCount() != b.GetCount()) {
    return false;
  }
  typename NqList<T>::template Iterator<17> itA(a);
  typename NqList<T>::template Iterator<17> itB(b);
  while (itA.hasNext()) {
    if (!(itA.getNext() == itB.getNext())) {
      return false;
    }
  }
  return true;
}
