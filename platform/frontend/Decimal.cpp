#include "frontend/Decimal.h"

#include <string>

namespace fe {

namespace {
// Strips trailing zero digits of the fraction, so that equal values compare alike.
void Normalise(std::int64_t& c, std::uint8_t& s) {
  while (s > 0 && c % 10 == 0) {
    c /= 10;
    --s;
  }
}
} // namespace

double Decimal::ToDouble() const noexcept {
  double v = static_cast<double>(m_coefficient);
  for (std::uint8_t i = 0; i < m_scale; ++i)
    v /= 10.0;
  return v;
}

String Decimal::ToString() const {
  bool negative = m_coefficient < 0;
  // Through the unsigned magnitude, so that the smallest coefficient prints too.
  std::uint64_t mag =
      negative ? 0 - static_cast<std::uint64_t>(m_coefficient) : static_cast<std::uint64_t>(m_coefficient);
  std::wstring digits = std::to_wstring(mag);
  if (m_scale > 0) {
    if (digits.size() <= m_scale)
      digits.insert(0, m_scale - digits.size() + 1, L'0');
    digits.insert(digits.size() - m_scale, 1, L'.');
  }
  if (negative)
    digits.insert(0, 1, L'-');
  return String(std::wstring_view(digits));
}

bool operator==(const Decimal& a, const Decimal& b) noexcept {
  std::int64_t ca = a.m_coefficient, cb = b.m_coefficient;
  std::uint8_t sa = a.m_scale, sb = b.m_scale;
  Normalise(ca, sa);
  Normalise(cb, sb);
  return ca == cb && sa == sb;
}

} // namespace fe
