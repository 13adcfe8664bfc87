#include "native/GdiPlusBitmap.h"
#include "native/Win32Journal.h"

#include <gmock/gmock.h>

#include <cstring>
#include <vector>

using namespace Gdiplus;
using ::testing::ElementsAre;

namespace {

class GdiPlusBitmapTest : public ::testing::Test {
protected:
  void SetUp() override {
    GdiPlusStandIn::Instance().Reset();
    GdiBitmapTable::Instance().Reset();
    Win32Journal::Instance().Clear();
  }
};

// A palette block of n entries, as GDI+ lays it out.
std::vector<BYTE> PaletteBlock(const std::vector<ARGB>& aEntries) {
  // ColorPalette already contains one entry, so only the others are added: two entries need 12 + 4
  // = 16 bytes. The check for an empty list keeps size() - 1 from wrapping around to a huge value.
  std::vector<BYTE> aBlock(sizeof(ColorPalette) + (aEntries.size() ? aEntries.size() - 1 : 0) * sizeof(ARGB));
  auto* pPalette = reinterpret_cast<ColorPalette*>(aBlock.data());
  pPalette->Flags = 0;
  pPalette->Count = static_cast<UINT>(aEntries.size());
  // Entries is declared with one element, so the copy goes by byte offset into the block and not
  // through the array.
  std::memcpy(aBlock.data() + offsetof(ColorPalette, Entries), aEntries.data(),
              aEntries.size() * sizeof(ARGB));
  return aBlock;
}

std::vector<ARGB> PaletteOf(const Bitmap& bitmap) {
  // The bitmap says how large the block must be, and the Count it writes there sets how many
  // entries are returned. A palette that was replaced by a shorter one therefore comes back at its
  // own length.
  std::vector<BYTE> aBlock(static_cast<size_t>(bitmap.GetPaletteSize()));
  auto* pPalette = reinterpret_cast<ColorPalette*>(aBlock.data());
  EXPECT_EQ(bitmap.GetPalette(pPalette, bitmap.GetPaletteSize()), Ok);
  std::vector<ARGB> aEntries(pPalette->Count);
  std::memcpy(aEntries.data(), aBlock.data() + offsetof(ColorPalette, Entries),
              aEntries.size() * sizeof(ARGB));
  return aEntries;
}

TEST_F(GdiPlusBitmapTest, FormatsCarryTheirBitsPerPixel) {
  struct Case {
    PixelFormat eFormat;
    UINT uBits;
    bool bIndexed;
  };
  // For each format the size, the indexed flag and the format reported by a new bitmap have to
  // agree with the table.
  const Case aCases[] = {{PixelFormat1bppIndexed, 1, true}, {PixelFormat4bppIndexed, 4, true},
                         {PixelFormat8bppIndexed, 8, true}, {PixelFormat24bppRGB, 24, false},
                         {PixelFormat32bppRGB, 32, false},  {PixelFormat32bppARGB, 32, false},
                         {PixelFormat32bppPARGB, 32, false}};
  for (const Case& rCase : aCases) {
    EXPECT_EQ(GetPixelFormatSize(rCase.eFormat), rCase.uBits) << std::hex << rCase.eFormat;
    EXPECT_EQ(IsIndexedPixelFormat(rCase.eFormat), rCase.bIndexed) << std::hex << rCase.eFormat;
    Bitmap bitmap(3, 2, rCase.eFormat);
    EXPECT_EQ(bitmap.GetLastStatus(), Ok);
    EXPECT_EQ(bitmap.GetPixelFormat(), rCase.eFormat);
  }
  // A constructor has no return value, so a bad width or an unknown format shows up in
  // GetLastStatus.
  EXPECT_EQ(Bitmap(0, 1, PixelFormat24bppRGB).GetLastStatus(), InvalidParameter);
  EXPECT_EQ(Bitmap(1, 1, 0x1234).GetLastStatus(), InvalidParameter);
}

TEST_F(GdiPlusBitmapTest, IndexedBitmapsStartWithAFullPaletteThatCanBeReplaced) {
  EXPECT_EQ(PaletteOf(Bitmap(1, 1, PixelFormat1bppIndexed)), (std::vector<ARGB>{0xFF000000, 0xFFFFFFFF}));
  EXPECT_EQ(PaletteOf(Bitmap(1, 1, PixelFormat4bppIndexed)).size(), 16u);
  EXPECT_EQ(PaletteOf(Bitmap(1, 1, PixelFormat8bppIndexed)).size(), 256u);

  // A shorter palette than the bit count allows is kept as it is.
  Bitmap bitmap(1, 1, PixelFormat8bppIndexed);
  const std::vector<BYTE> aBlock = PaletteBlock({0xFF112233, 0x80445566});
  EXPECT_EQ(bitmap.SetPalette(reinterpret_cast<const ColorPalette*>(aBlock.data())), Ok);
  EXPECT_EQ(PaletteOf(bitmap), (std::vector<ARGB>{0xFF112233, 0x80445566}));

  // A 4-bit palette has 16 entries and needs 8 + 16 * 4 = 72 bytes. The size passed below, 8,
  // covers only Flags and Count.
  std::vector<BYTE> aSmall(sizeof(ColorPalette));
  EXPECT_EQ(
      Bitmap(1, 1, PixelFormat4bppIndexed).GetPalette(reinterpret_cast<ColorPalette*>(aSmall.data()), 8),
      InsufficientBuffer);
}

TEST_F(GdiPlusBitmapTest, LockBitsHandsOutTheBitsInPlaceInTheOwnFormat) {
  Bitmap bitmap(3, 2, PixelFormat8bppIndexed);
  BitmapData data{};
  ASSERT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat8bppIndexed, &data),
            Ok);
  EXPECT_EQ(data.Width, 3u);
  EXPECT_EQ(data.Height, 2u);
  EXPECT_EQ(data.Stride, 4) << "rows are aligned to 4 bytes";
  EXPECT_EQ(data.PixelFormat, PixelFormat8bppIndexed);
  // Row 1, column 2, at byte 4 + 2 = 6. It is the pixel that GetPixel(2, 1) reads after the
  // unlock, which shows that the write reached the bitmap itself.
  static_cast<BYTE*>(data.Scan0)[data.Stride + 2] = 255;

  // A separate structure, so that the refused lock cannot disturb data, which UnlockBits still
  // needs.
  BitmapData again{};
  EXPECT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat8bppIndexed, &again), WrongState);
  HBITMAP hBitmap = nullptr;
  EXPECT_EQ(bitmap.GetHBITMAP(Color(Color::Transparent), &hBitmap), WrongState);
  EXPECT_EQ(bitmap.UnlockBits(&data), Ok);
  // The first unlock ended the lock, so a second one has nothing to release.
  EXPECT_EQ(bitmap.UnlockBits(&data), WrongState);

  Color color;
  EXPECT_EQ(bitmap.GetPixel(2, 1, &color), Ok);
  EXPECT_EQ(color.GetValue(), 0xFFFFFFFFu) << "index 255 of the grey ramp";

  // Covers columns 1 and 2 of row 1. Scan0 points at column 1, so index 1 is column 2, the pixel
  // set to 255 above.
  const Rect part{1, 1, 2, 1};
  ASSERT_EQ(bitmap.LockBits(&part, ImageLockModeRead, PixelFormat8bppIndexed, &data), Ok);
  EXPECT_EQ(data.Width, 2u);
  EXPECT_EQ(static_cast<BYTE*>(data.Scan0)[1], 255);
  bitmap.UnlockBits(&data);

  // Refused calls are recorded in order like the successful ones, while GetPixel leaves no entry.
  EXPECT_THAT(Win32Journal::Instance().GetFunctions(),
              ElementsAre(L"Gdiplus::Bitmap::LockBits", L"Gdiplus::Bitmap::LockBits",
                          L"Gdiplus::Bitmap::GetHBITMAP", L"Gdiplus::Bitmap::UnlockBits",
                          L"Gdiplus::Bitmap::UnlockBits", L"Gdiplus::Bitmap::LockBits",
                          L"Gdiplus::Bitmap::UnlockBits"));
}

