#pragma once
#include "native/GdiBitmap.h"
#include "native/Win32Handles.h"
#include "native/Win32Types.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// GDI+ bitmaps as far as the library converts them: the pixel formats it
// tells apart, palettes of indexed bitmaps, locking the bits, and the
// conversion into a GDI bitmap over a background colour.
namespace Gdiplus {

using ARGB = DWORD;
using PixelFormat = INT;

// A format is its index, its bits per pixel in the second byte, and its flags.
inline constexpr PixelFormat PixelFormatIndexed = 0x00010000;
inline constexpr PixelFormat PixelFormatGDI = 0x00020000;
inline constexpr PixelFormat PixelFormatAlpha = 0x00040000;
inline constexpr PixelFormat PixelFormatPAlpha = 0x00080000;
inline constexpr PixelFormat PixelFormatCanonical = 0x00200000;

inline constexpr PixelFormat PixelFormat1bppIndexed = 1 | (1 << 8) | PixelFormatIndexed | PixelFormatGDI;
inline constexpr PixelFormat PixelFormat4bppIndexed = 2 | (4 << 8) | PixelFormatIndexed | PixelFormatGDI;
inline constexpr PixelFormat PixelFormat8bppIndexed = 3 | (8 << 8) | PixelFormatIndexed | PixelFormatGDI;
inline constexpr PixelFormat PixelFormat24bppRGB = 8 | (24 << 8) | PixelFormatGDI;
inline constexpr PixelFormat PixelFormat32bppRGB = 9 | (32 << 8) | PixelFormatGDI;
inline constexpr PixelFormat PixelFormat32bppARGB =
    10 | (32 << 8) | PixelFormatAlpha | PixelFormatGDI | PixelFormatCanonical;
inline constexpr PixelFormat PixelFormat32bppPARGB =
    11 | (32 << 8) | PixelFormatAlpha | PixelFormatPAlpha | PixelFormatGDI;
static_assert(PixelFormat1bppIndexed == 0x30101 && PixelFormat4bppIndexed == 0x30402 &&
              PixelFormat8bppIndexed == 0x30803 && PixelFormat32bppPARGB == 0xE200B);

constexpr UINT GetPixelFormatSize(PixelFormat format) {
  return (static_cast<UINT>(format) >> 8) & 0xFF;
}
constexpr bool IsIndexedPixelFormat(PixelFormat format) {
  return (format & PixelFormatIndexed) != 0;
}

enum Status : INT {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
};

enum ImageLockMode : UINT {
  ImageLockModeRead = 0x0001,
  ImageLockModeWrite = 0x0002,
  ImageLockModeUserInputBuf = 0x0004,
};

enum PaletteFlags : UINT {
  PaletteFlagsHasAlpha = 0x0001,
  PaletteFlagsGrayScale = 0x0002,
  PaletteFlagsHalftone = 0x0004,
};

// Flags and count, then the entries; the entries run on past the one declared
// for Count entries (GetPaletteSize gives the bytes of the whole block).
struct ColorPalette {
  UINT Flags;
  UINT Count;
  ARGB Entries[1];
};

struct Rect {
  INT X = 0;
  INT Y = 0;
  INT Width = 0;
  INT Height = 0;
};

struct BitmapData {
  UINT Width;
  UINT Height;
  INT Stride;
  Gdiplus::PixelFormat PixelFormat;
  void* Scan0;
  UINT_PTR Reserved;
};

class Color {
public:
  static constexpr ARGB Black = 0xFF000000;
  static constexpr ARGB White = 0xFFFFFFFF;
  static constexpr ARGB LightGray = 0xFFD3D3D3;
  static constexpr ARGB Transparent = 0x00FFFFFF;

  constexpr Color() = default; // opaque black
  constexpr explicit Color(ARGB argb) : m_argb(argb) {}
  constexpr Color(BYTE a, BYTE r, BYTE g, BYTE b)
      : m_argb((static_cast<ARGB>(a) << 24) | (static_cast<ARGB>(r) << 16) | (static_cast<ARGB>(g) << 8) |
               b) {}

