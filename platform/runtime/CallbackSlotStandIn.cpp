#include "runtime/CallbackSlotStandIn.h"

CallbackSlotStandInBase::CallbackSlotStandInBase(const wchar_t* pszName, const char* pszThrowSiteFile)
    : m_Calls(pszName, pszThrowSiteFile, {L"SetCallback"}) {}

CallbackSlotStandInBase::~CallbackSlotStandInBase() = default;

bool CallbackSlotStandInBase::SetErased(ErasedFunction pfnCallback) {
  m_Calls.ThrowIfArmed(L"SetCallback");
  bool bInstalled = false;
  {
    std::lock_guard lock(m_Mutex);
    bInstalled = m_bSetCallbackAnswer && pfnCallback != nullptr;
    if (bInstalled) {
      m_pfnCallback = pfnCallback;
    }
  }
  m_Calls.Journal(L"SetCallback", StandInPointerText(reinterpret_cast<const void*>(pfnCallback)) + L" " +
                                      StandInBoolText(bInstalled));
  return bInstalled;
}

CallbackSlotStandInBase::ErasedFunction CallbackSlotStandInBase::TakeForCall() {
  ErasedFunction pfnCallback = nullptr;
  {
    std::lock_guard lock(m_Mutex);
    pfnCallback = m_pfnCallback;
  }
  if (pfnCallback == nullptr) {
    throw std::logic_error("no callback is installed");
  }
  m_Calls.Journal(L"CallCallback", StandInPointerText(reinterpret_cast<const void*>(pfnCallback)));
  return pfnCallback;
}

void CallbackSlotStandInBase::SetSetCallbackAnswer(bool bAnswer) {
  std::lock_guard lock(m_Mutex);
  m_bSetCallbackAnswer = bAnswer;
}

bool CallbackSlotStandInBase::HasCallback() const {
  return GetErased() != nullptr;
}

CallbackSlotStandInBase::ErasedFunction CallbackSlotStandInBase::GetErased() const {
  std::lock_guard lock(m_Mutex);
  return m_pfnCallback;
}

void CallbackSlotStandInBase::FailNextCall(std::wstring_view operation) {
  m_Calls.FailNextCall(operation);
}

void CallbackSlotStandInBase::ResetForTests() {
  m_Calls.DisarmAll();
  std::lock_guard lock(m_Mutex);
  m_pfnCallback = nullptr;
  m_bSetCallbackAnswer = true;
}
