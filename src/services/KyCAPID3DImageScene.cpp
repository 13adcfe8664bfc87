/*
 * Gives the front end a native 3D image scene to show, drive and listen to. Create makes a child
 * window, has the run time build the scene on it and returns the scene's render target in a shared
 * handle. Later calls look the scene up again by its identifier, and most turn a native failure
 * into a plain answer such as false, zero or null. Callbacks travel the other way: the scene calls
 * a pinned native entry point, which runs an adapter that converts the arguments and invokes the
 * front end's delegate. Destroy takes the callbacks back before it destroys the scene.
 */
#include "services/KyCAPID3DImageScene.h"

#include "base/NqSingleton.h"
#include "frontend/Exception.h"
#include "generated/native/enums/scene.h"
#include "generated/native/records/guidialog.h"
#include "native/CRect.h"
#include "native/IDirect3DSurface9.h"
#include "runtime/CommonRTStandIn.h"
#include "runtime/KyCD3DImageSceneBase.h"
#include "runtime/KyCD3DImageSceneCallbacks.h"
#include "runtime/KyCMessage3DImageSceneLocationChanged.h"
#include "runtime/KyCResManager.h"
#include "runtime/KyCUserInterfaceManager.h"
#include "runtime/RuntimeChoice.h"

#include <type_traits>
#include <utility>

namespace KyCommonAPI {

namespace {

// Shared by the class registration and CreateWindowExW, which finds the class by this name.
constexpr const wchar_t* kWindowClassName = L"KyCAPID3DImageSceneWindow";
constexpr unsigned int kCreationFailedText = 4614;

HWND ToHwnd(intptr_t hWnd) {
  return reinterpret_cast<HWND>(hWnd);
}
intptr_t FromHwnd(HWND hWnd) {
  return reinterpret_cast<intptr_t>(hWnd);
}

// The run time of the product switch, read anew on every call.
CommonRTStandIn& Runtime() {
  // The result may differ between calls if the switch changes, so callers here fetch it for each
  // use and do not store it.
  return ChooseCommonRT(KyERuntimeChoice::eRC_ProductSwitch);
}

::ED3DImageScenes ToNative(Consts::ED3DImageScenes eScene) {
  // Converts by number, so both enumerations must give a scene the same value.
  return static_cast<::ED3DImageScenes>(eScene);
}

// Tells the user that the scene could not be made; the answer is not used.
void ShowCreationFailedBox() {
  KySMessageBoxData data;
  data.sText = NqSingleton<KyCResManager>::GetInstance().GetString(kCreationFailedText);
  data.eType = EMessageBoxType::eMBT_IconError;
  data.bSuppressRendering = false;
  data.bRenderAfterSuppression = true;
  data.bIsExitApplicationMessage = true;
  KyCUserInterfaceManager::ShowMessageBox(data, nullptr, false);
}

} // namespace

// Answering every hit test with HTNOWHERE means the system finds no client area of this window
// under the pointer; all other messages get the default treatment.
LRESULT MsgKyCAPID3DImageSceneWindow(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCHITTEST)
    return HTNOWHERE;
  return DefWindowProcW(hWnd, msg, wParam, lParam);
}

// CS_CLASSDC lets all windows of the class share one device context. The background brush is null,
// so the default procedure does not paint over the window's content when asked to erase it.
const WNDCLASSEXW g_wcKyCAPID3DImageSceneWindow = {
    sizeof(WNDCLASSEXW),
    CS_CLASSDC,
    &MsgKyCAPID3DImageSceneWindow,
    0,
    0,
    GetModuleHandleW(nullptr),
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    kWindowClassName,
    nullptr,
};

const fe::Type& KyCAPID3DImageScene::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPID3DImageScene")
                                    .Base<KyCAPISceneBase>()
                                    .Build();
  return type;
}

KyCAPID3DImageScene::KyCAPID3DImageScene(Consts::ED3DImageScenes eD3DScene) : m_eD3DScene(eD3DScene) {}

