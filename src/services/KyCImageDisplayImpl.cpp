#include "services/KyCImageDisplayImpl.h"

#include "marshal/BitmapPalette.h"

#include <cstdint>

namespace KyCommonAPI::Acquire {

namespace {

// A view that shows a resolution of none would divide by it.
constexpr double kDefaultDpi = 96.0;

double DpiForView(double dDpi) {
  return dDpi > 0.0 ? dDpi : kDefaultDpi;
}

} // namespace

KyCImageDisplayImpl::KyCImageDisplayImpl(fe::Ref<KyIAPIImageDisplay> clrImageDisplay)
    : m_clrImageDisplay(std::move(clrImageDisplay)) {}

KyCImageDisplayImpl::~KyCImageDisplayImpl() = default;

void KyCImageDisplayImpl::ReleaseView() noexcept {
  m_clrImageDisplay.reset();
}

void KyCImageDisplayImpl::InitView(KyIAPIImageDisplay& view, const KySBitmapFormat& bitmapFormat, bool force,
                                   bool open) {
  if (force)
    m_format = bitmapFormat;
  else
    force = m_format.Merge(bitmapFormat);
  const fe::Ref<fe::Media::BitmapPalette> palette =
      m_format.m_palette.IsEmpty()
          ? nullptr
          : Rules::PaletteToFrontEnd(m_format.m_palette.m_pData, m_format.m_palette.m_uiCount);
  // The view's answer tells nothing that the run time could act on.
  view.Init(m_format.m_iWidth, m_format.m_iHeight, DpiForView(m_format.m_dDpiX), DpiForView(m_format.m_dDpiY),
            static_cast<Consts::KyEPixelFormat>(static_cast<int32_t>(m_format.m_ePixelFormat)), palette,
            force, open);
}

KyIImageDisplay::EResult KyCImageDisplayImpl::Open() {
  const fe::Ref<KyIAPIImageDisplay> view = m_clrImageDisplay;
  if (view == nullptr)
    return eR_Failed;
  if (view->IsOpen())
    return eR_AlreadyOpen;
  const KySBitmapFormat format = m_format;
  InitView(*view, format, true, true);
  return eR_Success;
}

KyIImageDisplay::EResult KyCImageDisplayImpl::Close() {
  const fe::Ref<KyIAPIImageDisplay> view = m_clrImageDisplay;
  if (view == nullptr)
    return eR_Failed;
  if (!view->IsOpen())
    return eR_NotOpen;
  return view->Close() ? eR_Success : eR_Failed;
}

KyIImageDisplay::EResult KyCImageDisplayImpl::Init(KySBitmapFormat& bitmapFormat, bool force) {
  const fe::Ref<KyIAPIImageDisplay> view = m_clrImageDisplay;
  if (view == nullptr)
    return eR_Failed;
  InitView(*view, bitmapFormat, force, force);
  return eR_Success;
}

bool KyCImageDisplayImpl::IsOpen() {
  const fe::Ref<KyIAPIImageDisplay> view = m_clrImageDisplay;
  return view != nullptr && view->IsOpen();
}

bool KyCImageDisplayImpl::GetVisible() {
  const fe::Ref<KyIAPIImageDisplay> view = m_clrImageDisplay;
  return view != nullptr && view->GetVisible();
}

KyIImageDisplay::EResult KyCImageDisplayImpl::SetVisible(bool value) {
  const fe::Ref<KyIAPIImageDisplay> view = m_clrImageDisplay;
  if (view == nullptr)
    return eR_Failed;
  view->SetVisible(value);
  return eR_Success;
}

KyIImageDisplay::EResult KyCImageDisplayImpl::LockBitBuffer(void** ppBuffer, int timeout) {
  const fe::Ref<KyIAPIImageDisplay> view = m_clrImageDisplay;
  if (view == nullptr || ppBuffer == nullptr)
    return eR_Failed;
  const intptr_t address = view->LockBitBuffer(timeout);
  *ppBuffer = reinterpret_cast<void*>(address);
  return address != 0 ? eR_Success : eR_Failed;
}

KyIImageDisplay::EResult KyCImageDisplayImpl::UnlockBitBuffer(bool isValid) {
  const fe::Ref<KyIAPIImageDisplay> view = m_clrImageDisplay;
  if (view == nullptr)
    return eR_Failed;
  return view->UnlockBitBuffer(isValid) ? eR_Success : eR_Failed;
}

unsigned int KyCImageDisplayImpl::GetBitBufferStride() {
  const fe::Ref<KyIAPIImageDisplay> view = m_clrImageDisplay;
  return view == nullptr ? 0u : static_cast<unsigned int>(view->BitBufferStride());
}

int KyCImageDisplayImpl::GetHeight() {
  return m_format.m_iHeight;
}

int KyCImageDisplayImpl::GetWidth() {
  return m_format.m_iWidth;
}

} // namespace KyCommonAPI::Acquire
