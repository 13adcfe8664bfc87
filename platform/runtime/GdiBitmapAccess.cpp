#include "runtime/GdiBitmapAccess.h"

#include "native/GdiBitmap.h"

#include <cstring>
#include <mutex>

namespace {

// The pixels of a GDI bitmap as 32-bit values, rows top-down. A 32-bit
// section is read as it is, so that its alpha byte survives; other bitmaps
// are expanded by GDI, which leaves the fourth byte zero.
bool ReadGdiBitmap(HBITMAP hBitmap, uint32_t& uWidth, uint32_t& uHeight, std::vector<uint32_t>& aPixels) {
  DIBSECTION ds{};
  if (GetObjectW(hBitmap, sizeof ds, &ds) != static_cast<int>(sizeof ds) || ds.dsBm.bmWidth <= 0 ||
      ds.dsBm.bmHeight <= 0) {
    return false;
  }
  uWidth = static_cast<uint32_t>(ds.dsBm.bmWidth);
  uHeight = static_cast<uint32_t>(ds.dsBm.bmHeight);
  aPixels.assign(static_cast<size_t>(uWidth) * uHeight, 0);
  if (ds.dsBm.bmBitsPixel == 32 && ds.dsBm.bmBits != nullptr) {
    const bool bTopDown = ds.dsBmih.biHeight < 0;
    const auto* pBits = static_cast<const BYTE*>(ds.dsBm.bmBits);
    for (uint32_t y = 0; y < uHeight; ++y) {
      const uint32_t uSourceRow = bTopDown ? y : uHeight - 1 - y;
      std::memcpy(aPixels.data() + static_cast<size_t>(y) * uWidth,
                  pBits + static_cast<size_t>(uSourceRow) * static_cast<size_t>(ds.dsBm.bmWidthBytes),
                  static_cast<size_t>(uWidth) * 4u);
    }
    return true;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = ds.dsBm.bmWidth;
  info.bmiHeader.biHeight = -ds.dsBm.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return GetDIBits(nullptr, hBitmap, 0, uHeight, aPixels.data(), &info, DIB_RGB_COLORS) ==
         static_cast<int>(uHeight);
}

// A 32-bit top-down section of the same pixels.
HBITMAP CopyGdiBitmap(HBITMAP hBitmap) {
  uint32_t uWidth = 0;
  uint32_t uHeight = 0;
  std::vector<uint32_t> aPixels;
  if (!ReadGdiBitmap(hBitmap, uWidth, uHeight, aPixels)) {
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(uWidth);
  info.bmiHeader.biHeight = -static_cast<LONG>(uHeight);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pBits = nullptr;
  HBITMAP hCopy = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
  if (hCopy != nullptr) {
    std::memcpy(pBits, aPixels.data(), aPixels.size() * sizeof(uint32_t));
  }
  return hCopy;
}

GdiBitmapAccess PlatformGdi() {
  GdiBitmapAccess access;
  access.copy = CopyGdiBitmap;
  access.release = [](HBITMAP hBitmap) { DeleteObject(hBitmap); };
  access.read = ReadGdiBitmap;
  return access;
}

std::mutex& AccessMutex() {
  static std::mutex mutex;
  return mutex;
}

// The platform's GDI until something else is installed.
GdiBitmapAccess& Installed() {
  static GdiBitmapAccess access = PlatformGdi();
  return access;
}

} // namespace

void GdiBitmapAccess::Install(GdiBitmapAccess access) {
  std::lock_guard lock(AccessMutex());
  Installed() = std::move(access);
}

GdiBitmapAccess GdiBitmapAccess::Get() {
  std::lock_guard lock(AccessMutex());
  return Installed();
}

GdiBitmapAccess GdiBitmapAccess::Platform() {
  return PlatformGdi();
}
