#pragma once

// The three workflow-map twin enumerations come from the data model; one
// more enumeration, of the tests only, shares a value with them.

#include "bridge/KyCAPIWorkflowMaps.h"
#include "frontend/Object.h"
#include "frontend/Type.h"
#include "generated/twin/enums/workflow.h"

namespace KyCommonAPI::Consts {
// Another enumeration with a value that the workflow maps have too.
enum class EBridgeTestOther : int32_t { eBTO_Seven = 7 };
} // namespace KyCommonAPI::Consts

namespace fe {
template <> struct TypeTraits<KyCommonAPI::Consts::EBridgeTestOther> { static const Type& TypeOf(); };
} // namespace fe
