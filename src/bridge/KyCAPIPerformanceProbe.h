#pragma once
#include "frontend/String.h"
#include "frontend/Type.h"

#include <cstdint>

namespace KyCommonAPI {

// Performance and memory probes, switched off in this build: the switches
// are constant false and every operation returns at once.
class KyCAPIPerformanceProbe {
public:
  static constexpr bool IsPerformanceProbeEnabled = false;
  static constexpr bool IsMemoryProbeEnabled = false;

  static const fe::Type& TypeOf();

  static void Begin(uint32_t) noexcept {}
  static void Begin(const fe::String&) noexcept {}
  static void Begin(const fe::String&, bool) noexcept {}
  static void End(uint32_t) noexcept {}
  static void End(const fe::String&) noexcept {}
  static void End(const fe::String&, bool) noexcept {}
  static void Ignore(const fe::String&) noexcept {}
  static void Dump(const fe::String&) noexcept {}
  static void Dump(const fe::String&, bool) noexcept {}
  static void InsertMemoryProbe(const fe::String&, int64_t, int64_t) noexcept {}
  static uint64_t GetPerformanceFrequency() noexcept { return 1; }

  KyCAPIPerformanceProbe() = delete;
};

} // namespace KyCommonAPI
