#pragma once
#include "frontend/Object.h"
#include "runtime/KyCAcquireDisplayBase.h"
#include "services/KyCGetImageCallback.h"
#include "services/KyIAPIAcquireDisplay.h"

#include <atomic>
#include <memory>

namespace KyCommonAPI::Acquire {

// The acquisition display that the run time calls for one target: the run
// time's base does the buffer work on the item's image display, and the rest
// goes to the front end's acquisition view unchanged, on the caller's thread.
// A view's failure travels back to the run time as it was thrown.
class KyCAcquireDisplayImpl final : public KyCAcquireDisplayBase {
public:
  // Pins the view and hands it a get-image callback of this display; the
  // view's failure there passes to the caller.
  KyCAcquireDisplayImpl(bool isLiveView, fe::Ref<KyIAPIAcquireDisplay> clrAcquireDisplay,
                        KyIImageDisplay* pImageDisplay);
  ~KyCAcquireDisplayImpl() override;

  void OnNewImageAvailable(bool getSynchron) override;
  // Shares the run time's implementation; the previous one is released.
  void SetGetImageCallback(KyCGetImageFunctor& callback) override;
  void SetCrossHair(ECrossHair eCrossHair) override;
  void SetInfoState(unsigned int uiInfoState) override;
  void ShowInfo(EInfoDlg eInfoDlg, EInfoType eInfoType, unsigned int uiTextID,
                ESoundType eSoundType) override;
  void HideInfo(EInfoDlg eInfoDlg) override;
  void HideInfos() override;
  KyIImageDisplay* GetImageDisplay() override;

  // Calls the run time's get-image callback with this display; false when it
  // has set none.
  bool ClrGetImageCallback();

private:
  // Cleared in its destructor, so that callbacks outliving the display
  // reach nothing.
  class SelfLink {
  public:
    explicit SelfLink(KyCAcquireDisplayImpl* pSelf)
        : m_pLink(std::make_shared<std::atomic<KyCAcquireDisplayImpl*>>(pSelf)) {}
    ~SelfLink() { m_pLink->store(nullptr, std::memory_order_release); }
    SelfLink(const SelfLink&) = delete;
    SelfLink& operator=(const SelfLink&) = delete;
    KyCAcquireDisplayLink Share() const { return m_pLink; }

  private:
    std::shared_ptr<std::atomic<KyCAcquireDisplayImpl*>> m_pLink;
  };

  KyIImageDisplay* m_pImageDisplay;
  KyCGetImageFunctor m_getImageCallback;
  fe::Ref<KyIAPIAcquireDisplay> m_clrAcquireDisplay;
  // Last, so that it goes first: the view and the functor are released
  // after it (in that order), then the base.
  SelfLink m_self{this};
};

} // namespace KyCommonAPI::Acquire
