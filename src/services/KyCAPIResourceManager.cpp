/*
 * Moves texts and bitmaps between the native resource manager and the front end. Merge is the way
 * in: it keeps values other than texts in m_dictRes, unescapes texts, and turns images into GDI
 * bitmaps with CreateDHBITMAP before the native manager gets them. On the way out, ReadGdiBitmap
 * copies the pixels of a lent handle into a buffer, while UpdateWritableBitmap goes through a
 * TzBitmap instead. A GDI bitmap made in Merge or AddCoreBitmap sits in an OwnedBitmap until it is
 * handed to SetBitmap.
 */
#include "services/KyCAPIResourceManager.h"

#include "base/NqSingleton.h"
#include "frontend/BitmapImage.h"
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/FormatConvertedBitmap.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"
#include "native/GdiBitmap.h"
#include "runtime/KyCResManager.h"
#include "runtime/TzBitmap.h"
#include "runtime/TzUniqueIdT.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace KyCommonAPI {

namespace {

using fe::Media::BitmapSource;
using fe::Media::WriteableBitmap;

KyCResManager& NativeManager() {
  return NqSingleton<KyCResManager>::GetInstance();
}

// A GDI bitmap that is deleted unless handed on.
class OwnedBitmap {
public:
  explicit OwnedBitmap(HBITMAP hBitmap) noexcept : m_hBitmap(hBitmap) {}
  OwnedBitmap(const OwnedBitmap&) = delete;
  OwnedBitmap& operator=(const OwnedBitmap&) = delete;
  ~OwnedBitmap() {
    if (m_hBitmap != nullptr)
      DeleteObject(m_hBitmap);
  }
  HBITMAP Get() const noexcept { return m_hBitmap; }
  // Empties the holder in the same step, so the destructor finds null and leaves the handed-on
  // bitmap alone.
  HBITMAP Release() noexcept { return std::exchange(m_hBitmap, nullptr); }

private:
  HBITMAP m_hBitmap;
};

// Ends a batch update of a dictionary also when the batch fails, so that
// the next batch can begin.
class BatchUpdate {
public:
  explicit BatchUpdate(fe::ResourceDictionary& dict) : m_dict(dict) { m_dict.BeginInit(); }
  BatchUpdate(const BatchUpdate&) = delete;
  BatchUpdate& operator=(const BatchUpdate&) = delete;
  ~BatchUpdate() { m_dict.EndInit(); }

private:
  fe::ResourceDictionary& m_dict;
};

// Points into the box instead of copying the text, so the result is valid only as long as that box
// lives; null for a value of another type.
const fe::String* AsText(const fe::Ref<fe::Object>& value) {
  auto* box = dynamic_cast<const fe::Box<fe::String>*>(value.get());
  return box != nullptr ? &box->Get() : nullptr;
}

// The key of a value bound for the native manager must be a text.
const fe::String& KeyText(const fe::Ref<fe::Object>& key) {
  const fe::String* text = AsText(key);
  if (text == nullptr)
    throw fe::InvalidCastException();
  return *text;
}

// Each pass builds a new string and goes on searching behind the last match, so a character just
// put in is not examined again in that pass: four backslashes become two, not one.
std::wstring Unescape(std::wstring_view text) {
  std::wstring result(text);
  auto replaceAll = [&result](std::wstring_view from, wchar_t to) {
    std::wstring next;
    next.reserve(result.size());
    size_t start = 0;
    for (size_t found; (found = result.find(from, start)) != std::wstring::npos;
         start = found + from.size()) {
      next.append(result, start, found - start);
      next.push_back(to);
    }
    next.append(result, start, std::wstring::npos);
    result = std::move(next);
  };
  // Each step works on the result of the one before; the order is part of
  // what callers see ("\\\\n" gives a backslash and a line feed).
  replaceAll(L"\\n", L'\n');
  replaceAll(L"\\r", L'\r');
  replaceAll(L"\\t", L'\t');
  replaceAll(L"\\\\", L'\\');
  return result;
}

// The key read as an unsigned 32-bit decimal number: white space around it
// and one leading plus sign allowed. Nothing for a key of another form; a
// number beyond 32 bits fails.
std::optional<std::uint32_t> NumericKey(const fe::String& key) {
  const fe::String trimmed = key.Trim();
  std::wstring_view digits = trimmed.View();
  // " +42 " reads as 42 and "007" as 7, while "-1", "4 2" and "+" give nothing and stay text keys.
  if (!digits.empty() && digits.front() == L'+')
    digits.remove_prefix(1);
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
    return std::nullopt;
  std::uint64_t value = 0;
  for (wchar_t c : digits) {
    // The limit is checked after each digit, so the 64-bit value cannot overflow however long the
    // key is: it reaches at most 4294967295 × 10 + 9 before the check. 4294967295 passes,
    // 4294967296 fails.
    value = value * 10 + static_cast<std::uint64_t>(c - L'0');
    if (value > 0xFFFFFFFFu)
      throw fe::OverflowException(L"Value was either too large or too small for a UInt32.");
  }
  return static_cast<std::uint32_t>(value);
}

// Plain decimal digits without sign, space or leading zero: 7 gives "7", so an entry that Merge
// stored under "007" is not what FindBitmap(7) asks for.
fe::Ref<fe::Object> TextKey(std::uint32_t key) {
  return fe::Box<fe::String>::Of(fe::String(std::to_wstring(key)));
}

// GDI+'s own conversion; null when GDI+ gives none.
HBITMAP GdiPlusConversion(Gdiplus::Bitmap& bitmap, Gdiplus::ARGB argbBackground) {
  HBITMAP hBitmap = nullptr;
  if (bitmap.GetHBITMAP(Gdiplus::Color(argbBackground), &hBitmap) != Gdiplus::Ok)
    return nullptr;
  return hBitmap;
}

BITMAPINFOHEADER Header32(LONG nWidth, LONG nHeight) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = nWidth;
  // A negative height asks for rows from the top down, the order in which ReadGdiBitmap fills its
  // buffer.
  header.biHeight = -nHeight;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  return header;
}

