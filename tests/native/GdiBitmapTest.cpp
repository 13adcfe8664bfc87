#include "native/GdiBitmap.h"
#include "native/Win32Journal.h"

#include <gmock/gmock.h>

#include <cstring>
#include <vector>

using ::testing::ElementsAre;

namespace {

// A header and colour table in one block, laid out the way a caller builds a
// BITMAPINFO for an indexed section: room for the header and nColors entries.
struct InfoBlock {
  // The header takes 40 bytes, or 10 units of 4, so the 11th unit leaves room for one entry more
  // than nColors. Even with nColors 0 the block therefore holds a complete BITMAPINFO of 44 bytes;
  // with 256 colours it has 1068. The vector starts zeroed, so fields not set here, such as
  // biSizeImage, are 0.
  InfoBlock(LONG nWidth, LONG nHeight, WORD wBitCount, DWORD nColors) : aBlock((nColors + 11) * 4) {
    BITMAPINFOHEADER& rHeader = Header();
    rHeader.biSize = sizeof(BITMAPINFOHEADER);
    rHeader.biWidth = nWidth;
    rHeader.biHeight = nHeight;
    rHeader.biPlanes = 1;
    rHeader.biBitCount = wBitCount;
    rHeader.biCompression = BI_RGB;
    rHeader.biClrUsed = nColors;
    rHeader.biClrImportant = nColors;
  }
  BITMAPINFOHEADER& Header() { return *reinterpret_cast<BITMAPINFOHEADER*>(aBlock.data()); }
  // nIndex has to stay below the nColors given to the constructor, since the copy is not checked
  // against the block's size.
  void SetColor(DWORD nIndex, RGBQUAD color) {
    std::memcpy(aBlock.data() + sizeof(BITMAPINFOHEADER) + nIndex * sizeof(RGBQUAD), &color, sizeof color);
  }
  // The pointer leads into aBlock and is valid only while this object lives.
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(aBlock.data()); }

  std::vector<BYTE> aBlock;
};

class GdiBitmapTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Several tests leave their sections undeleted, so without this the live counts would depend
    // on which tests ran before.
    GdiBitmapTable::Instance().Reset();
    Win32Journal::Instance().Clear();
  }
};

// The size of the bits in the header is the caller's; only 0 is filled in.
TEST_F(GdiBitmapTest, SectionKeepsTheImageSizeItIsGiven) {
  // A row of 3 pixels at 8 bits takes 3 bytes, padded to 4, and two rows make 8. That is what a
  // given 0 becomes, while 123 is kept although it does not match the rows.
  for (DWORD dwGiven : {0u, 8u, 123u}) {
    InfoBlock block(3, -2, 8, 256);
    block.Header().biSizeImage = dwGiven;
    void* pvBits = nullptr;
    const HBITMAP hBitmap = CreateDIBSection(nullptr, block.Info(), DIB_RGB_COLORS, &pvBits, nullptr, 0);
    ASSERT_NE(hBitmap, nullptr);
    EXPECT_EQ(GdiBitmapTable::Instance().GetBitmapInfo(hBitmap)->header.biSizeImage, dwGiven ? dwGiven : 8u);
    DeleteObject(hBitmap);
  }
}

TEST_F(GdiBitmapTest, IndexedTopDownSectionKeepsHeaderColoursAndBits) {
  InfoBlock block(3, -2, 8, 256);
  for (DWORD i = 0; i < 256; ++i) {
    // Gives every entry a different blue and green, so a shifted or reordered table shows up:
    // entry 200 has blue 200 and green 255 - 200 = 55.
    block.SetColor(i, RGBQUAD{BYTE(i), BYTE(255 - i), 7, 0});
  }
  void* pvBits = nullptr;
  const HBITMAP hBitmap = CreateDIBSection(nullptr, block.Info(), DIB_RGB_COLORS, &pvBits, nullptr, 0);
  ASSERT_NE(hBitmap, nullptr);
  ASSERT_NE(pvBits, nullptr);
  BYTE aRows[8] = {1, 2, 3, 0, 4, 5, 6, 0}; // rows of 3 pixels, aligned to 4 bytes
  // Written through the pointer that CreateDIBSection returned; finding the same bytes in aBits
  // below shows that the table reports this memory.
  std::memcpy(pvBits, aRows, sizeof aRows);

  const auto info = GdiBitmapTable::Instance().GetBitmapInfo(hBitmap);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->header.biHeight, -2);
  EXPECT_EQ(info->header.biBitCount, 8);
  EXPECT_EQ(info->header.biSizeImage, 8u);
  EXPECT_EQ(info->nStride, 4);
  ASSERT_EQ(info->aColors.size(), 256u);
  EXPECT_EQ(info->aColors[200], (RGBQUAD{200, 55, 7, 0}));
  EXPECT_THAT(info->aBits, ElementsAre(1, 2, 3, 0, 4, 5, 6, 0));
  EXPECT_FALSE(info->bFromGdiPlus);

  DIBSECTION ds{};
  EXPECT_EQ(GetObjectW(hBitmap, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 3);
  // BITMAP gives the height without its sign, while the header in dsBmih keeps -2 and with it the
  // top-down order.
  EXPECT_EQ(ds.dsBm.bmHeight, 2);
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 4);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
  EXPECT_EQ(ds.dsBm.bmBits, pvBits);
  EXPECT_EQ(ds.dsBmih.biHeight, -2);
  // The buffer size selects the answer: the same call fills a DIBSECTION above and only a BITMAP
  // here, and returns the size filled.
  BITMAP bm{};
  EXPECT_EQ(GetObjectW(hBitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBits, pvBits);
}

