#include "runtime/CommonRTStandIn.h"

#include "base/NqRTTI.h"
#include "native/NqException.h"
#include "runtime/KyCRTMessageBase.h"
#include "runtime/StandInJournal.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <stdexcept>
#include <string>

namespace {

struct OperationName {
  const wchar_t* pszWide;
  const char* pszNarrow;
};

// In the order of CommonRTOperation.
constexpr std::array<OperationName, 14> kOperationNames{{
    {L"InitInstance", "InitInstance"},
    {L"ExitInstance", "ExitInstance"},
    {L"StartGUI", "StartGUI"},
    {L"StopGUI", "StopGUI"},
    {L"CheckStartupConditions", "CheckStartupConditions"},
    {L"GetAppRequirementsDetailCode", "GetAppRequirementsDetailCode"},
    {L"IsAppRequirements", "IsAppRequirements"},
    {L"RegisterCallback", "RegisterCallback"},
    {L"UnregisterCallback", "UnregisterCallback"},
    {L"PostWorkflowMessageMapCAD", "PostWorkflowMessageMapCAD"},
    {L"PostWorkflowMessageMapLevel2Mill", "PostWorkflowMessageMapLevel2Mill"},
    {L"PostWorkflowMessageMapLevel3Restoration", "PostWorkflowMessageMapLevel3Restoration"},
    {L"Post", "Post"},
    {L"Send", "Send"},
}};

// The throw site the stand-in reports, in the form the native libraries use.
constexpr const char* kThrowSiteFile = "platform\\runtime\\commonrtstandin";

const OperationName& NameOf(CommonRTOperation eOperation) {
  return kOperationNames.at(static_cast<size_t>(eOperation));
}

std::wstring BoolText(bool b) {
  return b ? L"true" : L"false";
}

std::wstring PointerText(KyCCallbackBase::ErasedFunction pfn) {
  wchar_t buffer[2 + 2 * sizeof(void*) + 1];
  swprintf(buffer, std::size(buffer), L"%p", reinterpret_cast<void*>(pfn));
  return buffer;
}

std::wstring CallbackText(const KyCCallbackBase& callback) {
  return std::wstring(callback.GetName().GetString()) + L" " + PointerText(callback.GetErasedFunction());
}

std::string ThrowingFunctionText(const wchar_t* pszRuntime, CommonRTOperation eOperation) {
  std::string text;
  for (const wchar_t* p = pszRuntime; *p != 0; ++p) {
    text += static_cast<char>(*p); // run-time names are plain ASCII
  }
  return text + "::" + NameOf(eOperation).pszNarrow;
}

} // namespace

const wchar_t* GetCommonRTOperationName(CommonRTOperation eOperation) {
  return NameOf(eOperation).pszWide;
}

CommonRTStandIn::CommonRTStandIn(const wchar_t* pszName) : m_pszName(pszName) {}

CommonRTStandIn::~CommonRTStandIn() {
  m_RuntimeThread.Stop();
}

void CommonRTStandIn::Enter(CommonRTOperation eOperation, std::wstring_view detail) {
  ThrowIfArmed(eOperation);
  Journal(eOperation, detail);
}

void CommonRTStandIn::ThrowIfArmed(CommonRTOperation eOperation) {
  bool bFail = false;
  {
    std::lock_guard lock(m_Mutex);
    bFail = m_aArmedFailures.erase(eOperation) != 0;
  }
  if (bFail) {
    Journal(eOperation, L"throws NqException");
    throw NqException(kThrowSiteFile, __LINE__, ThrowingFunctionText(m_pszName, eOperation).c_str());
  }
}

void CommonRTStandIn::Journal(CommonRTOperation eOperation, std::wstring_view detail) const {
  StandInJournal::Instance().Record(m_pszName, NameOf(eOperation).pszWide, detail);
}

bool CommonRTStandIn::InitInstance() {
  const bool bAnswer = GetAnswers().bInitInstance;
  Enter(CommonRTOperation::InitInstance, BoolText(bAnswer));
  return bAnswer;
}

int CommonRTStandIn::ExitInstance() {
  const int iAnswer = GetAnswers().iExitInstance;
  Enter(CommonRTOperation::ExitInstance, std::to_wstring(iAnswer));
  return iAnswer;
}

bool CommonRTStandIn::StartGUI() {
  const bool bAnswer = GetAnswers().bStartGUI;
  Enter(CommonRTOperation::StartGUI, BoolText(bAnswer));
  return bAnswer;
}

bool CommonRTStandIn::StopGUI() {
  const bool bAnswer = GetAnswers().bStopGUI;
  Enter(CommonRTOperation::StopGUI, BoolText(bAnswer));
  return bAnswer;
}

bool CommonRTStandIn::CheckStartupConditions() {
  const bool bAnswer = GetAnswers().bCheckStartupConditions;
  Enter(CommonRTOperation::CheckStartupConditions, BoolText(bAnswer));
  return bAnswer;
}

int CommonRTStandIn::GetAppRequirementsDetailCode() {
  const int iAnswer = GetAnswers().iAppRequirementsDetailCode;
  Enter(CommonRTOperation::GetAppRequirementsDetailCode, std::to_wstring(iAnswer));
  return iAnswer;
}

bool CommonRTStandIn::IsAppRequirements() {
  const bool bAnswer = GetAnswers().bIsAppRequirements;
  Enter(CommonRTOperation::IsAppRequirements, BoolText(bAnswer));
  return bAnswer;
}

