#pragma once
// What every fuzz target shares: the input as text, and a check that stops
// the run with the reason when a promise is broken (libFuzzer then keeps the
// input that broke it).

#include "frontend/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// UTF-8 where the bytes are UTF-8, every other byte as the character of its
// value, so that any input is a text and seeds stay readable.
inline std::wstring Text(const std::uint8_t* data, std::size_t size) {
  std::wstring out;
  out.reserve(size);
  for (std::size_t i = 0; i < size;) {
    const std::uint8_t b = data[i];
    int extra = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : 0;
    if (b >= 0xF5)
      extra = 0;
    std::uint32_t c = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0Fu : extra == 1 ? b & 0x1Fu : b;
    bool ok = i + static_cast<std::size_t>(extra) < size;
    for (int k = 1; ok && k <= extra; ++k) {
      const std::uint8_t n = data[i + static_cast<std::size_t>(k)];
      ok = (n & 0xC0u) == 0x80u;
      c = (c << 6) | (n & 0x3Fu);
    }
    if (!ok || c > 0x10FFFF) {
      out.push_back(static_cast<wchar_t>(b));
      ++i;
      continue;
    }
    out.push_back(static_cast<wchar_t>(c));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The input's lines (split at '\n'); a text without line feed is one line.
inline std::vector<std::wstring> Lines(std::wstring_view text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find(L'\n', start)) != std::wstring_view::npos; start = nl + 1)
    lines.emplace_back(text.substr(start, nl - start));
  lines.emplace_back(text.substr(start));
  return lines;
}

inline std::string Narrow(std::wstring_view text) {
  std::string out;
  for (wchar_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}

[[noreturn]] inline void Fail(const char* file, int line, const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s:%d: check failed: %s %s\n", file, line, what, detail.c_str());
  std::abort();
}

} // namespace fuzz

// CHECK(condition) or CHECK(condition, detail text): aborts with the reason.
#define FUZZ_CHECK(cond, ...)                                                                              \
  do {                                                                                                     \
    if (!(cond))                                                                                           \
      ::fuzz::Fail(__FILE__, __LINE__, #cond, std::string(__VA_ARGS__));                                   \
  } while (false)
