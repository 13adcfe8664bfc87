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

// The library's one module gathers every part's types; until the data model's
// module takes these in, the bridge keeps a module of its own under the
// library's name.
const fe::Module& BridgeModule() {
  static const fe::Module module(fe::String(L"KyCommonAPI"), BridgeTypes());
  return module;
}

} // namespace KyCommonAPI
