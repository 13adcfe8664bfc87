#include "services/KyCGetImageCallback.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"
#include "services/KyCAcquireDisplayImpl.h"

namespace KyCommonAPI::Acquire {

const fe::Type& KyCGetImageCallback::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Acquire",
                                                L"KyCGetImageCallback", fe::TypeFlags::Sealed)
                                    .Base<fe::Object>()
                                    .Build();
  return type;
}

bool KyCGetImageCallback::Invoke() const {
  KyCAcquireDisplayImpl* pDisplay =
      m_pAcquireDisplayImpl == nullptr ? nullptr : m_pAcquireDisplayImpl->load(std::memory_order_acquire);
  return pDisplay != nullptr && pDisplay->ClrGetImageCallback();
}

} // namespace KyCommonAPI::Acquire
