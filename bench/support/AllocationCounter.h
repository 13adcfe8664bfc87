#pragma once
#include <cstddef>
#include <cstdint>

// Counts every global operator new of the benchmark process. Link
// AllocationCounter.cpp into a benchmark to install the hook.
namespace bench {

std::uint64_t AllocationCount() noexcept;

// Allocations made while an instance lives.
class AllocationScope {
public:
  AllocationScope() noexcept : m_start(AllocationCount()) {}
  std::uint64_t Allocations() const noexcept { return AllocationCount() - m_start; }

private:
  std::uint64_t m_start;
};

} // namespace bench
