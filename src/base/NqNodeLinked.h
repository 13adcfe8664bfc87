#pragma once
#include <array>
#include <string_view>

#include "base/NqTypeName.h"

template <class T, int iLinks> struct NqNodeLinked;

// Node of the double-linked list: two links followed by the element. While
// the node's slot is free, m_pNext is the allocator's free-list link.
// Deliberately an aggregate: value-initialising it zero-fills the whole slot
// before the element's own constructor runs.
template <class T> struct NqNodeLinked<T, 1> {
  NqNodeLinked* m_pNext;
  NqNodeLinked* m_pPrev;
  T m_Element;
};

template <class T> struct NqTypeName<NqNodeLinked<T, 1>> {
  static constexpr std::array<std::string_view, 3> parts{"class NqNodeLinked<", NqTypeName<T>::text, ",1>"};
  static constexpr auto joined = NqJoinTypeText<parts>();
  static constexpr std::string_view text = joined.view();
};
