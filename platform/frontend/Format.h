#pragma once
#include "frontend/IFormattable.h"
#include "frontend/String.h"
#include "frontend/Value.h"

#include <span>
#include <string_view>

namespace fe {

// Composite formatting: items "{index[,alignment][:spec]}", "{{" and "}}" for
// braces. An argument that is an IFormattable object or a number is formatted
// with the item's specification; others by their text form; null as empty.
String FormatArgs(const IFormatProvider* provider, std::wstring_view format, std::span<const Value> args);

// Composite formatting of C++ arguments: Format(provider, L"{0:D3}", 7).
template <class... Args>
String Format(const IFormatProvider* provider, std::wstring_view format, const Args&... args) {
  const Value values[] = {ToValue(args)..., Value()};
  return FormatArgs(provider, format, std::span<const Value>(values, sizeof...(Args)));
}
template <class... Args> String Format(std::wstring_view format, const Args&... args) {
  return Format(static_cast<const IFormatProvider*>(nullptr), format, args...);
}

} // namespace fe
