#pragma once
#include <atomic>

#include "base/IReferenceCounted.h"
#include "base/NqReferenceCounter.h"

// A reference-counted object that reports how it died.
class Tracked : public IReferenceCounted {
public:
  static inline std::atomic<int> s_iDestructorRuns = 0;
  static inline std::atomic<int> s_iDeleterRuns = 0;

  explicit Tracked(NqReferenceCounter<unsigned int>::Deleter pfnDeleter = nullptr) : m_Counter(pfnDeleter) {}
  ~Tracked() override { ++s_iDestructorRuns; }

  const NqReferenceCounter<unsigned int>& getReferenceCounter() const override { return m_Counter; }

  static void Deleter(const IReferenceCounted* p) {
    ++s_iDeleterRuns;
    // Deletes without the count of the virtual destructor's own runs mixing in.
    const auto* pTracked = static_cast<const Tracked*>(p);
    --s_iDestructorRuns;
    delete pTracked;
  }

private:
  NqReferenceCounter<unsigned int> m_Counter;
};
