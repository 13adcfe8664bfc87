#pragma once
#include "frontend/Type.h"

#include <span>

namespace KyCommonAPI {

// The hand-written front-end types of the message bridge (bases, manager,
// logger and probes); the library's module "KyCommonAPI" takes them in, so
// that it finds them by name.
std::span<const fe::TypeGetter> BridgeTypes();

} // namespace KyCommonAPI
