#pragma once
#include "frontend/Object.h"
#include "native/Win32Handles.h"
#include "native/Win32Types.h"

namespace KyCommonAPI {

// Lets the front end drive the native manager of human-interface devices (a
// 3D mouse): start and stop it, connect it to the main window and hand it
// every raw-input message that window receives. Meant for the front end's
// user-interface thread. Native failures reach the caller.
class KyCAPIHIDDeviceManager final : public fe::Object {
public:
  FE_DECLARE_TYPE()

  static KyCAPIHIDDeviceManager& Instance();

  KyCAPIHIDDeviceManager(const KyCAPIHIDDeviceManager&) = delete;
  KyCAPIHIDDeviceManager& operator=(const KyCAPIHIDDeviceManager&) = delete;

  // False when already initialised; otherwise the native manager's answer,
  // kept as the flag, so that a refused start can be tried again.
  bool InitInstance();
  // Stops the native manager; the flag stays set, so a second start after a
  // stop answers false.
  void ExitInstance();
  bool IsInited() const noexcept { return m_bInited; }
  // Test support: clears the flag without asking the native manager.
  void ResetForTests() noexcept { m_bInited = false; }

  // False for a null window, without asking the native manager.
  bool Connect(HWND hMainWindow);
  bool IsDataEvaluationActive();
  // A WM_INPUT message: its wParam (the input code, cut to its low 32 bits
  // as the native manager takes it), its lParam (the packet's handle, passed
  // on unchanged) and the flags.
  bool OnRawInput(WPARAM ptrInputCode, LPARAM ptrRawInput, unsigned int uFlags);

  // Releases nothing.
  void Dispose() noexcept {}

private:
  KyCAPIHIDDeviceManager() = default;
  ~KyCAPIHIDDeviceManager() override = default;

  bool m_bInited = false;
};

} // namespace KyCommonAPI
