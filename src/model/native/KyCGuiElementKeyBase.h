#pragma once
#include "native/CString.h"

#include <cstdint>

// A native GUI element key: target, target kind (values of the key's two
// enumerations) and the target id as text. Keys compare equal when all three
// are equal; the class does not take part. Copying a key into a record's
// member copies the three fields and leaves the member's own class.
class KyCGuiElementKeyBase {
public:
  KyCGuiElementKeyBase() = default;
  KyCGuiElementKeyBase(const KyCGuiElementKeyBase&) = default;
  KyCGuiElementKeyBase& operator=(const KyCGuiElementKeyBase&) = default;
  // Deliberately not virtual: keys are never deleted through the base.
  ~KyCGuiElementKeyBase() = default;

  virtual void Init(int iTarget, int iTargetKind, unsigned uiTargetID);
  virtual void Init(int iTarget, int iTargetKind, CString sTargetID);
  // The id becomes the decimal text of the number.
  virtual void SetTargetID(const unsigned& uiTargetID);
  // The id read as the C run time reads a decimal: leading blanks and a sign,
  // digits up to the first other character; no digits give 0.
  virtual int GetTargetIDInt() const;
  virtual unsigned GetTargetIDUInt() const;
  virtual bool operator==(const KyCGuiElementKeyBase& rOther) const;
  virtual bool operator!=(const KyCGuiElementKeyBase& rOther) const;

  CString GetTargetID() const { return m_sTargetID; }

  int32_t m_iTarget = 0;
  int32_t m_iTargetKind = 0;
  CString m_sTargetID;
};
