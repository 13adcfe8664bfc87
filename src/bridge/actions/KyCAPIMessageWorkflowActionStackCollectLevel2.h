/*
 * Binds the shared action template to the stack-collecting message, payload and enumeration, which
 * must belong together because the template casts between the enumerations by number.
 */
#pragma once
#include "bridge/actions/KyCAPIWorkflowActionT.h"
#include "generated/runtime/messages/actions.h"
#include "generated/twin/enums/workflow.h"

namespace KyCommonAPI {

// The user chose an action of the stack-collecting step.
class KyCAPIMessageWorkflowActionStackCollectLevel2
    : public KyCAPIWorkflowActionT<::KyCRTMessageWorkflowActionStackCollectLevel2,
                                   ::KyCMessageWorkflowActionLevel2StackCollect,
                                   Consts::EWorkflowMessageMapLevel2StackCollect> {
public:
  // Gives this class its own TypeOf, defined in the source file.
  FE_DECLARE_TYPE()
  using KyCAPIWorkflowActionT::KyCAPIWorkflowActionT;
};

} // namespace KyCommonAPI
