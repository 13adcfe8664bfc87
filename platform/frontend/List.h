#pragma once
#include "frontend/Object.h"
#include "frontend/Type.h"
#include "frontend/TypeBuilder.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace fe {

// The front ends' list. Its type is List`1 of exactly T, so "exactly a list
// of T" is IsExactly<List<T>>(obj). Records are held as Ref<Twin>, texts as
// String, enumerations and integers by value.
template <class T> class List : public Object {
public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  List() = default;
  List(std::initializer_list<T> items) : m_items(items) {}

  static const Type& TypeOf() {
    static const Type& type = TypeBuilder(&PlatformModule, L"System.Collections.Generic", L"List`1")
                                  .Base<Object>()
                                  .GenericArguments({&fe::TypeOf<T>})
                                  .template Constructor<List>()
                                  .Build();
    return type;
  }
  const Type& GetType() const override { return TypeOf(); }

  void Add(T item) { m_items.push_back(std::move(item)); }
  void Clear() noexcept { m_items.clear(); }
  void Reserve(std::size_t capacity) { m_items.reserve(capacity); }
  std::size_t Count() const noexcept { return m_items.size(); }

  T& operator[](std::size_t i) { return m_items[i]; }
  const T& operator[](std::size_t i) const { return m_items[i]; }

  iterator begin() noexcept { return m_items.begin(); }
  iterator end() noexcept { return m_items.end(); }
  const_iterator begin() const noexcept { return m_items.begin(); }
  const_iterator end() const noexcept { return m_items.end(); }

private:
  std::vector<T> m_items;
};

} // namespace fe
