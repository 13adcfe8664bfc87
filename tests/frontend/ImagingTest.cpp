/*
 * Builds bitmaps of a few pixels from literal bytes and checks size rules, in-place writes,
 * freezing and pixel format conversion. Source bytes go in with a stride chosen by the test, and
 * the Copy helper reads them back without row padding, so that results compare as plain byte
 * lists. Invalid sizes, rectangles and states must end in an exception of a particular type.
 */
#include "frontend/BitmapImage.h"
#include "frontend/BitmapSource.h"
#include "frontend/Exception.h"
#include "frontend/FormatConvertedBitmap.h"
#include "frontend/WriteableBitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace fe;
using namespace fe::Media;

namespace {

// Fills rows of the padded stride with bytes that count up from first and wrap after 255, padding
// included, so a shifted or swapped row shows in a comparison.
std::vector<std::uint8_t> Pixels(PixelFormat format, std::int32_t width, std::int32_t height,
                                 std::uint8_t first) {
  const std::int32_t stride = BitmapSource::PaddedStride(width, format);
  std::vector<std::uint8_t> pixels(static_cast<size_t>(stride) * height);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint8_t>(first + i);
  return pixels;
}

// Entry i has red and green i but blue 0. The odd channel out shows whether a conversion keeps the
// channel order.
Ref<BitmapPalette> Grey(unsigned count) {
  std::vector<Color> colors;
  for (unsigned i = 0; i < count; ++i)
    colors.push_back(Color::FromRgb(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), 0));
  return New<BitmapPalette>(std::move(colors));
}

// Asks for the rows at their bare width, so bitmaps with different internal strides still compare
// equal when their pixels do.
std::vector<std::uint8_t> Copy(const BitmapSource& bitmap) {
  const std::int32_t stride = BitmapSource::RowBytes(bitmap.PixelWidth(), bitmap.Format());
  std::vector<std::uint8_t> out(static_cast<size_t>(stride) * bitmap.PixelHeight());
  bitmap.CopyPixels(out.data(), out.size(), stride);
  return out;
}

