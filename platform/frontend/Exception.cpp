#include "frontend/Exception.h"

namespace fe {

namespace {
std::string ToUtf8(std::wstring_view text) {
  // Sized once and written in place: failures are raised often on hostile
  // input, and a character at a time through the string costs more than the raise.
  std::size_t size = 0;
  for (wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);
    size += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  }
  std::string out(size, '\0');
  char* p = out.data();
  for (wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);
    if (c < 0x80) {
      *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | (c >> 6));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *p++ = static_cast<char>(0xE0 | (c >> 12));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *p++ = static_cast<char>(0xF0 | ((c >> 18) & 0x07));
      *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
} // namespace

Exception::Exception(String message) : m_message(std::move(message)), m_what(ToUtf8(m_message.View())) {}

} // namespace fe
