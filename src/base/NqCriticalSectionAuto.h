#pragma once
#include "native/NqCriticalSection.h"

// Scope lock: enters the section on construction and leaves it, if it has
// not been left already, on destruction.
class NqCriticalSectionAuto {
public:
  explicit NqCriticalSectionAuto(const NqCriticalSection& rSection) : m_pSection(&rSection) {
    rSection.Enter();
  }
  NqCriticalSectionAuto(const NqCriticalSectionAuto&) = delete;
  NqCriticalSectionAuto& operator=(const NqCriticalSectionAuto&) = delete;
  ~NqCriticalSectionAuto() { Leave(); }

  void Leave() noexcept {
    if (m_pSection) {
      m_pSection->Leave();
      m_pSection = nullptr;
    }
  }

private:
  const NqCriticalSection* m_pSection;
};