TEST_F(GdiBitmapTest, ColourTableDefaultsToAllColoursOfTheBitCount) {
  InfoBlock block(1, 1, 4, 16);
  // Has to follow the constructor, which sets biClrUsed to 16. With 0 the table gets every colour
  // that 4 bits can index, again 16.
  block.Header().biClrUsed = 0;
  const HBITMAP hBitmap = CreateDIBSection(nullptr, block.Info(), DIB_RGB_COLORS, nullptr, nullptr, 0);
  ASSERT_NE(hBitmap, nullptr);
  EXPECT_EQ(GdiBitmapTable::Instance().GetBitmapInfo(hBitmap)->aColors.size(), 16u);
}

TEST_F(GdiBitmapTest, MalformedRequestsGiveNoSection) {
  // Each case spoils one thing in a request that is otherwise valid, so the failure can be put
  // down to that one change. The function can reach the header, the usage and the section handle.
  struct Case {
    const char* pszName;
    void (*pfnSpoil)(InfoBlock&, UINT&, HANDLE&);
  };
  const Case aCases[] = {
      {"zero width", [](InfoBlock& b, UINT&, HANDLE&) { b.Header().biWidth = 0; }},
      {"zero height", [](InfoBlock& b, UINT&, HANDLE&) { b.Header().biHeight = 0; }},
      {"two planes", [](InfoBlock& b, UINT&, HANDLE&) { b.Header().biPlanes = 2; }},
      {"odd bit count", [](InfoBlock& b, UINT&, HANDLE&) { b.Header().biBitCount = 7; }},
      {"compressed", [](InfoBlock& b, UINT&, HANDLE&) { b.Header().biCompression = 1; }},
      {"short header", [](InfoBlock& b, UINT&, HANDLE&) { b.Header().biSize = 12; }},
      {"more colours than bits", [](InfoBlock& b, UINT&, HANDLE&) { b.Header().biClrUsed = 3; }},
      {"palette indices", [](InfoBlock&, UINT& u, HANDLE&) { u = DIB_PAL_COLORS; }},
      {"file mapping",
       [](InfoBlock&, UINT&, HANDLE& h) { h = reinterpret_cast<HANDLE>(std::uintptr_t{0x10}); }},
  };
  for (const Case& rCase : aCases) {
    // At 1 bit there are 2 possible colours, so this block is just within the limit and a
    // biClrUsed of 3 goes over it.
    InfoBlock block(4, 4, 1, 2);
    UINT uUsage = DIB_RGB_COLORS;
    HANDLE hSection = nullptr;
    rCase.pfnSpoil(block, uUsage, hSection);
    // Starts non-null to show that a refused request clears the caller's pointer.
    void* pvBits = &pvBits;
    EXPECT_EQ(CreateDIBSection(nullptr, block.Info(), uUsage, &pvBits, hSection, 0), nullptr)
        << rCase.pszName;
    EXPECT_EQ(pvBits, nullptr) << rCase.pszName;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << rCase.pszName;
  }
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  // No refused request may leave an entry in the table.
  EXPECT_EQ(GdiBitmapTable::Instance().GetLiveCount(), 0u);
}

