#include "native/AnsiCodePage.h"

#include <cstring>

namespace AnsiCodePage {

namespace {
// Bytes 0x80 to 0x9F; the rest of the code page is Latin-1. The five bytes
// without a character of their own stand for the control character of the
// same value, as the system's code page tables have them.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char EncodeChar(wchar_t c) noexcept {
  const auto u = static_cast<std::uint32_t>(c);
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
    return static_cast<char>(u);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u)
      return static_cast<char>(0x80 + i);
  return '?';
}
} // namespace

std::uint32_t GetACP() noexcept {
  return 1252;
}

std::size_t Encode(std::wstring_view text, std::string& rOut) {
  const std::size_t uiStart = rOut.size();
  rOut.resize(uiStart + text.size());
  char* p = rOut.data() + uiStart;
  for (wchar_t c : text)
    *p++ = EncodeChar(c);
  return text.size();
}

void Decode(const char* pszText, std::wstring& rOut) {
  const std::size_t uiStart = rOut.size();
  const std::size_t uiLength = std::strlen(pszText);
  rOut.resize(uiStart + uiLength);
  wchar_t* p = rOut.data() + uiStart;
  for (std::size_t i = 0; i < uiLength; ++i) {
    const auto b = static_cast<unsigned char>(pszText[i]);
    p[i] = b >= 0x80 && b < 0xA0 ? static_cast<wchar_t>(kHigh[b - 0x80]) : static_cast<wchar_t>(b);
  }
}

} // namespace AnsiCodePage
