#pragma once
#include "frontend/Module.h"
#include "frontend/Type.h"

#include <span>

namespace KyCommonAPI {

// The hand-written front-end types of the message bridge (bases, manager,
// logger and probes), so that the library's module finds them by name.
std::span<const fe::TypeGetter> BridgeTypes();

// The module the bridge's types belong to ("KyCommonAPI").
const fe::Module& BridgeModule();

} // namespace KyCommonAPI
