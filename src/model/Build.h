#pragma once
#include "frontend/Object.h"

namespace KyCommonAPI {

// Which build of the library this is.
class Build final : public fe::Object {
public:
  FE_DECLARE_TYPE()
  static constexpr bool IsVtqDevelopmentVersion = false;
};

} // namespace KyCommonAPI
