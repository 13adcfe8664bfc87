#include "services/KyCAPIMessageBoxRegistryManager.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI {

namespace {
// The service exists from the start of the library.
[[maybe_unused]] const KyCAPIMessageBoxRegistryManager& g_startInstance =
    KyCAPIMessageBoxRegistryManager::Instance();
} // namespace

const fe::Type& KyCAPIMessageBoxRegistryManager::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI",
                                                L"KyCAPIMessageBoxRegistryManager", fe::TypeFlags::Sealed)
                                    .Base<fe::Object>()
                                    .Build();
  return type;
}

KyCAPIMessageBoxRegistryManager& KyCAPIMessageBoxRegistryManager::Instance() {
  // Never destroyed: the native manager keeps its entry points for the rest of
  // the process.
  static KyCAPIMessageBoxRegistryManager* const instance = new KyCAPIMessageBoxRegistryManager();
  return *instance;
}

} // namespace KyCommonAPI
