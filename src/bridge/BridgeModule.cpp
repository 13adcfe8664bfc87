#include "bridge/BridgeModule.h"

#include "bridge/KyCAPIMessageBase.h"
#include "bridge/KyCAPIMessageHandlerBase.h"
#include "bridge/KyCAPIMessageLogData.h"
#include "bridge/KyCAPIMessageLogger.h"
#include "bridge/KyCAPIMessageManager.h"
#include "bridge/KyCAPIPPAuto.h"
#include "bridge/KyCAPIPerformanceProbe.h"
#include "bridge/KyCPPIdAPI.h"
#include "bridge/KyPPIdConsts.h"

namespace KyCommonAPI {

std::span<const fe::TypeGetter> BridgeTypes() {
  static const fe::TypeGetter types[] = {
      &KyCAPIMessageBase::TypeOf,    &KyCAPIMessageHandlerBase::TypeOf,
      &KyCAPIMessageManager::TypeOf, &KyCAPIMessageLogData::TypeOf,
      &KyCAPIMessageLogger::TypeOf,  &KyCAPIPerformanceProbe::TypeOf,
      &KyCAPIPPAuto::TypeOf,         &KyCPPIdAPI::TypeOf,
      &KyPPIdConsts::TypeOf,
  };
  return types;
}

} // namespace KyCommonAPI
