#pragma once

#include "runtime/CommonRTStandIn.h"

// The partner product's run time, reached through
// NqSingleton<TzVerivoCommonRT>; it exists once something has asked for it
// (NqSingleton<TzVerivoCommonRT>::HasInstance()).
class TzVerivoCommonRT final : public CommonRTStandIn {
public:
  TzVerivoCommonRT();
};