KyCAPID3DImageScene::~KyCAPID3DImageScene() {
  // Covers an owner that let the scene go without calling Dispose; after Dispose the work is
  // already done.
  if (!m_bDisposed)
    Destroy();
}

void KyCAPID3DImageScene::Dispose() {
  if (m_bDisposed)
    return;
  // Set before the work starts, so a repeated or nested call returns at once.
  m_bDisposed = true;
  Destroy();
}

// Looks the scene up on each call instead of keeping a reference that could outlive it. Failures
// pass through, so a caller that must not throw needs its own catch, as the methods below have.
KyCD3DImageSceneBase& KyCAPID3DImageScene::NativeScene() const {
  return Runtime().GetD3DImageScene(ToNative(m_eD3DScene));
}

fe::Ref<KyCIUnknownSafeHandle> KyCAPID3DImageScene::Create(intptr_t hwndWPFFrame,
                                                           const fe::String& sWndHostName,
                                                           int32_t nInitClientWidth,
                                                           int32_t nInitClientHeight) {
  // A second registration fails and leaves the first in place.
  RegisterClassExW(&g_wcKyCAPID3DImageSceneWindow);
  // WS_CHILD without WS_VISIBLE creates the window hidden, at the parent's origin and with the
  // requested client size. A null host name gives a window without a title.
  m_hWndFooDirect3D =
      CreateWindowExW(0, kWindowClassName, sWndHostName.IsNull() ? nullptr : sWndHostName.Data(), WS_CHILD, 0,
                      0, nInitClientWidth, nInitClientHeight, ToHwnd(hwndWPFFrame), nullptr,
                      g_wcKyCAPID3DImageSceneWindow.hInstance, nullptr);
  IDirect3DSurface9* pSurface = nullptr;
  // Without a window no scene is requested and no message box appears; the caller just gets null.
  if (m_hWndFooDirect3D != nullptr) {
    try {
      const ::ED3DImageScenes eScene = ToNative(m_eD3DScene);
      const HWND hWnd = m_hWndFooDirect3D;
      const int iWidth = nInitClientWidth;
      const int iHeight = nInitClientHeight;
      KyCD3DImageSceneBase& rScene = Runtime().CreateD3DImageScene(eScene, hWnd, iWidth, iHeight);
      pSurface = rScene.GetRenderTargetSurface();
    } catch (...) {
      // A failure may come after the scene was created, while its surface is fetched; either way
      // the caller gets null and the user sees the box.
      pSurface = nullptr;
      ShowCreationFailedBox();
    }
  }
  return PackTargetSurface(pSurface);
}

// Wraps the surface for the front end and remembers the handle. As long as the scene keeps the
// same surface, callers get the same handle object, so a changed handle tells them that the
// surface was replaced.
fe::Ref<KyCIUnknownSafeHandle> KyCAPID3DImageScene::PackTargetSurface(IDirect3DSurface9* pSurface) {
  if (pSurface == nullptr) {
    // Drops only this object's share of the handle; other holders keep theirs.
    m_targetSurface = nullptr;
    return nullptr;
  }
  // The surface is compared as IUnknown, the type the handle stores. An invalid handle is not
  // reused, even for the same surface.
  if (m_targetSurface != nullptr && !m_targetSurface->IsInvalid() &&
      m_targetSurface->GetInterface() == static_cast<IUnknown*>(pSurface))
    return m_targetSurface;
  // The handle held before stays with whoever still uses it and releases its
  // reference when the last of them lets it go.
  m_targetSurface = fe::New<KyCIUnknownSafeHandle>(pSurface, true);
  return m_targetSurface;
}

