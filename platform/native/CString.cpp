#include "native/CString.h"

#include <cstdarg>
#include <cwchar>
#include <vector>

namespace {

std::wstring::size_type LengthUpToZero(const wchar_t* p, int nLength) {
  if (!p || nLength <= 0) {
    return 0;
  }
  const wchar_t* pZero = std::wmemchr(p, L'\0', static_cast<std::size_t>(nLength));
  return pZero ? static_cast<std::wstring::size_type>(pZero - p)
               : static_cast<std::wstring::size_type>(nLength);
}

} // namespace

CString::CString(const wchar_t* psz) : m_text(psz ? psz : L"") {}

CString::CString(const wchar_t* p, int nLength) : m_text(p ? p : L"", LengthUpToZero(p, nLength)) {}

CString& CString::operator=(const wchar_t* psz) {
  // The argument may point into this string's own text.
  std::wstring text(psz ? psz : L"");
  m_text.swap(text);
  return *this;
}

void CString::Format(const wchar_t* pszFormat, ...) {
  if (!pszFormat) {
    m_text.clear();
    return;
  }
  // vswprintf reports both "too small" and encoding errors as -1, so the
  // buffer grows up to a limit rather than forever.
  constexpr std::size_t kLimit = std::size_t{1} << 24;
  std::vector<wchar_t> buffer(256);
  for (;;) {
    va_list args;
    va_start(args, pszFormat);
    const int n = std::vswprintf(buffer.data(), buffer.size(), pszFormat, args);
    va_end(args);
    if (n >= 0) {
      m_text.assign(buffer.data(), static_cast<std::size_t>(n));
      return;
    }
    if (buffer.size() >= kLimit) {
      m_text.clear();
      return;
    }
    buffer.resize(buffer.size() * 4);
  }
}

CString& CString::operator+=(const CString& rOther) {
  m_text += rOther.m_text;
  return *this;
}

CString& CString::operator+=(const wchar_t* psz) {
  if (psz) {
    m_text += std::wstring(psz);
  }
  return *this;
}

CString operator+(const CString& a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}

CString operator+(const CString& a, const wchar_t* b) {
  CString result(a);
  result += b;
  return result;
}

CString operator+(const wchar_t* a, const CString& b) {
  CString result(a);
  result += b;
  return result;
}
