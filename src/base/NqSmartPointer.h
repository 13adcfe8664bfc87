#pragma once
#include <utility>

#include "base/IReferenceCounted.h"
#include "base/NqCriticalSectionAuto.h"
#include "base/NqReferenceCounter.h"

// Strong reference to an object that implements IReferenceCounted.
template <class T> class NqSmartPointer {
public:
  NqSmartPointer() noexcept = default;
  // Takes a reference of its own; an object starts with count 0.
  explicit NqSmartPointer(T* pObject) noexcept : m_pObject(pObject) { addReference(); }
  NqSmartPointer(const NqSmartPointer& rOther) noexcept : m_pObject(rOther.m_pObject) { addReference(); }
  NqSmartPointer(NqSmartPointer&& rrOther) noexcept : m_pObject(std::exchange(rrOther.m_pObject, nullptr)) {}
  ~NqSmartPointer() { releaseReference(); }

  NqSmartPointer& operator=(const NqSmartPointer& rOther) {
    if (rOther.m_pObject != m_pObject) {
      // Take the new reference before dropping the old one, in case the old
      // object is what keeps the new one alive.
      T* pNew = rOther.m_pObject;
      if (pNew) {
        pNew->getReferenceCounter().addReference();
      }
      releaseReference();
      m_pObject = pNew;
    }
    return *this;
  }
  NqSmartPointer& operator=(NqSmartPointer&& rrOther) {
    if (&rrOther != this) {
      T* pNew = std::exchange(rrOther.m_pObject, nullptr);
      releaseReference();
      m_pObject = pNew;
    }
    return *this;
  }

  T* get() const noexcept { return m_pObject; }
  T* operator->() const noexcept { return m_pObject; }
  T& operator*() const noexcept { return *m_pObject; }
  explicit operator bool() const noexcept { return m_pObject != nullptr; }

  // Drops the reference held. The release that brings the count to 0 checks
  // again under the counter's critical section, since a weak pointer may have
  // made a new strong reference meanwhile; only then are the weak pointers
  // cleared and the object destroyed, outside the lock.
  void releaseReference() {
    if (!m_pObject) {
      return;
    }
    const IReferenceCounted* pObject = m_pObject;
    const NqReferenceCounter<unsigned int>& rCounter = pObject->getReferenceCounter();
    m_pObject = nullptr;
    if (rCounter.removeReference() > 0) {
      return;
    }
    {
      NqCriticalSectionAuto lock(ReferenceCounter_GetCriticalSection(&rCounter));
      if (rCounter.GetCount() > 0) {
        return;
      }
      rCounter.clearWeakPointers();
    }
    if (NqReferenceCounter<unsigned int>::Deleter pfnDeleter = rCounter.GetDeleter()) {
      pfnDeleter(pObject);
    } else {
      // Reference-counted objects are deleted through their virtual destructor.
      delete pObject;
    }
  }

private:
  void addReference() const noexcept {
    if (m_pObject) {
      m_pObject->getReferenceCounter().addReference();
    }
  }

  T* m_pObject = nullptr;
};
