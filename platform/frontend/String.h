#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fe {

namespace detail {
// Shared, immutable text buffer. The empty text uses one immortal instance, so
// an empty but present text never allocates.
struct StringRep {
  std::atomic<std::int32_t> refs;
  bool immortal;
  std::size_t length;
  const wchar_t* text;
  std::size_t capacity; // characters the block holds before its terminator
};
extern constinit StringRep g_emptyStringRep;
} // namespace detail

// Immutable wide text of the front ends. A default-constructed text is absent
// (IsNull()); String(L"") is present and empty. Copies share one buffer.
// Comparison is ordinal (code unit by code unit).
class String {
public:
  constexpr String() noexcept = default;
  constexpr String(std::nullptr_t) noexcept {}
  // A null pointer gives the absent text.
  String(const wchar_t* text);
  String(const wchar_t* text, std::size_t length);
  explicit String(std::wstring_view text);
  explicit String(const std::wstring& text) : String(std::wstring_view(text)) {}

  String(const String& other) noexcept : m_rep(other.m_rep) { AddRef(); }
  String(String&& other) noexcept : m_rep(other.m_rep) { other.m_rep = nullptr; }
  String& operator=(const String& other) noexcept;
  String& operator=(String&& other) noexcept;
  ~String() { ReleaseRef(); }

  static const String Empty;

  bool IsNull() const noexcept { return m_rep == nullptr; }
  // True for the absent and for the empty text.
  static bool IsNullOrEmpty(const String& s) noexcept { return s.Length() == 0; }

  // Zero-terminated; "" for the absent text.
  const wchar_t* Data() const noexcept { return m_rep ? m_rep->text : L""; }
  std::size_t Length() const noexcept { return m_rep ? m_rep->length : 0; }
  std::wstring_view View() const noexcept { return {Data(), Length()}; }
  std::wstring ToStdWString() const { return std::wstring(View()); }
  wchar_t operator[](std::size_t i) const noexcept { return Data()[i]; }

  // Ordinal text hash; the absent text hashes like the empty text.
  std::int32_t GetHashCode() const noexcept;

  // Ordinal: negative, zero or positive; the absent text sorts before every present one.
  static int CompareOrdinal(const String& a, const String& b) noexcept;
  static String Concat(std::wstring_view a, std::wstring_view b);
  static String Concat(std::initializer_list<std::wstring_view> parts);

  // White space as the front ends see it (Unicode spaces, tabs, line breaks).
  static bool IsWhiteSpace(wchar_t c) noexcept;
  String Trim() const;
  String Substring(std::size_t start) const;
  String Substring(std::size_t start, std::size_t length) const;
  // Splits at every separator; n separators give n + 1 parts.
  std::vector<String> Split(wchar_t separator) const;

  friend bool operator==(const String& a, const String& b) noexcept;
  friend bool operator==(const String& a, const wchar_t* b) noexcept;

  // Writes text into this string's own buffer when nobody else holds it and
  // it is large enough, so that a text made again and again needs no new
  // buffer; no other holder can see the change. False, and nothing changed,
  // when the buffer is shared, too small, the shared empty text, or text is
  // empty.
  bool TryOverwrite(std::wstring_view text) noexcept {
    detail::StringRep* const rep = m_rep;
    // The acquire pairs with the release of the last other holder, whose
    // reads of the old text then come before these writes.
    if (rep == nullptr || rep->immortal || text.empty() || text.size() > rep->capacity ||
        rep->refs.load(std::memory_order_acquire) != 1) [[unlikely]]
      return false;
    // The block was allocated writable; only the holders' view of it is const.
    auto* chars = const_cast<wchar_t*>(rep->text);
    const std::size_t n = text.size();
    if (n >= 4 && n <= 8) {
      // A short text, the usual one, as two overlapping copies of a fixed
      // size: no call.
      std::memcpy(chars, text.data(), 4 * sizeof(wchar_t));
      std::memcpy(chars + n - 4, text.data() + n - 4, 4 * sizeof(wchar_t));
    } else {
      std::memcpy(chars, text.data(), n * sizeof(wchar_t));
    }
    chars[n] = L'\0';
    rep->length = n;
    return true;
  }

private:
  explicit constexpr String(detail::StringRep* rep) noexcept : m_rep(rep) {}
  void AddRef() const noexcept {
    if (m_rep && !m_rep->immortal)
      m_rep->refs.fetch_add(1, std::memory_order_relaxed);
  }
  void ReleaseRef() noexcept;

  detail::StringRep* m_rep = nullptr;
};

inline constinit const String String::Empty{&detail::g_emptyStringRep};

inline bool operator==(const String& a, const String& b) noexcept {
  if (a.m_rep == b.m_rep)
    return true;
  if (a.IsNull() || b.IsNull())
    return false;
  return a.View() == b.View();
}
// A null pointer stands for the absent text.
inline bool operator==(const String& a, const wchar_t* b) noexcept {
  if (b == nullptr)
    return a.IsNull();
  return !a.IsNull() && a.View() == std::wstring_view(b);
}
inline String operator+(const String& a, const String& b) {
  return String::Concat(a.View(), b.View());
}

} // namespace fe
