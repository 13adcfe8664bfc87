#include "services/KyCAPIResourceManager.h"

#include "base/NqSingleton.h"
#include "frontend/BitmapImage.h"
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "native/GdiBitmap.h"
#include "native/GdiPlusBitmap.h"
#include "runtime/KyCResManager.h"
#include "runtime/StandInJournal.h"
#include "runtime/TzUniqueIdT.h"

#include <gmock/gmock.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace KyCommonAPI;
using fe::Media::BitmapImage;
using fe::Media::BitmapSource;
using fe::Media::PixelFormats;
using fe::Media::WriteableBitmap;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

fe::Ref<fe::Object> Text(const wchar_t* text) {
  return fe::Box<fe::String>::Of(fe::String(text));
}

// A 2 × 1 bitmap image of blue, green, red, alpha pixels.
fe::Ref<BitmapImage> Image(std::uint32_t left = 0xFF0000FF, std::uint32_t right = 0x80FFFFFF) {
  const std::uint32_t pixels[] = {left, right};
  return fe::New<BitmapImage>(2, 1, 96.0, 96.0, PixelFormats::Bgra32, nullptr, pixels, sizeof pixels, 8);
}

// A 32-bit top-down section of the given pixels.
HBITMAP Section(std::int32_t width, std::int32_t height, const std::vector<std::uint32_t>& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* pBits = nullptr;
  HBITMAP hBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
  std::memcpy(pBits, pixels.data(), pixels.size() * 4);
  return hBitmap;
}

std::vector<std::uint32_t> PixelsOf(const BitmapSource& bitmap) {
  std::vector<std::uint32_t> pixels(static_cast<size_t>(bitmap.PixelWidth()) * bitmap.PixelHeight());
  bitmap.CopyPixels(pixels.data(), pixels.size() * 4, bitmap.PixelWidth() * 4);
  return pixels;
}

void SetPalette(Gdiplus::Bitmap& bitmap, const std::vector<Gdiplus::ARGB>& entries) {
  std::vector<BYTE> block(sizeof(Gdiplus::ColorPalette) + entries.size() * sizeof(Gdiplus::ARGB));
  auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(block.data());
  palette->Flags = 0;
  palette->Count = static_cast<UINT>(entries.size());
  std::memcpy(block.data() + offsetof(Gdiplus::ColorPalette, Entries), entries.data(),
              entries.size() * sizeof(Gdiplus::ARGB));
  ASSERT_EQ(bitmap.SetPalette(palette), Gdiplus::Ok);
}

class KyCAPIResourceManagerTest : public ::testing::Test {
protected:
  void SetUp() override { StandInJournal::Instance().Clear(); }

  static KyCResManager& Native() { return NqSingleton<KyCResManager>::GetInstance(); }
  static KyCAPIResourceManager& Manager() { return KyCAPIResourceManager::Instance(); }

  static std::vector<std::wstring> NativeCalls() {
    std::vector<std::wstring> calls;
    for (const auto& entry : StandInJournal::Instance().GetEntriesOf(KyCResManager::kName))
      calls.push_back(entry.sOperation + L" " + entry.sDetail);
    return calls;
  }

  static fe::Ref<fe::ResourceDictionary>
  Dictionary(std::initializer_list<fe::ResourceDictionary::Entry> entries) {
    auto dict = fe::New<fe::ResourceDictionary>();
    for (const auto& entry : entries)
      dict->Set(entry.Key, entry.Value);
    return dict;
  }
};

TEST_F(KyCAPIResourceManagerTest, RefusedStartIsTriedAgainAndStopKeepsTheFlag) {
  Native().SetAnswers({.bInitInstance = false});
  EXPECT_FALSE(Manager().InitInstance());
  EXPECT_FALSE(Manager().IsInited());
  Native().SetAnswers({});
  EXPECT_TRUE(Manager().InitInstance());
  EXPECT_FALSE(Manager().InitInstance()) << "already initialised: the native manager is not asked";
  Manager().ExitInstance();
  EXPECT_TRUE(Manager().IsInited());
  EXPECT_THAT(StandInJournal::Instance().GetOperationsOf(KyCResManager::kName),
              ElementsAre(L"InitInstance", L"InitInstance", L"ExitInstance"));
}

