#include "runtime/KyCRTAcquireDisplayManager.h"

#include <mutex>

KyCRTAcquireDisplayManager::KyCRTAcquireDisplayManager()
    : m_Calls(kName, "platform\\runtime\\kycrtacquiredisplaymanager", {L"SetAcquireDisplaySource"}) {}

KyCRTAcquireDisplayManager::~KyCRTAcquireDisplayManager() = default;

void KyCRTAcquireDisplayManager::SetAcquireDisplaySource(KyIAcquireDisplaySource* pSource) {
  m_Calls.Enter(L"SetAcquireDisplaySource", StandInPointerText(pSource));
  std::unique_lock lock(m_SourceMutex);
  m_pSource = pSource;
}

KyIAcquireDisplaySource* KyCRTAcquireDisplayManager::GetAcquireDisplaySource() const {
  std::shared_lock lock(m_SourceMutex);
  return m_pSource;
}

IAcquireDisplay* KyCRTAcquireDisplayManager::GetDisplay(KyEDisplayTarget target) const {
  std::shared_lock lock(m_SourceMutex);
  return m_pSource == nullptr ? nullptr : m_pSource->GetDisplay(target);
}

int KyCRTAcquireDisplayManager::CallDisplay(KyEDisplayTarget target, const DisplayCall& call) const {
  return call(GetDisplay(target));
}

std::future<int> KyCRTAcquireDisplayManager::CallDisplayOnRuntimeThread(KyEDisplayTarget target,
                                                                        DisplayCall call) {
  return m_Thread.Run(std::packaged_task<int()>(
      [this, target, call = std::move(call)] { return CallDisplay(target, call); }));
}

KyCGetImageFunctor
KyCRTAcquireDisplayManager::MakeGetImageCallback(std::function<void(IAcquireDisplay*)> call) {
  return KyCRTFunctorImpl<void, NqSequence<IAcquireDisplay*>>::MakeFunctor(std::move(call));
}

void KyCRTAcquireDisplayManager::FailNextCall(std::wstring_view operation) {
  m_Calls.FailNextCall(operation);
}

void KyCRTAcquireDisplayManager::ResetForTests() {
  m_Calls.DisarmAll();
  m_Thread.Stop();
}
