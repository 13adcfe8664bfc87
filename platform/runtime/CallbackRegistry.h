#pragma once

#include "runtime/KyCCallbackBase.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

// A registered callback entry as its keeper holds it.
struct CallbackRegistration {
  CString sName;
  KyCCallbackBase::ErasedFunction pfnCallback = nullptr;
};

// "<name> <function pointer>": how journals write a callback object.
std::wstring CallbackJournalText(const KyCCallbackBase& callback);

// The named callback entries that a native library keeps (the run times and
// the user-interface manager), with their deliveries. The keeper copies name
// and function pointer on registration; the callback object may die when the
// call returns.
//
// Deliveries and unregistration: Unregister returns only once no delivery to
// the removed entry is running on another thread, and none can start any
// more. A delivery that unregisters its own entry from inside the callback is
// not waited for (it is the caller), so that call cannot deadlock. Any thread
// may call any member.
class CallbackRegistry {
public:
  CallbackRegistry() = default;
  CallbackRegistry(const CallbackRegistry&) = delete;
  CallbackRegistry& operator=(const CallbackRegistry&) = delete;

  // False when the registration was refused (RefuseNextRegistration); then
  // nothing is kept.
  bool Register(const KyCCallbackBase& callback);
  // Removes the first entry registered with the same name and function
  // pointer; false when there is none.
  bool Unregister(const KyCCallbackBase& callback);
  // Removes every entry; the number removed.
  size_t UnregisterAll();

  // The entries in registration order.
  std::vector<CallbackRegistration> GetRegistrations() const;
  size_t CountRegistrations(const wchar_t* pszName) const;

  // The next Register refuses (counts up when called more than once).
  void RefuseNextRegistration();

  // Calls every entry registered under Callback's class name, in registration
  // order, on the calling thread, with args... passed on as lvalues (a record
  // or message the callback may change). Entries registered during the
  // delivery are not reached; entries removed during it are skipped. A failure
  // of a callback ends the delivery and reaches the caller. Returns the number
  // of calls.
  template <class Callback, class... Args> int Deliver(Args&&... args);

  // No entries, nothing refused. Deliveries in progress elsewhere are waited
  // for as by UnregisterAll.
  void Clear();

private:
  struct Entry {
    CString sName;
    KyCCallbackBase::ErasedFunction pfnCallback;
    const std::type_info* pCallbackType;
    uint64_t uSequence;
    // One element per delivery in progress, naming its thread.
    std::vector<std::thread::id> aDeliveringThreads;
  };
  using Invoker = void (*)(void* pContext, KyCCallbackBase::ErasedFunction pfnCallback);

  template <class F> static void Invoke(void* pContext, KyCCallbackBase::ErasedFunction pfnCallback) {
    (*static_cast<F*>(pContext))(pfnCallback);
  }

  int DeliverErased(const wchar_t* pszName, const std::type_info& callbackType, Invoker invoke,
                    void* pContext);
  std::shared_ptr<Entry> NextEntryLocked(const wchar_t* pszName, uint64_t uAfter, uint64_t uLast) const;
  void EndDeliveryLocked(Entry& entry);
  void WaitForOtherDeliveriesLocked(std::unique_lock<std::mutex>& lock, const Entry& entry);

  mutable std::mutex m_Mutex;
  std::condition_variable m_cvDeliveryEnded;
  std::vector<std::shared_ptr<Entry>> m_aEntries; // registration order, rising uSequence
  uint64_t m_uNextSequence = 1;
  unsigned m_uRefusals = 0;
};

template <class Callback, class... Args> int CallbackRegistry::Deliver(Args&&... args) {
  using Fn = typename Callback::FunctionType;
  auto call = [&args...](KyCCallbackBase::ErasedFunction pfnCallback) {
    reinterpret_cast<Fn>(pfnCallback)(args...);
  };
  return DeliverErased(Callback::RTTI.GetName(), typeid(Callback), &Invoke<decltype(call)>, &call);
}