// The whole GDI bitmap as the front ends' interop reads it: a 32-bit section
// as premultiplied blue, green, red, alpha, as GDI+ makes them; any other
// bitmap expanded by GDI into blue, green, red and an unused byte.
fe::Ref<BitmapSource> ReadGdiBitmap(HBITMAP hBitmap) {
  DIBSECTION ds{};
  // GetObjectW reports the full DIBSECTION size only for a DIB section; a device-dependent bitmap
  // fills just the smaller BITMAP part and so ends in null here.
  if (hBitmap == nullptr || GetObjectW(hBitmap, sizeof ds, &ds) != static_cast<int>(sizeof ds) ||
      ds.dsBm.bmWidth <= 0 || ds.dsBm.bmHeight <= 0)
    return nullptr;
  const LONG nWidth = ds.dsBm.bmWidth;
  const LONG nHeight = ds.dsBm.bmHeight;
  const std::int32_t stride = nWidth * 4;
  std::vector<BYTE> pixels(static_cast<size_t>(stride) * static_cast<size_t>(nHeight));
  fe::Media::PixelFormat format = fe::Media::PixelFormats::Bgr32;
  if (ds.dsBm.bmBitsPixel == 32 && ds.dsBm.bmBits != nullptr) {
    format = fe::Media::PixelFormats::Pbgra32;
    // A positive header height means that the bottom row is stored first: with a height of 3,
    // output row 0 is read from stored row 2.
    const bool bTopDown = ds.dsBmih.biHeight < 0;
    const auto* pBits = static_cast<const BYTE*>(ds.dsBm.bmBits);
    for (LONG y = 0; y < nHeight; ++y)
      std::memcpy(pixels.data() + static_cast<size_t>(y) * stride,
                  pBits + static_cast<size_t>(bTopDown ? y : nHeight - 1 - y) * ds.dsBm.bmWidthBytes,
                  static_cast<size_t>(stride));
  } else {
    BITMAPINFO info{};
    info.bmiHeader = Header32(nWidth, nHeight);
    if (GetDIBits(nullptr, hBitmap, 0, static_cast<UINT>(nHeight), pixels.data(), &info, DIB_RGB_COLORS) !=
        nHeight)
      return nullptr;
  }
  return fe::New<BitmapSource>(nWidth, nHeight, 96.0, 96.0, format, nullptr, pixels.data(), pixels.size(),
                               stride);
}

} // namespace

