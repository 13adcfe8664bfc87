/*
 * Answers the HID device calls from scripted values and records window connections and raw input
 * for later inspection. Each operation first takes a copy of its answer, then reports the call to
 * m_Calls; Connect and OnRawInput finally add to their lists. m_Mutex guards the answers and the
 * lists. It is not recursive and GetAnswers locks it, so an operation may lock it only after the
 * answer has been read.
 */
#include "runtime/KyCHIDDeviceManager.h"

#include <string>

namespace {
constexpr const char* kThrowSiteFile = "platform\\runtime\\kychiddevicemanager";
}

KyCHIDDeviceManager::KyCHIDDeviceManager()
    : m_Calls(kName, kThrowSiteFile,
              {L"InitInstance", L"ExitInstance", L"Connect", L"IsDataEvaluationActive", L"OnRawInput"}) {}

NqCheckReturn<bool, NqCheckReturnPolicyAssert> KyCHIDDeviceManager::InitInstance() {
  const bool bAnswer = GetAnswers().bInitInstance;
  m_Calls.Enter(L"InitInstance", StandInBoolText(bAnswer));
  return bAnswer;
}

NqCheckReturn<bool, NqCheckReturnPolicyAssert> KyCHIDDeviceManager::ExitInstance() {
  const bool bAnswer = GetAnswers().bExitInstance;
  m_Calls.Enter(L"ExitInstance", StandInBoolText(bAnswer));
  return bAnswer;
}

bool KyCHIDDeviceManager::Connect(HWND hWnd) {
  const bool bAnswer = GetAnswers().bConnect;
  m_Calls.Enter(L"Connect", StandInPointerText(hWnd) + L" " + StandInBoolText(bAnswer));
  std::lock_guard lock(m_Mutex);
  // The window is recorded even when the answer is false, so the list shows attempts and not
  // successes.
  m_aConnectedWindows.push_back(hWnd);
  return bAnswer;
}

bool KyCHIDDeviceManager::IsDataEvaluationActive() {
  const bool bAnswer = GetAnswers().bIsDataEvaluationActive;
  m_Calls.Enter(L"IsDataEvaluationActive", StandInBoolText(bAnswer));
  return bAnswer;
}

bool KyCHIDDeviceManager::OnRawInput(unsigned int uInputCode, HRAWINPUT hRawInput, unsigned int uFlags) {
  const bool bAnswer = GetAnswers().bOnRawInput;
  m_Calls.Enter(L"OnRawInput", std::to_wstring(uInputCode) + L" " + StandInPointerText(hRawInput) + L" " +
                                   std::to_wstring(uFlags) + L" " + StandInBoolText(bAnswer));
  // Recording comes after Enter, so an exception thrown there leaves the list without an entry for
  // the call.
  std::lock_guard lock(m_Mutex);
  m_aRawInputCalls.push_back({uInputCode, hRawInput, uFlags});
  return bAnswer;
}

void KyCHIDDeviceManager::SetAnswers(const KyCHIDDeviceManagerAnswers& answers) {
  std::lock_guard lock(m_Mutex);
  m_Answers = answers;
}

KyCHIDDeviceManagerAnswers KyCHIDDeviceManager::GetAnswers() const {
  std::lock_guard lock(m_Mutex);
  return m_Answers;
}

std::vector<HWND> KyCHIDDeviceManager::GetConnectedWindows() const {
  std::lock_guard lock(m_Mutex);
  return m_aConnectedWindows;
}

std::vector<HIDRawInputCall> KyCHIDDeviceManager::GetRawInputCalls() const {
  std::lock_guard lock(m_Mutex);
  return m_aRawInputCalls;
}

void KyCHIDDeviceManager::FailNextCall(std::wstring_view operation) {
  m_Calls.FailNextCall(operation);
}

void KyCHIDDeviceManager::ResetForTests() {
  m_Calls.DisarmAll();
  std::lock_guard lock(m_Mutex);
  // Assigning an empty value brings back the default answers of KyCHIDDeviceManagerAnswers.
  m_Answers = {};
  m_aConnectedWindows.clear();
  m_aRawInputCalls.clear();
}
