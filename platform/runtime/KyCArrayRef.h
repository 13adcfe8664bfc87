#pragma once
#include <cstdint>

// A view of entries that someone else owns: the address of the first and
// their count. Copying the view copies neither the entries nor their
// ownership.
template <class T> struct KyCArrayRef {
  const T* m_pData = nullptr;
  uint32_t m_uiCount = 0;

  bool IsEmpty() const noexcept { return m_pData == nullptr || m_uiCount == 0; }
  friend bool operator==(const KyCArrayRef&, const KyCArrayRef&) = default;
};
