#include "native/NqCriticalSection.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kPoolSize = 64;

std::array<NqCriticalSection, kPoolSize>& Pool() {
  static std::array<NqCriticalSection, kPoolSize> pool;
  return pool;
}

} // namespace

NqCriticalSection& ReferenceCounter_GetCriticalSection(const void* pCounter) {
  // Counters are at least 8-byte aligned; drop the bits that never vary.
  const auto address = reinterpret_cast<std::uintptr_t>(pCounter);
  const std::size_t index = ((address >> 3) ^ (address >> 9)) % kPoolSize;
  return Pool()[index];
}
