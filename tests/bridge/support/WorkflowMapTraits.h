#pragma once

// Type information of the three workflow-map twin enumerations, so that tests
// can box them before the data model defines them. Test builds only.

#include "bridge/KyCAPIWorkflowMaps.h"
#include "frontend/Object.h"
#include "frontend/Type.h"

namespace KyCommonAPI::Consts {
// Another enumeration with a value that the workflow maps have too.
enum class EBridgeTestOther : int32_t { eBTO_Seven = 7 };
} // namespace KyCommonAPI::Consts

namespace fe {
template <> struct TypeTraits<KyCommonAPI::Consts::EBridgeTestOther> { static const Type& TypeOf(); };
template <> struct TypeTraits<KyCommonAPI::Consts::EWorkflowMessageMapCAD> { static const Type& TypeOf(); };
template <> struct TypeTraits<KyCommonAPI::Consts::EWorkflowMessageMapLevel2Mill> {
  static const Type& TypeOf();
};
template <> struct TypeTraits<KyCommonAPI::Consts::EWorkflowMessageMapLevel3Restoration> {
  static const Type& TypeOf();
};
} // namespace fe
