/*
 * Carries a functor's argument types as an empty tag type and spells them out as compile-time
 * text, which the functor joins into the text of its check failure.
 */
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "base/NqTypeName.h"

// Filler of the unused places of an argument list.
class NqNoType {};

// Argument list of a functor: 20 places, the unused ones NqNoType.
template <class A1 = NqNoType, class A2 = NqNoType, class A3 = NqNoType, class A4 = NqNoType,
          class A5 = NqNoType, class A6 = NqNoType, class A7 = NqNoType, class A8 = NqNoType,
          class A9 = NqNoType, class A10 = NqNoType, class A11 = NqNoType, class A12 = NqNoType,
          class A13 = NqNoType, class A14 = NqNoType, class A15 = NqNoType, class A16 = NqNoType,
          class A17 = NqNoType, class A18 = NqNoType, class A19 = NqNoType, class A20 = NqNoType>
class NqSequence {};

template <> struct NqTypeName<NqNoType> { static constexpr std::string_view text = "class NqNoType"; };

// The pack holds all 20 places, defaults included, so NqSequence<int> reads "int" followed by 19
// fillers.
template <class... TArgs> struct NqTypeName<NqSequence<TArgs...>> {
  static constexpr std::size_t kCount = sizeof...(TArgs);
  static constexpr std::array<std::string_view, 2 * kCount + 1> parts = [] {
    const std::array<std::string_view, kCount> names{NqTypeName<TArgs>::text...};
    std::array<std::string_view, 2 * kCount + 1> result{};
    result[0] = "class NqSequence<";
    // Names take the odd places and separators the even ones: the last name, i = 19, lands at 39
    // and the closing bracket at 40.
    for (std::size_t i = 0; i < kCount; ++i) {
      result[2 * i + 1] = names[i];
      result[2 * i + 2] = i + 1 < kCount ? "," : ">";
    }
    return result;
  }();
  // Needs static storage, since text only views its characters.
  static constexpr auto joined = NqJoinTypeText<parts>();
  static constexpr std::string_view text = joined.view();
};
