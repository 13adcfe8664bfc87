#pragma once
#include "native/Win32Types.h"

// A width and height in the native SIZE layout; LONG keeps both fields at 32
// bits, whatever the width of `long`.
struct tagSIZE {
  LONG cx = 0;
  LONG cy = 0;
};
using SIZE = tagSIZE;

class CSize : public tagSIZE {
public:
  constexpr CSize() noexcept = default;
  constexpr CSize(LONG initCX, LONG initCY) noexcept : tagSIZE{initCX, initCY} {}

  friend constexpr bool operator==(const CSize& a, const CSize& b) noexcept {
    return a.cx == b.cx && a.cy == b.cy;
  }
};
