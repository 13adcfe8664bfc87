#include "model/native/KyCGuiElementKeyBase.h"

#include <algorithm>
#include <cwchar>
#include <limits>

void KyCGuiElementKeyBase::Init(int iTarget, int iTargetKind, unsigned uiTargetID) {
  m_iTarget = iTarget;
  m_iTargetKind = iTargetKind;
  SetTargetID(uiTargetID);
}

void KyCGuiElementKeyBase::Init(int iTarget, int iTargetKind, CString sTargetID) {
  m_iTarget = iTarget;
  m_iTargetKind = iTargetKind;
  m_sTargetID = sTargetID;
}

void KyCGuiElementKeyBase::SetTargetID(const unsigned& uiTargetID) {
  m_sTargetID.Format(L"%u", uiTargetID);
}

int KyCGuiElementKeyBase::GetTargetIDInt() const {
  // wcstol gives the longest decimal prefix after blanks and a sign, 0 when
  // there is none; like the C run time's wide-text-to-int conversion, a
  // number beyond int stops at INT_MAX or INT_MIN.
  const long lValue = std::wcstol(m_sTargetID.GetString(), nullptr, 10);
  return static_cast<int>(
      std::clamp<long>(lValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

unsigned KyCGuiElementKeyBase::GetTargetIDUInt() const {
  return static_cast<unsigned>(GetTargetIDInt());
}

bool KyCGuiElementKeyBase::operator==(const KyCGuiElementKeyBase& rOther) const {
  return m_iTarget == rOther.m_iTarget && m_iTargetKind == rOther.m_iTargetKind &&
         m_sTargetID == rOther.m_sTargetID;
}

bool KyCGuiElementKeyBase::operator!=(const KyCGuiElementKeyBase& rOther) const {
  return !(*this == rOther);
}
