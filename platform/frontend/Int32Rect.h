#pragma once
#include <cstdint>

namespace fe {

// A rectangle of whole pixels: position and size.
struct Int32Rect {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;

  bool IsEmpty() const noexcept { return Width == 0 && Height == 0; }
  friend bool operator==(const Int32Rect&, const Int32Rect&) = default;
};

} // namespace fe
