#include "bridge/KyCPPIdAPI.h"

#include "bridge/BridgeModule.h"
#include "frontend/TypeBuilder.h"

namespace KyCommonAPI {

const fe::Type& KyCPPIdAPI::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&BridgeModule, L"KyCommonAPI", L"KyCPPIdAPI", fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Constructor<KyCPPIdAPI>()
          .Build();
  return type;
}

} // namespace KyCommonAPI
