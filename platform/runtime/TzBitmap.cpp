/*
 * Copies a GDI bitmap's pixels into m_Data through the read function of GdiBitmapAccess and
 * journals the outcome, whether or not the read succeeded.
 */
#include "runtime/TzBitmap.h"

#include "runtime/GdiBitmapAccess.h"
#include "runtime/StandInCalls.h"
#include "runtime/StandInJournal.h"

#include <algorithm>
#include <string>
#include <vector>

TzBitmap::TzBitmap() = default;

TzBitmap::~TzBitmap() = default;

bool TzBitmap::FromHBitmap(HBITMAP hBitmap) {
  uint32_t uWidth = 0;
  uint32_t uHeight = 0;
  std::vector<uint32_t> aPixels;
  auto read = GdiBitmapAccess::Get().read;
  // The pixel count must match the size, 12 for 4x3; widening before the product keeps it from
  // wrapping at 32 bits.
  const bool bRead = hBitmap != nullptr && read && read(hBitmap, uWidth, uHeight, aPixels) &&
                     aPixels.size() == static_cast<size_t>(uWidth) * uHeight;
  if (bRead) {
    m_Data.Resize(uWidth, uHeight);
    // Asking for row 0 of an array without rows would throw std::out_of_range.
    if (uHeight != 0) {
      std::copy(aPixels.begin(), aPixels.end(), m_Data[0]);
    }
  } else {
    m_Data.Resize(0, 0);
  }
  StandInJournal::Instance().Record(
      L"TzBitmap", L"FromHBitmap",
      StandInPointerText(hBitmap) + L" " +
          (bRead ? std::to_wstring(uWidth) + L"x" + std::to_wstring(uHeight) : std::wstring(L"unreadable")));
  return bRead;
}
