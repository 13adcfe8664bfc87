#include "runtime/KyCRTVariant.h"

#include "native/AnsiCodePage.h"

#include <climits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

KyCRTVariant::KyCRTVariant(const KyCRTVariant& rOther) : m_eType(rOther.m_eType), m_Value(rOther.m_Value) {
  if (rOther.HasText()) {
    ::new (static_cast<void*>(&m_sText)) CString(rOther.m_sText);
    m_bText = true;
  }
}

KyCRTVariant& KyCRTVariant::operator=(const KyCRTVariant& rOther) {
  if (this == &rOther)
    return *this;
  if (rOther.HasText())
    Text() = rOther.m_sText;
  else
    EmptyText();
  m_Value = rOther.m_Value;
  m_eType = rOther.m_eType;
  return *this;
}

const CString& KyCRTVariant::NoText() noexcept {
  static const CString s_sEmpty;
  return s_sEmpty;
}

KyCRTVariant& KyCRTVariant::operator=(const char* psz) {
  if (psz == nullptr)
    return *this = nullptr;
  // A short ASCII text, the usual script argument, is the same text in
  // every code page: widened on the stack.
  wchar_t aShort[CString::kInlineCapacity + 1];
  int i = 0;
  for (; i < CString::kInlineCapacity && psz[i] != '\0' && static_cast<unsigned char>(psz[i]) < 0x80; ++i)
    aShort[i] = static_cast<wchar_t>(psz[i]);
  if (psz[i] == '\0')
    return *this = std::wstring_view(aShort, static_cast<std::size_t>(i));
  // Decoded into a scratch text of this thread first, so that the variant's
  // own text is made in one piece.
  thread_local std::wstring tls_sDecoded;
  tls_sDecoded.clear();
  AnsiCodePage::Decode(psz, tls_sDecoded);
  // Decoded from a zero-terminated text, it holds no zero of its own.
  Text() = tls_sDecoded.c_str();
  m_Value.ui64 = 0;
  m_eType = eVT_String;
  return *this;
}

KyCRTVariant& KyCRTVariant::operator=(const CString& rText) {
  Text() = rText;
  m_Value.ui64 = 0;
  m_eType = eVT_String;
  return *this;
}

KyCRTVariant& KyCRTVariant::operator=(CString&& rrText) noexcept {
  Text() = std::move(rrText);
  m_Value.ui64 = 0;
  m_eType = eVT_String;
  return *this;
}

KyCRTVariant& KyCRTVariant::operator=(std::wstring_view text) {
  if (text.size() > static_cast<std::size_t>(INT_MAX - 1))
    throw std::length_error("CString too long");
  Text().SetString(text.data(), static_cast<int>(text.size()));
  m_Value.ui64 = 0;
  m_eType = eVT_String;
  return *this;
}
