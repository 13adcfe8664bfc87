#pragma once

#include "native/CRect.h"
#include "native/Win32Handles.h"
#include "native/Win32Types.h"
#include "runtime/CallbackRegistry.h"
#include "runtime/KyCCallbackBase.h"
#include "runtime/StandInCalls.h"

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Come from the schema; the scene needs only their 32-bit values.
enum class ED3DImageScenes : int32_t;
enum class ED3DImageSceneLocations : int32_t;

class TzMessage;
struct IDirect3DSurface9;
class Direct3DSurface9StandIn;

// What a scene answers; tests script these.
struct KyCD3DImageSceneAnswers {
  int64_t iSendMsg = 0; // 0: handled
  LONG lDispatchSendMsg = 0;
  int iDispatchPostMsg = 1;
  int iRender = 1; // non-zero: a frame was rendered
  float fCalcFPS = 60.0f;
  float fFPS = 60.0f;
  int iIsRenderingInitiated = 1;
  int iRegisterCallback = 1;
  int iUnregisterCallbacks = 1;
};

// One message dispatched to the scene, with the 32-bit parameters it took.
struct KyCD3DImageSceneDispatch {
  bool bSend = false;
  UINT uMessage = 0;
  ULONG wParam = 0;
  ULONG lParam = 0;

  bool operator==(const KyCD3DImageSceneDispatch&) const = default;
};

// One location that reached the scene through SendMsg.
struct KyCD3DImageSceneLocation {
  ED3DImageSceneLocations eLocation;
  CRect rect;
};

// A native 3D image scene as the run time creates it for a device window: it
// renders into a render-target surface of the window's size, takes window
// messages, drives the spaceball, and asks its host through the callbacks
// registered with it. It keeps one callback entry per callback class (by the
// name the callback object carries); a later registration of a class
// replaces the earlier one. Every call is written to the StandInJournal
// under the scene's name, "KyCD3DImageSceneBase#<id>".
//
// The scene holds one reference of its surface and releases it when it goes
// or when a test replaces the surface; GetRenderTargetSurface lends the
// pointer without adding one.
class KyCD3DImageSceneBase {
public:
  KyCD3DImageSceneBase(ED3DImageScenes eScene, HWND hDeviceWindow, int iWidth, int iHeight);
  KyCD3DImageSceneBase(const KyCD3DImageSceneBase&) = delete;
  KyCD3DImageSceneBase& operator=(const KyCD3DImageSceneBase&) = delete;
  virtual ~KyCD3DImageSceneBase();

  // 0 when handled.
  int64_t SendMsg(const TzMessage& message);
  int ActivateSpaceball(int iActive);
  int IsSpaceballActive() const;
  HWND GetD3DWindow() const;
  LONG DispatchSendMsg(UINT uMessage, ULONG wParam, ULONG lParam);
  int DispatchPostMsg(UINT uMessage, ULONG wParam, ULONG lParam);
  float CalcFPS();
  float GetFPS() const;
  unsigned int GetFrameNumber() const;
  int IsRenderingInitiated();
  // The scene copies name and function pointer; the object may die when the
  // call returns.
  int RegisterCallback(KyCCallbackBase& callback);
  int UnregisterCallbacks();

  // Non-zero when a frame was rendered; each rendered frame counts the frame
  // number up. Width and height are the surface's.
  virtual int Render(int& iWidth, int& iHeight);
  // Takes a new device size; the library does not call it.
  virtual void Resize(int iWidth, int iHeight);
  virtual void Invalidate();
  virtual IDirect3DSurface9* GetRenderTargetSurface();

  // ---- Test controls: the library never calls these. ----

  const wchar_t* GetName() const { return m_Calls.GetStandInName(); }
  ED3DImageScenes GetId() const { return m_eScene; }
  int GetWidth() const;
  int GetHeight() const;

  void SetAnswers(const KyCD3DImageSceneAnswers& answers);
  KyCD3DImageSceneAnswers GetAnswers() const;
  void SetFrameNumber(unsigned int uFrameNumber);

  // The surface the scene renders into (borrowed).
  Direct3DSurface9StandIn* GetSurface() const;
  // A new surface of that size takes the old one's place; the scene releases
  // its reference of the old one.
  Direct3DSurface9StandIn* ReplaceSurface(UINT uWidth, UINT uHeight);
  // No surface: GetRenderTargetSurface answers null.
  void DropSurface();

  // The entries in first-registration order.
  std::vector<CallbackRegistration> GetRegistrations() const;
  size_t CountRegistrations(const wchar_t* pszName) const;

  // Calls the function registered under Callback's class name with args, on
  // the calling thread, as the scene does when it asks its host. Throws
  // std::logic_error when no entry of that class is registered.
  template <class Callback, class... Args> auto Call(Args&&... args) const;

  std::vector<KyCD3DImageSceneDispatch> GetDispatches() const;
  std::vector<KyCD3DImageSceneLocation> GetLocations() const;

  // The next call of the operation (its name as above) throws an NqException.
  void FailNextCall(std::wstring_view operation);

private:
  KyCCallbackBase::ErasedFunction Find(const wchar_t* pszName) const;

  const ED3DImageScenes m_eScene;
  const HWND m_hDeviceWindow;
  mutable StandInCalls m_Calls;

  mutable std::mutex m_Mutex;
  KyCD3DImageSceneAnswers m_Answers;
  int m_iWidth;
  int m_iHeight;
  int m_iSpaceballActive = 0;
  unsigned int m_uFrameNumber = 0;
  Direct3DSurface9StandIn* m_pSurface = nullptr; // one reference, the scene's own
  std::vector<CallbackRegistration> m_aCallbacks;
  std::vector<KyCD3DImageSceneDispatch> m_aDispatches;
  std::vector<KyCD3DImageSceneLocation> m_aLocations;
};

template <class Callback, class... Args> auto KyCD3DImageSceneBase::Call(Args&&... args) const {
  using Fn = typename Callback::FunctionType;
  KyCCallbackBase::ErasedFunction pfn = Find(Callback::RTTI.GetName());
  if (pfn == nullptr) {
    throw std::logic_error("no callback of that class is registered with the scene");
  }
  return reinterpret_cast<Fn>(pfn)(std::forward<Args>(args)...);
}
