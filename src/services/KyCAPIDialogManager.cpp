#include "services/KyCAPIDialogManager.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI {

namespace {
// The service exists from the start of the library.
[[maybe_unused]] const KyCAPIDialogManager& g_startInstance = KyCAPIDialogManager::Instance();
} // namespace

const fe::Type& KyCAPIDialogManager::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIDialogManager", fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Build();
  return type;
}

KyCAPIDialogManager& KyCAPIDialogManager::Instance() {
  // Never destroyed: the native manager keeps its entry points for the rest of
  // the process.
  static KyCAPIDialogManager* const instance = new KyCAPIDialogManager();
  return *instance;
}

} // namespace KyCommonAPI