TEST(ImagingTest, RowsArePaddedToWordsAndCopiedOutUnpadded) {
  // Three pixels of 3 bytes fill 9 bytes and are padded to 12; nine 1-bit pixels need 2 bytes and
  // are padded to 4.
  EXPECT_EQ(BitmapSource::PaddedStride(3, PixelFormats::Bgr24), 12);
  EXPECT_EQ(BitmapSource::RowBytes(3, PixelFormats::Bgr24), 9);
  EXPECT_EQ(BitmapSource::PaddedStride(9, PixelFormats::Indexed1), 4);
  EXPECT_EQ(BitmapSource::RowBytes(9, PixelFormats::Indexed1), 2);

  // Rows of 9 bytes given at a stride of 10: the padding byte is not taken.
  std::vector<std::uint8_t> in(20);
  for (size_t i = 0; i < in.size(); ++i)
    in[i] = static_cast<std::uint8_t>(i);
  // 19 bytes are enough for two rows at stride 10, because the last row needs its 9 pixel bytes
  // but no padding: 10 + 9.
  auto bitmap = New<BitmapSource>(3, 2, 96.0, 96.0, PixelFormats::Bgr24, nullptr, in.data(), 19, 10);
  EXPECT_EQ(Copy(*bitmap),
            (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
  EXPECT_EQ(bitmap->Palette(), nullptr) << "a palette is kept only for indexed formats";
}

TEST(ImagingTest, MalformedBitmapsAreRefused) {
  std::vector<std::uint8_t> in(64);
  struct Case {
    const char* what;
    std::int32_t width, height;
    PixelFormat format;
    bool palette;
    size_t size;
    std::int32_t stride;
  };
  // Each row breaks one rule. Two Bgra32 pixels need 8 bytes, so a stride of 7 is too small, and
  // two such rows need 16 bytes, so 15 are too few.
  const Case cases[] = {
      {"zero width", 0, 1, PixelFormats::Bgra32, false, 64, 4},
      {"negative height", 1, -1, PixelFormats::Bgra32, false, 64, 4},
      {"no format", 1, 1, PixelFormats::Default, false, 64, 4},
      {"indexed without palette", 1, 1, PixelFormats::Indexed8, false, 64, 4},
      {"stride below a row", 2, 1, PixelFormats::Bgra32, false, 64, 7},
      {"negative stride", 1, 1, PixelFormats::Bgra32, false, 64, -4},
      {"buffer below the rows", 2, 2, PixelFormats::Bgra32, false, 15, 8},
  };
  for (const Case& c : cases)
    EXPECT_THROW(New<BitmapImage>(c.width, c.height, 96.0, 96.0, c.format, c.palette ? Grey(2) : nullptr,
                                  in.data(), c.size, c.stride),
                 ArgumentException)
        << c.what;
}

TEST(ImagingTest, WritePixelsWritesTheRectangleInPlace) {
  auto target = New<WriteableBitmap>(4, 3, 96.0, 96.0, PixelFormats::Bgra32, nullptr);
  const std::uint32_t in[] = {0x11111111, 0x22222222, 0x33333333, 0x44444444};
  // Source rows are 8 bytes apart, so the third value starts the second row and lands at column 1
  // of row 2 in the target.
  target->WritePixels(Int32Rect{1, 1, 2, 2}, in, sizeof in, 8);
  const auto* pixels = static_cast<const std::uint32_t*>(target->BackBuffer());
  // The stride is in bytes; divided by the 4 bytes of a pixel it becomes the step between rows of
  // the 32-bit pointer.
  const std::int32_t words = target->BackBufferStride() / 4;
  EXPECT_EQ(pixels[0], 0u);
  EXPECT_EQ(pixels[words + 1], 0x11111111u);
  EXPECT_EQ(pixels[words + 2], 0x22222222u);
  EXPECT_EQ(pixels[2 * words + 1], 0x33333333u);
  EXPECT_EQ(pixels[2 * words + 2], 0x44444444u);
  EXPECT_EQ(pixels[2 * words + 3], 0u);

  // Columns 3 and 4 are asked for, but the bitmap is 4 wide and ends at column 3.
  EXPECT_THROW(target->WritePixels(Int32Rect{3, 0, 2, 1}, in, sizeof in, 8), ArgumentException);
  // Two rows at stride 8 need 16 bytes and the call admits to 12.
  EXPECT_THROW(target->WritePixels(Int32Rect{0, 0, 2, 2}, in, 12, 8), ArgumentException);
  EXPECT_THROW(target->WritePixels(Int32Rect{0, 0, 2, 2}, nullptr, 16, 8), ArgumentNullException);
}

TEST(ImagingTest, FrozenBitmapsRefuseChangesAndLockedOnesCannotFreeze) {
  auto bitmap = New<WriteableBitmap>(2, 2, 96.0, 96.0, PixelFormats::Pbgra32, nullptr);
  bitmap->Lock();
  EXPECT_FALSE(bitmap->CanFreeze());
  EXPECT_THROW(bitmap->Freeze(), InvalidOperationException);

  // A locked bitmap cannot freeze itself, yet it can hand out a frozen copy. The copy does not
  // take over the lock, and the original stays locked until the Unlock below.
  auto frozen = bitmap->GetAsFrozen();
  ASSERT_NE(frozen, bitmap);
  EXPECT_TRUE(frozen->IsFrozen());
  EXPECT_FALSE(frozen->IsLocked());
  EXPECT_TRUE(IsExactly<WriteableBitmap>(frozen)) << "the copy keeps its class";
  EXPECT_EQ(frozen->GetAsFrozen(), frozen) << "a frozen object is its own frozen form";

  const std::uint32_t pixel = 1;
  EXPECT_THROW(frozen->WritePixels(Int32Rect{0, 0, 1, 1}, &pixel, 4, 4), InvalidOperationException);
  EXPECT_THROW(frozen->Lock(), InvalidOperationException);

  bitmap->Unlock();
  EXPECT_TRUE(bitmap->CanFreeze());
  // Locks and unlocks must balance: the single lock is already released.
  EXPECT_THROW(bitmap->Unlock(), InvalidOperationException);
}

TEST(ImagingTest, ConversionToPremultipliedBgra) {
  // Blue, green, red, alpha: half-transparent white and opaque red.
  const std::uint8_t bgra[] = {255, 255, 255, 128, 0, 0, 255, 255};
  auto source = New<BitmapSource>(2, 1, 96.0, 96.0, PixelFormats::Bgra32, nullptr, bgra, sizeof bgra, 8);
  FormatConvertedBitmap converted(source, PixelFormats::Pbgra32, nullptr, 0.0);
  EXPECT_EQ(converted.Format(), PixelFormats::Pbgra32);
  // Each colour is scaled by alpha over 255, so 255 at alpha 128 becomes 128, while the opaque
  // pixel is unchanged.
  EXPECT_EQ(Copy(converted), (std::vector<std::uint8_t>{128, 128, 128, 128, 0, 0, 255, 255}));

  // Two indices and two bytes of padding. Index 3 looks up the palette entry with blue 0, green 3,
  // red 3 and comes out opaque.
  const std::uint8_t indices[] = {3, 1, 0, 0};
  auto indexed = New<BitmapImage>(2, 1, 96.0, 96.0, PixelFormats::Indexed8, Grey(4), indices, 4, 4);
  EXPECT_EQ(Copy(FormatConvertedBitmap(indexed, PixelFormats::Pbgra32, nullptr, 0.0)),
            (std::vector<std::uint8_t>{0, 3, 3, 255, 0, 1, 1, 255}));

  // One pixel of 3 bytes plus padding. The format has no alpha, so the result gets 255.
  const std::uint8_t bgr[] = {1, 2, 3, 0};
  auto opaque = New<BitmapSource>(1, 1, 96.0, 96.0, PixelFormats::Bgr24, nullptr, bgr, 4, 4);
  EXPECT_EQ(Copy(FormatConvertedBitmap(opaque, PixelFormats::Pbgra32, nullptr, 0.0)),
            (std::vector<std::uint8_t>{1, 2, 3, 255}));

  EXPECT_THROW(FormatConvertedBitmap(opaque, PixelFormats::Bgr24, nullptr, 0.0), NotSupportedException);
  EXPECT_THROW(FormatConvertedBitmap(nullptr, PixelFormats::Pbgra32, nullptr, 0.0), ArgumentNullException);
}

TEST(ImagingTest, WriteableBitmapCopiesItsSource) {
  auto pixels = Pixels(PixelFormats::Indexed4, 3, 2, 7);
  // Three 4-bit pixels take 2 bytes, padded to the stride of 4. The two resolutions differ so that
  // a mix-up of X and Y would show in DpiY.
  auto source =
      New<BitmapImage>(3, 2, 72.0, 144.0, PixelFormats::Indexed4, Grey(16), pixels.data(), pixels.size(), 4);
  WriteableBitmap copy(source);
  EXPECT_EQ(copy.Format(), PixelFormats::Indexed4);
  // References compare by object, so the copy must share the palette of its source, not rebuild
  // it.
  EXPECT_EQ(copy.Palette(), source->Palette());
  EXPECT_EQ(copy.DpiY(), 144.0);
  EXPECT_EQ(Copy(copy), Copy(*source));
  EXPECT_THROW(WriteableBitmap(Ref<BitmapSource>()), ArgumentNullException);
}

} // namespace
