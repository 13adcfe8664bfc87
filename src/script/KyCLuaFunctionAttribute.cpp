#include "script/KyCLuaFunctionAttribute.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI {

const fe::Type& KyCLuaFunctionAttribute::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCLuaFunctionAttribute")
          .Base<fe::Attribute>()
          .Build();
  return type;
}

const fe::Type& KyCLuaAutoRegisterAttribute::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCLuaAutoRegisterAttribute")
          .Base<fe::Attribute>()
          .Build();
  return type;
}

} // namespace KyCommonAPI
