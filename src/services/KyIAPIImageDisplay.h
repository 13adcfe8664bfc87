#pragma once
#include "frontend/BitmapPalette.h"
#include "frontend/Object.h"
#include "frontend/PropertyChanged.h"
#include "generated/twin/enums/scene.h"

#include <cstdint>

namespace KyCommonAPI::Acquire {

// The front end's image view of one display target: the buffer that the run
// time writes pictures into. Called on the run time's threads like the
// acquisition view.
class KyIAPIImageDisplay {
public:
  // True when closed.
  virtual bool Close() = 0;
  // palette: null when the picture has none.
  virtual bool Init(int32_t width, int32_t height, double dpiX, double dpiY,
                    Consts::KyEPixelFormat pixelFormat, const fe::Ref<fe::Media::BitmapPalette>& palette,
                    bool force, bool open) = 0;
  virtual bool IsOpen() const = 0;
  virtual bool GetVisible() const = 0;
  virtual void SetVisible(bool value) = 0;
  // Raised whenever Visible changed.
  virtual void AddVisibleChanged(const fe::Ref<fe::EventHandler>& handler) = 0;
  virtual void RemoveVisibleChanged(const fe::Ref<fe::EventHandler>& handler) = 0;
  // The buffer's address; 0 when none could be locked in time.
  virtual intptr_t LockBitBuffer(int32_t timeout) = 0;
  virtual bool UnlockBitBuffer(bool isValid) = 0;
  virtual int32_t BitBufferStride() const = 0;

protected:
  ~KyIAPIImageDisplay() = default;
};

} // namespace KyCommonAPI::Acquire
