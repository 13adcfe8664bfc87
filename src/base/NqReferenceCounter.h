#pragma once
#include <atomic>

#include "base/IReferenceCounted.h"

template <class TCount> class NqReferenceCounter;

// A weak pointer's place in its object's chain. The counter clears every
// entry, under the counter's critical section, when the object dies.
struct NqWeakPointerLink {
  std::atomic<void*> m_pObject{nullptr};
  std::atomic<const NqReferenceCounter<unsigned int>*> m_pCounter{nullptr};
  NqWeakPointerLink* m_pNextWeak = nullptr;
  NqWeakPointerLink* m_pPrevWeak = nullptr;
};

// Strong count, weak-pointer chain and optional deleter of a reference-counted
// object. The count changes only atomically; the chain only under the
// critical section that ReferenceCounter_GetCriticalSection gives for the
// counter's address.
template <> class NqReferenceCounter<unsigned int> {
public:
  using Deleter = void (*)(const IReferenceCounted*);

  NqReferenceCounter() noexcept = default;
  explicit NqReferenceCounter(Deleter pfnDeleter) noexcept : m_pfnDeleter(pfnDeleter) {}
  // A copied object starts with a counter of its own.
  NqReferenceCounter(const NqReferenceCounter& rOther) noexcept : m_pfnDeleter(rOther.m_pfnDeleter) {}
  NqReferenceCounter& operator=(const NqReferenceCounter&) noexcept { return *this; }

  unsigned int GetCount() const noexcept { return m_uiCount.load(std::memory_order_acquire); }
  Deleter GetDeleter() const noexcept { return m_pfnDeleter; }

  void addReference() const noexcept { m_uiCount.fetch_add(1, std::memory_order_acq_rel); }
  // The count after the decrement.
  unsigned int removeReference() const noexcept {
    return m_uiCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  }

  // Callers hold the counter's critical section for these three.
  void registerWeakPointer(NqWeakPointerLink& rLink, void* pObject) const noexcept {
    rLink.m_pObject.store(pObject, std::memory_order_release);
    rLink.m_pCounter.store(this, std::memory_order_release);
    rLink.m_pPrevWeak = nullptr;
    rLink.m_pNextWeak = m_pWeakPointers;
    if (m_pWeakPointers) {
      m_pWeakPointers->m_pPrevWeak = &rLink;
    }
    m_pWeakPointers = &rLink;
  }
  void unregisterWeakPointer(NqWeakPointerLink& rLink) const noexcept {
    if (rLink.m_pPrevWeak) {
      rLink.m_pPrevWeak->m_pNextWeak = rLink.m_pNextWeak;
    } else {
      m_pWeakPointers = rLink.m_pNextWeak;
    }
    if (rLink.m_pNextWeak) {
      rLink.m_pNextWeak->m_pPrevWeak = rLink.m_pPrevWeak;
    }
    clear(rLink);
  }
  void clearWeakPointers() const noexcept {
    while (m_pWeakPointers) {
      NqWeakPointerLink* pLink = m_pWeakPointers;
      m_pWeakPointers = pLink->m_pNextWeak;
      clear(*pLink);
    }
  }

private:
  static void clear(NqWeakPointerLink& rLink) noexcept {
    rLink.m_pObject.store(nullptr, std::memory_order_release);
    rLink.m_pCounter.store(nullptr, std::memory_order_release);
    rLink.m_pNextWeak = nullptr;
    rLink.m_pPrevWeak = nullptr;
  }

  mutable std::atomic<unsigned int> m_uiCount{0};
  mutable NqWeakPointerLink* m_pWeakPointers = nullptr;
  Deleter m_pfnDeleter = nullptr;
};
