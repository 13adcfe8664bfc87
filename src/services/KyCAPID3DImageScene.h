#pragma once
#include "bridge/KyCAPIProxyCallback.h"
#include "frontend/String.h"
#include "generated/twin/enums/scene.h"
#include "model/RECT.h"
#include "native/Win32Handles.h"
#include "native/Win32Types.h"
#include "native/Win32Window.h"
#include "services/KyCAPIDelegateT.h"
#include "services/KyCAPISceneBase.h"
#include "services/KyCIUnknownSafeHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

class KyCD3DImageSceneBase;
struct IDirect3DSurface9;

namespace KyCommonAPI {

// The window procedure of the scene's child window: the window never takes
// mouse input itself (hit test answers HTNOWHERE); everything else goes to
// the default procedure.
LRESULT MsgKyCAPID3DImageSceneWindow(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The class of every scene window, "KyCAPID3DImageSceneWindow", with the
// host process's main module taken once at start.
extern const WNDCLASSEXW g_wcKyCAPID3DImageSceneWindow;

// Hosts one native 3D image scene of the run time in a child window of a
// front-end frame window: creates the window and the scene, hands out the
// scene's render-target surface as an owning handle, forwards rendering,
// invalidation, window messages, spaceball and location to the native scene,
// and registers the front end's answers to the scene's questions as native
// callbacks.
//
// A window is a pointer-sized handle (the HWND's value). Native failures of
// the scene operations give neutral results; only a failed creation is
// reported, by an error box. Meant for the front end's user-interface thread;
// the registered callbacks are called on the scene's thread.
class KyCAPID3DImageScene : public KyCAPISceneBase {
public:
  FE_DECLARE_TYPE()

  class SetCurorShapeDelegate final
      : public KyCAPIDelegateT<SetCurorShapeDelegate, intptr_t(Consts::KyEAdvancedCursorShapes)> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPID3DImageScene+SetCurorShapeDelegate";
  };
  class RenderNotifyDelegate final : public KyCAPIDelegateT<RenderNotifyDelegate, bool()> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPID3DImageScene+RenderNotifyDelegate";
  };
  class SetCaptureDelegate final : public KyCAPIDelegateT<SetCaptureDelegate, intptr_t(intptr_t)> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPID3DImageScene+SetCaptureDelegate";
  };
  class GetCaptureDelegate final : public KyCAPIDelegateT<GetCaptureDelegate, intptr_t()> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPID3DImageScene+GetCaptureDelegate";
  };
  class GetClientRectDelegate final
      : public KyCAPIDelegateT<GetClientRectDelegate, bool(intptr_t, Types::RECT&)> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPID3DImageScene+GetClientRectDelegate";
  };
  // The list is the address of the scene's region list (32-bit values).
  class GetROIListDelegate final : public KyCAPIDelegateT<GetROIListDelegate, int32_t(intptr_t, intptr_t&)> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPID3DImageScene+GetROIListDelegate";
  };
  class Get3DImageSceneLocationDelegate final
      : public KyCAPIDelegateT<Get3DImageSceneLocationDelegate,
                               bool(Consts::ED3DImageSceneLocations, Types::RECT&)> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPID3DImageScene+Get3DImageSceneLocationDelegate";
  };
  class SetFocusDelegate final : public KyCAPIDelegateT<SetFocusDelegate, intptr_t(intptr_t)> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPID3DImageScene+SetFocusDelegate";
  };
  class GetFocusDelegate final : public KyCAPIDelegateT<GetFocusDelegate, intptr_t()> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPID3DImageScene+GetFocusDelegate";
  };
  class TrackMouseEventOnLeaveDelegate final
      : public KyCAPIDelegateT<TrackMouseEventOnLeaveDelegate, void()> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPID3DImageScene+TrackMouseEventOnLeaveDelegate";
  };
  class SetCursorPositionDelegate final
      : public KyCAPIDelegateT<SetCursorPositionDelegate, bool(int32_t x, int32_t y)> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPID3DImageScene+SetCursorPositionDelegate";
  };
  class GetCursorPositionDelegate final
      : public KyCAPIDelegateT<GetCursorPositionDelegate, bool(int32_t& x, int32_t& y)> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPID3DImageScene+GetCursorPositionDelegate";
  };

  explicit KyCAPID3DImageScene(Consts::ED3DImageScenes eD3DScene);
  ~KyCAPID3DImageScene() override;

  // The render-target surface of the new native scene, or null: when the
  // child window cannot be made (the run time is not asked), when the run
  // time fails (an error box tells the user), or when it has no surface.
  fe::Ref<KyCIUnknownSafeHandle> Create(intptr_t hwndWPFFrame, const fe::String& sWndHostName,
                                        int32_t nInitClientWidth, int32_t nInitClientHeight);
  // The same handle as before while the scene renders into the same surface.
  fe::Ref<KyCIUnknownSafeHandle> GetRenderTargetSurface();
  // Unregisters the callbacks, then asks the run time to destroy the scene
  // of this id. Leaves the window and the surface handle alone.
  void Destroy();

  bool Render(int32_t& width, int32_t& height, float& fps);
  bool IsRenderingInitiated();
  // True once per new frame number.
  bool IsNewFrameAvailable();
  float CalcFPS();
  void Invaldiate();
  // The native scene takes 32-bit parameters: only their low halves travel.
  void DispatchPostMessage(uint32_t message, intptr_t wParam, intptr_t lParam);
  // The scene's 32-bit answer, sign-extended.
  intptr_t DispatchSendMessage(uint32_t message, intptr_t wParam, intptr_t lParam);

  // Each registers the new callback with the native scene before it lets go
  // of the one of the same kind registered before, so that the scene never
  // calls a released one. Native failures reach the caller. A null callback
  // is an argument-null error and changes nothing.
  void RegisterDelegate(const fe::Ref<SetCurorShapeDelegate>& callback);
  void RegisterDelegate(const fe::Ref<RenderNotifyDelegate>& callback);
  void RegisterDelegate(const fe::Ref<SetCaptureDelegate>& callback);
  void RegisterDelegate(const fe::Ref<GetCaptureDelegate>& callback);
  void RegisterDelegate(const fe::Ref<GetClientRectDelegate>& callback);
  void RegisterDelegate(const fe::Ref<GetROIListDelegate>& callback);
  void RegisterDelegate(const fe::Ref<Get3DImageSceneLocationDelegate>& callback);
  void RegisterDelegate(const fe::Ref<SetFocusDelegate>& callback);
  void RegisterDelegate(const fe::Ref<GetFocusDelegate>& callback);
  void RegisterDelegate(const fe::Ref<TrackMouseEventOnLeaveDelegate>& callback);
  void RegisterDelegate(const fe::Ref<SetCursorPositionDelegate>& callback);
  void RegisterDelegate(const fe::Ref<GetCursorPositionDelegate>& callback);
  // The native scene forgets its callbacks first; then they are released.
  void UnregisterDelegates();

  intptr_t GetD3DWindow();
  bool IsSpaceballActive();
  bool ActivateSpaceball(bool bActive);
  bool SetLocation(Consts::ED3DImageSceneLocations imageSceneLocation, Types::RECT& rc);

  // Runs Destroy() once; the destructor runs it when Dispose() has not.
  void Dispose() override;

