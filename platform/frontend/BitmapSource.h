#pragma once
#include "frontend/BitmapPalette.h"
#include "frontend/Freezable.h"
#include "frontend/PixelFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fe::Media {

// A bitmap of the front ends' imaging: its size in pixels, resolution, pixel
// format, palette (indexed formats only) and pixels. The pixels are kept in
// rows of Stride() bytes, each row padded to whole 32-bit words.
class BitmapSource : public Freezable {
public:
  FE_DECLARE_TYPE()

  // A bitmap of the given pixels: rows of stride bytes, bufferSize bytes in
  // all. ArgumentException for a size that is not positive, the default
  // format, an indexed format without palette, a stride too small for a row
  // or a buffer too small for the rows.
  BitmapSource(std::int32_t pixelWidth, std::int32_t pixelHeight, double dpiX, double dpiY,
               PixelFormat format, Ref<BitmapPalette> palette, const void* pixels, std::size_t bufferSize,
               std::int32_t stride);

  std::int32_t PixelWidth() const noexcept { return m_width; }
  std::int32_t PixelHeight() const noexcept { return m_height; }
  double DpiX() const noexcept { return m_dpiX; }
  double DpiY() const noexcept { return m_dpiY; }
  PixelFormat Format() const noexcept { return m_format; }
  const Ref<BitmapPalette>& Palette() const noexcept { return m_palette; }

  // Copies the whole bitmap into rows of stride bytes; the same errors as
  // the constructor for a stride or buffer too small.
  void CopyPixels(void* buffer, std::size_t bufferSize, std::int32_t stride) const;

  Ref<BitmapSource> GetAsFrozen() const { return fe::StaticCast<BitmapSource>(Freezable::GetAsFrozen()); }

  // Bytes of one row without padding, and with padding to whole words.
  static std::int32_t RowBytes(std::int32_t pixelWidth, PixelFormat format) noexcept;
  static std::int32_t PaddedStride(std::int32_t pixelWidth, PixelFormat format) noexcept;

protected:
  // A bitmap of zeroed pixels.
  BitmapSource(std::int32_t pixelWidth, std::int32_t pixelHeight, double dpiX, double dpiY,
               PixelFormat format, Ref<BitmapPalette> palette);
  BitmapSource(const BitmapSource&) = default;

  Ref<Freezable> CloneCurrentValueCore() const override;

  std::int32_t Stride() const noexcept { return m_stride; }
  std::uint8_t* Pixels() noexcept { return m_pixels.data(); }
  const std::uint8_t* Pixels() const noexcept { return m_pixels.data(); }
  // Copies rows of rect from a buffer laid out with stride into the same
  // place of this bitmap, after the checks of WritePixels.
  void CopyRowsIn(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, const void* buffer,
                  std::size_t bufferSize, std::int32_t stride);

private:
  static void Validate(std::int32_t pixelWidth, std::int32_t pixelHeight, PixelFormat format,
                       const Ref<BitmapPalette>& palette);

  std::int32_t m_width;
  std::int32_t m_height;
  double m_dpiX;
  double m_dpiY;
  PixelFormat m_format;
  Ref<BitmapPalette> m_palette;
  std::int32_t m_stride;
  std::vector<std::uint8_t> m_pixels;
};

} // namespace fe::Media
