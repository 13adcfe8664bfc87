#include "native/CString.h"

#include <climits>
#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

std::size_t LengthUpToZero(const wchar_t* p, int nLength) {
  if (!p || nLength <= 0) {
    return 0;
  }
  const wchar_t* pZero = std::wmemchr(p, L'\0', static_cast<std::size_t>(nLength));
  return pZero ? static_cast<std::size_t>(pZero - p) : static_cast<std::size_t>(nLength);
}

// An inline text and its terminator, character by character: the text was
// just written so, and a wider copy would have to wait for those writes.
void CopyInline(wchar_t* pTo, const wchar_t* pFrom, unsigned int uiLength) noexcept {
  for (unsigned int i = 0; i <= uiLength; ++i) {
    pTo[i] = pFrom[i];
  }
}

// GetLength() reports an int.
constexpr std::size_t kMaxLength = INT_MAX - 1;

} // namespace

CString::CString(const wchar_t* psz) : CString() {
  if (psz) {
    Assign(psz, std::wcslen(psz));
  }
}

CString::CString(const wchar_t* p, int nLength) : CString() {
  SetString(p, nLength);
}

CString::CString(const CString& rOther) : CString() {
  Assign(rOther.m_pText, rOther.m_uiLength);
}

CString::CString(CString&& rrOther) noexcept : m_pText(m_aInline), m_uiLength(rrOther.m_uiLength) {
  if (rrOther.IsInline()) {
    CopyInline(m_aInline, rrOther.m_aInline, m_uiLength);
  } else {
    m_pText = std::exchange(rrOther.m_pText, rrOther.m_aInline);
    m_uiCapacity = std::exchange(rrOther.m_uiCapacity, static_cast<unsigned int>(kInlineCapacity));
  }
  rrOther.m_uiLength = 0;
  rrOther.m_pText[0] = L'\0';
}

CString& CString::operator=(const CString& rOther) {
  if (this != &rOther) {
    Assign(rOther.m_pText, rOther.m_uiLength);
  }
  return *this;
}

CString& CString::operator=(CString&& rrOther) noexcept {
  if (this == &rrOther) {
    return *this;
  }
  if (rrOther.IsInline()) {
    // Fits into any buffer of ours, inline or heap.
    CopyInline(m_pText, rrOther.m_aInline, rrOther.m_uiLength);
    m_uiLength = rrOther.m_uiLength;
  } else {
    ReleaseHeap();
    m_pText = std::exchange(rrOther.m_pText, rrOther.m_aInline);
    m_uiLength = rrOther.m_uiLength;
    m_uiCapacity = std::exchange(rrOther.m_uiCapacity, static_cast<unsigned int>(kInlineCapacity));
  }
  rrOther.m_uiLength = 0;
  rrOther.m_pText[0] = L'\0';
  return *this;
}

CString& CString::operator=(const wchar_t* psz) {
  Assign(psz ? psz : L"", psz ? std::wcslen(psz) : 0);
  return *this;
}

void CString::SetString(const wchar_t* p, int nLength) {
  if (p && nLength > 0 && nLength <= kInlineCapacity) {
    // Fits any buffer of ours; copied up to its first zero in one pass,
    // forward, which is right also from this string's own text.
    unsigned int i = 0;
    for (; i < static_cast<unsigned int>(nLength) && p[i] != L'\0'; ++i) {
      m_pText[i] = p[i];
    }
    m_pText[i] = L'\0';
    m_uiLength = i;
    return;
  }
  Assign(p, LengthUpToZero(p, nLength));
}

void CString::ReleaseHeap() noexcept {
  if (!IsInline()) {
    ::operator delete(m_pText);
    m_pText = m_aInline;
    m_uiCapacity = kInlineCapacity;
  }
}

void CString::Reserve(std::size_t uiLength, std::size_t uiKeep) {
  if (uiLength <= m_uiCapacity) {
    return;
  }
  if (uiLength > kMaxLength) {
    throw std::length_error("CString too long");
  }
  // Grows by half again at least, so that repeated appends stay linear.
  std::size_t uiCapacity = m_uiCapacity + m_uiCapacity / 2;
  if (uiCapacity < uiLength || uiCapacity > kMaxLength) {
    uiCapacity = uiLength;
  }
  auto* pNew = static_cast<wchar_t*>(::operator new((uiCapacity + 1) * sizeof(wchar_t)));
  std::memcpy(pNew, m_pText, uiKeep * sizeof(wchar_t));
  ReleaseHeap();
  m_pText = pNew;
  m_uiCapacity = static_cast<unsigned int>(uiCapacity);
}

void CString::Assign(const wchar_t* p, std::size_t uiLength) {
  // A text from this string's own (p pointing into it) fits the buffer, so
  // Reserve frees nothing that p points into.
  Reserve(uiLength, 0);
  if (uiLength <= kInlineCapacity) {
    // A forward copy is right also from its own text, which never starts
    // before the buffer.
    for (std::size_t i = 0; i < uiLength; ++i) {
      m_pText[i] = p[i];
    }
  } else {
    std::memmove(m_pText, p, uiLength * sizeof(wchar_t));
  }
  m_pText[uiLength] = L'\0';
  m_uiLength = static_cast<unsigned int>(uiLength);
}

void CString::Append(const wchar_t* p, std::size_t uiLength) {
  if (uiLength == 0) {
    return;
  }
  const std::size_t uiTotal = std::size_t{m_uiLength} + uiLength;
  if (uiTotal > m_uiCapacity && p >= m_pText && p <= m_pText + m_uiLength) {
    // Growing frees the old block, into which p points.
    const CString copy(p, static_cast<int>(uiLength));
    return Append(copy.m_pText, uiLength);
  }
  Reserve(uiTotal, m_uiLength);
  std::memmove(m_pText + m_uiLength, p, uiLength * sizeof(wchar_t));
  m_pText[uiTotal] = L'\0';
  m_uiLength = static_cast<unsigned int>(uiTotal);
}

void CString::Format(const wchar_t* pszFormat, ...) {
  if (!pszFormat) {
    Empty();
    return;
  }
  // vswprintf reports both "too small" and encoding errors as -1, so the
  // buffer grows up to a limit rather than forever. The arguments may point
  // into this string's text, so the text is written to a buffer of its own.
  constexpr std::size_t kLimit = std::size_t{1} << 24;
  std::vector<wchar_t> buffer(256);
  for (;;) {
    va_list args;
    va_start(args, pszFormat);
    const int n = std::vswprintf(buffer.data(), buffer.size(), pszFormat, args);
    va_end(args);
    if (n >= 0) {
      Assign(buffer.data(), static_cast<std::size_t>(n));
      return;
    }
    if (buffer.size() >= kLimit) {
      Empty();
      return;
    }
    buffer.resize(buffer.size() * 4);
  }
}

CString& CString::operator+=(const CString& rOther) {
  Append(rOther.m_pText, rOther.m_uiLength);
  return *this;
}

CString& CString::operator+=(const wchar_t* psz) {
  if (psz) {
    Append(psz, std::wcslen(psz));
  }
  return *this;
}

bool operator==(const CString& a, const CString& b) noexcept {
  return a.m_uiLength == b.m_uiLength && std::wmemcmp(a.m_pText, b.m_pText, a.m_uiLength) == 0;
}

bool operator==(const CString& a, const wchar_t* b) noexcept {
  if (!b) {
    return a.m_uiLength == 0;
  }
  return std::wcscmp(a.m_pText, b) == 0;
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
