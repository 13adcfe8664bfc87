#include "native/GdiBitmap.h"

#include "native/Win32Journal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

struct GdiBitmapTable::Bitmap {
  HBITMAP hBitmap = nullptr;
  BITMAPINFOHEADER header{};
  std::vector<RGBQUAD> aColors;
  LONG nStride = 0;
  // Allocated apart from this record so that the address handed out through
  // ppvBits stays put.
  std::unique_ptr<BYTE[]> pBits;
  size_t nBitsSize = 0;
  bool bFromGdiPlus = false;
  DWORD argbBackground = 0;
};

namespace {

bool IsSupportedBitCount(WORD wBitCount) {
  return wBitCount == 1 || wBitCount == 4 || wBitCount == 8 || wBitCount == 24 || wBitCount == 32;
}

LONG StrideOf(LONG nWidth, WORD wBitCount) {
  return static_cast<LONG>(((static_cast<std::int64_t>(nWidth) * wBitCount + 31) / 32) * 4);
}

// The pixel at x of one row as blue, green, red, zero.
RGBQUAD ReadPixel(const BYTE* pRow, LONG x, WORD wBitCount, const std::vector<RGBQUAD>& aColors) {
  unsigned int uIndex = 0;
  switch (wBitCount) {
  case 1:
    uIndex = (pRow[x / 8] >> (7 - x % 8)) & 0x1;
    break;
  case 4:
    uIndex = (pRow[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    break;
  case 8:
    uIndex = pRow[x];
    break;
  case 24:
    return RGBQUAD{pRow[3 * x], pRow[3 * x + 1], pRow[3 * x + 2], 0};
  default:
    return RGBQUAD{pRow[4 * x], pRow[4 * x + 1], pRow[4 * x + 2], 0};
  }
  // An index past the colour table reads as black.
  RGBQUAD color = uIndex < aColors.size() ? aColors[uIndex] : RGBQUAD{0, 0, 0, 0};
  color.rgbReserved = 0;
  return color;
}

} // namespace

GdiBitmapTable::GdiBitmapTable() = default;
GdiBitmapTable::~GdiBitmapTable() = default;

GdiBitmapTable& GdiBitmapTable::Instance() {
  static GdiBitmapTable s_table;
  return s_table;
}

void GdiBitmapTable::Reset() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_aBitmaps.clear();
  m_failCreate.reset();
}

void GdiBitmapTable::FailNextCreateDIBSection(DWORD dwError) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_failCreate = dwError;
}

bool GdiBitmapTable::IsBitmap(HGDIOBJ h) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return Find(h) != nullptr;
}

std::optional<GdiBitmapInfo> GdiBitmapTable::GetBitmapInfo(HBITMAP hbm) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  const Bitmap* pBitmap = Find(hbm);
  if (!pBitmap) {
    return std::nullopt;
  }
  GdiBitmapInfo info;
  info.header = pBitmap->header;
  info.aColors = pBitmap->aColors;
  info.nStride = pBitmap->nStride;
  info.aBits.assign(pBitmap->pBits.get(), pBitmap->pBits.get() + pBitmap->nBitsSize);
  info.bFromGdiPlus = pBitmap->bFromGdiPlus;
  info.argbBackground = pBitmap->argbBackground;
  return info;
}

size_t GdiBitmapTable::GetLiveCount() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_aBitmaps.size();
}

void GdiBitmapTable::MarkFromGdiPlus(HBITMAP hbm, DWORD argbBackground) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  if (Bitmap* pBitmap = Find(hbm)) {
    pBitmap->bFromGdiPlus = true;
    pBitmap->argbBackground = argbBackground;
  }
}

GdiBitmapTable::Bitmap* GdiBitmapTable::Find(HGDIOBJ h) const {
  if (!h) {
    return nullptr;
  }
  auto it = std::find_if(m_aBitmaps.begin(), m_aBitmaps.end(),
                         [h](const std::unique_ptr<Bitmap>& p) { return p->hBitmap == h; });
  return it == m_aBitmaps.end() ? nullptr : it->get();
}