TEST_F(KyCAPIResourceManagerTest, MergedTextsAreUnescapedInOrderAndReachOnlyTheNativeManager) {
  struct Case {
    const wchar_t* text;
    const wchar_t* stored;
  };
  const Case cases[] = {
      {L"two\\nlines", L"two\nlines"},
      {L"a\\rb\\tc", L"a\rb\tc"},
      {L"one \\\\ backslash", L"one \\ backslash"},
      // The line feed is made before the backslashes are halved.
      {L"\\\\n", L"\\\n"},
      {L"\\\\\\\\t", L"\\\\\t"},
      {L"plain", L"plain"},
  };
  for (const Case& c : cases) {
    Manager().Merge(Dictionary({{Text(L"4614"), Text(c.text)}}), false, false);
    EXPECT_EQ(Native().GetStrings()[L"4614"], std::wstring(c.stored)) << std::wstring(c.text).size();
  }
  EXPECT_EQ(Manager().GetResourceDictionary()->Count(), 0u) << "texts never enter the own dictionary";
}

TEST_F(KyCAPIResourceManagerTest, NullValuesAndOnlyStringsAndNoCore) {
  auto image = Image();
  auto dict = Dictionary({{Text(L"1"), nullptr}, {Text(L"2"), Text(L"two")}, {Text(L"3"), image}});

  EXPECT_TRUE(Manager().Merge(dict, false, true));
  EXPECT_EQ(Manager().GetResourceDictionary()->Count(), 0u)
      << "onlyStrings writes nothing into the own dictionary";
  EXPECT_THAT(NativeCalls(), ElementsAre(L"SetString 2"))
      << "and leaves the image out of the native manager too";

  StandInJournal::Instance().Clear();
  EXPECT_TRUE(Manager().Merge(dict, true, false));
  EXPECT_EQ(Manager().GetResourceDictionary()->Get(Text(L"3")), image);
  EXPECT_FALSE(Manager().GetResourceDictionary()->Contains(Text(L"1")));
  EXPECT_THAT(NativeCalls(), IsEmpty()) << "bNoCore keeps the native manager out";
}

TEST_F(KyCAPIResourceManagerTest, MergedImagesGoUnderTheirNumberOrTheirName) {
  auto dict = Dictionary({{Text(L"17"), Image()},
                          {Text(L" +18\t"), Image()},
                          {Text(L"logo"), Image()},
                          {Text(L"-5"), Image()},
                          {Text(L"4294967295"), Image()}});
  EXPECT_TRUE(Manager().Merge(dict, false, false));
  const auto byId = Native().GetBitmapsById();
  const auto byName = Native().GetBitmapsByName();
  EXPECT_EQ(byId.size(), 3u);
  EXPECT_TRUE(byId.contains(17u) && byId.contains(18u) && byId.contains(4294967295u));
  EXPECT_EQ(byName.size(), 2u);
  EXPECT_TRUE(byName.contains(L"logo") && byName.contains(L"-5"));
  EXPECT_EQ(Manager().GetResourceDictionary()->Count(), 5u)
      << "images are kept in the own dictionary as well";

  // The image went through premultiplied 32-bit pixels over a transparent
  // background: opaque red stays, half-transparent white is premultiplied.
  auto info = GdiBitmapTable::Instance().GetBitmapInfo(byId.at(17u));
  ASSERT_TRUE(info.has_value());
  EXPECT_TRUE(info->bFromGdiPlus);
  EXPECT_EQ(info->argbBackground, Gdiplus::Color::Transparent);
  auto source = Manager().FindCoreBitmap(17u);
  ASSERT_NE(source, nullptr);
  EXPECT_THAT(PixelsOf(*source), ElementsAre(0xFF0000FFu, 0x80808080u));
}

