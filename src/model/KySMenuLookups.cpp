// The lookups of the step-menu and list-menu twins; the classes are generated.
#include "generated/twin/records/menu.h"

#include <cstddef>

namespace KyCommonAPI::Consts {
namespace {

// The index of the first top-level item with that function, or -1. Absent
// items are passed over; sub-steps are not searched.
template <class Item, class Function>
int32_t IndexOfFunction(const fe::Ref<fe::List<fe::Ref<Item>>>& items, Function func) {
  if (!items)
    return -1;
  for (std::size_t i = 0; i < items->Count(); ++i) {
    const auto& item = (*items)[i];
    if (item && item->eMenuItemFunction == func)
      return static_cast<int32_t>(i);
  }
  return -1;
}

template <class Item, class Function>
fe::Ref<Item> ItemOfFunction(const fe::Ref<fe::List<fe::Ref<Item>>>& items, Function func) {
  const int32_t index = IndexOfFunction(items, func);
  return index < 0 ? fe::Ref<Item>() : (*items)[static_cast<std::size_t>(index)];
}

} // namespace

int32_t KySMessageGUIMenuData::ContainsItem(KyEMenuItemFunction func) const {
  return IndexOfFunction(items, func);
}

fe::Ref<KySMenuItem> KySMessageGUIMenuData::GetMenuItem(KyEMenuItemFunction func) const {
  return ItemOfFunction(items, func);
}

int32_t KySMessageGUIListMenuData::ContainsItem(KyEListMenuItemFunction func) const {
  return IndexOfFunction(items, func);
}

fe::Ref<KySListMenuItem> KySMessageGUIListMenuData::GetMenuItem(KyEListMenuItemFunction func) const {
  return ItemOfFunction(items, func);
}

} // namespace KyCommonAPI::Consts
