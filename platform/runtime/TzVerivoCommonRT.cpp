/*
 * Hands its name to the CommonRTStandIn base and adds nothing else.
 */
#include "runtime/TzVerivoCommonRT.h"

TzVerivoCommonRT::TzVerivoCommonRT() : CommonRTStandIn(L"TzVerivoCommonRT") {}
