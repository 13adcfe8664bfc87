#pragma once
#include "frontend/Color.h"
#include "frontend/Object.h"

#include <vector>

namespace fe::Media {

// The colours of an indexed bitmap, in order. Immutable once made.
class BitmapPalette final : public Object {
public:
  FE_DECLARE_TYPE()
  explicit BitmapPalette(std::vector<Color> colors) : m_colors(std::move(colors)) {}
  const std::vector<Color>& Colors() const noexcept { return m_colors; }

private:
  std::vector<Color> m_colors;
};

} // namespace fe::Media
