/*
 * Builds the type description of the abstract scene base at the first TypeOf call and answers the
 * same one afterwards.
 */
#include "services/KyCAPISceneBase.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI {

const fe::Type& KyCAPISceneBase::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPISceneBase", fe::TypeFlags::Abstract)
          .Base<fe::Object>()
          .Build();
  return type;
}

} // namespace KyCommonAPI
