#pragma once
#include "runtime/KySBitmapFormat.h"

// The image display of an acquisition display: the buffer that the run time
// writes a picture into, and the window that shows it. The interface has no
// virtual destructor: its owner deletes an implementation as its own class.
class KyIImageDisplay {
public:
  enum EResult : int32_t {
    eR_Success = 0,
    eR_AlreadyOpen = 1,
    eR_NotOpen = 2,
    eR_Failed = 6,
  };

  virtual EResult Open() = 0;
  virtual EResult Close() = 0;
  virtual EResult Init(KySBitmapFormat& bitmapFormat, bool force) = 0;
  virtual bool IsOpen() = 0;
  virtual bool GetVisible() = 0;
  virtual EResult SetVisible(bool value) = 0;
  virtual EResult LockBitBuffer(void** ppBuffer, int timeout) = 0;
  virtual EResult UnlockBitBuffer(bool isValid) = 0;
  virtual unsigned int GetBitBufferStride() = 0;
  virtual int GetHeight() = 0;
  virtual int GetWidth() = 0;

protected:
  KyIImageDisplay() = default;
  KyIImageDisplay(const KyIImageDisplay&) = default;
  KyIImageDisplay& operator=(const KyIImageDisplay&) = default;
  ~KyIImageDisplay() = default;
};