TEST_F(GdiBitmapTest, FailureOnDemandIsForOneCall) {
  InfoBlock block(2, 2, 32, 0);
  // The first creation after this uses up the failure, so the same request succeeds the second
  // time.
  GdiBitmapTable::Instance().FailNextCreateDIBSection();
  EXPECT_EQ(CreateDIBSection(nullptr, block.Info(), DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_NE(CreateDIBSection(nullptr, block.Info(), DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

TEST_F(GdiBitmapTest, DeleteObjectFreesOnce) {
  InfoBlock block(2, 2, 32, 0);
  const HBITMAP hBitmap = CreateDIBSection(nullptr, block.Info(), DIB_RGB_COLORS, nullptr, nullptr, 0);
  EXPECT_EQ(GdiBitmapTable::Instance().GetLiveCount(), 1u);
  EXPECT_EQ(DeleteObject(hBitmap), 1);
  EXPECT_EQ(GdiBitmapTable::Instance().GetLiveCount(), 0u);
  // The handle is no longer in the table, so deleting it again returns 0 and describing it does
  // too.
  EXPECT_EQ(DeleteObject(hBitmap), 0);
  EXPECT_EQ(GetObjectW(hBitmap, sizeof(BITMAP), nullptr), 0);
  // The journal records the failed second call as well as the first.
  EXPECT_EQ(Win32Journal::Instance().Count(L"DeleteObject"), 2u);
}

// Reads a whole bitmap as 32-bit pixels, top-down.
std::vector<DWORD> ReadTopDown(HBITMAP hBitmap, LONG nWidth, LONG nHeight) {
  // The negative height asks for the top row first, however the section stores its rows. Pixel (x,
  // y) is then at y * nWidth + x, because 32-bit rows need no padding.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = nWidth;
  info.bmiHeader.biHeight = -nHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> aPixels(static_cast<size_t>(nWidth * nHeight));
  EXPECT_EQ(GetDIBits(nullptr, hBitmap, 0, static_cast<UINT>(nHeight), aPixels.data(), &info, DIB_RGB_COLORS),
            nHeight);
  return aPixels;
}

TEST_F(GdiBitmapTest, ReadOutExpandsIndexedPixelsInRowOrder) {
  // 1 bit, bottom-up: the first stored row is the bottom one.
  InfoBlock mono(3, 2, 1, 2);
  // The fourth byte is 0x99 so that a read-out that copied it would show; the expected words have
  // 0 there. Blue is the lowest byte, so 0x10, 0x20, 0x30 reads as 0x302010.
  mono.SetColor(0, RGBQUAD{0x10, 0x20, 0x30, 0x99});
  mono.SetColor(1, RGBQUAD{0xA0, 0xB0, 0xC0, 0x99});
  void* pvMono = nullptr;
  const HBITMAP hMono = CreateDIBSection(nullptr, mono.Info(), DIB_RGB_COLORS, &pvMono, nullptr, 0);
  // The leftmost pixel is the highest bit. Three pixels need one byte, but rows are padded to 4,
  // so the second row starts at byte 4.
  static_cast<BYTE*>(pvMono)[0] = 0b1010'0000; // bottom row: 1 0 1
  static_cast<BYTE*>(pvMono)[4] = 0b0100'0000; // top row:    0 1 0
  EXPECT_THAT(ReadTopDown(hMono, 3, 2),
              ElementsAre(0x302010u, 0xC0B0A0u, 0x302010u, 0xC0B0A0u, 0x302010u, 0xC0B0A0u));

  // 4 bit, top-down: high nibble first.
  InfoBlock nibble(2, 1, 4, 16);
  nibble.SetColor(0xA, RGBQUAD{1, 2, 3, 0});
  nibble.SetColor(0x5, RGBQUAD{4, 5, 6, 0});
  nibble.Header().biHeight = -1;
  void* pvNibble = nullptr;
  const HBITMAP hNibble = CreateDIBSection(nullptr, nibble.Info(), DIB_RGB_COLORS, &pvNibble, nullptr, 0);
  // Nibble 0xA selects the first pixel's entry {1, 2, 3} and nibble 0x5 the second's {4, 5, 6}.
  static_cast<BYTE*>(pvNibble)[0] = 0xA5;
  EXPECT_THAT(ReadTopDown(hNibble, 2, 1), ElementsAre(0x030201u, 0x060504u));

  // 24 bit: blue, green, red bytes; the fourth byte reads as zero.
  InfoBlock rgb(1, 1, 24, 0);
  void* pvRgb = nullptr;
  const HBITMAP hRgb = CreateDIBSection(nullptr, rgb.Info(), DIB_RGB_COLORS, &pvRgb, nullptr, 0);
  const BYTE aPixel[3] = {0x11, 0x22, 0x33};
  std::memcpy(pvRgb, aPixel, 3);
  EXPECT_THAT(ReadTopDown(hRgb, 1, 1), ElementsAre(0x332211u));
}

TEST_F(GdiBitmapTest, ReadOutRefusesOtherTargetFormats) {
  InfoBlock block(2, 2, 32, 0);
  const HBITMAP hBitmap = CreateDIBSection(nullptr, block.Info(), DIB_RGB_COLORS, nullptr, nullptr, 0);
  BITMAPINFO info{};
  // Without a pixel buffer the call only fills in the header: 32 bits and 2 * 2 * 4 = 16 bytes.
  // The next request reuses that header with just the bit count changed.
  EXPECT_EQ(GetDIBits(nullptr, hBitmap, 0, 2, nullptr, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(info.bmiHeader.biBitCount, 32);
  EXPECT_EQ(info.bmiHeader.biSizeImage, 16u);
  info.bmiHeader.biBitCount = 24;
  DWORD aPixels[4] = {};
  EXPECT_EQ(GetDIBits(nullptr, hBitmap, 0, 2, aPixels, &info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(GetDIBits(nullptr, nullptr, 0, 2, aPixels, &info, DIB_RGB_COLORS), 0);
}

} // namespace
