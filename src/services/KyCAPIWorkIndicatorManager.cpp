#include "services/KyCAPIWorkIndicatorManager.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI {

namespace {
// The service exists from the start of the library.
[[maybe_unused]] const KyCAPIWorkIndicatorManager& g_startInstance = KyCAPIWorkIndicatorManager::Instance();
} // namespace

const fe::Type& KyCAPIWorkIndicatorManager::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI",
                                                L"KyCAPIWorkIndicatorManager", fe::TypeFlags::Sealed)
                                    .Base<fe::Object>()
                                    .Build();
  return type;
}

KyCAPIWorkIndicatorManager& KyCAPIWorkIndicatorManager::Instance() {
  // Never destroyed: the native manager keeps its entry points for the rest of
  // the process.
  static KyCAPIWorkIndicatorManager* const instance = new KyCAPIWorkIndicatorManager();
  return *instance;
}

} // namespace KyCommonAPI
