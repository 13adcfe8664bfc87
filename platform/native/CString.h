#pragma once
#include <cstddef>
#include <cstring>
#include <string> // for the callers that reach std::wstring through this header

// Wide native string. Never holds a zero character: text built from a buffer
// ends at the buffer's first zero.
//
// Texts of up to kInlineCapacity characters live inside the object, so the
// short texts that most records and variants carry need no heap block. A
// longer text gets a heap block, which the string keeps when it is later
// given a shorter text (as a std::wstring keeps its capacity); a copy of a
// short text is inline again. A moved-from string is empty.
class CString {
public:
  static constexpr int kInlineCapacity = 11;

  CString() noexcept : m_pText(m_aInline) { m_aInline[0] = L'\0'; }
  CString(const wchar_t* psz);
  CString(const wchar_t* p, int nLength);
  CString(const CString& rOther);
  CString(CString&& rrOther) noexcept;
  ~CString() { ReleaseHeap(); }

  CString& operator=(const CString& rOther);
  CString& operator=(CString&& rrOther) noexcept;
  CString& operator=(const wchar_t* psz);
  // The text of a buffer of nLength characters up to its first zero, as
  // CString(p, nLength) takes it: without a scan for the terminator beyond
  // nLength. A null p or a length of zero or less gives the empty string.
  // Keeps a heap block that is large enough.
  void SetString(const wchar_t* p, int nLength);
  // A text that the caller has just read: 1 to kInlineCapacity characters,
  // none of them zero. Made inline without a call or a scan, as two
  // overlapping copies of a fixed size.
  struct ShortText {
    const wchar_t* p;
    int nLength;
  };
  explicit CString(ShortText text) noexcept
      : m_pText(m_aInline), m_uiLength(CopyShortText(m_aInline, text.p, text.nLength)) {}

  // Never null; zero-terminated.
  const wchar_t* GetString() const noexcept { return m_pText; }
  operator const wchar_t*() const noexcept { return m_pText; }
  int GetLength() const noexcept { return static_cast<int>(m_uiLength); }
  bool IsEmpty() const noexcept { return m_uiLength == 0; }
  // Keeps a heap block for the next text.
  void Empty() noexcept {
    m_uiLength = 0;
    m_pText[0] = L'\0';
  }

  // swprintf formatting; wide text arguments are "%ls" on this platform.
  void Format(const wchar_t* pszFormat, ...);

  CString& operator+=(const CString& rOther);
  CString& operator+=(const wchar_t* psz);

  friend bool operator==(const CString& a, const CString& b) noexcept;
  friend bool operator==(const CString& a, const wchar_t* b) noexcept;

  // The text lives inside the object: there is no heap block to free.
  bool IsInline() const noexcept { return m_pText == m_aInline; }

private:
  // Writes a short text and its terminator to pTo; returns its length.
  static unsigned int CopyShortText(wchar_t* pTo, const wchar_t* p, int nLength) noexcept {
    const auto n = static_cast<unsigned int>(nLength);
    if (n >= 8) {
      std::memcpy(pTo, p, 8 * sizeof(wchar_t));
      std::memcpy(pTo + n - 8, p + n - 8, 8 * sizeof(wchar_t));
    } else if (n >= 4) {
      std::memcpy(pTo, p, 4 * sizeof(wchar_t));
      std::memcpy(pTo + n - 4, p + n - 4, 4 * sizeof(wchar_t));
    } else {
      pTo[0] = p[0];
      pTo[n / 2] = p[n / 2];
      pTo[n - 1] = p[n - 1];
    }
    pTo[n] = L'\0';
    return n;
  }

  void ReleaseHeap() noexcept;
  // Room for uiLength characters and the terminator; the first uiKeep
  // characters stay. The text and length are not changed otherwise.
  void Reserve(std::size_t uiLength, std::size_t uiKeep);
  // p may point into this string's own text.
  void Assign(const wchar_t* p, std::size_t uiLength);
  void Append(const wchar_t* p, std::size_t uiLength);

  wchar_t* m_pText; // m_aInline or a heap block
  unsigned int m_uiLength = 0;
  unsigned int m_uiCapacity = kInlineCapacity; // characters, without the terminator
  wchar_t m_aInline[kInlineCapacity + 1];
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const wchar_t* b);
CString operator+(const wchar_t* a, const CString& b);
