/*
 * Describes the static probe class to the front end's type system, marked abstract and sealed
 * because it can have no instances.
 */
#include "bridge/KyCAPIPerformanceProbe.h"

#include "model/KyCommonAPIModule.h"
#include "frontend/TypeBuilder.h"

namespace KyCommonAPI {

const fe::Type& KyCAPIPerformanceProbe::TypeOf() {
  // Lists the two switches and the frequency query; the Begin, End, Ignore, Dump and
  // InsertMemoryProbe operations are not in the description.
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIPerformanceProbe",
                      fe::TypeFlags::Abstract | fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Field<&KyCAPIPerformanceProbe::IsPerformanceProbeEnabled>(L"IsPerformanceProbeEnabled")
          .Field<&KyCAPIPerformanceProbe::IsMemoryProbeEnabled>(L"IsMemoryProbeEnabled")
          .Method<&KyCAPIPerformanceProbe::GetPerformanceFrequency>(L"GetPerformanceFrequency")
          .Build();
  return type;
}

} // namespace KyCommonAPI
