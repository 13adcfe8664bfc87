#include "services/KyCAcquireDisplayImpl.h"

#include <cstdint>

namespace KyCommonAPI::Acquire {

namespace {

// The native and the front-end enumerations share their values.
template <class Twin, class Native> Twin ToTwin(Native value) {
  return static_cast<Twin>(static_cast<int32_t>(value));
}

} // namespace

KyCAcquireDisplayImpl::KyCAcquireDisplayImpl(bool isLiveView, fe::Ref<KyIAPIAcquireDisplay> clrAcquireDisplay,
                                             KyIImageDisplay* pImageDisplay)
    : KyCAcquireDisplayBase(isLiveView), m_pImageDisplay(pImageDisplay),
      m_clrAcquireDisplay(std::move(clrAcquireDisplay)) {
  m_clrAcquireDisplay->SetGetImageCallback(
      fe::New<KyCGetImageCallback>(KyCGetImageCallback::Key(), m_self.Share()));
}

KyCAcquireDisplayImpl::~KyCAcquireDisplayImpl() = default;

void KyCAcquireDisplayImpl::OnNewImageAvailable(bool getSynchron) {
  m_clrAcquireDisplay->OnNewImageAvailable(getSynchron);
}

void KyCAcquireDisplayImpl::SetGetImageCallback(KyCGetImageFunctor& callback) {
  m_getImageCallback = callback;
}

void KyCAcquireDisplayImpl::SetCrossHair(ECrossHair eCrossHair) {
  KyCAcquireDisplayBase::SetCrossHair(eCrossHair);
  m_clrAcquireDisplay->SetCrossHair(ToTwin<Consts::ECrossHair>(eCrossHair));
}

void KyCAcquireDisplayImpl::SetInfoState(unsigned int uiInfoState) {
  KyCAcquireDisplayBase::SetInfoState(uiInfoState);
  m_clrAcquireDisplay->SetInfoState(uiInfoState);
}

void KyCAcquireDisplayImpl::ShowInfo(EInfoDlg eInfoDlg, EInfoType eInfoType, unsigned int uiTextID,
                                     ESoundType eSoundType) {
  m_clrAcquireDisplay->ShowInfo(ToTwin<Consts::EInfoDlg>(eInfoDlg), ToTwin<Consts::EInfoType>(eInfoType),
                                uiTextID, ToTwin<Consts::ESoundType>(eSoundType));
}

void KyCAcquireDisplayImpl::HideInfo(EInfoDlg eInfoDlg) {
  m_clrAcquireDisplay->HideInfo(ToTwin<Consts::EInfoDlg>(eInfoDlg));
}

void KyCAcquireDisplayImpl::HideInfos() {
  m_clrAcquireDisplay->HideInfos();
}

KyIImageDisplay* KyCAcquireDisplayImpl::GetImageDisplay() {
  return m_pImageDisplay;
}

bool KyCAcquireDisplayImpl::ClrGetImageCallback() {
  if (!m_getImageCallback.HasImpl())
    return false;
  m_getImageCallback(this);
  return true;
}

} // namespace KyCommonAPI::Acquire