const fe::Type& KyCAPIResourceManager::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIResourceManager", fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Build();
  return type;
}

KyCAPIResourceManager& KyCAPIResourceManager::Instance() {
  // Lives to the end of the process, like the native manager it feeds.
  static KyCAPIResourceManager* const s_pInstance = new KyCAPIResourceManager();
  return *s_pInstance;
}

KyCAPIResourceManager::KyCAPIResourceManager() : m_dictRes(fe::New<fe::ResourceDictionary>()) {}

void KyCAPIResourceManager::ResetForTests() {
  m_bInited = false;
  m_dictRes = fe::New<fe::ResourceDictionary>();
}

bool KyCAPIResourceManager::InitInstance() {
  if (m_bInited)
    return false;
  m_bInited = NativeManager().InitInstance();
  return m_bInited;
}

// Leaves m_dictRes as it is. A flag already set is not cleared, so a later InitInstance answers
// false without reaching the native manager.
void KyCAPIResourceManager::ExitInstance() {
  NativeManager().ExitInstance();
}

// Works entry by entry with no way back: when a key raises an exception, the entries handled
// before stay, and so does the failing image's own entry in m_dictRes, because Set runs before its
// key is read as text. With both flags true nothing is copied, yet the answer is still true.
bool KyCAPIResourceManager::Merge(const fe::Ref<fe::ResourceDictionary>& dict, bool bNoCore,
                                  bool onlyStrings) {
  if (dict == nullptr)
    throw fe::ArgumentNullException(L"dict");
  // The entries as they stand, so that merging the own dictionary into
  // itself walks a list that does not change underneath.
  const std::vector<fe::ResourceDictionary::Entry> entries(dict->begin(), dict->end());
  BatchUpdate batch(*m_dictRes);
  for (const auto& [key, value] : entries) {
    if (value == nullptr)
      continue;
    const fe::String* text = AsText(value);
    if (text == nullptr) {
      // This skips the native manager as well, so onlyStrings keeps images from both sides.
      if (onlyStrings)
        continue;
      m_dictRes->Set(key, value);
    }
    if (bNoCore)
      continue;
    if (text != nullptr) {
      // A text keeps its key as text even when that reads as a number; only images are tried as
      // numbers.
      SetCoreString(KeyText(key), fe::String(Unescape(text->View())));
    } else if (fe::IsExactly<fe::Media::BitmapImage>(value)) {
      // An image of another source type does not get here and stays in the own dictionary only.
      // The conversion comes before the key check, so an image that cannot be converted is skipped
      // whatever its key is; when the key raises an exception, the holder deletes the new bitmap.
      OwnedBitmap bitmap(CreateDHBITMAP(fe::StaticCast<BitmapSource>(value)));
      if (bitmap.Get() == nullptr)
        continue;
      const fe::String& keyText = KeyText(key);
      // The keys "12" and "+12" both arrive as the number 12, "logo" arrives as a name.
      if (std::optional<std::uint32_t> id = NumericKey(keyText))
        NativeManager().SetBitmap(*id, bitmap.Release());
      else
        NativeManager().SetBitmap(MarshalString(keyText), bitmap.Release());
    }
  }
  return true;
}

fe::Ref<BitmapSource> KyCAPIResourceManager::FindBitmap(std::uint32_t key) const {
  fe::Ref<fe::Object> entry = m_dictRes->Get(TextKey(key));
  if (fe::IsExactly<fe::Media::BitmapImage>(entry) || fe::IsExactly<BitmapSource>(entry))
    return fe::StaticCast<BitmapSource>(entry);
  return nullptr;
}

fe::Ref<BitmapSource> KyCAPIResourceManager::FindCoreBitmap(const fe::String& guid) {
  HBITMAP hBitmap = nullptr;
  // The false asks for the native manager's own handle, which must not be deleted here;
  // CreateBitmapSource works on a copy of its pixels.
  if (!NativeManager().GetBitmap(MarshalString(guid), hBitmap, false))
    return nullptr;
  return CreateBitmapSource(hBitmap);
}

