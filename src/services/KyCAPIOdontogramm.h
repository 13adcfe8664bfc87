#pragma once
#include "frontend/Object.h"

#include <cstdint>
#include <map>

namespace KyCommonAPI {

// Tooth numbers of the 32 permanent teeth in the two notations: the
// international one (quadrant digit 1 to 4, tooth digit 1 to 8) and the
// American one (1 to 32, from the upper right third molar round to the lower
// right one). The maps are built once and may be read from any thread.
class KyCAPIOdontogramm : public fe::Object {
public:
  FE_DECLARE_TYPE()

  // 0 for a number that is not one of the 32 international numbers.
  static std::int32_t InternationalToAmerican(std::int32_t international);
  // 0 for a number outside 1 to 32.
  static std::int32_t AmericanToInternational(std::int32_t american);

  // Releases nothing.
  void Dispose() noexcept {}

private:
  static const std::map<std::int32_t, std::int32_t>& m_international();
  static const std::map<std::int32_t, std::int32_t>& m_american();
};

} // namespace KyCommonAPI
