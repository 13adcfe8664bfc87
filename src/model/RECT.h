#pragma once
#include <cstdint>

namespace KyCommonAPI::Types {

// A plain rectangle in the layout of the Windows rectangle.
struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

} // namespace KyCommonAPI::Types
