#pragma once
#include "frontend/Object.h"
#include "frontend/String.h"
#include "generated/twin/enums/scene.h"
#include "services/KyCAPID3DImageScene.h"
#include "services/KyCAPIGetSystemInformationManagerValueCallback.h"
#include "services/KyCAPIShowUserNotificationCallback.h"

#include <cstdint>
#include <map>

namespace KyCommonAPI {

// The process-wide owner of the hosted 3D scenes, one per scene id, and of
// the spaceball focus among them; it also holds the two callback proxies
// through which the native user-interface manager asks the front end for a
// user notification and for system-information values. Used on the front
// end's user-interface thread; no lock is taken.
class KyCAPIUserInterfaceManager final : public fe::Object {
public:
  FE_DECLARE_TYPE()

  static KyCAPIUserInterfaceManager& Instance();

  KyCAPIUserInterfaceManager(const KyCAPIUserInterfaceManager&) = delete;
  KyCAPIUserInterfaceManager& operator=(const KyCAPIUserInterfaceManager&) = delete;

  // False when initialised already; only sets the flag.
  bool InitInstance();
  // Destroys the 3D preview scene, then the main scene, then unregisters the
  // callbacks. The flag stays set.
  void ExitInstance();
  bool IsInited() const { return m_bInited; }
  // Test support: forgets the scenes and the callbacks and clears the flag,
  // without asking the native side (whose stand-ins are reset on their own).
  void ResetForTests();

  // The scene held for that id unchanged (the arguments are then not used);
  // else a new scene, kept only when its creation gave a surface. A new main
  // scene takes the spaceball.
  fe::Ref<KyCAPID3DImageScene> CreateD3DImageScene(Consts::ED3DImageScenes eD3DScene, intptr_t hwndWPFFrame,
                                                   const fe::String& sWndHostName, int32_t nInitClientWidth,
                                                   int32_t nInitClientHeight);
  fe::Ref<KyCAPID3DImageScene> GetD3DImageScene(Consts::ED3DImageScenes eD3DScene) const;
  // Forgets the scene of that id and disposes it.
  void DestroyD3DImageScene(Consts::ED3DImageScenes eD3DScene);

  // Nothing (0, false) when there is no scene of that id.
  void DispatchPostMessage(Consts::ED3DImageScenes eD3DScene, uint32_t message, intptr_t wParam,
                           intptr_t lParam);
  intptr_t DispatchSendMessage(Consts::ED3DImageScenes eD3DScene, uint32_t message, intptr_t wParam,
                               intptr_t lParam);
  bool IsSpaceballActive(Consts::ED3DImageScenes eD3DScene);
  // Takes the spaceball from the 3D preview, then from the main scene, then
  // gives it to the scene of that id; false when there is none.
  bool ActivateSpaceball(Consts::ED3DImageScenes eD3DScene);

  // A callback of exactly one of the two proxies' Delegate types goes to that
  // proxy; anything else gives false.
  bool RegisterDelegate(const fe::Ref<fe::Object>& callback);
  // Unregisters the proxy of the callback's type (the object itself is not
  // compared).
  void UnregisterDelegate(const fe::Ref<fe::Object>& callback);
  void UnregisterDelegates();

  // Releases the proxies (the system-information one first).
  void Dispose();

private:
  KyCAPIUserInterfaceManager();

  bool m_bInited = false;
  std::map<Consts::ED3DImageScenes, fe::Ref<KyCAPID3DImageScene>> m_dictScenes;
  fe::Ref<KyCAPIShowUserNotificationCallback> m_showUserNotificationCallback;
  fe::Ref<KyCAPIGetSystemInformationManagerValueCallback> m_getSystemInformationManagerValueCallback;
};

} // namespace KyCommonAPI
