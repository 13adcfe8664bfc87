/*
 * Registers the application-frame action with the front end; its behaviour comes from the shared
 * action template.
 */
#include "bridge/actions/KyCAPIMessageWorkflowActionLevel1.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI {

const fe::Type& KyCAPIMessageWorkflowActionLevel1::TypeOf() {
  // The registered base is KyCAPIMessageBase, so the template between them does not appear in the
  // description.
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageWorkflowActionLevel1")
          .Base<KyCAPIMessageBase>()
          .Constructor<KyCAPIMessageWorkflowActionLevel1>()
          .Constructor<KyCAPIMessageWorkflowActionLevel1, Consts::EWorkflowMessageMapLevel1>()
          .Build();
  return type;
}

} // namespace KyCommonAPI
