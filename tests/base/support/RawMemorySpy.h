#pragma once
#include <cstddef>
#include <vector>

#include "base/NqRawMemory.h"

// Watches the raw memory of blocks and buffers while it lives, and refuses
// allocations on request. One at a time.
class RawMemorySpy {
public:
  struct Allocation {
    void* p;
    std::size_t bytes;
  };

  RawMemorySpy();
  RawMemorySpy(const RawMemorySpy&) = delete;
  RawMemorySpy& operator=(const RawMemorySpy&) = delete;
  ~RawMemorySpy();

  const std::vector<Allocation>& Allocations() const { return m_allocations; }
  const std::vector<void*>& Releases() const { return m_releases; }
  // Refuses the allocations after the next uiAllowed ones, uiRefused times.
  void Refuse(unsigned int uiRefused = 1, unsigned int uiAllowed = 0) {
    m_uiAllowed = uiAllowed;
    m_uiRefused = uiRefused;
  }
  unsigned int RefusedSoFar() const { return m_uiRefusedSoFar; }

private:
  static void* Allocate(std::size_t bytes);
  static void Release(void* p);

  std::vector<Allocation> m_allocations;
  std::vector<void*> m_releases;
  unsigned int m_uiAllowed = 0;
  unsigned int m_uiRefused = 0;
  unsigned int m_uiRefusedSoFar = 0;
  const NqRawMemoryHooks* m_pPrevious;
};
