#pragma once
#include "runtime/KyCCallbackBase.h"
#include "runtime/KyERuntimeChoice.h"

namespace KyCommonAPI {

// A handler's registration with the run time that eChoice names: the product
// switch (the partner run time TzVerivoCommonRT for the partner product, else
// KyCCommonRT) is read anew on every call; eRC_Main and eRC_Partner always
// use that one run time. RegisterRuntimeCallback answers the run time's
// RegisterCallback (non-zero when accepted).
int RegisterRuntimeCallback(KyERuntimeChoice eChoice, KyCCallbackBase& rCallback);
void UnregisterRuntimeCallback(KyERuntimeChoice eChoice, KyCCallbackBase& rCallback);

} // namespace KyCommonAPI