fe::Ref<KyCIUnknownSafeHandle> KyCAPID3DImageScene::GetRenderTargetSurface() {
  IDirect3DSurface9* pSurface = nullptr;
  try {
    pSurface = NativeScene().GetRenderTargetSurface();
  } catch (...) {
    // A failure leaves the remembered handle as it is, whereas a null surface from the scene
    // clears it through PackTargetSurface.
    return nullptr;
  }
  return PackTargetSurface(pSurface);
}

void KyCAPID3DImageScene::Destroy() {
  // Comes first, while the scene still exists and can be told to forget the entry points that are
  // about to be freed.
  UnregisterDelegates();
  try {
    const ::ED3DImageScenes eScene = ToNative(m_eD3DScene);
    Runtime().DestroyD3DImageScene(eScene);
  } catch (...) {
    // Nothing is left to undo; the run time keeps what it could not destroy.
  }
}

bool KyCAPID3DImageScene::Render(int32_t& width, int32_t& height, float& fps) {
  // Cleared up front, so a failure before the scene has rendered leaves zeros and not the caller's
  // old values.
  width = 0;
  height = 0;
  fps = 0.0f;
  try {
    KyCD3DImageSceneBase& rScene = NativeScene();
    int iWidth = 0;
    int iHeight = 0;
    const int iRendered = rScene.Render(iWidth, iHeight);
    // Copied before the frame rate is asked for: if GetFPS fails, the method returns false, but
    // the size of the rendered frame has already been handed out.
    width = iWidth;
    height = iHeight;
    fps = rScene.GetFPS();
    return iRendered != 0;
  } catch (...) {
    return false;
  }
}

bool KyCAPID3DImageScene::IsRenderingInitiated() {
  try {
    return NativeScene().IsRenderingInitiated() != 0;
  } catch (...) {
    return false;
  }
}

bool KyCAPID3DImageScene::IsNewFrameAvailable() {
  try {
    const uint32_t uiFrameNumber = NativeScene().GetFrameNumber();
    // Tests for a different number, not a larger one, so a counter that wraps or starts again also
    // counts as a new frame.
    if (uiFrameNumber == m_uiFrameNumber)
      return false;
    // Asking uses up the news. If 5 is held and the scene is at 8, this call stores 8 and answers
    // true, and the next answers false until the number moves; frames 6 and 7 are not reported
    // separately.
    m_uiFrameNumber = uiFrameNumber;
    return true;
  } catch (...) {
    return false;
  }
}

float KyCAPID3DImageScene::CalcFPS() {
  try {
    return NativeScene().CalcFPS();
  } catch (...) {
    return 0.0f;
  }
}

void KyCAPID3DImageScene::Invaldiate() {
  try {
    NativeScene().Invalidate();
  } catch (...) {
  }
}

void KyCAPID3DImageScene::DispatchPostMessage(uint32_t message, intptr_t wParam, intptr_t lParam) {
  try {
    // ULONG has 32 bits on Windows, so in a 64-bit process only the lower half of each parameter
    // goes on: 0x100000005 arrives as 5. Packed pairs of 16-bit coordinates fit.
    NativeScene().DispatchPostMsg(message, static_cast<ULONG>(static_cast<uintptr_t>(wParam)),
                                  static_cast<ULONG>(static_cast<uintptr_t>(lParam)));
  } catch (...) {
  }
}

intptr_t KyCAPID3DImageScene::DispatchSendMessage(uint32_t message, intptr_t wParam, intptr_t lParam) {
  try {
    const LONG lAnswer =
        NativeScene().DispatchSendMsg(message, static_cast<ULONG>(static_cast<uintptr_t>(wParam)),
                                      static_cast<ULONG>(static_cast<uintptr_t>(lParam)));
    // LONG is signed, so the answer is sign-extended: -1 stays -1 in a 64-bit intptr_t.
    return static_cast<intptr_t>(lAnswer);
  } catch (...) {
    return 0;
  }
}

intptr_t KyCAPID3DImageScene::GetD3DWindow() {
  try {
    return FromHwnd(NativeScene().GetD3DWindow());
  } catch (...) {
    return 0;
  }
}

