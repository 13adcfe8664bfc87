/*
 * Converts a whole bitmap to premultiplied 32-bit pixels while the object is being constructed.
 * The public constructor sends the source through Convertible, which rejects a null source or an
 * unsupported pair of formats, and then delegates to the private one. That one copies the source's
 * pixels into a temporary buffer and writes each through ReadPixel and Premultiply into the
 * storage of the base class.
 */
#include "frontend/FormatConvertedBitmap.h"

#include "frontend/Exception.h"
#include "frontend/Module.h"
#include "frontend/TypeBuilder.h"

#include <vector>

namespace fe::Media {

namespace {

const BitmapSource& Convertible(const Ref<BitmapSource>& source, PixelFormat destinationFormat) {
  // Must come first, as the lines below dereference the source. Returning a reference lets this
  // check run inside the delegating call, before the base class is built from the source's size.
  if (source == nullptr)
    throw ArgumentNullException(L"source");
  using K = PixelFormat::Kind;
  const K from = source->Format().GetKind();
  const bool fromKnown = from == K::Bgr24 || from == K::Bgr32 || from == K::Bgra32 || from == K::Pbgra32 ||
                         from == K::Gray8 || source->Format().IsIndexed();
  if (destinationFormat != PixelFormats::Pbgra32 || !fromKnown)
    throw NotSupportedException(L"This pixel format conversion is not supported.");
  return *source;
}

std::uint8_t Premultiply(std::uint8_t value, std::uint8_t alpha) {
  // Adding 127 rounds to the nearest value: 100 at alpha 127 is 49.8 and gives 50. Alpha 255
  // returns the value unchanged, and alpha 0 gives 0.
  return static_cast<std::uint8_t>((static_cast<unsigned>(value) * alpha + 127) / 255);
}

// The colour of pixel x of a row as blue, green, red, alpha, not premultiplied
// (a premultiplied source is taken as it is).
Color ReadPixel(const std::uint8_t* row, std::int32_t x, PixelFormat format, const BitmapPalette* palette) {
  using K = PixelFormat::Kind;
  auto fromPalette = [palette](unsigned index) {
    const auto& colors = palette->Colors();
    // An index past the end of the palette becomes black instead of reading outside the list.
    return index < colors.size() ? colors[index] : Color::FromRgb(0, 0, 0);
  };
  switch (format.GetKind()) {
  case K::Indexed1:
    // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5. With
    // four bits per pixel, even x takes the upper half of the byte.
    return fromPalette((row[x / 8] >> (7 - x % 8)) & 0x1);
  case K::Indexed4:
    return fromPalette((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
  case K::Indexed8:
    return fromPalette(row[x]);
  case K::Gray8:
    return Color::FromRgb(row[x], row[x], row[x]);
  case K::Bgr24:
    return Color::FromRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
  case K::Bgr32:
    // The fourth byte of a Bgr32 pixel is not alpha and is left unread.
    return Color::FromRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
  default:
    return Color::FromArgb(row[4 * x + 3], row[4 * x + 2], row[4 * x + 1], row[4 * x]);
  }
}

} // namespace

const Type& FormatConvertedBitmap::TypeOf() {
  static const Type& type = TypeBuilder(&PlatformModule, L"System.Windows.Media.Imaging",
                                        L"FormatConvertedBitmap", TypeFlags::Sealed)
                                .Base<BitmapSource>()
                                .Build();
  return type;
}

FormatConvertedBitmap::FormatConvertedBitmap(const Ref<BitmapSource>& source, PixelFormat destinationFormat,
                                             Ref<BitmapPalette> destinationPalette, double /*alphaThreshold*/)
    : FormatConvertedBitmap(Convertible(source, destinationFormat), destinationFormat,
                            std::move(destinationPalette)) {}

FormatConvertedBitmap::FormatConvertedBitmap(const BitmapSource& source, PixelFormat destinationFormat,
                                             Ref<BitmapPalette> destinationPalette)
    : BitmapSource(source.PixelWidth(), source.PixelHeight(), source.DpiX(), source.DpiY(), destinationFormat,
                   std::move(destinationPalette)) {
  const PixelFormat from = source.Format();
  const std::int32_t sourceStride = PaddedStride(PixelWidth(), from);
  std::vector<std::uint8_t> in(static_cast<std::size_t>(sourceStride) *
                               static_cast<std::size_t>(PixelHeight()));
  source.CopyPixels(in.data(), in.size(), sourceStride);
  // Such pixels are already multiplied by alpha; doing it again would darken them, taking 50 at
  // alpha 128 down to 25.
  const bool premultiplied = from == PixelFormats::Pbgra32;
  for (std::int32_t y = 0; y < PixelHeight(); ++y) {
    const std::uint8_t* row = in.data() + static_cast<std::size_t>(y) * sourceStride;
    std::uint8_t* out = Pixels() + static_cast<std::size_t>(y) * Stride();
    for (std::int32_t x = 0; x < PixelWidth(); ++x) {
      const Color c = ReadPixel(row, x, from, source.Palette().get());
      out[4 * x] = premultiplied ? c.B : Premultiply(c.B, c.A);
      out[4 * x + 1] = premultiplied ? c.G : Premultiply(c.G, c.A);
      out[4 * x + 2] = premultiplied ? c.R : Premultiply(c.R, c.A);
      out[4 * x + 3] = c.A;
    }
  }
}

// The copy constructor is protected, out of reach of fe::New.
Ref<Freezable> FormatConvertedBitmap::CloneCurrentValueCore() const {
  return Ref<FormatConvertedBitmap>(new FormatConvertedBitmap(*this));
}

} // namespace fe::Media
