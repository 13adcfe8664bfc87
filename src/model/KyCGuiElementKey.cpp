#include "model/KyCGuiElementKey.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI::Consts {

const fe::Type& KyCGuiElementKeyBase::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Consts", L"KyCGuiElementKeyBase")
          .Base<fe::Object>()
          .Constructor<KyCGuiElementKeyBase>()
          .Build();
  return type;
}

#define KY_GUI_ELEMENT_KEY_TYPE(Name, Target, Kind)                                                          \
  const fe::Type& Name::TypeOf() {                                                                           \
    static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Consts", L## #Name)      \
                                      .Base<KyCGuiElementKeyBase>()                                          \
                                      .Constructor<Name>()                                                   \
                                      .Constructor<Name, Target, Kind, uint32_t>()                           \
                                      .Constructor<Name, Target>()                                           \
                                      .Constructor<Name, Target, Kind>()                                     \
                                      .Constructor<Name, Target, Kind, fe::String>()                         \
                                      .Build();                                                              \
    return type;                                                                                             \
  }

KY_GUI_ELEMENT_KEY_TYPE(KyCMenuKey, KyEMenuTarget, KyEMenuTargetKind)
KY_GUI_ELEMENT_KEY_TYPE(KyCControlKey, KyEControlTarget, KyEControlTargetKind)
KY_GUI_ELEMENT_KEY_TYPE(KyCSelectionListKey, KyESelectionTarget, KyESelectionTargetKind)
KY_GUI_ELEMENT_KEY_TYPE(KyCNewMillContextKey, KyENewMillContextTarget, KyENewMillContextTargetKind)
KY_GUI_ELEMENT_KEY_TYPE(KyCNewMillSelectionListKey, KyENewMillSelectionTarget, KyENewMillSelectionTargetKind)

#undef KY_GUI_ELEMENT_KEY_TYPE

} // namespace KyCommonAPI::Consts
