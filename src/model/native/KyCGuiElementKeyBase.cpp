#include "model/native/KyCGuiElementKeyBase.h"

#include <cwchar>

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
  // there is none; the C run time's wide-text-to-int conversion truncates to int.
  return static_cast<int>(std::wcstol(m_sTargetID.GetString(), nullptr, 10));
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