HBITMAP CreateDIBSection(HDC /*hdc*/, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection,
                         DWORD /*offset*/) {
  GdiBitmapTable& rTable = GdiBitmapTable::Instance();
  if (ppvBits) {
    *ppvBits = nullptr;
  }
  HBITMAP hBitmap = nullptr;
  DWORD dwError = ERROR_SUCCESS;
  {
    std::lock_guard<std::mutex> lock(rTable.m_Mutex);
    const BITMAPINFOHEADER* pHeader = pbmi ? &pbmi->bmiHeader : nullptr;
    if (rTable.m_failCreate) {
      dwError = *rTable.m_failCreate;
      rTable.m_failCreate.reset();
    } else if (!pHeader || pHeader->biSize < sizeof(BITMAPINFOHEADER) || pHeader->biWidth <= 0 ||
               pHeader->biHeight == 0 || pHeader->biPlanes != 1 ||
               !IsSupportedBitCount(pHeader->biBitCount) || pHeader->biCompression != BI_RGB ||
               usage != DIB_RGB_COLORS || hSection ||
               (pHeader->biBitCount <= 8 && pHeader->biClrUsed > (1u << pHeader->biBitCount))) {
      dwError = ERROR_INVALID_PARAMETER;
    } else {
      auto pBitmap = std::make_unique<GdiBitmapTable::Bitmap>();
      pBitmap->header = *pHeader;
      pBitmap->header.biSize = sizeof(BITMAPINFOHEADER);
      pBitmap->nStride = StrideOf(pHeader->biWidth, pHeader->biBitCount);
      const LONG nHeight = pHeader->biHeight < 0 ? -pHeader->biHeight : pHeader->biHeight;
      pBitmap->nBitsSize = static_cast<size_t>(pBitmap->nStride) * static_cast<size_t>(nHeight);
      // The size the caller gave is kept; 0, which uncompressed bitmaps may
      // give, becomes the size of the bits.
      if (pBitmap->header.biSizeImage == 0)
        pBitmap->header.biSizeImage = static_cast<DWORD>(pBitmap->nBitsSize);
      if (pHeader->biBitCount <= 8) {
        const DWORD nColors = pHeader->biClrUsed ? pHeader->biClrUsed : (1u << pHeader->biBitCount);
        // The table runs past the declared single entry; read it through a
        // byte pointer into the caller's block.
        const BYTE* pTable = reinterpret_cast<const BYTE*>(pbmi) + pHeader->biSize;
        pBitmap->aColors.resize(nColors);
        std::memcpy(pBitmap->aColors.data(), pTable, nColors * sizeof(RGBQUAD));
      }
      pBitmap->pBits = std::make_unique<BYTE[]>(pBitmap->nBitsSize); // zeroed
      hBitmap = reinterpret_cast<HBITMAP>(rTable.m_nextHandle);
      rTable.m_nextHandle += 0x10;
      pBitmap->hBitmap = hBitmap;
      if (ppvBits) {
        *ppvBits = pBitmap->pBits.get();
      }
      rTable.m_aBitmaps.push_back(std::move(pBitmap));
    }
  }
  Win32Journal::Instance().Record(
      L"CreateDIBSection",
      pbmi ? std::to_wstring(pbmi->bmiHeader.biWidth) + L" x " + std::to_wstring(pbmi->bmiHeader.biHeight) +
                 L", " + std::to_wstring(pbmi->bmiHeader.biBitCount) + L" bits -> " + Win32JournalHex(hBitmap)
           : L"(null) -> 0x0");
  if (!hBitmap) {
    SetLastError(dwError);
  }
  return hBitmap;
}

int GetObjectW(HANDLE h, int c, LPVOID pv) {
  GdiBitmapTable& rTable = GdiBitmapTable::Instance();
  std::lock_guard<std::mutex> lock(rTable.m_Mutex);
  const GdiBitmapTable::Bitmap* pBitmap = rTable.Find(h);
  if (!pBitmap) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!pv) {
    return static_cast<int>(sizeof(DIBSECTION));
  }
  if (c < static_cast<int>(sizeof(BITMAP))) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  DIBSECTION ds{};
  ds.dsBm.bmType = 0;
  ds.dsBm.bmWidth = pBitmap->header.biWidth;
  ds.dsBm.bmHeight = pBitmap->header.biHeight < 0 ? -pBitmap->header.biHeight : pBitmap->header.biHeight;
  ds.dsBm.bmWidthBytes = pBitmap->nStride;
  ds.dsBm.bmPlanes = 1;
  ds.dsBm.bmBitsPixel = pBitmap->header.biBitCount;
  ds.dsBm.bmBits = pBitmap->pBits.get();
  ds.dsBmih = pBitmap->header;
  if (c >= static_cast<int>(sizeof(DIBSECTION))) {
    std::memcpy(pv, &ds, sizeof(DIBSECTION));
    return static_cast<int>(sizeof(DIBSECTION));
  }
  std::memcpy(pv, &ds.dsBm, sizeof(BITMAP));
  return static_cast<int>(sizeof(BITMAP));
}

