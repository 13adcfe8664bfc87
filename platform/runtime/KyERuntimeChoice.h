#pragma once

#include <cstdint>

// Which run time a native message goes to when it is posted or sent.
enum class KyERuntimeChoice : int32_t {
  eRC_ProductSwitch, // the partner run time for the partner product, else the main one
  eRC_Main,          // always KyCCommonRT
  eRC_Partner,       // always TzVerivoCommonRT
};
