/*
 * Describes the scope probe to the front end's type system as a sealed class, built from a text
 * alone or from a text and two flags.
 */
#include "bridge/KyCAPIPPAuto.h"

#include "model/KyCommonAPIModule.h"
#include "frontend/TypeBuilder.h"

namespace KyCommonAPI {

const fe::Type& KyCAPIPPAuto::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIPPAuto", fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Constructor<KyCAPIPPAuto, fe::String>()
          .Constructor<KyCAPIPPAuto, fe::String, bool, bool>()
          .Build();
  return type;
}

} // namespace KyCommonAPI
