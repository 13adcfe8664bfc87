#pragma once
#include "frontend/String.h"

#include <cstdint>

namespace fe {

// Decimal number of the front ends: a signed 64-bit coefficient scaled by a
// power of ten (0 to 28). Carried by values and converted; no arithmetic.
class Decimal {
public:
  constexpr Decimal() noexcept = default;
  constexpr Decimal(std::int64_t coefficient, std::uint8_t scale = 0) noexcept
      : m_coefficient(coefficient), m_scale(scale > 28 ? 28 : scale) {}

  constexpr std::int64_t Coefficient() const noexcept { return m_coefficient; }
  constexpr std::uint8_t Scale() const noexcept { return m_scale; }
  double ToDouble() const noexcept;
  // Invariant text: digits, and a point before the last Scale() digits.
  String ToString() const;

  // Numeric equality: 1.50 equals 1.5.
  friend bool operator==(const Decimal& a, const Decimal& b) noexcept;

private:
  std::int64_t m_coefficient = 0;
  std::uint8_t m_scale = 0;
};

} // namespace fe
