#pragma once

#include "runtime/CommonRTStandIn.h"

#include <cstdint>

// The workflow-map enumerations come from the schema; the run time needs only
// their names and their 32-bit values.
enum class EWorkflowMessageMapCAD : int32_t;
enum class EWorkflowMessageMapLevel2Mill : int32_t;
enum class EWorkflowMessageMapLevel3Restoration : int32_t;

// The suite's main run time, reached through NqSingleton<KyCCommonRT>.
class KyCCommonRT final : public CommonRTStandIn {
public:
  KyCCommonRT();

  void PostWorkflowMessageMapCAD(const EWorkflowMessageMapCAD& eValue);
  void PostWorkflowMessageMapLevel2Mill(const EWorkflowMessageMapLevel2Mill& eValue);
  void PostWorkflowMessageMapLevel3Restoration(const EWorkflowMessageMapLevel3Restoration& eValue);
};
