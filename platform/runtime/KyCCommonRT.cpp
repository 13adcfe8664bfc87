/*
 * Forwards each workflow-map post to AcceptWorkflowMapPost with an operation id, the enumeration's
 * name as text and the value as a 32-bit integer.
 */
#include "runtime/KyCCommonRT.h"

KyCCommonRT::KyCCommonRT() : CommonRTStandIn(L"KyCCommonRT") {}

void KyCCommonRT::PostWorkflowMessageMapCAD(const EWorkflowMessageMapCAD& eValue) {
  // The enumeration is declared with int32_t as its underlying type, so the cast keeps the value
  // exactly.
  AcceptWorkflowMapPost(CommonRTOperation::PostWorkflowMessageMapCAD, L"EWorkflowMessageMapCAD",
                        static_cast<int32_t>(eValue));
}

void KyCCommonRT::PostWorkflowMessageMapLevel2Mill(const EWorkflowMessageMapLevel2Mill& eValue) {
  AcceptWorkflowMapPost(CommonRTOperation::PostWorkflowMessageMapLevel2Mill, L"EWorkflowMessageMapLevel2Mill",
                        static_cast<int32_t>(eValue));
}

void KyCCommonRT::PostWorkflowMessageMapLevel3Restoration(
    const EWorkflowMessageMapLevel3Restoration& eValue) {
  AcceptWorkflowMapPost(CommonRTOperation::PostWorkflowMessageMapLevel3Restoration,
                        L"EWorkflowMessageMapLevel3Restoration", static_cast<int32_t>(eValue));
}
