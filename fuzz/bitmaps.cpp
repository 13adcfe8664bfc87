// Bitmap conversion both ways with any width, height, stride, bit depth and
// palette, zero and huge sizes included: GDI+ bitmaps registered with the
// native manager (and read back as bitmap sources and writeable bitmaps),
// GDI sections read by the front end, and front-end images pushed into the
// native manager by a merge. A size or format that cannot be converted gives
// null or the platform's argument error, never a write past a buffer; a
// converted bitmap keeps its size, and an indexed bitmap keeps its colours.
// Nothing made on the way outlives the run.
//
// Input: bytes, read with libFuzzer's data provider (the last byte picks the
// road); the seeds are small inputs of each road that the fuzzer found.

#include "base/NqSingleton.h"
#include "frontend/BitmapImage.h"
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/ResourceDictionary.h"
#include "frontend/WriteableBitmap.h"
#include "native/GdiBitmap.h"
#include "native/GdiPlusBitmap.h"
#include "runtime/KyCResManager.h"
#include "runtime/StandInJournal.h"
#include "services/KyCAPIResourceManager.h"
#include "support/FuzzSupport.h"
#include "support/ResourceStandIns.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

using namespace KyCommonAPI;
using fe::Media::BitmapSource;
using fe::Media::WriteableBitmap;

namespace {

// Sizes around the edges that matter: none, one, odd, word and row
// boundaries, and far too large.
std::int32_t Dimension(FuzzedDataProvider& in) {
  static constexpr std::int32_t edges[] = {0, 1, 2, 3, 7, 8, 31, 33, -1, 65536, 0x7FFFFFFF, INT32_MIN};
  if (in.ConsumeBool())
    return edges[in.ConsumeIntegralInRange<size_t>(0, std::size(edges) - 1)];
  return in.ConsumeIntegralInRange<std::int32_t>(0, 40);
}

// Bytes a run may spend on one bitmap's pixels.
constexpr std::uint64_t kMaxPixelBytes = 1u << 20;

bool Affordable(std::int64_t width, std::int64_t height, std::int64_t bytesPerPixel) {
  return width >= 0 && height >= 0 &&
         static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) *
                 static_cast<std::uint64_t>(bytesPerPixel) <=
             kMaxPixelBytes;
}

void Fill(FuzzedDataProvider& in, std::uint8_t* p, size_t n) {
  const std::vector<std::uint8_t> bytes = in.ConsumeBytes<std::uint8_t>(n);
  if (!bytes.empty())
    std::memcpy(p, bytes.data(), bytes.size());
  for (size_t i = bytes.size(); i < n; ++i)
    p[i] = static_cast<std::uint8_t>(i * 131);
}

