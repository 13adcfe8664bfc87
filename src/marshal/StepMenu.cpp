// The items of the step menu: a tree two levels deep. Native to front end,
// every top-level item gets a list of its sub-steps and every sub-step none
// (its own sub-steps are not converted). Front end to native, an absent item
// list leaves the menu without items, an absent item or top-level sub-step
// fails, and a sub-step's own sub-steps are not read: the walk never goes
// deeper than two levels, so a twin that lists itself converts finitely.
#include "generated/marshal/records/menu.h"
#include "marshal/MarshalRules.h"

#include <cstddef>

namespace KyCommonAPI::Hooks {

void StepMenuItemsToFrontEnd(const NqList<::KySMenuItem>& native,
                             fe::Ref<fe::List<fe::Ref<Consts::KySMenuItem>>>& twin) {
  twin = Rules::ElementListToFrontEnd<::KySMenuItem>(native);
  std::size_t i = 0;
  for (auto* node = native.GetHeadNode(); node != nullptr; node = node->m_pNext, ++i)
    (*twin)[i]->m_aSubSteps = Rules::ElementListToFrontEnd<::KySMenuItem>(node->m_Element.m_aSubSteps);
}

void StepMenuItemsToNative(fe::Ref<fe::List<fe::Ref<Consts::KySMenuItem>>>& twin,
                           NqList<::KySMenuItem>& native, ConversionContext& ctx) {
  static constexpr Rules::FieldName kItems{L"KySMessageGUIMenuData", L"items"};
  static constexpr Rules::FieldName kSubSteps{L"KySMenuItem", L"m_aSubSteps"};
  using TwinList = fe::List<fe::Ref<Consts::KySMenuItem>>;
  // Like every list: absent or of another class, the native list stays empty.
  if (!fe::IsExactly<TwinList>(twin.get()))
    return;
  // A present list replaces the native one.
  native.RemoveAll();
  for (const auto& item : *twin) {
    if (item == nullptr)
      Rules::ThrowAbsent();
    if (!fe::IsExactly<Consts::KySMenuItem>(item.get()))
      Rules::ThrowNotExactly(&kItems, Consts::KySMenuItem::TypeOf(), *item);
    ::KySMenuItem n;
    Marshal<::KySMenuItem>::FieldsToNative(*item, n, ctx);
    if (item->m_aSubSteps)
      n.m_aSubSteps = *Rules::ElementListToNative<::KySMenuItem>(item->m_aSubSteps.get(), ctx, &kSubSteps);
    native.AddTail(n);
  }
}

} // namespace KyCommonAPI::Hooks