TEST_F(KyCAPIResourceManagerTest, KeyBeyond32BitsEndsTheMergeAndClosesTheBatch) {
  auto dict =
      Dictionary({{Text(L"1"), Text(L"first")}, {Text(L"4294967296"), Image()}, {Text(L"2"), Text(L"late")}});
  EXPECT_THROW(Manager().Merge(dict, false, false), fe::OverflowException);
  EXPECT_EQ(Native().GetStrings().count(L"2"), 0u) << "the merge ended at the failing entry";
  EXPECT_EQ(Native().GetStrings()[L"1"], L"first");
  EXPECT_EQ(GdiBitmapTable::Instance().GetLiveCount(), 0u) << "the converted bitmap did not leak";
  EXPECT_FALSE(Manager().GetResourceDictionary()->IsInitializing());
  EXPECT_TRUE(Manager().Merge(Dictionary({{Text(L"2"), Text(L"again")}}), false, false));
}

TEST_F(KyCAPIResourceManagerTest, KeyThatIsNoTextFailsOnlyForTheNativeManager) {
  auto dict = Dictionary({{fe::Box<int>::Of(7), Text(L"seven")}});
  EXPECT_THROW(Manager().Merge(dict, false, false), fe::InvalidCastException);
  EXPECT_TRUE(Manager().Merge(dict, true, false));
  auto images = Dictionary({{fe::Box<int>::Of(8), Image()}});
  EXPECT_THROW(Manager().Merge(images, false, false), fe::InvalidCastException);
  EXPECT_NE(Manager().GetResourceDictionary()->Get(fe::Box<int>::Of(8)), nullptr)
      << "the own dictionary takes any key, before the native part fails";
}

TEST_F(KyCAPIResourceManagerTest, FindBitmapTakesOnlyImagesAndPlainSources) {
  auto image = Image();
  auto source = Manager().CreateBitmapSource(Section(1, 1, {0xFF102030}));
  auto writeable = fe::New<WriteableBitmap>(image);
  Manager().Merge(Dictionary({{Text(L"5"), image}, {Text(L"6"), source}, {Text(L"7"), writeable}}), true,
                  false);
  EXPECT_EQ(Manager().FindBitmap(5), image);
  EXPECT_EQ(Manager().FindBitmap(6), source);
  EXPECT_EQ(Manager().FindBitmap(7), nullptr) << "a writeable bitmap is not exactly a bitmap source";
  EXPECT_EQ(Manager().FindBitmap(8), nullptr);
}

TEST_F(KyCAPIResourceManagerTest, CoreBitmapsAreLentAsFrozenSourcesOrClonedForTheCaller) {
  HBITMAP hHeld = Section(2, 1, {0xFF112233, 0x00000000});
  Native().SetBitmap(L"{guid}", hHeld);
  Native().SetBitmap(9u, Section(1, 1, {0xFF445566}));

  auto byName = Manager().FindCoreBitmap(fe::String(L"{guid}"));
  ASSERT_NE(byName, nullptr);
  EXPECT_TRUE(byName->IsFrozen());
  EXPECT_EQ(byName->Format(), PixelFormats::Pbgra32);
  EXPECT_THAT(PixelsOf(*byName), ElementsAre(0xFF112233u, 0u));
  ASSERT_NE(Manager().FindCoreBitmap(9u), nullptr);
  EXPECT_EQ(Manager().FindCoreBitmap(10u), nullptr);
  EXPECT_EQ(Manager().FindCoreBitmap(fe::String(L"missing")), nullptr);

  HBITMAP hClone = Manager().CloneCoreBitmap(fe::String(L"{guid}"));
  ASSERT_NE(hClone, nullptr);
  EXPECT_NE(hClone, hHeld);
  EXPECT_TRUE(DeleteObject(hClone)) << "the clone is the caller's";
  EXPECT_NE(Manager().CloneCoreBitmap(9u), nullptr);
  EXPECT_EQ(Manager().CloneCoreBitmap(10u), nullptr);

  std::vector<std::wstring> gets;
  for (const auto& call : NativeCalls())
    if (call.starts_with(L"GetBitmap"))
      gets.push_back(call.substr(0, call.rfind(L' ')));
  EXPECT_THAT(gets, ElementsAre(L"GetBitmap {guid}", L"GetBitmap 9", L"GetBitmap 10", L"GetBitmap missing",
                                L"GetBitmap {guid} clone", L"GetBitmap 9 clone", L"GetBitmap 10 clone"));
  // Numbers of other types: in range they are the key, beyond it an overflow.
  EXPECT_NE(Manager().FindCoreBitmap(9), nullptr);
  HBITMAP hByNumber = Manager().CloneCoreBitmap(std::int64_t{9});
  EXPECT_NE(hByNumber, nullptr);
  DeleteObject(hByNumber);
  for (std::int64_t outOfRange : {std::int64_t{-1}, std::int64_t{4294967296}}) {
    EXPECT_THROW(Manager().FindCoreBitmap(outOfRange), fe::OverflowException) << outOfRange;
    EXPECT_THROW(Manager().CloneCoreBitmap(outOfRange), fe::OverflowException) << outOfRange;
  }
  EXPECT_THROW(Manager().FindCoreBitmap(-1), fe::OverflowException);
}

