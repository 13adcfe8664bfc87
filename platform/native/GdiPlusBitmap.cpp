#include "native/GdiPlusBitmap.h"

#include "native/Win32Journal.h"

#include <cstring>

namespace Gdiplus {

namespace {

bool IsKnownFormat(PixelFormat format) {
  switch (format) {
  case PixelFormat1bppIndexed:
  case PixelFormat4bppIndexed:
  case PixelFormat8bppIndexed:
  case PixelFormat24bppRGB:
  case PixelFormat32bppRGB:
  case PixelFormat32bppARGB:
  case PixelFormat32bppPARGB:
    return true;
  default:
    return false;
  }
}

INT MinimalStride(INT width, PixelFormat format) {
  return static_cast<INT>((static_cast<std::int64_t>(width) * GetPixelFormatSize(format) + 7) / 8);
}

std::vector<ARGB> GreyRamp(UINT nEntries) {
  std::vector<ARGB> aEntries(nEntries);
  for (UINT i = 0; i < nEntries; ++i) {
    const ARGB grey = i * 255 / (nEntries - 1);
    aEntries[i] = 0xFF000000 | (grey << 16) | (grey << 8) | grey;
  }
  return aEntries;
}

BYTE Premultiply(BYTE c, BYTE a) {
  return static_cast<BYTE>((c * a + 127) / 255);
}

std::wstring StatusText(Status eStatus) {
  return std::to_wstring(static_cast<int>(eStatus));
}

} // namespace

Bitmap::Bitmap(INT width, INT height, PixelFormat format) {
  if (width <= 0 || height <= 0 || !IsKnownFormat(format)) {
    m_eStatus = InvalidParameter;
    return;
  }
  m_nWidth = width;
  m_nHeight = height;
  m_eFormat = format;
  m_nStride = (MinimalStride(width, format) + 3) / 4 * 4;
  m_pOwnBits = std::make_unique<BYTE[]>(static_cast<size_t>(m_nStride) * static_cast<size_t>(height));
  m_pScan0 = m_pOwnBits.get();
  if (IsIndexedPixelFormat(format)) {
    m_aPalette = GreyRamp(1u << GetPixelFormatSize(format));
    m_uPaletteFlags = PaletteFlagsGrayScale;
  }
  std::lock_guard<std::mutex> lock(GdiPlusStandIn::Instance().m_Mutex);
  ++GdiPlusStandIn::Instance().m_nLiveBitmaps;
}

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0) {
  if (width <= 0 || height <= 0 || !IsKnownFormat(format) || !scan0 || stride % 4 != 0 ||
      stride < MinimalStride(width, format)) {
    m_eStatus = InvalidParameter;
    return;
  }
  m_nWidth = width;
  m_nHeight = height;
  m_eFormat = format;
  m_nStride = stride;
  m_pScan0 = scan0;
  if (IsIndexedPixelFormat(format)) {
    m_aPalette = GreyRamp(1u << GetPixelFormatSize(format));
    m_uPaletteFlags = PaletteFlagsGrayScale;
  }
  std::lock_guard<std::mutex> lock(GdiPlusStandIn::Instance().m_Mutex);
  ++GdiPlusStandIn::Instance().m_nLiveBitmaps;
}

Bitmap::~Bitmap() {
  if (m_eStatus == Ok) {
    std::lock_guard<std::mutex> lock(GdiPlusStandIn::Instance().m_Mutex);
    --GdiPlusStandIn::Instance().m_nLiveBitmaps;
  }
}

INT Bitmap::GetPaletteSize() const {
  const size_t nEntries = m_aPalette.empty() ? 1 : m_aPalette.size();
  return static_cast<INT>(sizeof(ColorPalette) + (nEntries - 1) * sizeof(ARGB));
}

Status Bitmap::GetPalette(ColorPalette* palette, INT size) const {
  if (m_eStatus != Ok || !palette) {
    return InvalidParameter;
  }
  if (size < GetPaletteSize()) {
    return InsufficientBuffer;
  }
  palette->Flags = m_uPaletteFlags;
  palette->Count = static_cast<UINT>(m_aPalette.size());
  // The entries run past the declared single one, into the caller's block.
  std::memcpy(reinterpret_cast<BYTE*>(palette) + offsetof(ColorPalette, Entries), m_aPalette.data(),
              m_aPalette.size() * sizeof(ARGB));
  return Ok;
}