fe::Ref<BitmapSource> KyCAPIResourceManager::FindCoreBitmap(std::uint32_t key) {
  HBITMAP hBitmap = nullptr;
  if (!NativeManager().GetBitmap(key, hBitmap, false))
    return nullptr;
  return CreateBitmapSource(hBitmap);
}

HBITMAP KyCAPIResourceManager::CloneCoreBitmap(const fe::String& guid) {
  HBITMAP hBitmap = nullptr;
  return NativeManager().GetBitmap(MarshalString(guid), hBitmap, true) ? hBitmap : nullptr;
}

HBITMAP KyCAPIResourceManager::CloneCoreBitmap(std::uint32_t key) {
  HBITMAP hBitmap = nullptr;
  return NativeManager().GetBitmap(key, hBitmap, true) ? hBitmap : nullptr;
}

void KyCAPIResourceManager::SetCoreString(const fe::String& key, const fe::String& value) {
  NativeManager().SetString(MarshalString(key), MarshalString(value));
}

fe::String KyCAPIResourceManager::AddCoreBitmap(Gdiplus::Bitmap* bitmap) {
  if (bitmap == nullptr)
    return {};
  // Held while the id is made, so that the bitmap is deleted if that step throws.
  OwnedBitmap converted(CreateGdiBitmap(*bitmap));
  if (converted.Get() == nullptr)
    return {};
  const CString sID = TzUniqueIdT<CString>::GetUniqueID();
  NativeManager().SetBitmap(sID, converted.Release());
  return fe::String(sID.GetString());
}

fe::Ref<BitmapSource> KyCAPIResourceManager::CreateBitmapSource(HBITMAP hBmpPtr) {
  fe::Ref<BitmapSource> source = ReadGdiBitmap(hBmpPtr);
  if (source == nullptr)
    return nullptr;
  // Freezes in place where possible and otherwise answers a frozen copy, so both ways end in a
  // source that can no longer change.
  if (source->CanFreeze()) {
    source->Freeze();
    return source;
  }
  return source->GetAsFrozen();
}

fe::Ref<WriteableBitmap> KyCAPIResourceManager::CreateWritableBitmap(const fe::String& guid) {
  HBITMAP hBitmap = nullptr;
  if (!NativeManager().GetBitmap(MarshalString(guid), hBitmap, false))
    return nullptr;
  return CreateWritableBitmap(hBitmap);
}

fe::Ref<WriteableBitmap> KyCAPIResourceManager::CreateWritableBitmap(HBITMAP hBmpPtr) {
  fe::Ref<BitmapSource> source = ReadGdiBitmap(hBmpPtr);
  return source != nullptr ? fe::New<WriteableBitmap>(source) : nullptr;
}

void KyCAPIResourceManager::UpdateWritableBitmap(const fe::String& guid,
                                                 const fe::Ref<WriteableBitmap>& targetBitmap) {
  HBITMAP hBitmap = nullptr;
  if (NativeManager().GetBitmap(MarshalString(guid), hBitmap, false))
    UpdateWritableBitmap(hBitmap, targetBitmap);
}

void KyCAPIResourceManager::UpdateWritableBitmap(HBITMAP hBmpPtr,
                                                 const fe::Ref<WriteableBitmap>& targetBitmap) {
  TzBitmap bitmap;
  bitmap.FromHBitmap(hBmpPtr);
  auto& data = bitmap.GetData();
  const std::uint32_t uWidth = data.GetWidth();
  const std::uint32_t uHeight = data.GetHeight();
  if (targetBitmap == nullptr || targetBitmap->IsFrozen() ||
      uWidth != static_cast<std::uint32_t>(targetBitmap->PixelWidth()) ||
      uHeight != static_cast<std::uint32_t>(targetBitmap->PixelHeight()))
    return;
  // The pixels are 32-bit words, so the source rows are at least as long
  // as the target's rows in any format of 32 bits or fewer: height × the
  // target's stride never reads past the array.
  const std::int32_t stride = targetBitmap->BackBufferStride();
  // The words go over as they lie, without a format conversion. A target of 100 × 50 pixels with
  // 32 bits has a stride of 400, so 20000 bytes are passed.
  targetBitmap->WritePixels(
      fe::Int32Rect{0, 0, static_cast<std::int32_t>(uWidth), static_cast<std::int32_t>(uHeight)}, data[0],
      static_cast<size_t>(uHeight) * static_cast<size_t>(stride), stride);
}