bool KyCAPID3DImageScene::IsSpaceballActive() {
  try {
    return NativeScene().IsSpaceballActive() != 0;
  } catch (...) {
    return false;
  }
}

bool KyCAPID3DImageScene::ActivateSpaceball(bool bActive) {
  try {
    return NativeScene().ActivateSpaceball(bActive ? 1 : 0) != 0;
  } catch (...) {
    return false;
  }
}

bool KyCAPID3DImageScene::SetLocation(Consts::ED3DImageSceneLocations imageSceneLocation, Types::RECT& rc) {
  try {
    KyCD3DImageSceneBase& rScene = NativeScene();
    const auto eLocation = static_cast<::ED3DImageSceneLocations>(imageSceneLocation);
    auto pMessage = std::make_unique<KyCMessage3DImageSceneLocationChanged>(
        eLocation, CRect(rc.left, rc.top, rc.right, rc.bottom));
    // Zero from SendMsg counts as success; any other answer gives false. The message is deleted on
    // return, so it only has to live through the call.
    return rScene.SendMsg(*pMessage) == 0;
  } catch (...) {
    return false;
  }
}

// Installs one callback in place of the one held before. The new entry point is pinned first, then
// the members are switched, then the scene is told, and the old pin is released last, so the scene
// has a live entry point at each stage. Unlike most methods here, it lets failures reach the
// caller.
template <class NativeCallback, class Callback, class Adapter>
void KyCAPID3DImageScene::Register(fe::Ref<Callback>& rHeld, Pin& rPin, const fe::Ref<Callback>& callback,
                                   Adapter adapter) {
  using Fn = typename NativeCallback::FunctionType;
  using NativeSig = std::remove_pointer_t<Fn>;
  if (callback == nullptr)
    throw fe::ArgumentNullException(L"callback");

  // The native entry point calls the adapter, which calls the front end's
  // callback in its own shape.
  Pin pNewPin = KyCAPIProxyCallbackT<NativeSig>(fe::MakeDelegate<NativeSig>(std::move(adapter))).Pin();
  Fn pfnCallback = reinterpret_cast<Fn>(pNewPin->GetFunctionPointer());
  // Nothing has been switched yet, so the earlier callback stays registered and held.
  if (pfnCallback == nullptr)
    throw fe::InvalidOperationException(L"No native entry point is free for the callback.");

  // The old pin moves to a local variable instead of being freed by the assignment, because the
  // scene still calls through it until the new registration succeeds.
  Pin pOldPin = std::exchange(rPin, std::move(pNewPin));
  rHeld = callback;
  try {
    // The registration carries the native callback type's own name next to the entry point.
    NativeCallback nativeCallback(CString(NativeCallback::RTTI.GetName()), pfnCallback);
    NativeScene().RegisterCallback(nativeCallback);
  } catch (...) {
    // The scene may still call the old callback: keep it alive until the
    // callbacks are unregistered.
    if (pOldPin != nullptr)
      m_aRetiredPins.push_back(std::move(pOldPin));
    // The caller learns of the failure, while the new callback and its pin stay in the members
    // until another registration or UnregisterDelegates replaces or clears them.
    throw;
  }
  // Only now that the scene calls the new one may the old one go.
  pOldPin.reset();
}

// The adapter captures the callback by value, here and in the overloads below, and so holds its
// own reference independent of the member.
void KyCAPID3DImageScene::RegisterDelegate(const fe::Ref<SetCurorShapeDelegate>& callback) {
  Register<KyCRTSetCursorShapeCallback>(
      setCursorShapeDelegate, gchSetCursorShapeDelegate, callback, [callback](ULONG uShape) {
        const auto eShape = static_cast<Consts::KyEAdvancedCursorShapes>(static_cast<int32_t>(uShape));
        // The front end deals in integers, so its answer is reinterpreted as the icon handle that
        // the scene expects.
        return reinterpret_cast<HICON>(callback->Invoke(eShape));
      });
}