Status Bitmap::SetPalette(const ColorPalette* palette) {
  if (m_eStatus != Ok || !palette) {
    return InvalidParameter;
  }
  m_aPalette.resize(palette->Count);
  std::memcpy(m_aPalette.data(), reinterpret_cast<const BYTE*>(palette) + offsetof(ColorPalette, Entries),
              palette->Count * sizeof(ARGB));
  m_uPaletteFlags = palette->Flags;
  return Ok;
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData) {
  Status eStatus = Ok;
  const Rect whole{0, 0, m_nWidth, m_nHeight};
  const Rect area = rect ? *rect : whole;
  if (std::optional<Status> failure =
          GdiPlusStandIn::Instance().TakeFailure(GdiPlusStandIn::Instance().m_failLockBits)) {
    eStatus = *failure;
  } else if (m_eStatus != Ok || !lockedBitmapData || area.X < 0 || area.Y < 0 || area.Width <= 0 ||
             area.Height <= 0 || area.X + area.Width > m_nWidth || area.Y + area.Height > m_nHeight ||
             !(flags & (ImageLockModeRead | ImageLockModeWrite)) ||
             (static_cast<std::int64_t>(area.X) * GetPixelFormatSize(m_eFormat)) % 8 != 0) {
    eStatus = InvalidParameter;
  } else if (m_bLocked) {
    eStatus = WrongState;
  } else if (format != m_eFormat || (flags & ImageLockModeUserInputBuf)) {
    eStatus = NotImplemented;
  } else {
    lockedBitmapData->Width = static_cast<UINT>(area.Width);
    lockedBitmapData->Height = static_cast<UINT>(area.Height);
    lockedBitmapData->Stride = m_nStride;
    lockedBitmapData->PixelFormat = m_eFormat;
    lockedBitmapData->Scan0 = Row(area.Y) + static_cast<size_t>(area.X) * GetPixelFormatSize(m_eFormat) / 8;
    lockedBitmapData->Reserved = 0;
    m_bLocked = true;
  }
  Win32Journal::Instance().Record(L"Gdiplus::Bitmap::LockBits",
                                  Win32JournalHex(this) + L", " + Win32JournalHex(flags) + L", " +
                                      Win32JournalHex(static_cast<UINT>(format)) + L" -> " +
                                      StatusText(eStatus));
  return eStatus;
}

Status Bitmap::UnlockBits(BitmapData* lockedBitmapData) {
  Status eStatus = Ok;
  if (!lockedBitmapData) {
    eStatus = InvalidParameter;
  } else if (!m_bLocked) {
    eStatus = WrongState;
  } else {
    m_bLocked = false;
  }
  Win32Journal::Instance().Record(L"Gdiplus::Bitmap::UnlockBits",
                                  Win32JournalHex(this) + L" -> " + StatusText(eStatus));
  return eStatus;
}