int GetDIBits(HDC /*hdc*/, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, BITMAPINFO* lpbmi,
              UINT usage) {
  GdiBitmapTable& rTable = GdiBitmapTable::Instance();
  int nCopied = 0;
  {
    std::lock_guard<std::mutex> lock(rTable.m_Mutex);
    const GdiBitmapTable::Bitmap* pBitmap = rTable.Find(hbm);
    if (!pBitmap || !lpbmi || usage != DIB_RGB_COLORS) {
      SetLastError(pBitmap ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
      return 0;
    }
    const LONG nWidth = pBitmap->header.biWidth;
    const LONG nHeight = pBitmap->header.biHeight < 0 ? -pBitmap->header.biHeight : pBitmap->header.biHeight;
    BITMAPINFOHEADER& rWanted = lpbmi->bmiHeader;
    if (!lpvBits) {
      rWanted.biSize = sizeof(BITMAPINFOHEADER);
      rWanted.biWidth = nWidth;
      rWanted.biHeight = nHeight;
      rWanted.biPlanes = 1;
      rWanted.biBitCount = 32;
      rWanted.biCompression = BI_RGB;
      rWanted.biSizeImage = static_cast<DWORD>(nWidth) * 4u * static_cast<DWORD>(nHeight);
      return nHeight;
    }
    if (rWanted.biBitCount != 32 || rWanted.biCompression != BI_RGB || rWanted.biWidth != nWidth ||
        start >= static_cast<UINT>(nHeight)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    const bool bSourceTopDown = pBitmap->header.biHeight < 0;
    const bool bTargetTopDown = rWanted.biHeight < 0;
    const UINT nLines = std::min<UINT>(cLines, static_cast<UINT>(nHeight) - start);
    BYTE* pTarget = static_cast<BYTE*>(lpvBits);
    for (UINT i = 0; i < nLines; ++i) {
      // Scan line numbers count from the bottom row, as the platform counts.
      const LONG nFromBottom = static_cast<LONG>(start + i);
      const LONG nSourceRow = bSourceTopDown ? nHeight - 1 - nFromBottom : nFromBottom;
      const LONG nTargetRow = bTargetTopDown ? static_cast<LONG>(nLines - 1 - i) : static_cast<LONG>(i);
      const BYTE* pRow = pBitmap->pBits.get() + static_cast<size_t>(nSourceRow) * pBitmap->nStride;
      BYTE* pOut = pTarget + static_cast<size_t>(nTargetRow) * static_cast<size_t>(nWidth) * 4u;
      for (LONG x = 0; x < nWidth; ++x) {
        const RGBQUAD color = ReadPixel(pRow, x, pBitmap->header.biBitCount, pBitmap->aColors);
        std::memcpy(pOut + 4 * x, &color, sizeof color);
      }
    }
    nCopied = static_cast<int>(nLines);
  }
  Win32Journal::Instance().Record(L"GetDIBits", Win32JournalHex(hbm) + L", " + std::to_wstring(start) +
                                                    L", " + std::to_wstring(cLines) + L" -> " +
                                                    std::to_wstring(nCopied));
  return nCopied;
}

BOOL DeleteObject(HGDIOBJ ho) {
  GdiBitmapTable& rTable = GdiBitmapTable::Instance();
  BOOL bDeleted = 0;
  {
    std::lock_guard<std::mutex> lock(rTable.m_Mutex);
    auto it = std::find_if(
        rTable.m_aBitmaps.begin(), rTable.m_aBitmaps.end(),
        [ho](const std::unique_ptr<GdiBitmapTable::Bitmap>& p) { return ho && p->hBitmap == ho; });
    if (it != rTable.m_aBitmaps.end()) {
      rTable.m_aBitmaps.erase(it);
      bDeleted = 1;
    }
  }
  Win32Journal::Instance().Record(L"DeleteObject", Win32JournalHex(ho) + L" -> " + std::to_wstring(bDeleted));
  if (!bDeleted) {
    SetLastError(ERROR_INVALID_HANDLE);
  }
  return bDeleted;
}
