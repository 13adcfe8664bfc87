/*
 * Describes the identifier builder to the front end's type system as a sealed class with a default
 * constructor.
 */
#include "bridge/KyCPPIdAPI.h"

#include "model/KyCommonAPIModule.h"
#include "frontend/TypeBuilder.h"

namespace KyCommonAPI {

const fe::Type& KyCPPIdAPI::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCPPIdAPI", fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Constructor<KyCPPIdAPI>()
          .Build();
  return type;
}

} // namespace KyCommonAPI