int CommonRTStandIn::RegisterCallback(KyCCallbackBase& callback) {
  ThrowIfArmed(CommonRTOperation::RegisterCallback);
  auto pEntry = std::make_shared<Entry>();
  pEntry->sName = callback.GetName();
  pEntry->pfnCallback = callback.GetErasedFunction();
  pEntry->pCallbackType = &typeid(callback);
  bool bRefused = false;
  {
    std::lock_guard lock(m_Mutex);
    bRefused = m_uRefusals != 0;
    if (bRefused) {
      --m_uRefusals;
    } else {
      pEntry->uSequence = m_uNextSequence++;
      m_aEntries.push_back(std::move(pEntry));
    }
  }
  Journal(CommonRTOperation::RegisterCallback, CallbackText(callback) + (bRefused ? L" refused" : L""));
  return bRefused ? 0 : 1;
}

void CommonRTStandIn::UnregisterCallback(KyCCallbackBase& callback) {
  Enter(CommonRTOperation::UnregisterCallback, CallbackText(callback));
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock lock(m_Mutex);
  auto it = std::find_if(m_aEntries.begin(), m_aEntries.end(), [&](const std::shared_ptr<Entry>& pEntry) {
    return pEntry->sName == callback.GetName() && pEntry->pfnCallback == callback.GetErasedFunction();
  });
  if (it == m_aEntries.end()) {
    return;
  }
  // Out of the registry, no new delivery can reach the entry; wait for those
  // already running elsewhere. A delivery on this thread is our own caller.
  std::shared_ptr<Entry> pEntry = std::move(*it);
  m_aEntries.erase(it);
  m_cvDeliveryEnded.wait(lock, [&] {
    return std::all_of(pEntry->aDeliveringThreads.begin(), pEntry->aDeliveringThreads.end(),
                       [&](std::thread::id id) { return id == self; });
  });
}

void CommonRTStandIn::AcceptMessage(CommonRTOperation eOperation, const KyCRTMessageBase& message) {
  if (eOperation != CommonRTOperation::Post && eOperation != CommonRTOperation::Send) {
    throw std::invalid_argument("a message is either posted or sent");
  }
  std::wstring name = message.GetRTTI().GetName();
  Enter(eOperation, name);
  CommonRTMessageRecord record{eOperation, std::move(name), message.Clone(), 0};
  std::lock_guard lock(m_Mutex);
  m_aMessages.push_back(std::move(record));
}

void CommonRTStandIn::AcceptWorkflowMapPost(CommonRTOperation eOperation, const wchar_t* pszEnumName,
                                            int32_t iValue) {
  Enter(eOperation, std::wstring(pszEnumName) + L" " + std::to_wstring(iValue));
  CommonRTMessageRecord record{eOperation, pszEnumName, nullptr, iValue};
  std::lock_guard lock(m_Mutex);
  m_aMessages.push_back(std::move(record));
}

int CommonRTStandIn::DeliverErased(const wchar_t* pszName, const std::type_info& callbackType, Invoker invoke,
                                   void* pContext) {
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
      CommonRTStandIn& rt;
      std::unique_lock<std::mutex>& lock;
      Entry& entry;
      ~DeliveryEnd() {
        lock.lock();
        rt.EndDeliveryLocked(entry);
      }
    } end{*this, lock, *pEntry};
    invoke(pContext, pEntry->pfnCallback);
    ++iCalls;
  }
  return iCalls;
}

std::shared_ptr<CommonRTStandIn::Entry>
CommonRTStandIn::NextEntryLocked(const wchar_t* pszName, uint64_t uAfter, uint64_t uLast) const {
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

void CommonRTStandIn::EndDeliveryLocked(Entry& entry) {
  auto& threads = entry.aDeliveringThreads;
  threads.erase(std::find(threads.begin(), threads.end(), std::this_thread::get_id()));
  m_cvDeliveryEnded.notify_all();
}

void CommonRTStandIn::SetAnswers(const CommonRTAnswers& answers) {
  std::lock_guard lock(m_Mutex);
  m_Answers = answers;
}

CommonRTAnswers CommonRTStandIn::GetAnswers() const {
  std::lock_guard lock(m_Mutex);
  return m_Answers;
}

std::vector<CommonRTRegistration> CommonRTStandIn::GetRegistrations() const {
  std::vector<CommonRTRegistration> registrations;
  std::lock_guard lock(m_Mutex);
  for (const auto& pEntry : m_aEntries) {
    registrations.push_back({pEntry->sName, pEntry->pfnCallback});
  }
  return registrations;
}

size_t CommonRTStandIn::CountRegistrations(const wchar_t* pszName) const {
  std::lock_guard lock(m_Mutex);
  return static_cast<size_t>(std::count_if(m_aEntries.begin(), m_aEntries.end(),
                                           [&](const auto& pEntry) { return pEntry->sName == pszName; }));
}

std::vector<CommonRTMessageRecord> CommonRTStandIn::GetMessages() const {
  std::lock_guard lock(m_Mutex);
  return m_aMessages;
}

void CommonRTStandIn::RefuseNextRegistration() {
  std::lock_guard lock(m_Mutex);
  ++m_uRefusals;
}

void CommonRTStandIn::FailNextCall(CommonRTOperation eOperation) {
  std::lock_guard lock(m_Mutex);
  m_aArmedFailures.insert(eOperation);
}

void CommonRTStandIn::StopRuntimeThread() {
  m_RuntimeThread.Stop();
}

void CommonRTStandIn::ResetForTests() {
  m_RuntimeThread.Stop();
  std::lock_guard lock(m_Mutex);
  m_Answers = {};
  m_aEntries.clear();
  m_uRefusals = 0;
  m_aArmedFailures.clear();
  m_aMessages.clear();
}
