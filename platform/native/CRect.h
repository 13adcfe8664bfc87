#pragma once

// Rectangle in the native RECT layout: left, top, right, bottom.
class CRect {
public:
  constexpr CRect() noexcept = default;
  constexpr CRect(long l, long t, long r, long b) noexcept : left(l), top(t), right(r), bottom(b) {}

  constexpr long Width() const noexcept { return right - left; }
  constexpr long Height() const noexcept { return bottom - top; }

  friend constexpr bool operator==(const CRect&, const CRect&) noexcept = default;

  long left = 0;
  long top = 0;
  long right = 0;
  long bottom = 0;
};
