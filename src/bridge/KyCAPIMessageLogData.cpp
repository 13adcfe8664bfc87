#include "bridge/KyCAPIMessageLogData.h"

#include "model/KyCommonAPIModule.h"
#include "frontend/TypeBuilder.h"

namespace KyCommonAPI {

const fe::Type& KyCAPIMessageLogData::TypeOf() {
  // SenderInfo is left out of the field list while its record's twin is
  // declared only; the other three are listed in their order.
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageLogData", fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Constructor<KyCAPIMessageLogData>()
          .Constructor<KyCAPIMessageLogData, fe::Ref<fe::Object>, fe::Ref<fe::Object>, fe::String>()
          .Field<&KyCAPIMessageLogData::SourceObject>(L"SourceObject")
          .Field<&KyCAPIMessageLogData::Message>(L"Message")
          .Field<&KyCAPIMessageLogData::LogMessage>(L"LogMessage")
          .Build();
  return type;
}

} // namespace KyCommonAPI
