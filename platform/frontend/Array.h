#pragma once
#include "frontend/Module.h"
#include "frontend/Object.h"
#include "frontend/Type.h"
#include "frontend/TypeBuilder.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace fe {

namespace detail {
template <class T> const Module& ModuleOf() {
  return fe::TypeOf<T>().GetModule();
}
} // namespace detail

// A one-dimensional array of the front ends. Its type is named after the
// element type with "[]" added ("Foo[]", "Foo[][]"), in the element type's
// namespace and module; array types are reached through their C++ type.
template <class T> class Array final : public Object {
public:
  explicit Array(std::size_t length = 0) : m_items(length) {}
  Array(std::initializer_list<T> items) : m_items(items) {}

  static const Type& TypeOf() {
    static const Type& type = []() -> const Type& {
      const Type& element = fe::TypeOf<T>();
      return TypeBuilder(&detail::ModuleOf<T>, element.Namespace(), element.Name() + String(L"[]"),
                         TypeFlags::Sealed)
          .Base<Object>()
          .ElementType(&fe::TypeOf<T>)
          .Build();
    }();
    return type;
  }
  const Type& GetType() const override { return TypeOf(); }

  std::size_t Length() const noexcept { return m_items.size(); }
  T& operator[](std::size_t i) { return m_items[i]; }
  const T& operator[](std::size_t i) const { return m_items[i]; }

private:
  std::vector<T> m_items;
};

} // namespace fe
