#pragma once

#include "native/Win32Handles.h"
#include "runtime/TzArray2D.h"

// The partner base library's bitmap: 32-bit pixels (blue in the low byte,
// then green, red, alpha), rows top-down. FromHBitmap reads a GDI bitmap
// through GdiBitmapAccess and journals the call under "TzBitmap".
class TzBitmap {
public:
  TzBitmap();
  virtual ~TzBitmap();

  // Replaces the pixels with those of the GDI bitmap; false, with no pixels
  // left, when it cannot be read.
  bool FromHBitmap(HBITMAP hBitmap);

  TzArray2D<TzUnsignedLong>& GetData() { return m_Data; }
  const TzArray2D<TzUnsignedLong>& GetData() const { return m_Data; }

private:
  TzArray2D<TzUnsignedLong> m_Data;
};
