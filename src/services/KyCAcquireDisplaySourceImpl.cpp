#include "services/KyCAcquireDisplaySourceImpl.h"

#include "services/KyCAPIAcquireDisplayManager.h"

namespace KyCommonAPI::Acquire {

IAcquireDisplay* KyCAcquireDisplaySourceImpl::GetDisplay(KyEDisplayTarget target) const {
  return KyCAPIAcquireDisplayManager::Instance().GetAcquireDisplay(target);
}

} // namespace KyCommonAPI::Acquire
