/*
 * Routes raw memory calls through static hooks into the one live spy, which records them and
 * refuses allocations on request.
 */
#include "support/RawMemorySpy.h"

#include <cstdlib>

namespace {

RawMemorySpy* g_pSpy = nullptr;

} // namespace

RawMemorySpy::RawMemorySpy() {
  static const NqRawMemoryHooks hooks{&RawMemorySpy::Allocate, &RawMemorySpy::Release};
  g_pSpy = this;
  m_pPrevious = NqRawMemory::SetHooks(&hooks);
}

RawMemorySpy::~RawMemorySpy() {
  NqRawMemory::SetHooks(m_pPrevious);
  g_pSpy = nullptr;
}

void* RawMemorySpy::Allocate(std::size_t bytes) {
  RawMemorySpy& spy = *g_pSpy;
  // After Refuse(1, 2) two calls succeed, the third returns null and is not recorded, and the
  // fourth succeeds again.
  if (spy.m_uiAllowed > 0) {
    --spy.m_uiAllowed;
  } else if (spy.m_uiRefused > 0) {
    --spy.m_uiRefused;
    ++spy.m_uiRefusedSoFar;
    return nullptr;
  }
  void* p = std::malloc(bytes);
  spy.m_allocations.push_back({p, bytes});
  return p;
}

void RawMemorySpy::Release(void* p) {
  if (p) {
    g_pSpy->m_releases.push_back(p);
  }
  std::free(p);
}