  constexpr ARGB GetValue() const { return m_argb; }
  constexpr BYTE GetA() const { return static_cast<BYTE>(m_argb >> 24); }
  constexpr BYTE GetR() const { return static_cast<BYTE>(m_argb >> 16); }
  constexpr BYTE GetG() const { return static_cast<BYTE>(m_argb >> 8); }
  constexpr BYTE GetB() const { return static_cast<BYTE>(m_argb); }

private:
  ARGB m_argb = Black;
};

class Bitmap {
public:
  // A bitmap of its own pixels, zeroed. Indexed formats start with a grey
  // ramp of 2, 16 or 256 entries as their palette.
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
  // A bitmap over the caller's pixels, which must outlive it; stride is a
  // positive multiple of 4 that holds a row.
  Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0);
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  ~Bitmap();

  // Ok, or why the constructor made no bitmap (InvalidParameter).
  Status GetLastStatus() const { return m_eStatus; }
  PixelFormat GetPixelFormat() const { return m_eFormat; }
  UINT GetWidth() const { return static_cast<UINT>(m_nWidth); }
  UINT GetHeight() const { return static_cast<UINT>(m_nHeight); }

  // Bytes of the ColorPalette block that GetPalette fills.
  INT GetPaletteSize() const;
  Status GetPalette(ColorPalette* palette, INT size) const;
  Status SetPalette(const ColorPalette* palette);

  // Locks rect (null: the whole bitmap) in the bitmap's own format and hands
  // out its bits in place; other formats and caller buffers
  // (ImageLockModeUserInputBuf) are not offered here (NotImplemented). A
  // locked bitmap cannot be locked again or converted (WrongState).
  Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData);
  Status UnlockBits(BitmapData* lockedBitmapData);

  Status GetPixel(INT x, INT y, Color* color) const;
  Status SetPixel(INT x, INT y, const Color& color);

  // A new 32-bit top-down DIB section (premultiplied blue, green, red,
  // alpha) of the bitmap's pixels drawn over colorBackground; the caller owns
  // it. The section is marked in GdiBitmapTable with the background.
  Status GetHBITMAP(const Color& colorBackground, HBITMAP* hbmReturn);

private:
  ARGB ReadArgb(INT x, INT y) const;
  BYTE* Row(INT y) const { return m_pScan0 + static_cast<size_t>(y) * static_cast<size_t>(m_nStride); }

  Status m_eStatus = Ok;
  INT m_nWidth = 0;
  INT m_nHeight = 0;
  INT m_nStride = 0;
  PixelFormat m_eFormat = PixelFormat32bppARGB;
  std::unique_ptr<BYTE[]> m_pOwnBits;
  BYTE* m_pScan0 = nullptr;
  std::vector<ARGB> m_aPalette;
  UINT m_uPaletteFlags = 0;
  bool m_bLocked = false;
};

// Test controls of the GDI+ stand-in; the library never calls these.
class GdiPlusStandIn {
public:
  static GdiPlusStandIn& Instance();

  void Reset();
  // The next LockBits / GetHBITMAP of any bitmap fails with this status.
  void FailNextLockBits(Status eStatus = GenericError);
  void FailNextGetHBITMAP(Status eStatus = GenericError);
  // Bitmaps constructed and not yet destroyed.
  size_t GetLiveBitmapCount() const;

private:
  friend class Bitmap;
  GdiPlusStandIn() = default;

  std::optional<Status> TakeFailure(std::optional<Status>& rFailure);

  mutable std::mutex m_Mutex;
  std::optional<Status> m_failLockBits;
  std::optional<Status> m_failGetHBITMAP;
  size_t m_nLiveBitmaps = 0;
};

} // namespace Gdiplus