void KyCAPIResourceManager::ReleaseCoreBitmap(const fe::String& guid) {
  NativeManager().ReleaseBitmap(MarshalString(guid));
}

// Keeps an indexed bitmap indexed: copies its rows of palette indices, builds a colour table from
// the GDI+ palette and fills a new section with both. Other formats go to GDI+ over a transparent
// background; an indexed bitmap that fails on the way goes there over light grey. The caller owns
// the result.
HBITMAP KyCAPIResourceManager::CreateGdiBitmap(Gdiplus::Bitmap& bitmap) {
  WORD wBitCount = 0;
  switch (bitmap.GetPixelFormat()) {
  case Gdiplus::PixelFormat1bppIndexed:
    wBitCount = 1;
    break;
  case Gdiplus::PixelFormat4bppIndexed:
    wBitCount = 4;
    break;
  case Gdiplus::PixelFormat8bppIndexed:
    wBitCount = 8;
    break;
  default:
    return GdiPlusConversion(bitmap, Gdiplus::Color::Transparent);
  }

  const LONG nWidth = static_cast<LONG>(bitmap.GetWidth());
  const LONG nHeight = static_cast<LONG>(bitmap.GetHeight());
  Gdiplus::BitmapData locked{};
  const Gdiplus::Rect whole{0, 0, nWidth, nHeight};
  // Locked in its own format, so the rows hold palette indices and not converted colours.
  if (bitmap.LockBits(&whole, Gdiplus::ImageLockModeRead, bitmap.GetPixelFormat(), &locked) != Gdiplus::Ok)
    return GdiPlusConversion(bitmap, Gdiplus::Color::LightGray);
  // Rows that run bottom-up (a negative stride) are not copied as a block.
  if (locked.Stride <= 0) {
    bitmap.UnlockBits(&locked);
    return GdiPlusConversion(bitmap, Gdiplus::Color::LightGray);
  }
  const size_t nSourceStride = static_cast<size_t>(locked.Stride);
  // Copied out so that the lock can end right away; the returns further down then need no
  // unlocking.
  std::vector<BYTE> aPixels(nSourceStride * static_cast<size_t>(nHeight));
  std::memcpy(aPixels.data(), locked.Scan0, aPixels.size());
  bitmap.UnlockBits(&locked);

  // 2, 16 or 256 colours for 1, 4 or 8 bits. The block below needs ten DWORDs for the 40-byte
  // header and one for each colour: at 4 bits, 104 of its 108 bytes are used.
  const DWORD dwColors = DWORD{1} << wBitCount;
  // The header and the colour table in one block of DWORDs, so that it is
  // aligned as the platform reads it.
  std::vector<DWORD> aBlock(dwColors + 11, 0);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = nWidth;
  header.biHeight = -nHeight;
  header.biPlanes = 1;
  header.biBitCount = wBitCount;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(aPixels.size());
  header.biXPelsPerMeter = 1000000;
  header.biYPelsPerMeter = 1000000;
  header.biClrUsed = dwColors;
  header.biClrImportant = dwColors;
  std::memcpy(aBlock.data(), &header, sizeof header);

  const INT nPaletteSize = bitmap.GetPaletteSize();
  if (nPaletteSize < static_cast<INT>(sizeof(Gdiplus::ColorPalette)))
    return GdiPlusConversion(bitmap, Gdiplus::Color::LightGray);
  // The size in bytes is rounded up to whole DWORDs, which also gives the palette its alignment:
  // two colours take 16 bytes, so 4 DWORDs.
  std::vector<DWORD> aPaletteBlock((static_cast<size_t>(nPaletteSize) + 3) / 4, 0);
  auto* pPalette = reinterpret_cast<Gdiplus::ColorPalette*>(aPaletteBlock.data());
  // A palette shorter than the colour table is refused, because the loop below reads dwColors
  // entries.
  if (bitmap.GetPalette(pPalette, nPaletteSize) != Gdiplus::Ok || pPalette->Count < dwColors)
    return GdiPlusConversion(bitmap, Gdiplus::Color::LightGray);
  auto* pColors = reinterpret_cast<BYTE*>(aBlock.data()) + sizeof(BITMAPINFOHEADER);
  for (DWORD i = 0; i < dwColors; ++i) {
    const Gdiplus::Color color(pPalette->Entries[i]);
    // The table takes blue, green, red and a zero byte, so the palette's alpha is dropped.
    const RGBQUAD entry{color.GetB(), color.GetG(), color.GetR(), 0};
    std::memcpy(pColors + i * sizeof(RGBQUAD), &entry, sizeof entry);
  }

  void* pBits = nullptr;
  HBITMAP hSection = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(aBlock.data()),
                                      DIB_RGB_COLORS, &pBits, nullptr, 0);
  if (hSection == nullptr || pBits == nullptr)
    return GdiPlusConversion(bitmap, Gdiplus::Color::LightGray);
  // Row by row: GDI+ may pad its rows further than the section does, and a
  // copy of the whole block would then run past the section's bits.
  const size_t nSectionStride = static_cast<size_t>(((nWidth * wBitCount + 31) / 32) * 4);
  // 10 pixels of 1 bit give (10 + 31) / 32 = 1 DWORD, a section stride of 4; 33 pixels of 4 bits
  // give 163 / 32 = 5, a stride of 20. The smaller stride fits the rows of both buffers.
  const size_t nRow = std::min(nSourceStride, nSectionStride);
  for (LONG y = 0; y < nHeight; ++y)
    std::memcpy(static_cast<BYTE*>(pBits) + static_cast<size_t>(y) * nSectionStride,
                aPixels.data() + static_cast<size_t>(y) * nSourceStride, nRow);
  return hSection;
}