// The front end reads every bitmap as 32-bit blue, green, red, x.
std::uint32_t PixelAt(const BitmapSource& source, std::int32_t x, std::int32_t y) {
  std::uint32_t pixel = 0;
  const std::int32_t stride = source.PixelWidth() * 4;
  std::vector<std::uint8_t> rows(static_cast<size_t>(stride) * static_cast<size_t>(source.PixelHeight()));
  source.CopyPixels(rows.data(), rows.size(), stride);
  std::memcpy(&pixel, rows.data() + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
  return pixel & 0x00FFFFFFu;
}

void ReadBackAndRelease(KyCAPIResourceManager& manager, const fe::String& id, std::int32_t width,
                        std::int32_t height) {
  auto source = manager.FindCoreBitmap(id);
  FUZZ_CHECK(source != nullptr && source->IsFrozen());
  FUZZ_CHECK(source->PixelWidth() == width && source->PixelHeight() == height,
             std::to_string(source->PixelWidth()) + "x" + std::to_string(source->PixelHeight()));
  auto writeable = manager.CreateWritableBitmap(id);
  FUZZ_CHECK(writeable != nullptr && writeable->PixelWidth() == width && writeable->PixelHeight() == height);
  // Same size: the pixels arrive; another size: the target stays as it was.
  auto target = fe::New<WriteableBitmap>(width, height, 96.0, 96.0, fe::Media::PixelFormats::Bgr32, nullptr);
  manager.UpdateWritableBitmap(id, target);
  FUZZ_CHECK(PixelAt(*target, width - 1, height - 1) == PixelAt(*source, width - 1, height - 1));
  auto other = fe::New<WriteableBitmap>(width + 1, height, 96.0, 96.0, fe::Media::PixelFormats::Bgr32, nullptr);
  manager.UpdateWritableBitmap(id, other);
  FUZZ_CHECK(PixelAt(*other, width, height - 1) == 0 && PixelAt(*other, 0, 0) == 0);
  HBITMAP clone = manager.CloneCoreBitmap(id);
  FUZZ_CHECK(clone != nullptr && DeleteObject(clone));
  manager.ReleaseCoreBitmap(id);
}

// GDI+ bitmap → GDI bitmap in the native manager → front end.
void FromGdiPlus(FuzzedDataProvider& in, KyCAPIResourceManager& manager) {
  static constexpr Gdiplus::PixelFormat formats[] = {
      Gdiplus::PixelFormat1bppIndexed, Gdiplus::PixelFormat4bppIndexed, Gdiplus::PixelFormat8bppIndexed,
      Gdiplus::PixelFormat24bppRGB,    Gdiplus::PixelFormat32bppRGB,    Gdiplus::PixelFormat32bppARGB,
      Gdiplus::PixelFormat32bppPARGB,  0,                               0x7FFFFFFF};
  const Gdiplus::PixelFormat format = formats[in.ConsumeIntegralInRange<size_t>(0, std::size(formats) - 1)];
  const std::int32_t width = Dimension(in);
  const std::int32_t height = Dimension(in);
  const int bits = (format >> 8) & 0xFF;
  const std::int64_t rowBytes = (static_cast<std::int64_t>(width) * bits + 7) / 8;
  std::vector<std::uint8_t> pixels;
  std::optional<Gdiplus::Bitmap> bitmap;
  if (in.ConsumeBool()) {
    // Over the caller's pixels, with a stride near the row's.
    const std::int64_t wideStride = ((rowBytes + 3) / 4) * 4 + in.ConsumeIntegralInRange<std::int32_t>(-5, 9);
    if (wideStride > INT32_MAX || wideStride < INT32_MIN || !Affordable(std::max<std::int64_t>(wideStride, 0), height, 1))
      return;
    const auto stride = static_cast<std::int32_t>(wideStride);
    pixels.resize(static_cast<size_t>(std::max(stride, 0)) * static_cast<size_t>(std::max(height, 0)) + 1);
    Fill(in, pixels.data(), pixels.size());
    bitmap.emplace(width, height, stride, format, pixels.data());
  } else {
    if (!Affordable(width, height, 4))
      return;
    bitmap.emplace(width, height, format);
    if (bitmap->GetLastStatus() == Gdiplus::Ok)
      for (std::int32_t y = 0; y < height && in.remaining_bytes() > 0; ++y)
        bitmap->SetPixel(in.ConsumeIntegralInRange<std::int32_t>(0, width - 1), y,
                         Gdiplus::Color(in.ConsumeIntegral<std::uint32_t>()));
  }
  // A palette of any length, shorter than the format needs included.
  std::vector<Gdiplus::ARGB> colours;
  if (format & Gdiplus::PixelFormatIndexed) {
    const UINT count = in.ConsumeIntegralInRange<UINT>(0, 300);
    std::vector<std::uint32_t> block(2 + count + 1, 0);
    auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(block.data());
    palette->Count = count;
    for (UINT i = 0; i < count; ++i)
      palette->Entries[i] = in.ConsumeIntegral<std::uint32_t>() | 0xFF000000u;
    if (bitmap->GetLastStatus() == Gdiplus::Ok && bitmap->SetPalette(palette) == Gdiplus::Ok)
      colours.assign(palette->Entries, palette->Entries + count);
  }
  const fe::String id = manager.AddCoreBitmap(&*bitmap);
  if (id.IsNull())
    return;
  FUZZ_CHECK(bitmap->GetLastStatus() == Gdiplus::Ok && width > 0 && height > 0, "a bitmap of no size converted");
  // An indexed bitmap with a whole palette keeps its colours.
  if ((format & Gdiplus::PixelFormatIndexed) && colours.size() >= (1u << bits)) {
    auto source = manager.FindCoreBitmap(id);
    const std::int32_t x = in.ConsumeIntegralInRange<std::int32_t>(0, width - 1);
    const std::int32_t y = in.ConsumeIntegralInRange<std::int32_t>(0, height - 1);
    Gdiplus::Color expected;
    FUZZ_CHECK(bitmap->GetPixel(x, y, &expected) == Gdiplus::Ok);
    FUZZ_CHECK(source != nullptr && PixelAt(*source, x, y) == (expected.GetValue() & 0x00FFFFFFu),
               "colour at " + std::to_string(x) + "," + std::to_string(y));
  }
  ReadBackAndRelease(manager, id, width, height);
}

// A GDI section of any header → front end.
void FromGdi(FuzzedDataProvider& in, KyCAPIResourceManager& manager) {
  static constexpr WORD bitCounts[] = {1, 4, 8, 16, 24, 32, 0, 2};
  std::vector<std::uint32_t> block(sizeof(BITMAPINFOHEADER) / 4 + 256, 0);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = Dimension(in);
  header->biHeight = Dimension(in);
  if (in.ConsumeBool() && header->biHeight != INT32_MIN)
    header->biHeight = -header->biHeight;
  header->biPlanes = 1;
  header->biBitCount = bitCounts[in.ConsumeIntegralInRange<size_t>(0, std::size(bitCounts) - 1)];
  header->biCompression = BI_RGB;
  header->biClrUsed = in.ConsumeIntegralInRange<DWORD>(0, 256);
  Fill(in, reinterpret_cast<std::uint8_t*>(header + 1), 256 * 4);
  if (!Affordable(header->biWidth, std::abs(static_cast<std::int64_t>(header->biHeight)), 4))
    return;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(block.data()), DIB_RGB_COLORS,
                                     &bits, nullptr, 0);
  if (section == nullptr)
    return;
  DIBSECTION ds{};
  FUZZ_CHECK(GetObjectW(section, sizeof ds, &ds) == static_cast<int>(sizeof ds));
  Fill(in, static_cast<std::uint8_t*>(bits), static_cast<size_t>(ds.dsBm.bmWidthBytes) * ds.dsBm.bmHeight);
  const std::int32_t width = ds.dsBm.bmWidth;
  const std::int32_t height = ds.dsBm.bmHeight;
  auto source = manager.CreateBitmapSource(section);
  if (source != nullptr) {
    FUZZ_CHECK(source->IsFrozen() && source->PixelWidth() == width && source->PixelHeight() == height);
    auto writeable = manager.CreateWritableBitmap(section);
    FUZZ_CHECK(writeable != nullptr && writeable->PixelWidth() == width);
    // Targets of every format the front end writes, of this size and another.
    static constexpr fe::Media::PixelFormat targets[] = {
        fe::Media::PixelFormats::Bgr32, fe::Media::PixelFormats::Pbgra32, fe::Media::PixelFormats::Bgr24,
        fe::Media::PixelFormats::Gray8};
    const auto format = targets[in.ConsumeIntegralInRange<size_t>(0, std::size(targets) - 1)];
    const std::int32_t targetWidth = in.ConsumeBool() ? width : std::max(1, width + in.ConsumeIntegralInRange(-2, 2));
    auto target = fe::New<WriteableBitmap>(targetWidth, height, 96.0, 96.0, format, nullptr);
    manager.UpdateWritableBitmap(section, target);
  }
  FUZZ_CHECK(DeleteObject(section));
}

