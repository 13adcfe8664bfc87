#include "support/WorkflowMapTraits.h"

#include "model/KyCommonAPIModule.h"
#include "frontend/TypeBuilder.h"

namespace fe {

#define KY_TEST_ENUM(Name)                                                                                   \
  const Type& TypeTraits<KyCommonAPI::Consts::Name>::TypeOf() {                                              \
    static const Type& type =                                                                                \
        TypeBuilder::Enum(&KyCommonAPI::KyCommonAPIModule, L"KyCommonAPI.Consts", L## #Name, {}).Build();         \
    return type;                                                                                             \
  }
KY_TEST_ENUM(EWorkflowMessageMapCAD)
KY_TEST_ENUM(EWorkflowMessageMapLevel2Mill)
KY_TEST_ENUM(EWorkflowMessageMapLevel3Restoration)
KY_TEST_ENUM(EBridgeTestOther)
#undef KY_TEST_ENUM

} // namespace fe
