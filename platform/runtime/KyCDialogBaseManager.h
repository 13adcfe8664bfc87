#pragma once

#include "runtime/CallbackSlotStandIn.h"

struct KySDialogInfo;

// The controller core's dialog manager, reached through
// NqSingleton<KyCDialogBaseManager>: it has dialogs shown and answered by the
// one function installed with SetCallback.
class KyCDialogBaseManager final : public CallbackSlotStandIn<int (*)(KySDialogInfo&)> {
public:
  KyCDialogBaseManager();
};
