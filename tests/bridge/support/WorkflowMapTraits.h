#pragma once

// The workflow-map twin enumerations come with the data model; the tests add
// one enumeration of their own that shares a value with them.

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
