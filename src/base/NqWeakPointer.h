#pragma once
#include "base/NqCriticalSectionAuto.h"
#include "base/NqReferenceCounter.h"

// Weak reference: reads null once its object has died. Registered in the
// object's counter for as long as both live.
template <class T> class NqWeakPointer {
public:
  NqWeakPointer() noexcept = default;
  explicit NqWeakPointer(T* pObject) { Reset(pObject); }
  NqWeakPointer(const NqWeakPointer&) = delete;
  NqWeakPointer& operator=(const NqWeakPointer&) = delete;
  ~NqWeakPointer() { Reset(nullptr); }

  T* get() const noexcept { return static_cast<T*>(m_Link.m_pObject.load(std::memory_order_acquire)); }

  void Reset(T* pObject) {
    unregister();
    if (pObject) {
      const NqReferenceCounter<unsigned int>& rCounter = pObject->getReferenceCounter();
      NqCriticalSectionAuto lock(ReferenceCounter_GetCriticalSection(&rCounter));
      rCounter.registerWeakPointer(m_Link, pObject);
    }
  }

private:
  void unregister() {
    const NqReferenceCounter<unsigned int>* pCounter = m_Link.m_pCounter.load(std::memory_order_acquire);
    if (!pCounter) {
      return;
    }
    // The section is found by address alone, so it can be taken even when the
    // object has just died; the chain entry then reads cleared.
    NqCriticalSectionAuto lock(ReferenceCounter_GetCriticalSection(pCounter));
    if (m_Link.m_pCounter.load(std::memory_order_acquire) == pCounter) {
      pCounter->unregisterWeakPointer(m_Link);
    }
  }

  NqWeakPointerLink m_Link;
};