TEST_F(GdiPlusBitmapTest, LockBitsRefusals) {
  Bitmap bitmap(4, 4, PixelFormat4bppIndexed);
  BitmapData data{};
  // Starts at column 2 and is 4 wide, so it would end at column 6 of a bitmap 4 wide.
  const Rect outside{2, 0, 4, 1};
  // Column 1 begins 1 * 4 = 4 bits into the row, and Scan0 can only point at a whole byte.
  const Rect oddStart{1, 0, 2, 1}; // half a byte in
  EXPECT_EQ(bitmap.LockBits(&outside, ImageLockModeRead, PixelFormat4bppIndexed, &data), InvalidParameter);
  EXPECT_EQ(bitmap.LockBits(&oddStart, ImageLockModeRead, PixelFormat4bppIndexed, &data), InvalidParameter);
  // A lock needs at least one of the read and write flags.
  EXPECT_EQ(bitmap.LockBits(nullptr, 0, PixelFormat4bppIndexed, &data), InvalidParameter);
  // The format is a known one, but it is not the bitmap's own, and locking does not convert.
  EXPECT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), NotImplemented);

  // The status given here is the one the next lock returns.
  GdiPlusStandIn::Instance().FailNextLockBits(Win32Error);
  EXPECT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat4bppIndexed, &data), Win32Error);
  EXPECT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat4bppIndexed, &data), Ok)
      << "the failure on demand is for one call; refusals leave the bitmap unlocked";
  bitmap.UnlockBits(&data);
}

