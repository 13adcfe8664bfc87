#pragma once

namespace fe {

// Character classes of the front ends, by Unicode category and the same in
// every culture.
struct Char {
  // Categories Lu, Ll, Lt, Lm and Lo: a letter of any script.
  static bool IsLetter(wchar_t c) noexcept;
  // Category Nd: a decimal digit of any script (Arabic-Indic digits included).
  static bool IsDigit(wchar_t c) noexcept;
};

} // namespace fe
