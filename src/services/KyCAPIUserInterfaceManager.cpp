/*
 * Keeps the hosted scenes, at most one for each scene id, and one proxy for each of two native
 * callbacks. Scene calls look the id up in m_dictScenes and pass the message or spaceball request
 * on, or answer null, 0 or false when no such scene is held. A delegate finds its proxy by its
 * exact type. ExitInstance disposes the preview scene, then the main scene, and lets go of the
 * delegates last.
 */
#include "services/KyCAPIUserInterfaceManager.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"
#include "runtime/KyCUserInterfaceManager.h"

namespace KyCommonAPI {

namespace {
// The manager exists from the library's start.
[[maybe_unused]] const KyCAPIUserInterfaceManager& g_startInstance = KyCAPIUserInterfaceManager::Instance();
} // namespace

const fe::Type& KyCAPIUserInterfaceManager::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI",
                                                L"KyCAPIUserInterfaceManager", fe::TypeFlags::Sealed)
                                    .Base<fe::Object>()
                                    .Build();
  return type;
}

KyCAPIUserInterfaceManager& KyCAPIUserInterfaceManager::Instance() {
  // Never destroyed: registered proxies must outlive every native caller.
  static KyCAPIUserInterfaceManager* const s_pInstance = new KyCAPIUserInterfaceManager();
  return *s_pInstance;
}

KyCAPIUserInterfaceManager::KyCAPIUserInterfaceManager()
    : m_showUserNotificationCallback(fe::New<KyCAPIShowUserNotificationCallback>()),
      m_getSystemInformationManagerValueCallback(fe::New<KyCAPIGetSystemInformationManagerValueCallback>()) {}

bool KyCAPIUserInterfaceManager::InitInstance() {
  if (m_bInited)
    return false;
  // Only marks the manager as started; neither the scenes nor the native manager are touched.
  m_bInited = true;
  return true;
}

void KyCAPIUserInterfaceManager::ResetForTests() {
  m_bInited = false;
  // Caught scene by scene, so that one failure keeps neither the other scenes from being disposed
  // nor the map from being emptied.
  for (auto& [eScene, scene] : m_dictScenes) {
    try {
      scene->Dispose();
    } catch (...) {
      // A native refusal left over from the test before.
    }
  }
  m_dictScenes.clear();
  m_showUserNotificationCallback = fe::New<KyCAPIShowUserNotificationCallback>();
  m_getSystemInformationManagerValueCallback = fe::New<KyCAPIGetSystemInformationManagerValueCallback>();
}

void KyCAPIUserInterfaceManager::ExitInstance() {
  DestroyD3DImageScene(Consts::ED3DImageScenes::eD3DIS_3DPreview);
  DestroyD3DImageScene(Consts::ED3DImageScenes::eD3DIS_Main);
  UnregisterDelegates();
}

fe::Ref<KyCAPID3DImageScene>
KyCAPIUserInterfaceManager::CreateD3DImageScene(Consts::ED3DImageScenes eD3DScene, intptr_t hwndWPFFrame,
                                                const fe::String& sWndHostName, int32_t nInitClientWidth,
                                                int32_t nInitClientHeight) {
  // A scene already held is answered as it is; the window, host name and sizes of this call are
  // then ignored.
  if (auto held = GetD3DImageScene(eD3DScene))
    return held;
  auto scene = fe::New<KyCAPID3DImageScene>(eD3DScene);
  // A scene enters the map only after Create has succeeded, so later lookups do not find one that
  // failed.
  if (scene->Create(hwndWPFFrame, sWndHostName, nInitClientWidth, nInitClientHeight) == nullptr) {
    scene->Dispose();
    return nullptr;
  }
  m_dictScenes[eD3DScene] = scene;
  if (eD3DScene == Consts::ED3DImageScenes::eD3DIS_Main)
    ActivateSpaceball(Consts::ED3DImageScenes::eD3DIS_Main);
  return scene;
}

fe::Ref<KyCAPID3DImageScene>
KyCAPIUserInterfaceManager::GetD3DImageScene(Consts::ED3DImageScenes eD3DScene) const {
  // Uses find because the index operator would insert an empty entry for an unknown id.
  auto it = m_dictScenes.find(eD3DScene);
  return it == m_dictScenes.end() ? nullptr : it->second;
}

