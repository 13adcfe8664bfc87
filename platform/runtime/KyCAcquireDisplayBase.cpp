/*
 * Keeps the settings of an acquisition display and carries pictures into the image display that
 * GetImageDisplay() supplies. A picture starts with LockBitBuffer, which hands the size and pixel
 * format to the image display and remembers the buffer, stride and size it got back. WritePixel
 * and WritePixels then find their target through LockedRow, which relies on that remembered state,
 * and UnlockBitBuffer clears it. The class takes no lock of its own, so calls that share this
 * state must be ordered by the caller.
 */
#include "runtime/KyCAcquireDisplayBase.h"

#include <algorithm>
#include <cstring>

KyCAcquireDisplayBase::KyCAcquireDisplayBase(bool isLiveView) : m_bIsLiveView(isLiveView) {}

KyCAcquireDisplayBase::~KyCAcquireDisplayBase() = default;

const NqReferenceCounter<unsigned int>& KyCAcquireDisplayBase::getReferenceCounter() const {
  return m_ReferenceCounter;
}

unsigned int KyCAcquireDisplayBase::BytesPerPixel(KyEPixelFormat ePixelFormat) noexcept {
  switch (ePixelFormat) {
  case KyEPixelFormat::Indexed8:
  case KyEPixelFormat::Gray8:
    return 1;
  case KyEPixelFormat::Bgr555:
  case KyEPixelFormat::Bgr565:
  case KyEPixelFormat::Gray16:
    return 2;
  case KyEPixelFormat::Bgr24:
  case KyEPixelFormat::Rgb24:
    return 3;
  case KyEPixelFormat::Bgr32:
  case KyEPixelFormat::Bgra32:
  case KyEPixelFormat::Pbgra32:
  case KyEPixelFormat::Gray32Float:
  case KyEPixelFormat::Bgr101010:
  case KyEPixelFormat::Cmyk32:
    return 4;
  case KyEPixelFormat::Rgb48:
    return 6;
  case KyEPixelFormat::Rgba64:
  case KyEPixelFormat::Prgba64:
    return 8;
  case KyEPixelFormat::Rgba128Float:
  case KyEPixelFormat::Prgba128Float:
  case KyEPixelFormat::Rgb128Float:
    return 16;
  default:
    // The callers in this class take 0 as a refusal: the pixel writes return early and
    // GetCanUseBufferDirect answers false.
    return 0;
  }
}

unsigned char* KyCAcquireDisplayBase::LockBitBuffer(CSize size, ULONG* pStride, int timeout) {
  KyIImageDisplay* pDisplay = GetImageDisplay();
  if (pDisplay == nullptr || pStride == nullptr)
    return nullptr;
  KySBitmapFormat format;
  format.m_iWidth = size.cx;
  format.m_iHeight = size.cy;
  format.m_ePixelFormat = m_ePixelFormat;
  pDisplay->Init(format, false);
  void* pBuffer = nullptr;
  if (pDisplay->LockBitBuffer(&pBuffer, timeout) != KyIImageDisplay::eR_Success || pBuffer == nullptr)
    return nullptr;
  m_pLockedBuffer = static_cast<unsigned char*>(pBuffer);
  m_uiLockedStride = pDisplay->GetBitBufferStride();
  // The size is read back from the display, because the row and column checks must follow the
  // buffer really held and not the size asked for.
  m_LockedSize = CSize(pDisplay->GetWidth(), pDisplay->GetHeight());
  *pStride = m_uiLockedStride;
  return m_pLockedBuffer;
}

void KyCAcquireDisplayBase::UnlockBitBuffer(bool isValid) {
  // Forgetting the buffer first makes LockedRow answer null from here on, also when there is no
  // image display left to unlock.
  m_pLockedBuffer = nullptr;
  m_uiLockedStride = 0;
  m_LockedSize = CSize();
  if (KyIImageDisplay* pDisplay = GetImageDisplay())
    pDisplay->UnlockBitBuffer(isValid);
}

bool KyCAcquireDisplayBase::GetCanUseBufferDirect() {
  return GetImageDisplay() != nullptr && BytesPerPixel(m_ePixelFormat) != 0;
}