TEST_F(KyCAPIResourceManagerTest, IndexedSectionsAreReadThroughTheirColours) {
  BITMAPINFO info[2]{}; // room for the header and two colours
  info[0].bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info[0].bmiHeader.biWidth = 2;
  info[0].bmiHeader.biHeight = -1;
  info[0].bmiHeader.biPlanes = 1;
  info[0].bmiHeader.biBitCount = 1;
  info[0].bmiHeader.biClrUsed = 2;
  info[0].bmiColors[0] = {1, 2, 3, 0};
  const RGBQUAD second{4, 5, 6, 0};
  std::memcpy(reinterpret_cast<BYTE*>(&info[0].bmiColors[0]) + sizeof(RGBQUAD), &second, sizeof second);
  void* pBits = nullptr;
  HBITMAP hBitmap = CreateDIBSection(nullptr, &info[0], DIB_RGB_COLORS, &pBits, nullptr, 0);
  static_cast<BYTE*>(pBits)[0] = 0x40; // left pixel colour 0, right pixel colour 1

  auto source = Manager().CreateBitmapSource(hBitmap);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->Format(), PixelFormats::Bgr32);
  EXPECT_THAT(PixelsOf(*source), ElementsAre(0x00030201u, 0x00060504u));
  EXPECT_EQ(Manager().CreateBitmapSource(reinterpret_cast<HBITMAP>(std::uintptr_t{0x1234})), nullptr);
  EXPECT_EQ(Manager().CreateBitmapSource(nullptr), nullptr);
}

TEST_F(KyCAPIResourceManagerTest, WritableBitmapsAreMadeAndUpdatedOnlyWhenTheSizeMatches) {
  Native().SetBitmap(L"live", Section(2, 2, {1, 2, 3, 4}));
  auto made = Manager().CreateWritableBitmap(fe::String(L"live"));
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->IsFrozen());
  EXPECT_THAT(PixelsOf(*made), ElementsAre(1u, 2u, 3u, 4u));
  EXPECT_EQ(Manager().CreateWritableBitmap(fe::String(L"none")), nullptr);

  auto target = fe::New<WriteableBitmap>(2, 2, 96.0, 96.0, PixelFormats::Bgra32, nullptr);
  Manager().UpdateWritableBitmap(Section(2, 2, {5, 6, 7, 8}), target);
  EXPECT_THAT(PixelsOf(*target), ElementsAre(5u, 6u, 7u, 8u));
  Manager().UpdateWritableBitmap(fe::String(L"live"), target);
  EXPECT_THAT(PixelsOf(*target), ElementsAre(1u, 2u, 3u, 4u));

  Manager().UpdateWritableBitmap(Section(2, 1, {9, 9}), target);
  Manager().UpdateWritableBitmap(Section(1, 2, {9, 9}), target);
  EXPECT_THAT(PixelsOf(*target), ElementsAre(1u, 2u, 3u, 4u)) << "another size leaves the target unchanged";

  auto frozen = target->GetAsFrozen();
  Manager().UpdateWritableBitmap(Section(2, 2, {9, 9, 9, 9}), frozen);
  EXPECT_THAT(PixelsOf(*frozen), ElementsAre(1u, 2u, 3u, 4u)) << "a frozen target stays unchanged";
  Manager().UpdateWritableBitmap(fe::String(L"none"), target);
  EXPECT_EQ(StandInJournal::Instance().GetEntriesOf(L"TzBitmap").size(), 5u)
      << "a missing native bitmap reads nothing";
}

