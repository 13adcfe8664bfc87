/*
 * Keeps a bitmap's pixels in one block of rows, each padded to a multiple of four bytes, and
 * copies rows between that block and buffers whose stride the caller chooses. Construction
 * validates the size and format, derives the stride and zero-fills the block; the constructor
 * taking pixels then fills it through CopyRowsIn. CopyPixels goes the other way for the whole
 * bitmap. Both directions check the caller's buffer before they touch a byte, so a refused call
 * changes nothing.
 */
#include "frontend/BitmapSource.h"

#include "frontend/Exception.h"
#include "frontend/Module.h"
#include "frontend/TypeBuilder.h"

#include <cstring>

namespace fe::Media {

namespace {

// Bytes a buffer of rows needs: every row but the last at its stride, the
// last only as long as its pixels.
std::size_t NeededBytes(std::int32_t rows, std::int32_t rowBytes, std::int32_t stride) {
  // Without this, zero rows would turn rows - 1 into a huge unsigned count.
  if (rows <= 0)
    return 0;
  // Three rows of 5 bytes at stride 8 need 2 * 8 + 5 = 21 bytes, not 24.
  return static_cast<std::size_t>(rows - 1) * static_cast<std::size_t>(stride) +
         static_cast<std::size_t>(rowBytes);
}

// The stride is tested before the size, because the size is computed from it: a negative stride is
// below rowBytes and is refused before NeededBytes would cast it to unsigned.
void CheckBuffer(const void* buffer, std::size_t bufferSize, std::int32_t rows, std::int32_t rowBytes,
                 std::int32_t stride) {
  if (buffer == nullptr)
    throw ArgumentNullException(L"buffer");
  if (stride < rowBytes)
    throw ArgumentException(L"The stride is too small for a row of the bitmap.", L"stride");
  if (bufferSize < NeededBytes(rows, rowBytes, stride))
    throw ArgumentException(L"The buffer is too small for the pixels.", L"buffer");
}

} // namespace

const Type& BitmapSource::TypeOf() {
  static const Type& type = TypeBuilder(&PlatformModule, L"System.Windows.Media.Imaging", L"BitmapSource")
                                .Base<Freezable>()
                                .Build();
  return type;
}

const Type& BitmapPalette::TypeOf() {
  static const Type& type =
      TypeBuilder(&PlatformModule, L"System.Windows.Media.Imaging", L"BitmapPalette", TypeFlags::Sealed)
          .Base<Object>()
          .Build();
  return type;
}

// Rounds up to whole bytes: 10 pixels of 1 bit give (10 + 7) / 8 = 2. The product is taken in 64
// bits, since width times bits can pass 32.
std::int32_t BitmapSource::RowBytes(std::int32_t pixelWidth, PixelFormat format) noexcept {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(pixelWidth) * format.BitsPerPixel() + 7) / 8);
}

// Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 units, so
// 16 bytes where RowBytes gives 15.
std::int32_t BitmapSource::PaddedStride(std::int32_t pixelWidth, PixelFormat format) noexcept {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(pixelWidth) * format.BitsPerPixel() + 31) / 32 *
                                   4);
}

// Must pass before a stride is computed, since RowBytes and PaddedStride narrow their results to
// 32 bits. The last test caps a row at 2^31 - 32 bits, which at 32 bits per pixel allows 67108863
// pixels.
void BitmapSource::Validate(std::int32_t pixelWidth, std::int32_t pixelHeight, PixelFormat format,
                            const Ref<BitmapPalette>& palette) {
  if (pixelWidth <= 0)
    throw ArgumentException(L"The width must be positive.", L"pixelWidth");
  if (pixelHeight <= 0)
    throw ArgumentException(L"The height must be positive.", L"pixelHeight");
  if (format == PixelFormats::Default)
    throw ArgumentException(L"A bitmap needs a pixel format.", L"pixelFormat");
  if (format.IsIndexed() && palette == nullptr)
    throw ArgumentException(L"An indexed pixel format needs a palette.", L"palette");
  // Rows of a bitmap are addressed with 32-bit strides.
  if (static_cast<std::int64_t>(pixelWidth) * format.BitsPerPixel() > (std::int64_t{1} << 31) - 32)
    throw ArgumentException(L"The width is too large.", L"pixelWidth");
}

