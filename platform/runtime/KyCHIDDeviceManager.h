#pragma once

#include "base/NqCheckReturn.h"
#include "native/Win32Handles.h"
#include "runtime/StandInCalls.h"

#include <mutex>
#include <string_view>
#include <vector>

// What the HID device manager answers; tests script these.
struct KyCHIDDeviceManagerAnswers {
  bool bInitInstance = true;
  bool bExitInstance = true;
  bool bConnect = true;
  bool bIsDataEvaluationActive = false;
  bool bOnRawInput = true;
};

// One raw-input message as it reached the manager.
struct HIDRawInputCall {
  unsigned int uInputCode = 0;
  HRAWINPUT hRawInput = nullptr;
  unsigned int uFlags = 0;

  bool operator==(const HIDRawInputCall&) const = default;
};

// The controller core's manager of human-interface devices (a 3D mouse),
// reached through NqSingleton<KyCHIDDeviceManager>. Every call is written to
// the StandInJournal under "KyCHIDDeviceManager".
class KyCHIDDeviceManager {
public:
  KyCHIDDeviceManager();
  KyCHIDDeviceManager(const KyCHIDDeviceManager&) = delete;
  KyCHIDDeviceManager& operator=(const KyCHIDDeviceManager&) = delete;

  NqCheckReturn<bool, NqCheckReturnPolicyAssert> InitInstance();
  NqCheckReturn<bool, NqCheckReturnPolicyAssert> ExitInstance();
  bool Connect(HWND hWnd);
  bool IsDataEvaluationActive();
  bool OnRawInput(unsigned int uInputCode, HRAWINPUT hRawInput, unsigned int uFlags);

  // ---- Test controls: the library never calls these. ----

  static constexpr const wchar_t* kName = L"KyCHIDDeviceManager";
  const wchar_t* GetName() const { return kName; }

  void SetAnswers(const KyCHIDDeviceManagerAnswers& answers);
  KyCHIDDeviceManagerAnswers GetAnswers() const;

  // The windows given to Connect and the raw-input messages, in order.
  std::vector<HWND> GetConnectedWindows() const;
  std::vector<HIDRawInputCall> GetRawInputCalls() const;

  // The next call of the operation ("InitInstance", "ExitInstance",
  // "Connect", "IsDataEvaluationActive", "OnRawInput") throws an NqException.
  void FailNextCall(std::wstring_view operation);

  // Back to the state after construction.
  void ResetForTests();

private:
  StandInCalls m_Calls;
  mutable std::mutex m_Mutex;
  KyCHIDDeviceManagerAnswers m_Answers;
  std::vector<HWND> m_aConnectedWindows;
  std::vector<HIDRawInputCall> m_aRawInputCalls;
};
