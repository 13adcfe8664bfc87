#pragma once
#include "frontend/CultureInfo.h"

namespace KyCommonAPI {

// Orders members by name with the culture-invariant comparison of texts.
template <class TMember> struct KyCAPINameComparer {
  bool operator()(const TMember* a, const TMember* b) const noexcept {
    return fe::CultureInfo::CompareInvariant(a->Name(), b->Name()) < 0;
  }
};

} // namespace KyCommonAPI
