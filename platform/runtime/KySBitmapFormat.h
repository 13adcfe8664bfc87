#pragma once
#include "generated/native/enums/scene.h"
#include "native/GdiBitmap.h"
#include "runtime/KyCArrayRef.h"

#include <cstdint>

// The size, resolution, pixel format and palette of a picture that the run
// time's acquisition writes. The palette entries belong to the run time; the
// record only refers to them.
struct KySBitmapFormat {
  int32_t m_iWidth = 0;
  int32_t m_iHeight = 0;
  double m_dDpiX = 0.0; // 0: none
  double m_dDpiY = 0.0;
  KyEPixelFormat m_ePixelFormat = KyEPixelFormat::Unknown;
  KyCArrayRef<RGBQUAD> m_palette;

  // Takes each field that is set in other and differs from the own value, and
  // tells whether anything changed. A palette is set when it has entries; it
  // differs when its address differs, and then address and count are taken.
  bool Merge(const KySBitmapFormat& other) noexcept {
    bool bChanged = false;
    auto take = [&bChanged](auto& own, const auto& given, bool bSet) {
      if (bSet && own != given) {
        own = given;
        bChanged = true;
      }
    };
    take(m_ePixelFormat, other.m_ePixelFormat, other.m_ePixelFormat != KyEPixelFormat::Unknown);
    take(m_iWidth, other.m_iWidth, other.m_iWidth > 0);
    take(m_iHeight, other.m_iHeight, other.m_iHeight > 0);
    take(m_dDpiX, other.m_dDpiX, other.m_dDpiX > 0.0);
    take(m_dDpiY, other.m_dDpiY, other.m_dDpiY > 0.0);
    if (!other.m_palette.IsEmpty() && other.m_palette.m_pData != m_palette.m_pData) {
      m_palette = other.m_palette;
      bChanged = true;
    }
    return bChanged;
  }
};
