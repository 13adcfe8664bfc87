#pragma once
#include "bridge/actions/KyCAPIWorkflowActionT.h"
#include "generated/runtime/messages/actions.h"
#include "generated/twin/enums/workflow.h"

namespace KyCommonAPI {

// The user chose an action of the application frame.
class KyCAPIMessageWorkflowActionLevel1
    : public KyCAPIWorkflowActionT<::KyCRTMessageWorkflowActionLevel1, ::KyCMessageWorkflowActionLevel1,
                                   Consts::EWorkflowMessageMapLevel1> {
public:
  FE_DECLARE_TYPE()
  using KyCAPIWorkflowActionT::KyCAPIWorkflowActionT;
};

} // namespace KyCommonAPI
