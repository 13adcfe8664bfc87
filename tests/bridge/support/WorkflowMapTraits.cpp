/*
 * Builds the type description of the tests' own enumeration on the first call; later calls return
 * the same object.
 */
#include "support/WorkflowMapTraits.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace fe {

const Type& TypeTraits<KyCommonAPI::Consts::EBridgeTestOther>::TypeOf() {
  static const Type& type =
      TypeBuilder::Enum(&KyCommonAPI::KyCommonAPIModule, L"KyCommonAPI.Consts", L"EBridgeTestOther", {})
          .Build();
  return type;
}

} // namespace fe
