#pragma once
#include <mutex>

// Lock of the base-library module. Re-entrant on the thread that holds it,
// as the platform's critical sections are.
class NqCriticalSection {
public:
  NqCriticalSection() = default;
  NqCriticalSection(const NqCriticalSection&) = delete;
  NqCriticalSection& operator=(const NqCriticalSection&) = delete;

  void Enter() const { m_mutex.lock(); }
  void Leave() const { m_mutex.unlock(); }

private:
  mutable std::recursive_mutex m_mutex;
};

// The section that guards the final release of the reference counter at
// pCounter. The same counter always gets the same section; counters share
// sections from a fixed pool.
NqCriticalSection& ReferenceCounter_GetCriticalSection(const void* pCounter);
