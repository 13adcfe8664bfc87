#pragma once
#include "frontend/Event.h"
#include "frontend/Object.h"
#include "frontend/PropertyChanged.h"
#include "frontend/TypeBuilder.h"

#include <cstddef>
#include <vector>

namespace fe {

enum class NotifyCollectionChangedAction { Add, Remove };

// One addition or removal: the item and the index it had (removal) or took
// (addition).
class NotifyCollectionChangedEventArgs final : public EventArgs {
public:
  FE_DECLARE_TYPE()
  NotifyCollectionChangedEventArgs(NotifyCollectionChangedAction action, Ref<Object> item, std::size_t index)
      : m_action(action), m_item(std::move(item)), m_index(index) {}
  NotifyCollectionChangedAction Action() const noexcept { return m_action; }
  const Ref<Object>& Item() const noexcept { return m_item; }
  std::size_t Index() const noexcept { return m_index; }

private:
  NotifyCollectionChangedAction m_action;
  Ref<Object> m_item;
  std::size_t m_index;
};

using NotifyCollectionChangedEventHandler =
    Delegate<void(Object* sender, const Ref<NotifyCollectionChangedEventArgs>& e)>;

// A list of front-end objects that tells its subscribers of every addition and
// removal, after the list has changed; for binding by the front end. Used on
// one thread, like the user interface it feeds.
template <class T> class ObservableCollection final : public Object {
public:
  using value_type = Ref<T>;
  using const_iterator = typename std::vector<Ref<T>>::const_iterator;

  static const Type& TypeOf() {
    static const Type& type =
        TypeBuilder(&PlatformModule, L"System.Collections.ObjectModel", L"ObservableCollection`1")
            .Base<Object>()
            .GenericArguments({&fe::TypeOf<T>})
            .Build();
    return type;
  }
  const Type& GetType() const override { return TypeOf(); }

  Event<void(Object*, const Ref<NotifyCollectionChangedEventArgs>&)> CollectionChanged;

  void Add(Ref<T> item) {
    m_items.push_back(item);
    Notify(NotifyCollectionChangedAction::Add, std::move(item), m_items.size() - 1);
  }

  // Removes the first occurrence; false when the item is not in the list.
  bool Remove(const Ref<T>& item) {
    for (std::size_t i = 0; i < m_items.size(); ++i)
      if (m_items[i] == item) {
        RemoveAt(i);
        return true;
      }
    return false;
  }

  void RemoveAt(std::size_t index) {
    Ref<T> item = std::move(m_items[index]);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    Notify(NotifyCollectionChangedAction::Remove, std::move(item), index);
  }

  std::size_t Count() const noexcept { return m_items.size(); }
  const Ref<T>& operator[](std::size_t i) const { return m_items[i]; }
  const_iterator begin() const noexcept { return m_items.begin(); }
  const_iterator end() const noexcept { return m_items.end(); }

private:
  void Notify(NotifyCollectionChangedAction action, Ref<T> item, std::size_t index) {
    if (CollectionChanged.IsEmpty())
      return;
    CollectionChanged.Raise(
        this, New<NotifyCollectionChangedEventArgs>(action, Ref<Object>(std::move(item)), index));
  }

  std::vector<Ref<T>> m_items;
};

} // namespace fe