void KyCAPIUserInterfaceManager::DestroyD3DImageScene(Consts::ED3DImageScenes eD3DScene) {
  auto it = m_dictScenes.find(eD3DScene);
  if (it == m_dictScenes.end())
    return;
  // Taken out of the map before Dispose runs: a lookup made during disposal finds nothing, and the
  // entry is gone even when Dispose throws. The local reference keeps the scene alive until the
  // end.
  fe::Ref<KyCAPID3DImageScene> scene = std::move(it->second);
  m_dictScenes.erase(it);
  scene->Dispose();
}

void KyCAPIUserInterfaceManager::DispatchPostMessage(Consts::ED3DImageScenes eD3DScene, uint32_t message,
                                                     intptr_t wParam, intptr_t lParam) {
  // The local reference keeps the scene alive through the call, even if handling the message takes
  // it out of the map.
  if (auto scene = GetD3DImageScene(eD3DScene))
    scene->DispatchPostMessage(message, wParam, lParam);
}

intptr_t KyCAPIUserInterfaceManager::DispatchSendMessage(Consts::ED3DImageScenes eD3DScene, uint32_t message,
                                                         intptr_t wParam, intptr_t lParam) {
  auto scene = GetD3DImageScene(eD3DScene);
  // A missing scene gives 0, which a caller cannot tell from a scene's own answer of 0.
  return scene != nullptr ? scene->DispatchSendMessage(message, wParam, lParam) : 0;
}

bool KyCAPIUserInterfaceManager::IsSpaceballActive(Consts::ED3DImageScenes eD3DScene) {
  auto scene = GetD3DImageScene(eD3DScene);
  return scene != nullptr && scene->IsSpaceballActive();
}

bool KyCAPIUserInterfaceManager::ActivateSpaceball(Consts::ED3DImageScenes eD3DScene) {
  // Both known scenes lose the spaceball first, whatever is asked for.
  if (auto preview = GetD3DImageScene(Consts::ED3DImageScenes::eD3DIS_3DPreview))
    preview->ActivateSpaceball(false);
  if (auto main = GetD3DImageScene(Consts::ED3DImageScenes::eD3DIS_Main))
    main->ActivateSpaceball(false);
  // Asking for the main scene therefore takes the spaceball away and gives it back, while asking
  // for a scene that is not held leaves both without it and answers false.
  auto scene = GetD3DImageScene(eD3DScene);
  return scene != nullptr && scene->ActivateSpaceball(true);
}

bool KyCAPIUserInterfaceManager::RegisterDelegate(const fe::Ref<fe::Object>& callback) {
  if (fe::IsExactly<KyCAPIShowUserNotificationCallback::Delegate>(callback))
    return m_showUserNotificationCallback->Register(callback);
  if (fe::IsExactly<KyCAPIGetSystemInformationManagerValueCallback::Delegate>(callback))
    return m_getSystemInformationManagerValueCallback->Register(callback);
  return false;
}

void KyCAPIUserInterfaceManager::UnregisterDelegate(const fe::Ref<fe::Object>& callback) {
  // The delegate only selects the proxy by its type; it is not compared with the one registered.
  if (fe::IsExactly<KyCAPIShowUserNotificationCallback::Delegate>(callback))
    m_showUserNotificationCallback->Unregister();
  else if (fe::IsExactly<KyCAPIGetSystemInformationManagerValueCallback::Delegate>(callback))
    m_getSystemInformationManagerValueCallback->Unregister();
}

void KyCAPIUserInterfaceManager::UnregisterDelegates() {
  // The native manager is called first, before the proxies are unregistered one by one.
  NqSingleton<KyCUserInterfaceManager>::GetInstance().UnregisterCallbacks();
  m_showUserNotificationCallback->Unregister();
  m_getSystemInformationManagerValueCallback->Unregister();
}

// Touches only the proxies; the scenes are left to ExitInstance.
void KyCAPIUserInterfaceManager::Dispose() {
  m_getSystemInformationManagerValueCallback->Dispose();
  m_showUserNotificationCallback->Dispose();
}

} // namespace KyCommonAPI
