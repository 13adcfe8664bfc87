#include "model/KyCommonAPIModule.h"

#include "bridge/BridgeModule.h"

#include "model/Build.h"
#include "model/KyCGuiElementKey.h"
#include "model/KyCGuiElementKeyConverter.h"
#include "model/KySStringTemplates.h"

#include <vector>

namespace KyCommonAPI {

namespace {
std::vector<fe::TypeGetter> DeclaredTypes() {
  std::span<const fe::TypeGetter> generated = GeneratedTypes();
  std::vector<fe::TypeGetter> types(generated.begin(), generated.end());
  const fe::TypeGetter handWritten[] = {
      &Consts::KyCGuiElementKeyBase::TypeOf,
      &Consts::KyCMenuKey::TypeOf,
      &Consts::KyCControlKey::TypeOf,
      &Consts::KyCSelectionListKey::TypeOf,
      &Consts::KyCNewMillContextKey::TypeOf,
      &Consts::KyCNewMillSelectionListKey::TypeOf,
      &Consts::KyCGuiElementKeyConverter::TypeOf,
      &Consts::KySStringTemplates::TypeOf,
      &Build::TypeOf,
  };
  types.insert(types.end(), std::begin(handWritten), std::end(handWritten));
  std::span<const fe::TypeGetter> bridge = BridgeTypes();
  types.insert(types.end(), bridge.begin(), bridge.end());
  return types;
}
} // namespace

const fe::Module& KyCommonAPIModule() {
  static const std::vector<fe::TypeGetter> types = DeclaredTypes();
  static const fe::Module module(fe::String(L"KyCommonAPI"), types);
  return module;
}

} // namespace KyCommonAPI
