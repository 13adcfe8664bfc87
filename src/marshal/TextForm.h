#pragma once
#include "frontend/IFormattable.h"
#include "frontend/Object.h"
#include "frontend/String.h"
#include "frontend/Type.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>

// The pieces of the twins' text forms: "{0}, Enabled={1}" and friends.
namespace KyCommonAPI::Rules {

// Replaces each "{N}" of the template by the N-th value.
fe::String FormatText(std::wstring_view textTemplate, std::initializer_list<fe::String> values);

// An absent text is written as nothing.
inline fe::String TextFormOf(const fe::String& text) {
  return text.IsNull() ? fe::String::Empty : text;
}
// "True", "False", or nothing when unset.
fe::String TextFormOf(const std::optional<bool>& value);
fe::String TextFormOf(bool value);
fe::String TextFormOf(int64_t value);
fe::String TextFormOf(uint64_t value);
inline fe::String TextFormOf(int32_t value) {
  return TextFormOf(static_cast<int64_t>(value));
}
inline fe::String TextFormOf(uint32_t value) {
  return TextFormOf(static_cast<uint64_t>(value));
}
fe::String TextFormOf(double value);
// The object's own text form; nothing for an absent object.
fe::String TextFormOf(const fe::Object* object);

// The member name (the first declared one), or the number without a member.
template <class E>
requires std::is_enum_v<E> fe::String TextFormOf(E value) {
  return fe::FormatEnum(fe::TypeOf<E>(), static_cast<int64_t>(value), L"");
}

} // namespace KyCommonAPI::Rules
