/*
 * Builds text forms from small templates. FormatText fills the numbered places, and each
 * TextFormOf overload turns one value into text to put there, with unset and null values giving
 * empty text.
 */
#include "marshal/TextForm.h"

#include <string>

namespace KyCommonAPI::Rules {

fe::String FormatText(std::wstring_view textTemplate, std::initializer_list<fe::String> values) {
  std::wstring out;
  out.reserve(textTemplate.size() + 16 * values.size());
  for (std::size_t i = 0; i < textTemplate.size(); ++i) {
    wchar_t c = textTemplate[i];
    if (c == L'{') {
      // Only digits that name a given value are replaced. An unclosed brace, "{}" and an index
      // past the values are copied as they stand: with two values, "{1}" gives the second and
      // "{2}" stays "{2}".
      std::size_t close = textTemplate.find(L'}', i);
      if (close != std::wstring_view::npos && close > i + 1) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t j = i + 1; j < close; ++j) {
          wchar_t d = textTemplate[j];
          digits = digits && d >= L'0' && d <= L'9';
          index = index * 10 + static_cast<std::size_t>(d - L'0');
        }
        if (digits && index < values.size()) {
          out += values.begin()[index].View();
          // Jumps past the closing brace, so inserted text is not scanned for places again.
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return fe::String(std::wstring_view(out));
}

fe::String TextFormOf(const std::optional<bool>& value) {
  if (!value.has_value())
    return fe::String::Empty;
  return TextFormOf(*value);
}

fe::String TextFormOf(bool value) {
  return value ? fe::String(L"True") : fe::String(L"False");
}
fe::String TextFormOf(int64_t value) {
  return fe::FormatInteger(value, L"");
}
fe::String TextFormOf(uint64_t value) {
  return fe::FormatInteger(value, L"");
}
fe::String TextFormOf(double value) {
  return fe::FormatDouble(value, L"");
}

fe::String TextFormOf(const fe::Object* object) {
  if (object == nullptr)
    return fe::String::Empty;
  return object->ToString();
}

} // namespace KyCommonAPI::Rules
