#pragma once
#include "frontend/Object.h"
#include "runtime/KyIImageDisplay.h"
#include "services/KyIAPIImageDisplay.h"

namespace KyCommonAPI::Acquire {

// The image display that the run time writes one target's pictures into: it
// keeps the format and passes the rest to the front end's image view on the
// caller's thread, answering with result codes only. A view's failure
// travels back to the run time as it was thrown.
class KyCImageDisplayImpl final : public KyIImageDisplay {
public:
  explicit KyCImageDisplayImpl(fe::Ref<KyIAPIImageDisplay> clrImageDisplay);
  ~KyCImageDisplayImpl();
  KyCImageDisplayImpl(const KyCImageDisplayImpl&) = delete;
  KyCImageDisplayImpl& operator=(const KyCImageDisplayImpl&) = delete;

  EResult Open() override;
  EResult Close() override;
  // Initialises the view with force as both the force and the open flag.
  EResult Init(KySBitmapFormat& bitmapFormat, bool force) override;
  bool IsOpen() override;
  bool GetVisible() override;
  EResult SetVisible(bool value) override;
  EResult LockBitBuffer(void** ppBuffer, int timeout) override;
  EResult UnlockBitBuffer(bool isValid) override;
  unsigned int GetBitBufferStride() override;
  int GetHeight() override;
  int GetWidth() override;

  // Lets go of the view; from then on every operation finds none.
  void ReleaseView() noexcept;
  const KySBitmapFormat& GetFormat() const noexcept { return m_format; }

private:
  void InitView(KyIAPIImageDisplay& view, const KySBitmapFormat& bitmapFormat, bool force, bool open);

  fe::Ref<KyIAPIImageDisplay> m_clrImageDisplay;
  KySBitmapFormat m_format;
};

} // namespace KyCommonAPI::Acquire
