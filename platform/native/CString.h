#pragma once
#include <string>

// Wide native string. Never holds a zero character: text built from a buffer
// ends at the buffer's first zero.
class CString {
public:
  CString() = default;
  CString(const wchar_t* psz);
  CString(const wchar_t* p, int nLength);
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  ~CString() = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const wchar_t* psz);

  // Never null; zero-terminated.
  const wchar_t* GetString() const noexcept { return m_text.c_str(); }
  operator const wchar_t*() const noexcept { return m_text.c_str(); }
  int GetLength() const noexcept { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const noexcept { return m_text.empty(); }
  void Empty() noexcept { m_text.clear(); }

  // swprintf formatting; wide text arguments are "%ls" on this platform.
  void Format(const wchar_t* pszFormat, ...);

  CString& operator+=(const CString& rOther);
  CString& operator+=(const wchar_t* psz);

  friend bool operator==(const CString& a, const CString& b) noexcept { return a.m_text == b.m_text; }
  friend bool operator==(const CString& a, const wchar_t* b) noexcept { return a.m_text == (b ? b : L""); }

private:
  std::wstring m_text;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const wchar_t* b);
CString operator+(const wchar_t* a, const CString& b);
