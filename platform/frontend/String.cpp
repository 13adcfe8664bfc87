#include "frontend/String.h"

#include <cstring>
#include <new>

namespace fe {

namespace detail {
constinit StringRep g_emptyStringRep{{1}, true, 0, L"", 0};

namespace {
StringRep* AllocateRep(const wchar_t* text, std::size_t length) {
  if (length == 0)
    return &g_emptyStringRep;
  // One block: the header, then the characters and their terminator.
  void* block = ::operator new(sizeof(StringRep) + (length + 1) * sizeof(wchar_t));
  auto* chars = reinterpret_cast<wchar_t*>(static_cast<char*>(block) + sizeof(StringRep));
  std::memcpy(chars, text, length * sizeof(wchar_t));
  chars[length] = L'\0';
  return new (block) StringRep{{1}, false, length, chars, length};
}
} // namespace
} // namespace detail

String::String(const wchar_t* text) {
  if (text != nullptr)
    m_rep = detail::AllocateRep(text, std::wcslen(text));
}

String::String(const wchar_t* text, std::size_t length) : m_rep(detail::AllocateRep(text, length)) {}

String::String(std::wstring_view text) : m_rep(detail::AllocateRep(text.data(), text.size())) {}

String& String::operator=(const String& other) noexcept {
  // Taken first: other may be this very object.
  detail::StringRep* rep = other.m_rep;
  other.AddRef();
  ReleaseRef();
  m_rep = rep;
  return *this;
}

String& String::operator=(String&& other) noexcept {
  if (this != &other) {
    ReleaseRef();
    m_rep = other.m_rep;
    other.m_rep = nullptr;
  }
  return *this;
}

void String::ReleaseRef() noexcept {
  if (m_rep && !m_rep->immortal && m_rep->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    m_rep->~StringRep();
    ::operator delete(m_rep);
  }
  m_rep = nullptr;
}

std::int32_t String::GetHashCode() const noexcept {
  // FNV-1a over the code units.
  std::uint32_t h = 2166136261u;
  for (wchar_t c : View()) {
    h ^= static_cast<std::uint32_t>(c);
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

int String::CompareOrdinal(const String& a, const String& b) noexcept {
  if (a.IsNull() || b.IsNull())
    return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
  int r = a.View().compare(b.View());
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

String String::Concat(std::wstring_view a, std::wstring_view b) {
  return Concat({a, b});
}

String String::Concat(std::initializer_list<std::wstring_view> parts) {
  std::wstring s;
  std::size_t n = 0;
  for (auto p : parts)
    n += p.size();
  s.reserve(n);
  for (auto p : parts)
    s.append(p);
  return String(std::wstring_view(s));
}

bool String::IsWhiteSpace(wchar_t c) noexcept {
  switch (c) {
  case L' ':
  case L'\t':
  case L'\n':
  case L'\v':
  case L'\f':
  case L'\r':
  case 0x85:
  case 0xA0:
  case 0x1680:
  case 0x2028:
  case 0x2029:
  case 0x202F:
  case 0x205F:
  case 0x3000:
    return true;
  default:
    return c >= 0x2000 && c <= 0x200A;
  }
}

String String::Trim() const {
  if (IsNull())
    return {};
  std::wstring_view v = View();
  std::size_t b = 0, e = v.size();
  while (b < e && IsWhiteSpace(v[b]))
    ++b;
  while (e > b && IsWhiteSpace(v[e - 1]))
    --e;
  if (b == 0 && e == v.size())
    return *this;
  return String(v.substr(b, e - b));
}

String String::Substring(std::size_t start) const {
  return String(View().substr(start));
}

String String::Substring(std::size_t start, std::size_t length) const {
  return String(View().substr(start, length));
}

std::vector<String> String::Split(wchar_t separator) const {
  std::vector<String> parts;
  std::wstring_view v = View();
  std::size_t begin = 0;
  for (;;) {
    std::size_t at = v.find(separator, begin);
    if (at == std::wstring_view::npos) {
      parts.emplace_back(v.substr(begin));
      return parts;
    }
    parts.emplace_back(v.substr(begin, at - begin));
    begin = at + 1;
  }
}

} // namespace fe