// Also freezes the caller's image where that is possible, so an image that Merge took from a
// dictionary cannot be changed afterwards.
HBITMAP KyCAPIResourceManager::CreateDHBITMAP(const fe::Ref<BitmapSource>& img) {
  if (img == nullptr)
    return nullptr;
  if (img->CanFreeze())
    img->Freeze();
  fe::Ref<BitmapSource> source = img;
  // The GDI+ bitmap below is told to expect premultiplied 32-bit pixels; an image already in that
  // format skips the conversion.
  if (img->Format() != fe::Media::PixelFormats::Pbgra32)
    source = fe::New<fe::Media::FormatConvertedBitmap>(img, fe::Media::PixelFormats::Pbgra32, nullptr, 0.0);
  auto writeable = fe::New<WriteableBitmap>(source);
  writeable->Lock();
  // Declared after writeable, so it unlocks before that reference is let go, on exceptions too.
  struct Unlock {
    WriteableBitmap& bitmap;
    ~Unlock() { bitmap.Unlock(); }
  } unlock{*writeable};
  HBITMAP hBitmap = nullptr;
  {
    // GDI+ works straight on the back buffer here instead of on a copy. The inner block ends the
    // GDI+ bitmap while the buffer is still locked; by then GetHBITMAP has made a bitmap of its
    // own.
    Gdiplus::Bitmap gdiPlus(writeable->PixelWidth(), writeable->PixelHeight(), writeable->BackBufferStride(),
                            Gdiplus::PixelFormat32bppPARGB, static_cast<BYTE*>(writeable->BackBuffer()));
    if (gdiPlus.GetLastStatus() != Gdiplus::Ok ||
        gdiPlus.GetHBITMAP(Gdiplus::Color(Gdiplus::Color::Transparent), &hBitmap) != Gdiplus::Ok)
      hBitmap = nullptr;
  }
  return hBitmap;
}

// The length goes along, so the copy does not depend on a terminating null.
CString KyCAPIResourceManager::MarshalString(const fe::String& source) {
  return CString(source.Data(), static_cast<int>(source.Length()));
}

} // namespace KyCommonAPI
