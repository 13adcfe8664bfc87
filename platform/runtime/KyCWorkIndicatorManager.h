#pragma once

#include "runtime/CallbackSlotStandIn.h"

struct SWorkIndicatorMsgData;

// The base library's work-indicator manager, reached through
// NqSingleton<KyCWorkIndicatorManager>: it has the busy indicator shown or
// hidden by the one function installed with SetCallback, often from a thread
// other than the user interface's.
class KyCWorkIndicatorManager final : public CallbackSlotStandIn<void (*)(SWorkIndicatorMsgData&)> {
public:
  KyCWorkIndicatorManager();
};
