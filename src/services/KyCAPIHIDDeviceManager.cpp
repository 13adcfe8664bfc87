/*
 * Forwards start, stop, window connection and raw input from the front end to the process-wide
 * KyCHIDDeviceManager singleton. The only state kept here is m_bInited, which InitInstance sets
 * from the native answer; the forwarding calls do not consult it, so their order is left to the
 * caller.
 */
#include "services/KyCAPIHIDDeviceManager.h"

#include "base/NqSingleton.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"
#include "runtime/KyCHIDDeviceManager.h"

#include <cstdint>

namespace KyCommonAPI {

const fe::Type& KyCAPIHIDDeviceManager::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIHIDDeviceManager", fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Build();
  return type;
}

KyCAPIHIDDeviceManager& KyCAPIHIDDeviceManager::Instance() {
  // Lives to the end of the process, like the native manager it drives.
  static KyCAPIHIDDeviceManager* const s_pInstance = new KyCAPIHIDDeviceManager();
  return *s_pInstance;
}

bool KyCAPIHIDDeviceManager::InitInstance() {
  if (m_bInited)
    return false;
  // If the native call throws, the assignment never happens and the flag stays false.
  m_bInited = NqSingleton<KyCHIDDeviceManager>::GetInstance().InitInstance();
  return m_bInited;
}

// Reaches the native manager even when InitInstance was never called or was refused, since the
// flag is not tested.
void KyCAPIHIDDeviceManager::ExitInstance() {
  NqSingleton<KyCHIDDeviceManager>::GetInstance().ExitInstance();
}

bool KyCAPIHIDDeviceManager::Connect(HWND hMainWindow) {
  if (hMainWindow == nullptr)
    return false;
  return NqSingleton<KyCHIDDeviceManager>::GetInstance().Connect(hMainWindow);
}

bool KyCAPIHIDDeviceManager::IsDataEvaluationActive() {
  return NqSingleton<KyCHIDDeviceManager>::GetInstance().IsDataEvaluationActive();
}

bool KyCAPIHIDDeviceManager::OnRawInput(WPARAM ptrInputCode, LPARAM ptrRawInput, unsigned int uFlags) {
  // With a 64-bit WPARAM, 0x100000001 becomes 1 here.
  const auto uInputCode = static_cast<std::uint32_t>(ptrInputCode);
  return NqSingleton<KyCHIDDeviceManager>::GetInstance().OnRawInput(
      uInputCode, reinterpret_cast<HRAWINPUT>(ptrRawInput), uFlags);
}

} // namespace KyCommonAPI