void KyCAPID3DImageScene::RegisterDelegate(const fe::Ref<RenderNotifyDelegate>& callback) {
  Register<KyCRTRenderNotifyCallback>(renderNotifyeDelegate, gchRenderNotifyDelegate, callback,
                                      [callback]() { return callback->Invoke(); });
}

void KyCAPID3DImageScene::RegisterDelegate(const fe::Ref<SetCaptureDelegate>& callback) {
  // Window handles cross as integers: the scene's HWND goes out as intptr_t, and the answer comes
  // back as an HWND.
  Register<KyCRTSetCaptureCallback>(
      setCaptureDelegate, gchSetCaptureDelegate, callback,
      [callback](HWND hWnd) { return ToHwnd(callback->Invoke(FromHwnd(hWnd))); });
}

void KyCAPID3DImageScene::RegisterDelegate(const fe::Ref<GetCaptureDelegate>& callback) {
  Register<KyCRTGetCaptureCallback>(getCaptureDelegate, gchGetCaptureDelegate, callback,
                                    [callback]() { return ToHwnd(callback->Invoke()); });
}

void KyCAPID3DImageScene::RegisterDelegate(const fe::Ref<GetClientRectDelegate>& callback) {
  Register<KyCRTGetClientRectCallback>(getClientRectDelegate, gchGetClientRectDelegate, callback,
                                       [callback](HWND hWnd, ::RECT& rect) {
                                         // The front end works on a copy in its own rectangle
                                         // type, filled with the scene's values so that it can
                                         // read them too.
                                         Types::RECT rc{rect.left, rect.top, rect.right, rect.bottom};
                                         const bool bResult = callback->Invoke(FromHwnd(hWnd), rc);
                                         // Copied back whatever the answer is. If the callback
                                         // gets {0, 0, 640, 480} and sets right to 800, the scene
                                         // sees {0, 0, 800, 480} even when the callback returns
                                         // false.
                                         rect = ::RECT{rc.left, rc.top, rc.right, rc.bottom};
                                         return bResult ? 1 : 0;
                                       });
}

void KyCAPID3DImageScene::RegisterDelegate(const fe::Ref<GetROIListDelegate>& callback) {
  Register<KyCRTGetROIListCallback>(getROIListDelegate, gchGetROIListDelegate, callback,
                                    [callback](HWND hWnd, LONG*& pList) {
                                      // The list's address goes out as an integer that the
                                      // callback may replace; the scene then receives the new
                                      // address along with the callback's number, which is passed
                                      // on unchanged.
                                      intptr_t list = reinterpret_cast<intptr_t>(pList);
                                      const int32_t iResult = callback->Invoke(FromHwnd(hWnd), list);
                                      pList = reinterpret_cast<LONG*>(list);
                                      return static_cast<int>(iResult);
                                    });
}

void KyCAPID3DImageScene::RegisterDelegate(const fe::Ref<Get3DImageSceneLocationDelegate>& callback) {
  Register<KyCRTGet3DImageSceneLocationCallback>(
      get3DImageSceneLocationDelegate, gchGet3DImageSceneLocationDelegate, callback,
      [callback](::ED3DImageSceneLocations eLocation, ::RECT& rect) {
        // As with the client rectangle, the callback starts from the scene's values, and its
        // changes return even with a false answer.
        Types::RECT rc{rect.left, rect.top, rect.right, rect.bottom};
        const bool bResult = callback->Invoke(static_cast<Consts::ED3DImageSceneLocations>(eLocation), rc);
        rect = ::RECT{rc.left, rc.top, rc.right, rc.bottom};
        return bResult ? 1 : 0;
      });
}