// The pixels of a converted section, as blue, green, red, alpha words.
std::vector<DWORD> SectionPixels(HBITMAP hBitmap) {
  // The handle has to be in the table, since the result is used without a check. The bits are
  // taken as packed 32-bit pixels; with blue in the lowest byte, each word reads as 0xAARRGGBB.
  const auto info = GdiBitmapTable::Instance().GetBitmapInfo(hBitmap);
  std::vector<DWORD> aPixels(info->aBits.size() / 4);
  std::memcpy(aPixels.data(), info->aBits.data(), info->aBits.size());
  return aPixels;
}

TEST_F(GdiPlusBitmapTest, ConversionDrawsThePixelsOverTheBackground) {
  Bitmap bitmap(3, 1, PixelFormat32bppARGB);
  // Color takes alpha, red, green, blue, in that order.
  bitmap.SetPixel(0, 0, Color(0xFF, 0x10, 0x20, 0x30)); // opaque
  bitmap.SetPixel(1, 0, Color(0x00, 0x77, 0x77, 0x77)); // fully transparent
  bitmap.SetPixel(2, 0, Color(0x80, 0xFF, 0x00, 0x00)); // half red

  HBITMAP hGrey = nullptr;
  // Over an opaque background every result is opaque: the first pixel stays as it is and the fully
  // transparent one becomes the background, 0xFFD3D3D3.
  ASSERT_EQ(bitmap.GetHBITMAP(Color(Color::LightGray), &hGrey), Ok);
  const auto info = GdiBitmapTable::Instance().GetBitmapInfo(hGrey);
  EXPECT_EQ(info->header.biBitCount, 32);
  EXPECT_EQ(info->header.biWidth, 3);
  EXPECT_EQ(info->header.biHeight, -1);
  EXPECT_TRUE(info->bFromGdiPlus);
  EXPECT_EQ(info->argbBackground, Color::LightGray);
  // Half red over light grey: red 0x80 + 0x69 (0xD3 * 0x7F / 0xFF), green and blue 0x69.
  EXPECT_THAT(SectionPixels(hGrey), ElementsAre(0xFF102030u, 0xFFD3D3D3u, 0xFFE96969u));

  HBITMAP hClear = nullptr;
  // Premultiplying scales each colour by alpha: red 0xFF * 0x80 / 0xFF = 0x80 gives 0x80800000.
  // With alpha 0 the 0x77 values vanish and the whole word is 0.
  ASSERT_EQ(bitmap.GetHBITMAP(Color(Color::Transparent), &hClear), Ok);
  EXPECT_EQ(GdiBitmapTable::Instance().GetBitmapInfo(hClear)->argbBackground, Color::Transparent);
  EXPECT_THAT(SectionPixels(hClear), ElementsAre(0xFF102030u, 0x00000000u, 0x80800000u))
      << "over a transparent background the pixels stay, premultiplied";
  EXPECT_NE(hGrey, hClear);
  EXPECT_EQ(GdiBitmapTable::Instance().GetLiveCount(), 2u) << "each conversion is the caller's own section";
}

