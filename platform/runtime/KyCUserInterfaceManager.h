#pragma once

#include "runtime/CallbackRegistry.h"
#include "runtime/KyCUserInterfaceCallbacks.h"
#include "runtime/StandInCalls.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

class IException;
struct KySMessageBoxData;
// Comes from the schema; the manager needs only its 32-bit values.
enum class EMessageBoxResult : int32_t;

// What the user-interface manager answers; tests script these.
struct KyCUserInterfaceManagerAnswers {
  int32_t iShowMessageBox = 1; // eMBR_Ok
};

// The user-interface library's process-wide manager, reached through
// NqSingleton<KyCUserInterfaceManager>. It keeps the callbacks through which
// it asks the front end to show user notifications and for system-information
// values, and shows message boxes. Every call is written to the
// StandInJournal under "KyCUserInterfaceManager".
class KyCUserInterfaceManager {
public:
  KyCUserInterfaceManager();
  KyCUserInterfaceManager(const KyCUserInterfaceManager&) = delete;
  KyCUserInterfaceManager& operator=(const KyCUserInterfaceManager&) = delete;
  virtual ~KyCUserInterfaceManager();

  // Non-zero when accepted; the manager keeps its own copy of name and
  // function pointer.
  virtual int RegisterCallback(KyCCallbackBase& callback);
  // Removes one entry with the same name and function pointer: 1 when one was
  // removed, else 0.
  virtual int UnregisterCallback(KyCCallbackBase& callback);
  // Removes every entry: the number removed.
  virtual int UnregisterCallbacks();

  // Shows the message box and gives the user's answer.
  static EMessageBoxResult ShowMessageBox(KySMessageBoxData& rData, const IException* pException, bool bFlag);

  // ---- Test controls: the library never calls these. ----

  static constexpr const wchar_t* kName = L"KyCUserInterfaceManager";
  const wchar_t* GetName() const { return kName; }

  void SetAnswers(const KyCUserInterfaceManagerAnswers& answers);
  KyCUserInterfaceManagerAnswers GetAnswers() const;

  // Runs inside every ShowMessageBox, before it answers, so that a test can
  // read (or change) the record while it exists. Empty switches it off.
  using MessageBoxInspector = std::function<void(KySMessageBoxData&, const IException*, bool)>;
  void SetMessageBoxInspector(MessageBoxInspector inspector);

  std::vector<CallbackRegistration> GetRegistrations() const;
  size_t CountRegistrations(const wchar_t* pszName) const;
  void RefuseNextRegistration();

  // Calls the registered callbacks of that class with the record, as the
  // manager does when it wants a notification shown or a value supplied (see
  // CallbackRegistry::Deliver). Returns the number of calls.
  int ShowUserNotification(KySUserNotificationData& rData);
  int GetSystemInformationManagerValue(KySSystemInformationManagerData& rData);

  // The next call of the operation ("RegisterCallback", "UnregisterCallback",
  // "UnregisterCallbacks", "ShowMessageBox") throws an NqException.
  void FailNextCall(std::wstring_view operation);

  // Back to the state after construction.
  void ResetForTests();

private:
  EMessageBoxResult Show(KySMessageBoxData& rData, const IException* pException, bool bFlag);

  StandInCalls m_Calls;
  CallbackRegistry m_Callbacks;

  mutable std::mutex m_Mutex;
  KyCUserInterfaceManagerAnswers m_Answers;
  MessageBoxInspector m_fnMessageBoxInspector;
};
