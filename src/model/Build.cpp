#include "model/Build.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI {

namespace {
// A static field needs an address; the constant above stays the C++ form.
const bool g_isVtqDevelopmentVersion = Build::IsVtqDevelopmentVersion;
} // namespace

const fe::Type& Build::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"Build", fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Field<&g_isVtqDevelopmentVersion>(L"IsVtqDevelopmentVersion")
          .Build();
  return type;
}

} // namespace KyCommonAPI
