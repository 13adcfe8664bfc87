#pragma once
#include "base/IReferenceCounted.h"
#include "base/NqFunctor.h"
#include "base/NqReferenceCounter.h"
#include "base/NqSequence.h"
#include "generated/native/enums/notification.h"
#include "generated/native/enums/scene.h"
#include "native/CSize.h"
#include "native/Win32Types.h"
#include "runtime/KyIImageDisplay.h"

#include <cstdint>

// The part of the display that a palette type applies to.
enum class EAreaType : int32_t {
  eAT_Undefined = -1,
  eAT_Image = 0,
  eAT_Area = 1,
  eAT_Focus = 2,
};

// Writes pictures into a locked bit buffer.
class KyIBitmapWriter : public IReferenceCounted {
public:
  // The buffer for a picture of that size, its row stride in *pStride; null
  // when none could be locked within the timeout (milliseconds).
  virtual unsigned char* LockBitBuffer(CSize size, ULONG* pStride, int timeout) = 0;
  virtual void UnlockBitBuffer(bool isValid) = 0;
  virtual bool GetCanUseBufferDirect() = 0;
  virtual void WritePixel(unsigned char* pPixel, unsigned int x, unsigned int y) = 0;
  virtual void WritePixels(unsigned char* pBuffer, unsigned int uiRow, unsigned char const* pSource,
                           unsigned int uiPixels) = 0;
  virtual void SetPaletteType(EPaletteType ePaletteType, EAreaType eAreaType) = 0;
  virtual EPaletteType GetPaletteType() = 0;
};

using KyCGetImageFunctor = NqFunctor<void, NqSequence<IAcquireDisplay*>>;

// A display that the run time's acquisition writes into: live view, captured
// image, camera configuration or panorama recording.
class IAcquireDisplay : public KyIBitmapWriter {
public:
  virtual void OnNewImageAvailable(bool getSynchron) = 0;
  virtual bool GetVisible() = 0;
  virtual void SetVisible(bool value) = 0;
  virtual void Close() = 0;
  virtual void SetPixelFormat(KyEPixelFormat ePixelFormat) = 0;
  virtual KyEPixelFormat GetPixelFormat() = 0;
  virtual void SetBitmapSize(CSize size) = 0;
  virtual CSize GetBitmapSize() = 0;
  virtual CSize GetCurrentBitmapSize() = 0;
  virtual void SetGetImageCallback(KyCGetImageFunctor& callback) = 0;
  virtual ECrossHair GetCrossHair() = 0;
  virtual void SetCrossHair(ECrossHair eCrossHair) = 0;
  virtual unsigned int GetInfoState() = 0;
  virtual void SetInfoState(unsigned int uiInfoState) = 0;
  virtual void ShowInfo(EInfoDlg eInfoDlg, EInfoType eInfoType, unsigned int uiTextID,
                        ESoundType eSoundType) = 0;
  virtual void HideInfo(EInfoDlg eInfoDlg) = 0;
  virtual void HideInfos() = 0;
  virtual KyIImageDisplay* GetImageDisplay() = 0;
};

// The run time's base of every acquisition display. It keeps the crosshair,
// the info state, the palette type, the pixel format and the requested size,
// and does its bit-buffer, pixel, size and visibility work on the image
// display that GetImageDisplay() gives: locking initialises that display with
// the size and pixel format (merged into its format) and locks its buffer,
// and the pixel writes go into the locked buffer. Without an image display
// these do nothing and answer null, false or an empty size.
class KyCAcquireDisplayBase : public IAcquireDisplay {
public:
  explicit KyCAcquireDisplayBase(bool isLiveView);
  ~KyCAcquireDisplayBase() override;
  KyCAcquireDisplayBase(const KyCAcquireDisplayBase&) = delete;
  KyCAcquireDisplayBase& operator=(const KyCAcquireDisplayBase&) = delete;

  const NqReferenceCounter<unsigned int>& getReferenceCounter() const override;
  unsigned char* LockBitBuffer(CSize size, ULONG* pStride, int timeout) override;
  void UnlockBitBuffer(bool isValid) override;
  bool GetCanUseBufferDirect() override;
  // The pixel at pPixel (as many bytes as the pixel format has) goes to
  // column x of row y of the locked buffer; outside the locked size nothing.
  void WritePixel(unsigned char* pPixel, unsigned int x, unsigned int y) override;
  // uiPixels pixels from pSource go to the start of row uiRow of pBuffer, a
  // buffer that LockBitBuffer gave and that is still locked; outside it
  // nothing. At most the locked width is written.
  void WritePixels(unsigned char* pBuffer, unsigned int uiRow, unsigned char const* pSource,
                   unsigned int uiPixels) override;
  void SetPaletteType(EPaletteType ePaletteType, EAreaType eAreaType) override;
  EPaletteType GetPaletteType() override;
  bool GetVisible() override;
  void SetVisible(bool value) override;
  void Close() override;
  void SetPixelFormat(KyEPixelFormat ePixelFormat) override;
  KyEPixelFormat GetPixelFormat() override;
  void SetBitmapSize(CSize size) override;
  CSize GetBitmapSize() override;
  // The size that the image display holds now.
  CSize GetCurrentBitmapSize() override;
  ECrossHair GetCrossHair() override;
  void SetCrossHair(ECrossHair eCrossHair) override;
  unsigned int GetInfoState() override;
  void SetInfoState(unsigned int uiInfoState) override;

  bool IsLiveView() const noexcept { return m_bIsLiveView; }
  EAreaType GetAreaType() const noexcept { return m_eAreaType; }

  // Bytes of one pixel of the format; 0 for formats that are not whole bytes.
  static unsigned int BytesPerPixel(KyEPixelFormat ePixelFormat) noexcept;

private:
  unsigned char* LockedRow(unsigned int uiRow) const noexcept;

  NqReferenceCounter<unsigned int> m_ReferenceCounter;
  bool m_bIsLiveView;
  ECrossHair m_eCrossHair = ECrossHair::ECHNone;
  unsigned int m_uiInfoState = 0;
  EPaletteType m_ePaletteType = EPaletteType::ePT_None;
  EAreaType m_eAreaType = EAreaType::eAT_Undefined;
  KyEPixelFormat m_ePixelFormat = KyEPixelFormat::Bgr24;
  CSize m_BitmapSize;
  // While a buffer is locked: where it is, its stride and the size it holds.
  unsigned char* m_pLockedBuffer = nullptr;
  ULONG m_uiLockedStride = 0;
  CSize m_LockedSize;
};
