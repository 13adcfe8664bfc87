#pragma once
#include "frontend/BitmapSource.h"

namespace fe::Media {

// A bitmap converted into another pixel format. This platform converts
// into Pbgra32 only, from Bgr24, Bgr32, Bgra32, Pbgra32, Gray8 and the
// indexed formats (through their palette); any other pair fails with
// NotSupportedException. A null source fails with
// ArgumentNullException("source").
class FormatConvertedBitmap final : public BitmapSource {
public:
  FE_DECLARE_TYPE()

  FormatConvertedBitmap(const Ref<BitmapSource>& source, PixelFormat destinationFormat,
                        Ref<BitmapPalette> destinationPalette, double alphaThreshold);

  Ref<FormatConvertedBitmap> GetAsFrozen() const {
    return fe::StaticCast<FormatConvertedBitmap>(Freezable::GetAsFrozen());
  }

protected:
  FormatConvertedBitmap(const FormatConvertedBitmap&) = default;
  Ref<Freezable> CloneCurrentValueCore() const override;

private:
  FormatConvertedBitmap(const BitmapSource& source, PixelFormat destinationFormat,
                        Ref<BitmapPalette> destinationPalette);
};

} // namespace fe::Media
