/*
 * Registers the stack-collecting action with the front end, while construction, posting and
 * reading back come from the shared action template.
 */
#include "bridge/actions/KyCAPIMessageWorkflowActionStackCollectLevel2.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI {

const fe::Type& KyCAPIMessageWorkflowActionStackCollectLevel2::TypeOf() {
  // Names KyCAPIMessageBase as the base, leaving out the template that lies between in C++.
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageWorkflowActionStackCollectLevel2")
          .Base<KyCAPIMessageBase>()
          .Constructor<KyCAPIMessageWorkflowActionStackCollectLevel2>()
          .Constructor<KyCAPIMessageWorkflowActionStackCollectLevel2,
                       Consts::EWorkflowMessageMapLevel2StackCollect>()
          .Build();
  return type;
}

} // namespace KyCommonAPI
