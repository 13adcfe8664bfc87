/*
 * Copies the red, green and blue of each native entry into a new front-end palette; a count of
 * zero with a non-null table gives an empty palette.
 */
#include "marshal/BitmapPalette.h"

#include <vector>

namespace KyCommonAPI::Rules {

fe::Ref<fe::Media::BitmapPalette> PaletteToFrontEnd(const tagRGBQUAD* entries, uint32_t count) {
  if (entries == nullptr)
    return nullptr;
  std::vector<fe::Media::Color> colors;
  colors.reserve(count);
  for (uint32_t i = 0; i < count; ++i)
    colors.push_back(fe::Media::Color::FromRgb(entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue));
  return fe::New<fe::Media::BitmapPalette>(std::move(colors));
}

} // namespace KyCommonAPI::Rules
