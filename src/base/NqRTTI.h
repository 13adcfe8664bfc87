#pragma once

// Run-time type information of a native class: its name.
class NqRTTI {
public:
  explicit constexpr NqRTTI(const wchar_t* pszName) noexcept : m_pszName(pszName ? pszName : L"") {}

  constexpr const wchar_t* GetName() const noexcept { return m_pszName; }

private:
  const wchar_t* m_pszName;
};