ARGB Bitmap::ReadArgb(INT x, INT y) const {
  const BYTE* pRow = Row(y);
  const auto paletteEntry = [this](unsigned int uIndex) -> ARGB {
    return uIndex < m_aPalette.size() ? m_aPalette[uIndex] : Color::Black;
  };
  switch (m_eFormat) {
  case PixelFormat1bppIndexed:
    return paletteEntry((pRow[x / 8] >> (7 - x % 8)) & 0x1);
  case PixelFormat4bppIndexed:
    return paletteEntry((pRow[x / 2] >> (x % 2 ? 0 : 4)) & 0xF);
  case PixelFormat8bppIndexed:
    return paletteEntry(pRow[x]);
  case PixelFormat24bppRGB:
    return Color(0xFF, pRow[3 * x + 2], pRow[3 * x + 1], pRow[3 * x]).GetValue();
  case PixelFormat32bppRGB:
    return Color(0xFF, pRow[4 * x + 2], pRow[4 * x + 1], pRow[4 * x]).GetValue();
  case PixelFormat32bppPARGB: {
    const BYTE a = pRow[4 * x + 3];
    const auto unpremultiply = [a](BYTE c) { return a ? static_cast<BYTE>((c * 255 + a / 2) / a) : BYTE{0}; };
    return Color(a, unpremultiply(pRow[4 * x + 2]), unpremultiply(pRow[4 * x + 1]),
                 unpremultiply(pRow[4 * x]))
        .GetValue();
  }
  default:
    return Color(pRow[4 * x + 3], pRow[4 * x + 2], pRow[4 * x + 1], pRow[4 * x]).GetValue();
  }
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const {
  if (m_eStatus != Ok || !color || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) {
    return InvalidParameter;
  }
  *color = Color(ReadArgb(x, y));
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color) {
  // Indexed bitmaps take indices, not colours: write them through LockBits.
  if (m_eStatus != Ok || IsIndexedPixelFormat(m_eFormat) || x < 0 || y < 0 || x >= m_nWidth ||
      y >= m_nHeight) {
    return InvalidParameter;
  }
  BYTE* pPixel = Row(y) + static_cast<size_t>(x) * GetPixelFormatSize(m_eFormat) / 8;
  const BYTE a =
      m_eFormat == PixelFormat32bppPARGB || m_eFormat == PixelFormat32bppARGB ? color.GetA() : 0xFF;
  const bool bPremultiplied = m_eFormat == PixelFormat32bppPARGB;
  pPixel[0] = bPremultiplied ? Premultiply(color.GetB(), a) : color.GetB();
  pPixel[1] = bPremultiplied ? Premultiply(color.GetG(), a) : color.GetG();
  pPixel[2] = bPremultiplied ? Premultiply(color.GetR(), a) : color.GetR();
  if (GetPixelFormatSize(m_eFormat) == 32) {
    pPixel[3] = m_eFormat == PixelFormat32bppRGB ? 0xFF : a;
  }
  return Ok;
}

Status Bitmap::GetHBITMAP(const Color& colorBackground, HBITMAP* hbmReturn) {
  Status eStatus = Ok;
  HBITMAP hBitmap = nullptr;
  if (std::optional<Status> failure =
          GdiPlusStandIn::Instance().TakeFailure(GdiPlusStandIn::Instance().m_failGetHBITMAP)) {
    eStatus = *failure;
  } else if (m_eStatus != Ok || !hbmReturn) {
    eStatus = InvalidParameter;
  } else if (m_bLocked) {
    eStatus = WrongState;
  } else {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_nWidth;
    info.bmiHeader.biHeight = -m_nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pvBits = nullptr;
    hBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    if (!hBitmap) {
      eStatus = Win32Error;
    } else {
      // Source over background, in premultiplied terms.
      const BYTE bgA = colorBackground.GetA();
      const unsigned int bgB = Premultiply(colorBackground.GetB(), bgA);
      const unsigned int bgG = Premultiply(colorBackground.GetG(), bgA);
      const unsigned int bgR = Premultiply(colorBackground.GetR(), bgA);
      BYTE* pOut = static_cast<BYTE*>(pvBits);
      for (INT y = 0; y < m_nHeight; ++y) {
        for (INT x = 0; x < m_nWidth; ++x) {
          const Color src(ReadArgb(x, y));
          const BYTE a = src.GetA();
          const unsigned int uRest = 255u - a;
          BYTE* pPixel =
              pOut + (static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)) * 4;
          pPixel[0] = static_cast<BYTE>(Premultiply(src.GetB(), a) + (bgB * uRest + 127) / 255);
          pPixel[1] = static_cast<BYTE>(Premultiply(src.GetG(), a) + (bgG * uRest + 127) / 255);
          pPixel[2] = static_cast<BYTE>(Premultiply(src.GetR(), a) + (bgR * uRest + 127) / 255);
          pPixel[3] = static_cast<BYTE>(a + (bgA * uRest + 127) / 255);
        }
      }
      GdiBitmapTable::Instance().MarkFromGdiPlus(hBitmap, colorBackground.GetValue());
      *hbmReturn = hBitmap;
    }
  }
  Win32Journal::Instance().Record(L"Gdiplus::Bitmap::GetHBITMAP",
                                  Win32JournalHex(this) + L", " +
                                      Win32JournalHex(colorBackground.GetValue()) + L" -> " +
                                      StatusText(eStatus) + L", " + Win32JournalHex(hBitmap));
  return eStatus;
}

GdiPlusStandIn& GdiPlusStandIn::Instance() {
  static GdiPlusStandIn s_standIn;
  return s_standIn;
}

void GdiPlusStandIn::Reset() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_failLockBits.reset();
  m_failGetHBITMAP.reset();
}

void GdiPlusStandIn::FailNextLockBits(Status eStatus) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_failLockBits = eStatus;
}

void GdiPlusStandIn::FailNextGetHBITMAP(Status eStatus) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_failGetHBITMAP = eStatus;
}

size_t GdiPlusStandIn::GetLiveBitmapCount() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_nLiveBitmaps;
}

std::optional<Status> GdiPlusStandIn::TakeFailure(std::optional<Status>& rFailure) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::optional<Status> failure = rFailure;
  rFailure.reset();
  return failure;
}

} // namespace Gdiplus
