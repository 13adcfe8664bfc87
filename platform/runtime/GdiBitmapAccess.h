#pragma once

#include "native/Win32Handles.h"

#include <cstdint>
#include <functional>
#include <vector>

// How the sibling libraries reach the GDI bitmaps behind HBITMAP handles: the
// resource manager copies and releases the bitmaps it holds, TzBitmap reads
// their pixels. The platform's GDI (GdiBitmapTable) is installed from the
// start; tests may install fakes. A function left empty does what a missing
// GDI would allow: a copy gives no bitmap, a release does nothing, a read
// fails.
struct GdiBitmapAccess {
  // A new bitmap with the same pixels, owned by the caller; null when none.
  std::function<HBITMAP(HBITMAP)> copy;
  // Deletes a bitmap that its owner no longer holds.
  std::function<void(HBITMAP)> release;
  // The bitmap's size and its pixels as 32-bit values (blue in the low byte,
  // then green, red, alpha), rows top-down, width × height values.
  std::function<bool(HBITMAP, uint32_t& uWidth, uint32_t& uHeight, std::vector<uint32_t>& aPixels)> read;

  // Replaces the process-wide functions; a default-constructed value removes
  // them, Platform() puts the platform's GDI back.
  static void Install(GdiBitmapAccess access);
  static GdiBitmapAccess Get();
  // The platform's GDI: a copy is a 32-bit top-down section of the same
  // pixels; a read keeps the fourth byte of 32-bit sections and gives zero
  // there for the others.
  static GdiBitmapAccess Platform();
};
