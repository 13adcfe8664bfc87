#pragma once
#include "frontend/Object.h"
#include "frontend/String.h"

namespace KyCommonAPI {

// A probe for a scope; switched off like the probes, so it does nothing.
class KyCAPIPPAuto final : public fe::Object {
public:
  FE_DECLARE_TYPE()

  explicit KyCAPIPPAuto(const fe::String&) noexcept {}
  KyCAPIPPAuto(const fe::String&, bool, bool) noexcept {}

  void Ignore() noexcept {}
  void SetID(const fe::String&) noexcept {}
  void Dispose() noexcept {}
};

} // namespace KyCommonAPI