unsigned char* KyCAcquireDisplayBase::LockedRow(unsigned int uiRow) const noexcept {
  // A negative height is raised to 0 before the cast; -1 would otherwise turn into 4294967295 and
  // let nearly any row through.
  if (m_pLockedBuffer == nullptr || uiRow >= static_cast<unsigned int>(std::max<LONG>(m_LockedSize.cy, 0)))
    return nullptr;
  return m_pLockedBuffer + static_cast<std::size_t>(uiRow) * m_uiLockedStride;
}

void KyCAcquireDisplayBase::WritePixel(unsigned char* pPixel, unsigned int x, unsigned int y) {
  const unsigned int uiBytes = BytesPerPixel(m_ePixelFormat);
  unsigned char* pRow = LockedRow(y);
  if (pRow == nullptr || pPixel == nullptr || uiBytes == 0 ||
      x >= static_cast<unsigned int>(std::max<LONG>(m_LockedSize.cx, 0)))
    return;
  // With Bgr24, a stride of 1920 and the pixel at x 5, y 2, the target lies 2 * 1920 + 5 * 3 =
  // 3855 bytes into the buffer.
  std::memcpy(pRow + static_cast<std::size_t>(x) * uiBytes, pPixel, uiBytes);
}

void KyCAcquireDisplayBase::WritePixels(unsigned char* pBuffer, unsigned int uiRow,
                                        unsigned char const* pSource, unsigned int uiPixels) {
  const unsigned int uiBytes = BytesPerPixel(m_ePixelFormat);
  unsigned char* pRow = LockedRow(uiRow);
  // When nothing is locked, a null pBuffer equals m_pLockedBuffer, so it is the test of pRow that
  // stops the write.
  if (pBuffer != m_pLockedBuffer || pRow == nullptr || pSource == nullptr || uiBytes == 0)
    return;
  // Clipping to the locked width keeps the copy to one row of pixels: 700 Gray16 pixels for a
  // width of 640 copy 640 * 2 = 1280 bytes.
  const unsigned int uiCount =
      std::min(uiPixels, static_cast<unsigned int>(std::max<LONG>(m_LockedSize.cx, 0)));
  std::memcpy(pRow, pSource, static_cast<std::size_t>(uiCount) * uiBytes);
}

void KyCAcquireDisplayBase::SetPaletteType(EPaletteType ePaletteType, EAreaType eAreaType) {
  m_ePaletteType = ePaletteType;
  m_eAreaType = eAreaType;
}

EPaletteType KyCAcquireDisplayBase::GetPaletteType() {
  return m_ePaletteType;
}

bool KyCAcquireDisplayBase::GetVisible() {
  KyIImageDisplay* pDisplay = GetImageDisplay();
  return pDisplay != nullptr && pDisplay->GetVisible();
}

void KyCAcquireDisplayBase::SetVisible(bool value) {
  if (KyIImageDisplay* pDisplay = GetImageDisplay())
    pDisplay->SetVisible(value);
}

void KyCAcquireDisplayBase::Close() {
  if (KyIImageDisplay* pDisplay = GetImageDisplay())
    pDisplay->Close();
}

void KyCAcquireDisplayBase::SetPixelFormat(KyEPixelFormat ePixelFormat) {
  // The image display learns of the format at the next LockBitBuffer, while the pixel writes use
  // it at once, so it must stay unchanged during a lock.
  m_ePixelFormat = ePixelFormat;
}

KyEPixelFormat KyCAcquireDisplayBase::GetPixelFormat() {
  return m_ePixelFormat;
}

void KyCAcquireDisplayBase::SetBitmapSize(CSize size) {
  // Only stored for GetBitmapSize; LockBitBuffer goes by its own size argument.
  m_BitmapSize = size;
}

CSize KyCAcquireDisplayBase::GetBitmapSize() {
  return m_BitmapSize;
}

CSize KyCAcquireDisplayBase::GetCurrentBitmapSize() {
  KyIImageDisplay* pDisplay = GetImageDisplay();
  return pDisplay == nullptr ? CSize() : CSize(pDisplay->GetWidth(), pDisplay->GetHeight());
}

ECrossHair KyCAcquireDisplayBase::GetCrossHair() {
  return m_eCrossHair;
}

void KyCAcquireDisplayBase::SetCrossHair(ECrossHair eCrossHair) {
  m_eCrossHair = eCrossHair;
}

unsigned int KyCAcquireDisplayBase::GetInfoState() {
  return m_uiInfoState;
}

void KyCAcquireDisplayBase::SetInfoState(unsigned int uiInfoState) {
  m_uiInfoState = uiInfoState;
}