TEST_F(GdiPlusBitmapTest, IndexedConversionReadsThroughThePalette) {
  Bitmap bitmap(2, 1, PixelFormat1bppIndexed);
  const std::vector<BYTE> aBlock = PaletteBlock({0xFF0000FF, 0xFF00FF00});
  bitmap.SetPalette(reinterpret_cast<const ColorPalette*>(aBlock.data()));
  BitmapData data{};
  bitmap.LockBits(nullptr, ImageLockModeWrite, PixelFormat1bppIndexed, &data);
  // The highest bit is the first pixel: 0 picks entry 0, blue, and the next bit, 1, picks entry 1,
  // green. Both entries are opaque, so the background does not show.
  static_cast<BYTE*>(data.Scan0)[0] = 0b0100'0000;
  bitmap.UnlockBits(&data);
  HBITMAP hBitmap = nullptr;
  ASSERT_EQ(bitmap.GetHBITMAP(Color(), &hBitmap), Ok);
  EXPECT_THAT(SectionPixels(hBitmap), ElementsAre(0xFF0000FFu, 0xFF00FF00u));
}

TEST_F(GdiPlusBitmapTest, BitmapOverCallerPixelsReadsThemInPlace) {
  // Premultiplied pixels in a caller's buffer with a wider stride.
  std::vector<BYTE> aBuffer(16 * 2, 0);
  const BYTE aPixel[4] = {0x20, 0x10, 0x40, 0x80}; // blue, green, red, alpha
  std::memcpy(aBuffer.data() + 16, aPixel, 4);
  {
    // The inner scope destroys the bitmap at its end, which is what brings the live count back to
    // 0.
    Bitmap bitmap(2, 2, 16, PixelFormat32bppPARGB, aBuffer.data());
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    EXPECT_EQ(GdiPlusStandIn::Instance().GetLiveBitmapCount(), 1u);
    HBITMAP hBitmap = nullptr;
    ASSERT_EQ(bitmap.GetHBITMAP(Color(Color::Transparent), &hBitmap), Ok);
    // The section has no gap between rows, so row 1 starts at index 2. The pixel is unchanged
    // because it was premultiplied already; a second pass would halve red from 0x40 to 0x20.
    EXPECT_EQ(SectionPixels(hBitmap)[2], 0x80401020u);
  }
  EXPECT_EQ(GdiPlusStandIn::Instance().GetLiveBitmapCount(), 0u);
  // A stride of 6 is shorter than the 8 bytes that a row of two pixels needs.
  EXPECT_EQ(Bitmap(2, 2, 6, PixelFormat32bppPARGB, aBuffer.data()).GetLastStatus(), InvalidParameter);
  EXPECT_EQ(Bitmap(2, 2, 16, PixelFormat32bppPARGB, nullptr).GetLastStatus(), InvalidParameter);
}

TEST_F(GdiPlusBitmapTest, ConversionFailures) {
  Bitmap bitmap(1, 1, PixelFormat24bppRGB);
  HBITMAP hBitmap = nullptr;
  // This failure belongs to the conversion itself and gives GenericError. The one armed below hits
  // the section that the conversion creates and comes back as Win32Error. In both cases the handle
  // stays null and no section is left behind, and the last call succeeds because both failures are
  // used up.
  GdiPlusStandIn::Instance().FailNextGetHBITMAP();
  EXPECT_EQ(bitmap.GetHBITMAP(Color(), &hBitmap), GenericError);
  EXPECT_EQ(hBitmap, nullptr);
  GdiBitmapTable::Instance().FailNextCreateDIBSection();
  EXPECT_EQ(bitmap.GetHBITMAP(Color(), &hBitmap), Win32Error);
  EXPECT_EQ(hBitmap, nullptr);
  EXPECT_EQ(GdiBitmapTable::Instance().GetLiveCount(), 0u);
  EXPECT_EQ(bitmap.GetHBITMAP(Color(), &hBitmap), Ok);
}

} // namespace
