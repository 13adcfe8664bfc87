#pragma once
#include <cstdint>

// Rectangle in the native RECT layout: left, top, right, bottom. The native
// LONG is 32 bits wide on the run time's platform, so the fields are fixed at
// 32 bits here too, whatever the width of `long`.
class CRect {
public:
  constexpr CRect() noexcept = default;
  constexpr CRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) noexcept
      : left(l), top(t), right(r), bottom(b) {}

  constexpr std::int32_t Width() const noexcept { return right - left; }
  constexpr std::int32_t Height() const noexcept { return bottom - top; }

  friend constexpr bool operator==(const CRect&, const CRect&) noexcept = default;

  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};
