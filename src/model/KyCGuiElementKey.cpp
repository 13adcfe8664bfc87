/*
 * Compiles the generic key once for each of the five enumeration pairs and builds the type
 * information of the five concrete key classes. Each TypeOf passes its class, enumerations and
 * name to BuildKeyType and keeps the result in a static.
 */
#include "model/KyCGuiElementKey.h"

namespace KyCommonAPI::Consts {

// These match the extern template lines of the header, which keep other files from compiling the
// non-inline members; without them those files would not link.
template class KyCGuiElementKey<KyEMenuTarget, KyEMenuTargetKind>;
template class KyCGuiElementKey<KyEControlTarget, KyEControlTargetKind>;
template class KyCGuiElementKey<KyESelectionTarget, KyESelectionTargetKind>;
template class KyCGuiElementKey<KyENewMillContextTarget, KyENewMillContextTargetKind>;
template class KyCGuiElementKey<KyENewMillSelectionTarget, KyENewMillSelectionTargetKind>;

namespace {
// The type of a concrete key: the generic key as its base and the five public constructors.
template <class TKey, class TTarget, class TTargetKind> const fe::Type& BuildKeyType(const wchar_t* name) {
  // Nothing is cached here: a call builds the type anew, so each TypeOf must hold on to the
  // result.
  return fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Consts", name)
      .Base<KyCGuiElementKey<TTarget, TTargetKind>>()
      .template Constructor<TKey, TTarget, TTargetKind, uint32_t>()
      .template Constructor<TKey>()
      .template Constructor<TKey, TTarget>()
      .template Constructor<TKey, TTarget, TTargetKind>()
      .template Constructor<TKey, TTarget, TTargetKind, fe::String>()
      .Build();
}
} // namespace

// Each key class has its own type object, and Equals compares type objects, so a menu key never
// equals a control key with the same numbers.
const fe::Type& KyCMenuKey::TypeOf() {
  static const fe::Type& type = BuildKeyType<KyCMenuKey, KyEMenuTarget, KyEMenuTargetKind>(L"KyCMenuKey");
  return type;
}

const fe::Type& KyCControlKey::TypeOf() {
  static const fe::Type& type =
      BuildKeyType<KyCControlKey, KyEControlTarget, KyEControlTargetKind>(L"KyCControlKey");
  return type;
}

const fe::Type& KyCSelectionListKey::TypeOf() {
  static const fe::Type& type =
      BuildKeyType<KyCSelectionListKey, KyESelectionTarget, KyESelectionTargetKind>(L"KyCSelectionListKey");
  return type;
}

const fe::Type& KyCNewMillContextKey::TypeOf() {
  static const fe::Type& type =
      BuildKeyType<KyCNewMillContextKey, KyENewMillContextTarget, KyENewMillContextTargetKind>(
          L"KyCNewMillContextKey");
  return type;
}

const fe::Type& KyCNewMillSelectionListKey::TypeOf() {
  static const fe::Type& type =
      BuildKeyType<KyCNewMillSelectionListKey, KyENewMillSelectionTarget, KyENewMillSelectionTargetKind>(
          L"KyCNewMillSelectionListKey");
  return type;
}

} // namespace KyCommonAPI::Consts