class CreateGdiBitmapTest : public KyCAPIResourceManagerTest {
protected:
  // Registers the bitmap and answers the section the native manager got.
  static HBITMAP Added(Gdiplus::Bitmap& bitmap) {
    TzUniqueIdT<CString>::ScriptNextID(L"{added}");
    fe::String id = Manager().AddCoreBitmap(&bitmap);
    EXPECT_EQ(id, L"{added}");
    auto byName = Native().GetBitmapsByName();
    return byName.contains(L"{added}") ? byName.at(L"{added}") : nullptr;
  }
};

TEST_F(CreateGdiBitmapTest, IndexedBitmapsBecomeTopDownSectionsWithTheirPalette) {
  struct Case {
    Gdiplus::PixelFormat format;
    WORD bits;
    DWORD colors;
  };
  for (const Case& c :
       {Case{Gdiplus::PixelFormat1bppIndexed, 1, 2}, Case{Gdiplus::PixelFormat4bppIndexed, 4, 16},
        Case{Gdiplus::PixelFormat8bppIndexed, 8, 256}}) {
    Gdiplus::Bitmap bitmap(3, 2, c.format);
    std::vector<Gdiplus::ARGB> palette;
    for (DWORD i = 0; i < c.colors; ++i)
      palette.push_back(0xFF000000u | (i << 16) | ((255 - i) << 8) | 7u);
    SetPalette(bitmap, palette);
    Gdiplus::BitmapData data{};
    ASSERT_EQ(bitmap.LockBits(nullptr, Gdiplus::ImageLockModeWrite, c.format, &data), Gdiplus::Ok);
    static_cast<BYTE*>(data.Scan0)[0] = 0x81;
    static_cast<BYTE*>(data.Scan0)[data.Stride] = 0x18;
    const INT stride = data.Stride;
    bitmap.UnlockBits(&data);

    auto info = GdiBitmapTable::Instance().GetBitmapInfo(Added(bitmap));
    ASSERT_TRUE(info.has_value()) << c.bits;
    EXPECT_FALSE(info->bFromGdiPlus);
    EXPECT_EQ(info->header.biSize, 40u);
    EXPECT_EQ(info->header.biWidth, 3);
    EXPECT_EQ(info->header.biHeight, -2) << "rows top-down";
    EXPECT_EQ(info->header.biBitCount, c.bits);
    EXPECT_EQ(info->header.biCompression, BI_RGB);
    EXPECT_EQ(info->header.biSizeImage, static_cast<DWORD>(stride * 2));
    EXPECT_EQ(info->header.biXPelsPerMeter, 1000000);
    EXPECT_EQ(info->header.biYPelsPerMeter, 1000000);
    EXPECT_EQ(info->header.biClrUsed, c.colors);
    EXPECT_EQ(info->header.biClrImportant, c.colors);
    ASSERT_EQ(info->aColors.size(), c.colors);
    EXPECT_EQ(info->aColors[1], (RGBQUAD{7, 254, 1, 0}));
    EXPECT_EQ(info->aColors.back(),
              (RGBQUAD{7, static_cast<BYTE>(256 - c.colors), static_cast<BYTE>(c.colors - 1), 0}));
    EXPECT_EQ(info->aBits[0], 0x81);
    EXPECT_EQ(info->aBits[info->nStride], 0x18);
  }
}