void KyCAPID3DImageScene::RegisterDelegate(const fe::Ref<SetFocusDelegate>& callback) {
  Register<KyCRTSetFocusCallback>(setFocusDelegate, gchSetFocusDelegate, callback,
                                  [callback](HWND hWnd) { return ToHwnd(callback->Invoke(FromHwnd(hWnd))); });
}

void KyCAPID3DImageScene::RegisterDelegate(const fe::Ref<GetFocusDelegate>& callback) {
  Register<KyCRTGetFocusCallback>(getFocusDelegate, gchGetFocusDelegate, callback,
                                  [callback]() { return ToHwnd(callback->Invoke()); });
}

void KyCAPID3DImageScene::RegisterDelegate(const fe::Ref<TrackMouseEventOnLeaveDelegate>& callback) {
  Register<KyCRTTrackMouseEventOnLeaveCallback>(trackMouseEventOnLeaveDelegate,
                                                gchTrackMouseEventOnLeaveDelegate, callback,
                                                [callback]() { callback->Invoke(); });
}

void KyCAPID3DImageScene::RegisterDelegate(const fe::Ref<SetCursorPositionDelegate>& callback) {
  // The callback's bool becomes the 1 or 0 that the native signature expects.
  Register<KyCRTSetCursorPositionCallback>(
      setCursorPositionDelegate, gchSetCursorPositionDelegate, callback,
      [callback](int x, int y) { return callback->Invoke(x, y) ? 1 : 0; });
}

void KyCAPID3DImageScene::RegisterDelegate(const fe::Ref<GetCursorPositionDelegate>& callback) {
  Register<KyCRTGetCursorPositionCallback>(getCursorPositionDelegate, gchGetCursorPositionDelegate, callback,
                                           [callback](int* pX, int* pY) {
                                             // The scene may pass null for a coordinate. With pX
                                             // null and *pY at 20, the callback gets 0 and 20; its
                                             // new y is written back and its x is dropped.
                                             int32_t x = pX != nullptr ? *pX : 0;
                                             int32_t y = pY != nullptr ? *pY : 0;
                                             const bool bResult = callback->Invoke(x, y);
                                             if (pX != nullptr)
                                               *pX = x;
                                             if (pY != nullptr)
                                               *pY = y;
                                             return bResult ? 1 : 0;
                                           });
}

void KyCAPID3DImageScene::UnregisterDelegates() {
  try {
    // The scene is told to forget the entry points before their pins are released below, since a
    // call through a freed one would be invalid.
    NativeScene().UnregisterCallbacks();
  } catch (...) {
    // The callbacks go all the same.
  }
  // Generic because each pair holds another delegate type. The callback goes first, then the pin
  // that carries its native entry point.
  auto release = [](auto& rHeld, Pin& rPin) {
    rHeld = nullptr;
    rPin.reset();
  };
  // One line for each RegisterDelegate overload. A new overload needs its pair added here, or its
  // callback and pin would outlast the unregistration.
  release(setCursorShapeDelegate, gchSetCursorShapeDelegate);
  release(renderNotifyeDelegate, gchRenderNotifyDelegate);
  release(setCaptureDelegate, gchSetCaptureDelegate);
  release(getCaptureDelegate, gchGetCaptureDelegate);
  release(getClientRectDelegate, gchGetClientRectDelegate);
  release(getROIListDelegate, gchGetROIListDelegate);
  release(get3DImageSceneLocationDelegate, gchGet3DImageSceneLocationDelegate);
  release(setFocusDelegate, gchSetFocusDelegate);
  release(getFocusDelegate, gchGetFocusDelegate);
  release(trackMouseEventOnLeaveDelegate, gchTrackMouseEventOnLeaveDelegate);
  release(setCursorPositionDelegate, gchSetCursorPositionDelegate);
  release(getCursorPositionDelegate, gchGetCursorPositionDelegate);
  // These pins were kept after failed registrations in case the scene still called through them,
  // and they are released with the rest.
  m_aRetiredPins.clear();
}

} // namespace KyCommonAPI
