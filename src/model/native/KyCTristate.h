#pragma once
#include <cstdint>

// A native tristate: one signed 32-bit value. 0 is unset, any positive value
// true, any negative value false. The conversions write only 1, -1 and 0, but
// a value from the run time may be any number.
class KyCTristate {
public:
  constexpr KyCTristate() noexcept = default;
  constexpr KyCTristate(int32_t value) noexcept : m_iValue(value) {}

  constexpr operator int32_t() const noexcept { return m_iValue; }

  constexpr bool IsSet() const noexcept { return m_iValue != 0; }
  constexpr bool IsTrue() const noexcept { return m_iValue > 0; }
  constexpr bool IsFalse() const noexcept { return m_iValue < 0; }

private:
  int32_t m_iValue = 0;
};
