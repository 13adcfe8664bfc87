/*
 * Stands in for the user-interface manager: it keeps registered callbacks, delivers records to
 * them and answers message boxes with a scripted value. Registration and delivery go to
 * m_Callbacks, while m_Calls handles the journal and the armed failures. m_Mutex covers just the
 * scripted answers and the inspector, so calls into m_Callbacks are made without it. The static
 * ShowMessageBox reaches that state through the singleton and continues in Show.
 */
#include "runtime/KyCUserInterfaceManager.h"

#include "base/NqSingleton.h"

#include <string>

namespace {
constexpr const char* kThrowSiteFile = "platform\\runtime\\kycuserinterfacemanager";
}

KyCUserInterfaceManager::KyCUserInterfaceManager()
    : m_Calls(kName, kThrowSiteFile,
              {L"RegisterCallback", L"UnregisterCallback", L"UnregisterCallbacks", L"ShowMessageBox"}) {}

KyCUserInterfaceManager::~KyCUserInterfaceManager() = default;

int KyCUserInterfaceManager::RegisterCallback(KyCCallbackBase& callback) {
  // The armed check and the journal line are separate steps here: the check comes before the
  // registry changes, while the line needs to know whether the callback was refused.
  m_Calls.ThrowIfArmed(L"RegisterCallback");
  const bool bAccepted = m_Callbacks.Register(callback);
  m_Calls.Journal(L"RegisterCallback", CallbackJournalText(callback) + (bAccepted ? L"" : L" refused"));
  return bAccepted ? 1 : 0;
}

int KyCUserInterfaceManager::UnregisterCallback(KyCCallbackBase& callback) {
  m_Calls.Enter(L"UnregisterCallback", CallbackJournalText(callback));
  return m_Callbacks.Unregister(callback) ? 1 : 0;
}

int KyCUserInterfaceManager::UnregisterCallbacks() {
  m_Calls.ThrowIfArmed(L"UnregisterCallbacks");
  const size_t uRemoved = m_Callbacks.UnregisterAll();
  // The count is known only after the removal, so the line is written last.
  m_Calls.Journal(L"UnregisterCallbacks", std::to_wstring(uRemoved));
  return static_cast<int>(uRemoved);
}

EMessageBoxResult KyCUserInterfaceManager::ShowMessageBox(KySMessageBoxData& rData,
                                                          const IException* pException, bool bFlag) {
  // Being static, it uses the answers and the inspector of the singleton, not those of another
  // instance.
  return NqSingleton<KyCUserInterfaceManager>::GetInstance().Show(rData, pException, bFlag);
}

EMessageBoxResult KyCUserInterfaceManager::Show(KySMessageBoxData& rData, const IException* pException,
                                                bool bFlag) {
  int32_t iAnswer = 0;
  MessageBoxInspector fnInspector;
  {
    // Both values are copied under the lock and used after it is freed. The inspector may
    // therefore call SetAnswers or SetMessageBoxInspector without a deadlock; such a change counts
    // from the next message box, as iAnswer is already fixed.
    std::lock_guard lock(m_Mutex);
    iAnswer = m_Answers.iShowMessageBox;
    fnInspector = m_fnMessageBoxInspector;
  }
  m_Calls.Enter(L"ShowMessageBox", std::wstring(pException ? L"exception" : L"no exception") + L" " +
                                       StandInBoolText(bFlag) + L" answers " + std::to_wstring(iAnswer));
  if (fnInspector) {
    fnInspector(rData, pException, bFlag);
  }
  // The enum has int32_t as its fixed underlying type, so a scripted number without a named
  // enumerator still converts with its value kept.
  return static_cast<EMessageBoxResult>(iAnswer);
}

void KyCUserInterfaceManager::SetAnswers(const KyCUserInterfaceManagerAnswers& answers) {
  std::lock_guard lock(m_Mutex);
  m_Answers = answers;
}

KyCUserInterfaceManagerAnswers KyCUserInterfaceManager::GetAnswers() const {
  std::lock_guard lock(m_Mutex);
  return m_Answers;
}

void KyCUserInterfaceManager::SetMessageBoxInspector(MessageBoxInspector inspector) {
  std::lock_guard lock(m_Mutex);
  m_fnMessageBoxInspector = std::move(inspector);
}

std::vector<CallbackRegistration> KyCUserInterfaceManager::GetRegistrations() const {
  return m_Callbacks.GetRegistrations();
}

size_t KyCUserInterfaceManager::CountRegistrations(const wchar_t* pszName) const {
  return m_Callbacks.CountRegistrations(pszName);
}

void KyCUserInterfaceManager::RefuseNextRegistration() {
  m_Callbacks.RefuseNextRegistration();
}

int KyCUserInterfaceManager::ShowUserNotification(KySUserNotificationData& rData) {
  // The template argument selects which class of registered callback receives the record.
  return m_Callbacks.Deliver<KyCShowUserNotificationCallback>(rData);
}

int KyCUserInterfaceManager::GetSystemInformationManagerValue(KySSystemInformationManagerData& rData) {
  return m_Callbacks.Deliver<KyCGetSystemInformationManagerValueCallback>(rData);
}

void KyCUserInterfaceManager::FailNextCall(std::wstring_view operation) {
  m_Calls.FailNextCall(operation);
}

void KyCUserInterfaceManager::ResetForTests() {
  m_Callbacks.Clear();
  m_Calls.DisarmAll();
  std::lock_guard lock(m_Mutex);
  // Restores the default member values, so message boxes answer 1 again.
  m_Answers = {};
  m_fnMessageBoxInspector = nullptr;
}
