#include "runtime/CallbackRegistry.h"

#include "runtime/StandInCalls.h"

#include <algorithm>
#include <stdexcept>

std::wstring CallbackJournalText(const KyCCallbackBase& callback) {
  return std::wstring(callback.GetName().GetString()) + L" " +
         StandInPointerText(reinterpret_cast<const void*>(callback.GetErasedFunction()));
}

bool CallbackRegistry::Register(const KyCCallbackBase& callback) {
  auto pEntry = std::make_shared<Entry>();
  pEntry->sName = callback.GetName();
  pEntry->pfnCallback = callback.GetErasedFunction();
  pEntry->pCallbackType = &typeid(callback);
  std::lock_guard lock(m_Mutex);
  if (m_uRefusals != 0) {
    --m_uRefusals;
    return false;
  }
  pEntry->uSequence = m_uNextSequence++;
  m_aEntries.push_back(std::move(pEntry));
  return true;
}

bool CallbackRegistry::Unregister(const KyCCallbackBase& callback) {
  std::unique_lock lock(m_Mutex);
  auto it = std::find_if(m_aEntries.begin(), m_aEntries.end(), [&](const std::shared_ptr<Entry>& pEntry) {
    return pEntry->sName == callback.GetName() && pEntry->pfnCallback == callback.GetErasedFunction();
  });
  if (it == m_aEntries.end()) {
    return false;
  }
  // Out of the registry, no new delivery can reach the entry; wait for those
  // already running elsewhere.
  std::shared_ptr<Entry> pEntry = std::move(*it);
  m_aEntries.erase(it);
  WaitForOtherDeliveriesLocked(lock, *pEntry);
  return true;
}

size_t CallbackRegistry::UnregisterAll() {
  std::unique_lock lock(m_Mutex);
  std::vector<std::shared_ptr<Entry>> aRemoved;
  aRemoved.swap(m_aEntries);
  for (const auto& pEntry : aRemoved) {
    WaitForOtherDeliveriesLocked(lock, *pEntry);
  }
  return aRemoved.size();
}

void CallbackRegistry::WaitForOtherDeliveriesLocked(std::unique_lock<std::mutex>& lock, const Entry& entry) {
  // A delivery on this thread is our own caller and cannot end before we do.
  const std::thread::id self = std::this_thread::get_id();
  m_cvDeliveryEnded.wait(lock, [&] {
    return std::all_of(entry.aDeliveringThreads.begin(), entry.aDeliveringThreads.end(),
                       [&](std::thread::id id) { return id == self; });
  });
}

int CallbackRegistry::DeliverErased(const wchar_t* pszName, const std::type_info& callbackType,
                                    Invoker invoke, void* pContext) {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock lock(m_Mutex);
  // Entries registered from here on belong to later deliveries.
  const uint64_t uLast = m_uNextSequence - 1;
  uint64_t uAfter = 0;
  int iCalls = 0;
  while (std::shared_ptr<Entry> pEntry = NextEntryLocked(pszName, uAfter, uLast)) {
    uAfter = pEntry->uSequence;
    if (*pEntry->pCallbackType != callbackType) {
      throw std::logic_error("a callback of another class is registered under this callback class name");
    }
    pEntry->aDeliveringThreads.push_back(self);
    lock.unlock();
    struct DeliveryEnd {
      CallbackRegistry& registry;
      std::unique_lock<std::mutex>& lock;
      Entry& entry;
      ~DeliveryEnd() {
        lock.lock();
        registry.EndDeliveryLocked(entry);
      }
    } end{*this, lock, *pEntry};
    invoke(pContext, pEntry->pfnCallback);
    ++iCalls;
  }
  return iCalls;
}

std::shared_ptr<CallbackRegistry::Entry>
CallbackRegistry::NextEntryLocked(const wchar_t* pszName, uint64_t uAfter, uint64_t uLast) const {
  auto it = std::upper_bound(
      m_aEntries.begin(), m_aEntries.end(), uAfter,
      [](uint64_t u, const std::shared_ptr<Entry>& pEntry) { return u < pEntry->uSequence; });
  for (; it != m_aEntries.end() && (*it)->uSequence <= uLast; ++it) {
    if ((*it)->sName == pszName) {
      return *it;
    }
  }
  return nullptr;
}

void CallbackRegistry::EndDeliveryLocked(Entry& entry) {
  auto& threads = entry.aDeliveringThreads;
  threads.erase(std::find(threads.begin(), threads.end(), std::this_thread::get_id()));
  m_cvDeliveryEnded.notify_all();
}

std::vector<CallbackRegistration> CallbackRegistry::GetRegistrations() const {
  std::vector<CallbackRegistration> registrations;
  std::lock_guard lock(m_Mutex);
  for (const auto& pEntry : m_aEntries) {
    registrations.push_back({pEntry->sName, pEntry->pfnCallback});
  }
  return registrations;
}

size_t CallbackRegistry::CountRegistrations(const wchar_t* pszName) const {
  std::lock_guard lock(m_Mutex);
  return static_cast<size_t>(std::count_if(m_aEntries.begin(), m_aEntries.end(),
                                           [&](const auto& pEntry) { return pEntry->sName == pszName; }));
}

void CallbackRegistry::RefuseNextRegistration() {
  std::lock_guard lock(m_Mutex);
  ++m_uRefusals;
}

void CallbackRegistry::Clear() {
  UnregisterAll();
  std::lock_guard lock(m_Mutex);
  m_uRefusals = 0;
}
