#pragma once
#include <atomic>
#include <cstddef>
#include <cstdlib>

// The raw heap memory behind the allocator's blocks and the array's buffers:
// malloc and free, unless a test has installed hooks to watch or refuse
// allocations.
struct NqRawMemoryHooks {
  void* (*pfnAllocate)(std::size_t uiBytes);
  void (*pfnRelease)(void* p);
};

class NqRawMemory {
public:
  // Null when the memory cannot be had.
  static void* Allocate(std::size_t uiBytes) noexcept {
    const NqRawMemoryHooks* pHooks = s_pHooks.load(std::memory_order_acquire);
    return pHooks ? pHooks->pfnAllocate(uiBytes) : std::malloc(uiBytes);
  }

  static void Release(void* p) noexcept {
    const NqRawMemoryHooks* pHooks = s_pHooks.load(std::memory_order_acquire);
    if (pHooks) {
      pHooks->pfnRelease(p);
    } else {
      std::free(p);
    }
  }

  // Test seam: installs hooks (null restores malloc and free) and returns the
  // previous ones. Hooks must hand out and take back malloc memory, since a
  // block may be freed after the hooks that allocated it are gone.
  static const NqRawMemoryHooks* SetHooks(const NqRawMemoryHooks* pHooks) noexcept {
    return s_pHooks.exchange(pHooks, std::memory_order_acq_rel);
  }

private:
  static inline std::atomic<const NqRawMemoryHooks*> s_pHooks{nullptr};
};
