#pragma once
#include "runtime/KyCCallbackBase.h"
#include "runtime/KyERuntimeChoice.h"

namespace KyCommonAPI {

// The run time that eChoice names now: for the product switch, the partner
// run time TzVerivoCommonRT under the partner product, else KyCCommonRT;
// eRC_Main and eRC_Partner always name that one run time. The answer is
// eRC_Main or eRC_Partner.
KyERuntimeChoice ResolveRuntimeChoice(KyERuntimeChoice eChoice);

// A handler's registration with the run time that eChoice names, the product
// switch read anew on every call. RegisterRuntimeCallback answers the run
// time's RegisterCallback (non-zero when accepted).
int RegisterRuntimeCallback(KyERuntimeChoice eChoice, KyCCallbackBase& rCallback);
void UnregisterRuntimeCallback(KyERuntimeChoice eChoice, KyCCallbackBase& rCallback);

} // namespace KyCommonAPI