TEST_F(CreateGdiBitmapTest, RowsPaddedFurtherThanTheSectionsAreCopiedRowByRow) {
  // Rows of 64 bytes for 3 pixels: a copy of the whole block would run far
  // past the section's 4-byte rows.
  std::vector<BYTE> pixels(64 * 2, 0);
  pixels[0] = 0x11;
  pixels[64] = 0x22;
  pixels[64 + 2] = 0x33;
  Gdiplus::Bitmap bitmap(3, 2, 64, Gdiplus::PixelFormat8bppIndexed, pixels.data());
  ASSERT_EQ(bitmap.GetLastStatus(), Gdiplus::Ok);
  auto info = GdiBitmapTable::Instance().GetBitmapInfo(Added(bitmap));
  ASSERT_TRUE(info.has_value());
  EXPECT_FALSE(info->bFromGdiPlus);
  ASSERT_EQ(info->nStride, 4);
  EXPECT_THAT(info->aBits, ElementsAre(0x11, 0, 0, 0, 0x22, 0, 0x33, 0));
}

TEST_F(CreateGdiBitmapTest, OtherFormatsAndFailuresFallBackToTheGdiPlusConversion) {
  Gdiplus::Bitmap argb(2, 2, Gdiplus::PixelFormat32bppARGB);
  auto info = GdiBitmapTable::Instance().GetBitmapInfo(Added(argb));
  ASSERT_TRUE(info.has_value());
  EXPECT_TRUE(info->bFromGdiPlus);
  EXPECT_EQ(info->argbBackground, Gdiplus::Color::Transparent);

  auto expectLightGrey = [](const char* what, Gdiplus::Bitmap& bitmap) {
    auto fallback = GdiBitmapTable::Instance().GetBitmapInfo(Added(bitmap));
    ASSERT_TRUE(fallback.has_value()) << what;
    EXPECT_TRUE(fallback->bFromGdiPlus) << what;
    EXPECT_EQ(fallback->argbBackground, Gdiplus::Color::LightGray) << what;
  };
  Gdiplus::Bitmap indexed(2, 2, Gdiplus::PixelFormat8bppIndexed);
  Gdiplus::GdiPlusStandIn::Instance().FailNextLockBits();
  expectLightGrey("lock refused", indexed);
  GdiBitmapTable::Instance().FailNextCreateDIBSection();
  expectLightGrey("no section", indexed);
  SetPalette(indexed, {0xFF000000, 0xFFFFFFFF, 0xFF808080});
  expectLightGrey("palette of 3 colours for 256", indexed);
}

TEST_F(CreateGdiBitmapTest, NoConversionGivesNoId) {
  Gdiplus::Bitmap argb(2, 2, Gdiplus::PixelFormat32bppARGB);
  Gdiplus::GdiPlusStandIn::Instance().FailNextGetHBITMAP();
  EXPECT_TRUE(Manager().AddCoreBitmap(&argb).IsNull());
  EXPECT_TRUE(Manager().AddCoreBitmap(nullptr).IsNull());
  EXPECT_TRUE(Native().GetBitmapsByName().empty());
}

TEST_F(KyCAPIResourceManagerTest, TextsAndReleasesPassToTheNativeManager) {
  Manager().SetCoreString(fe::String(L"k"), fe::String());
  EXPECT_EQ(Native().GetStrings()[L"k"], L"") << "an absent text is stored empty";
  Native().SetBitmap(L"gone", Section(1, 1, {0}));
  Manager().ReleaseCoreBitmap(fe::String(L"gone"));
  EXPECT_TRUE(Native().GetBitmapsByName().empty());
  EXPECT_EQ(GdiBitmapTable::Instance().GetLiveCount(), 0u);
}

} // namespace
