#pragma once

#include "runtime/KyERuntimeChoice.h"

class CommonRTStandIn;

// True when the process-wide product is the partner product, so that the
// product switch picks TzVerivoCommonRT. Read anew on every call.
bool IsPartnerProductSelected();

// The run time for a message of the given choice.
CommonRTStandIn& ChooseCommonRT(KyERuntimeChoice eChoice);