private:
  using Pin = std::unique_ptr<KyCAPIProxyPin>;

  KyCD3DImageSceneBase& NativeScene() const;
  fe::Ref<KyCIUnknownSafeHandle> PackTargetSurface(IDirect3DSurface9* pSurface);
  template <class NativeCallback, class Callback, class Adapter>
  void Register(fe::Ref<Callback>& rHeld, Pin& rPin, const fe::Ref<Callback>& callback, Adapter adapter);

  Pin gchSetCursorShapeDelegate;
  fe::Ref<SetCurorShapeDelegate> setCursorShapeDelegate;
  Pin gchRenderNotifyDelegate;
  fe::Ref<RenderNotifyDelegate> renderNotifyeDelegate;
  Pin gchSetCaptureDelegate;
  fe::Ref<SetCaptureDelegate> setCaptureDelegate;
  Pin gchGetCaptureDelegate;
  fe::Ref<GetCaptureDelegate> getCaptureDelegate;
  Pin gchGetClientRectDelegate;
  fe::Ref<GetClientRectDelegate> getClientRectDelegate;
  Pin gchGetROIListDelegate;
  fe::Ref<GetROIListDelegate> getROIListDelegate;
  Pin gchGet3DImageSceneLocationDelegate;
  fe::Ref<Get3DImageSceneLocationDelegate> get3DImageSceneLocationDelegate;
  Pin gchSetFocusDelegate;
  fe::Ref<SetFocusDelegate> setFocusDelegate;
  Pin gchGetFocusDelegate;
  fe::Ref<GetFocusDelegate> getFocusDelegate;
  Pin gchTrackMouseEventOnLeaveDelegate;
  fe::Ref<TrackMouseEventOnLeaveDelegate> trackMouseEventOnLeaveDelegate;
  Pin gchSetCursorPositionDelegate;
  fe::Ref<SetCursorPositionDelegate> setCursorPositionDelegate;
  Pin gchGetCursorPositionDelegate;
  fe::Ref<GetCursorPositionDelegate> getCursorPositionDelegate;

  Consts::ED3DImageScenes m_eD3DScene;
  HWND m_hWndFooDirect3D = nullptr;
  fe::Ref<KyCIUnknownSafeHandle> m_targetSurface;
  uint32_t m_uiFrameNumber = 0;

  // Pins of replaced callbacks whose replacement the scene failed to take:
  // the scene may still call them, so they live until UnregisterDelegates.
  std::vector<Pin> m_aRetiredPins;
  bool m_bDisposed = false;
};

} // namespace KyCommonAPI
