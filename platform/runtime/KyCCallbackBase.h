#pragma once

#include "native/CString.h"

// A named native callback as the run time and the managers take it. Each
// callback class has its own function type, so the base keeps the pointer in
// one erased form; the typed classes (KyCRTCallbackT) give it back in theirs.
// The registrar builds one of these as a temporary for each registration and
// each unregistration; whoever keeps the callback copies name and pointer.
class KyCCallbackBase {
public:
  using ErasedFunction = void (*)();

  KyCCallbackBase(const CString& name, ErasedFunction pfnCallback);
  virtual ~KyCCallbackBase();

  const CString& GetName() const { return m_sName; }
  ErasedFunction GetErasedFunction() const { return m_pfnCallback; }

private:
  CString m_sName;
  ErasedFunction m_pfnCallback;
};
