#include "marshal/BitmapPalette.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI::Media {

const fe::Type& BitmapPalette::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Media", L"BitmapPalette", fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Build();
  return type;
}

} // namespace KyCommonAPI::Media

namespace KyCommonAPI::Rules {

fe::Ref<Media::BitmapPalette> PaletteToFrontEnd(const tagRGBQUAD* entries, uint32_t count) {
  if (entries == nullptr)
    return nullptr;
  std::vector<Media::Color> colors;
  colors.reserve(count);
  for (uint32_t i = 0; i < count; ++i)
    colors.push_back(Media::Color::FromRgb(entries[i].rgbRed, entries[i].rgbGreen, entries[i].rgbBlue));
  return fe::New<Media::BitmapPalette>(std::move(colors));
}

} // namespace KyCommonAPI::Rules