// A front-end image of any format → the native manager, by a merge.
void FromFrontEnd(FuzzedDataProvider& in, KyCAPIResourceManager& manager) {
  static constexpr fe::Media::PixelFormat formats[] = {
      fe::Media::PixelFormats::Bgr32,    fe::Media::PixelFormats::Bgra32,   fe::Media::PixelFormats::Pbgra32,
      fe::Media::PixelFormats::Bgr24,    fe::Media::PixelFormats::Gray8,    fe::Media::PixelFormats::Indexed1,
      fe::Media::PixelFormats::Indexed4, fe::Media::PixelFormats::Indexed8, fe::Media::PixelFormats::Default};
  const auto format = formats[in.ConsumeIntegralInRange<size_t>(0, std::size(formats) - 1)];
  const std::int32_t width = Dimension(in);
  const std::int32_t height = Dimension(in);
  if (!Affordable(width, height, 4))
    return;
  const std::int64_t wideStride = std::int64_t{BitmapSource::PaddedStride(std::max(width, 0), format)} +
                                  4 * in.ConsumeIntegralInRange<std::int32_t>(-1, 2);
  if (wideStride > INT32_MAX || wideStride < INT32_MIN || !Affordable(std::max<std::int64_t>(wideStride, 0), height, 1))
    return;
  const auto stride = static_cast<std::int32_t>(wideStride);
  std::vector<std::uint8_t> pixels(static_cast<size_t>(std::max(stride, 0)) * static_cast<size_t>(std::max(height, 0)));
  Fill(in, pixels.data(), pixels.size());
  std::vector<fe::Media::Color> colours(in.ConsumeIntegralInRange<size_t>(0, 258));
  for (auto& c : colours)
    c = fe::Media::Color::FromRgb(in.ConsumeIntegral<std::uint8_t>(), in.ConsumeIntegral<std::uint8_t>(),
                                  in.ConsumeIntegral<std::uint8_t>());
  fe::Ref<fe::Media::BitmapImage> image;
  try {
    image = fe::New<fe::Media::BitmapImage>(width, height, 96.0, 96.0, format,
                                            colours.empty() ? nullptr : fe::New<fe::Media::BitmapPalette>(colours),
                                            pixels.data(), pixels.size(), stride);
  } catch (const fe::ArgumentException&) {
    return; // the platform refuses the image itself
  }
  auto dict = fe::New<fe::ResourceDictionary>();
  dict->Set(fe::Box<fe::String>::Of(fe::String(L"image")), image);
  FUZZ_CHECK(manager.Merge(dict, false, false));
  HBITMAP held = nullptr;
  KyCResManager& native = NqSingleton<KyCResManager>::GetInstance();
  if (native.GetBitmap(CString(L"image"), held, false)) {
    DIBSECTION ds{};
    FUZZ_CHECK(GetObjectW(held, sizeof ds, &ds) == static_cast<int>(sizeof ds));
    FUZZ_CHECK(ds.dsBm.bmWidth == width && ds.dsBm.bmHeight == height);
    ReadBackAndRelease(manager, fe::String(L"image"), width, height);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  KyCAPIResourceManager& manager = KyCAPIResourceManager::Instance();
  const size_t liveBefore = GdiBitmapTable::Instance().GetLiveCount();
  try {
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0:
      FromGdiPlus(in, manager);
      break;
    case 1:
      FromGdi(in, manager);
      break;
    default:
      FromFrontEnd(in, manager);
      break;
    }
  } catch (const fe::ArgumentException& e) {
    // Only the platform's imaging refuses sizes with an argument error.
    (void)e;
  }
  fuzz::ResetResourceStandIns();
  FUZZ_CHECK(GdiBitmapTable::Instance().GetLiveCount() == liveBefore, "a GDI bitmap leaked");
  return 0;
}