// A palette given with a format that is not indexed is dropped, not refused.
BitmapSource::BitmapSource(std::int32_t pixelWidth, std::int32_t pixelHeight, double dpiX, double dpiY,
                           PixelFormat format, Ref<BitmapPalette> palette)
    : m_width(pixelWidth), m_height(pixelHeight), m_dpiX(dpiX), m_dpiY(dpiY), m_format(format),
      m_palette(format.IsIndexed() ? std::move(palette) : nullptr), m_stride(0) {
  // Takes m_palette, because the parameter may already have been moved from.
  Validate(pixelWidth, pixelHeight, format, m_palette);
  m_stride = PaddedStride(pixelWidth, format);
  // Both factors are widened first, so the product is not computed in 32 bits.
  m_pixels.assign(static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(pixelHeight), 0);
}

BitmapSource::BitmapSource(std::int32_t pixelWidth, std::int32_t pixelHeight, double dpiX, double dpiY,
                           PixelFormat format, Ref<BitmapPalette> palette, const void* pixels,
                           std::size_t bufferSize, std::int32_t stride)
    : BitmapSource(pixelWidth, pixelHeight, dpiX, dpiY, format, std::move(palette)) {
  // The size is known to be positive here, so the buffer is always checked and a null one ends the
  // construction with ArgumentNullException.
  CopyRowsIn(0, 0, pixelWidth, pixelHeight, pixels, bufferSize, stride);
}

// The copy constructor is protected, out of reach of fe::New.
Ref<Freezable> BitmapSource::CloneCurrentValueCore() const {
  // BitmapImage overrides this so that its clone is a BitmapImage again.
  return Ref<BitmapSource>(new BitmapSource(*this));
}

// Writes only rowBytes per row; bytes between there and the caller's stride keep what they held.
void BitmapSource::CopyPixels(void* buffer, std::size_t bufferSize, std::int32_t stride) const {
  const std::int32_t rowBytes = RowBytes(m_width, m_format);
  CheckBuffer(buffer, bufferSize, m_height, rowBytes, stride);
  auto* out = static_cast<std::uint8_t*>(buffer);
  for (std::int32_t row = 0; row < m_height; ++row)
    std::memcpy(out + static_cast<std::size_t>(row) * stride,
                Pixels() + static_cast<std::size_t>(row) * m_stride, static_cast<std::size_t>(rowBytes));
}

void BitmapSource::CopyRowsIn(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                              const void* buffer, std::size_t bufferSize, std::int32_t stride) {
  const int bits = m_format.BitsPerPixel();
  // The sums are taken in 64 bits, so a large x plus width cannot wrap round and pass as inside.
  // An empty rectangle lying on the right or bottom edge is accepted.
  if (x < 0 || y < 0 || width < 0 || height < 0 || static_cast<std::int64_t>(x) + width > m_width ||
      static_cast<std::int64_t>(y) + height > m_height)
    throw ArgumentException(L"The rectangle lies outside the bitmap.", L"sourceRect");
  // Below a byte per pixel a row part must start on a byte.
  if (bits < 8 && (static_cast<std::int64_t>(x) * bits) % 8 != 0)
    throw ArgumentException(L"The rectangle does not start on a byte.", L"sourceRect");
  // Comes before the buffer check, so an empty rectangle may come with a null buffer.
  if (width == 0 || height == 0)
    return;
  const std::int32_t rowBytes = RowBytes(width, m_format);
  CheckBuffer(buffer, bufferSize, height, rowBytes, stride);
  const auto* in = static_cast<const std::uint8_t*>(buffer);
  // Bytes from the row's start to pixel x: x = 2 at 24 bits gives 48 / 8 = 6. The byte test above
  // keeps this division exact for formats below 8 bits.
  const std::size_t offset = static_cast<std::size_t>(static_cast<std::int64_t>(x) * bits / 8);
  // Source rows count from 0 and target rows from y, each side stepping by its own stride.
  for (std::int32_t row = 0; row < height; ++row)
    std::memcpy(Pixels() + static_cast<std::size_t>(y + row) * m_stride + offset,
                in + static_cast<std::size_t>(row) * stride, static_cast<std::size_t>(rowBytes));
}

} // namespace fe::Media
