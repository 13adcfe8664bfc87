#pragma once
#include "frontend/Object.h"

#include <cstdint>
#include <vector>

#include "native/GdiBitmap.h"

namespace KyCommonAPI::Media {

// A front-end colour: alpha, red, green, blue.
struct Color {
  uint8_t A = 0;
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;

  static Color FromRgb(uint8_t r, uint8_t g, uint8_t b) { return Color{255, r, g, b}; }
  friend bool operator==(const Color&, const Color&) = default;
};

// The colours of an indexed bitmap, in order. Immutable once made.
class BitmapPalette final : public fe::Object {
public:
  FE_DECLARE_TYPE()
  explicit BitmapPalette(std::vector<Color> colors) : m_colors(std::move(colors)) {}
  const std::vector<Color>& Colors() const noexcept { return m_colors; }

private:
  std::vector<Color> m_colors;
};

} // namespace KyCommonAPI::Media

namespace KyCommonAPI::Rules {

// Each entry in order becomes an opaque colour (the reserved byte is
// ignored); a null palette gives none.
fe::Ref<Media::BitmapPalette> PaletteToFrontEnd(const tagRGBQUAD* entries, uint32_t count);

} // namespace KyCommonAPI::Rules
