#pragma once
#include <cstdint>

// The three workflow-map enumerations that the message manager passes
// straight to the run time: the native ones (global, as the run time takes
// them) and their front-end twins, whose boxed values the front ends post.
// Both sides share the 32-bit values; the definitions come with the data
// model.
enum class EWorkflowMessageMapCAD : int32_t;
enum class EWorkflowMessageMapLevel2Mill : int32_t;
enum class EWorkflowMessageMapLevel3Restoration : int32_t;

namespace KyCommonAPI::Consts {
enum class EWorkflowMessageMapCAD : int32_t;
enum class EWorkflowMessageMapLevel2Mill : int32_t;
enum class EWorkflowMessageMapLevel3Restoration : int32_t;
} // namespace KyCommonAPI::Consts
