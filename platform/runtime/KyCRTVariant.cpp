#include "runtime/KyCRTVariant.h"

#include "native/AnsiCodePage.h"

#include <string>
#include <utility>

KyCRTVariant::KyCRTVariant(const KyCRTVariant& rOther) = default;

KyCRTVariant::KyCRTVariant(KyCRTVariant&& rrOther) noexcept
    : m_eType(std::exchange(rrOther.m_eType, eVT_Empty)), m_Value(rrOther.m_Value),
      m_sText(std::move(rrOther.m_sText)) {}

KyCRTVariant& KyCRTVariant::operator=(const KyCRTVariant& rOther) = default;

KyCRTVariant& KyCRTVariant::operator=(KyCRTVariant&& rrOther) noexcept {
  m_eType = std::exchange(rrOther.m_eType, eVT_Empty);
  m_Value = rrOther.m_Value;
  m_sText = std::move(rrOther.m_sText);
  return *this;
}

void KyCRTVariant::Clear() noexcept {
  m_Value.ui64 = 0;
  m_sText.Empty();
}

KyCRTVariant& KyCRTVariant::operator=(std::nullptr_t) noexcept {
  Clear();
  m_eType = eVT_Empty;
  return *this;
}

#define KY_VARIANT_ASSIGN(Type, Member, Tag)                                                                 \
  KyCRTVariant& KyCRTVariant::operator=(Type v) noexcept {                                                   \
    Clear();                                                                                                 \
    m_Value.Member = v;                                                                                      \
    m_eType = Tag;                                                                                           \
    return *this;                                                                                            \
  }
KY_VARIANT_ASSIGN(bool, b, eVT_Bool)
KY_VARIANT_ASSIGN(signed char, c, eVT_Char)
KY_VARIANT_ASSIGN(int, i, eVT_Int)
KY_VARIANT_ASSIGN(std::int64_t, i64, eVT_Int64)
KY_VARIANT_ASSIGN(unsigned int, ui, eVT_UInt)
KY_VARIANT_ASSIGN(float, f, eVT_Float)
KY_VARIANT_ASSIGN(double, d, eVT_Double)
KY_VARIANT_ASSIGN(unsigned char, uc, eVT_Byte)
KY_VARIANT_ASSIGN(short, s, eVT_Short)
KY_VARIANT_ASSIGN(unsigned short, us, eVT_UShort)
KY_VARIANT_ASSIGN(std::uint64_t, ui64, eVT_UInt64)
#undef KY_VARIANT_ASSIGN

KyCRTVariant& KyCRTVariant::operator=(const char* psz) {
  if (psz == nullptr)
    return *this = nullptr;
  // A short ASCII text, the usual script argument, is the same text in
  // every code page: widened on the stack.
  wchar_t aShort[CString::kInlineCapacity + 1];
  int i = 0;
  for (; i < CString::kInlineCapacity && psz[i] != '\0' && static_cast<unsigned char>(psz[i]) < 0x80; ++i)
    aShort[i] = static_cast<wchar_t>(psz[i]);
  if (psz[i] == '\0') {
    m_sText = CString(aShort, i);
    m_Value.ui64 = 0;
    m_eType = eVT_String;
    return *this;
  }
  // Decoded into a scratch text of this thread first, so that the variant's
  // own text is made in one piece.
  thread_local std::wstring tls_sDecoded;
  tls_sDecoded.clear();
  AnsiCodePage::Decode(psz, tls_sDecoded);
  // Decoded from a zero-terminated text, it holds no zero of its own.
  m_sText = tls_sDecoded.c_str();
  m_Value.ui64 = 0;
  m_eType = eVT_String;
  return *this;
}

KyCRTVariant& KyCRTVariant::operator=(const CString& rText) {
  m_sText = rText;
  m_Value.ui64 = 0;
  m_eType = eVT_String;
  return *this;
}

KyCRTVariant& KyCRTVariant::operator=(CString&& rrText) noexcept {
  m_sText = std::move(rrText);
  m_Value.ui64 = 0;
  m_eType = eVT_String;
  return *this;
}
