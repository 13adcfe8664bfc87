#pragma once
#include "frontend/BitmapSource.h"

namespace fe::Media {

// A bitmap decoded from an image file. This platform has no image decoders,
// so a bitmap image is made from the pixels a decoder would have given.
class BitmapImage final : public BitmapSource {
public:
  FE_DECLARE_TYPE()

  BitmapImage(std::int32_t pixelWidth, std::int32_t pixelHeight, double dpiX, double dpiY, PixelFormat format,
              Ref<BitmapPalette> palette, const void* pixels, std::size_t bufferSize, std::int32_t stride)
      : BitmapSource(pixelWidth, pixelHeight, dpiX, dpiY, format, std::move(palette), pixels, bufferSize,
                     stride) {}

  Ref<BitmapImage> GetAsFrozen() const { return fe::StaticCast<BitmapImage>(Freezable::GetAsFrozen()); }

protected:
  BitmapImage(const BitmapImage&) = default;
  Ref<Freezable> CloneCurrentValueCore() const override;
};

} // namespace fe::Media
