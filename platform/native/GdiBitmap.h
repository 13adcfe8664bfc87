#pragma once
#include "native/Win32Handles.h"
#include "native/Win32LastError.h"
#include "native/Win32Types.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// GDI bitmaps as far as the library makes and reads them: device-independent
// bitmap sections with their header and colour table, their description, a
// read-out as 32-bit pixels, and deletion. There are no device contexts here:
// the HDC arguments are taken and not used.

struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;

  friend bool operator==(const tagRGBQUAD&, const tagRGBQUAD&) = default;
};
using RGBQUAD = tagRGBQUAD;

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight; // negative: rows top-down
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// The header followed by the colour table; the table runs on past the one
// declared entry for as many entries as the bitmap has colours.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};
static_assert(sizeof(BITMAPINFO) == 44);

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
};

inline constexpr DWORD BI_RGB = 0;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

// A section of pbmi's size, bit count (1, 4, 8, 24 or 32, BI_RGB only) and
// colour table (biClrUsed entries, all 2^bits when 0), its bits zeroed and
// handed out through ppvBits. Rows are 32-bit aligned. Null on failure: a
// malformed header, DIB_PAL_COLORS (it needs a device context) or a file
// mapping (hSection not null) give ERROR_INVALID_PARAMETER.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection,
                         DWORD offset);

// With pv null: the size of the description (a DIBSECTION for a section).
// With c at least sizeof(DIBSECTION): the DIBSECTION; with c at least
// sizeof(BITMAP): the BITMAP. Answers the bytes written, 0 for a handle that
// is not a bitmap or a buffer too small.
int GetObjectW(HANDLE h, int c, LPVOID pv);

// Reads scan lines of hbm as 32-bit BI_RGB pixels (blue, green, red, zero)
// into lpvBits, top-down when lpbmi's height is negative, otherwise
// bottom-up, expanding indexed bitmaps through their colour table. The
// requested header must ask for 32 bits. Answers the lines copied, 0 on
// failure. With lpvBits null it completes lpbmi's header (size, bit count,
// image size) and answers the bitmap's height.
int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, BITMAPINFO* lpbmi, UINT usage);

// 0 for a handle that is not a live GDI object (deleted twice included).
BOOL DeleteObject(HGDIOBJ ho);

// What the table knows of a live bitmap.
struct GdiBitmapInfo {
  BITMAPINFOHEADER header{};
  std::vector<RGBQUAD> aColors;
  LONG nStride = 0;
  std::vector<BYTE> aBits; // a copy, stride × |height| bytes in the section's row order
  // Made by a GDI+ bitmap's GetHBITMAP, with the background colour it was given.
  bool bFromGdiPlus = false;
  DWORD argbBackground = 0;
};

// The process-wide GDI object table behind the functions above. The library
// calls only the functions; the members are test controls (and the GDI+
// stand-in's way to label what it made).
class GdiBitmapTable {
public:
  static GdiBitmapTable& Instance();

  // ---- Test controls: the library never calls these. ----

  void Reset();
  // The next CreateDIBSection fails with this last error.
  void FailNextCreateDIBSection(DWORD dwError = ERROR_NOT_ENOUGH_MEMORY);
  bool IsBitmap(HGDIOBJ h) const;
  std::optional<GdiBitmapInfo> GetBitmapInfo(HBITMAP hbm) const;
  // Bitmaps made and not yet deleted.
  size_t GetLiveCount() const;

  // Marks a section as the product of a GDI+ conversion.
  void MarkFromGdiPlus(HBITMAP hbm, DWORD argbBackground);

private:
  struct Bitmap;
  friend HBITMAP CreateDIBSection(HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD);
  friend int GetObjectW(HANDLE, int, LPVOID);
  friend int GetDIBits(HDC, HBITMAP, UINT, UINT, LPVOID, BITMAPINFO*, UINT);
  friend BOOL DeleteObject(HGDIOBJ);

  GdiBitmapTable();
  ~GdiBitmapTable();

  Bitmap* Find(HGDIOBJ h) const;

  mutable std::mutex m_Mutex;
  std::vector<std::unique_ptr<Bitmap>> m_aBitmaps;
  std::optional<DWORD> m_failCreate;
  std::uintptr_t m_nextHandle = 0x20000;
};
