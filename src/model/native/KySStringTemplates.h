#pragma once
#include "native/CString.h"

// The marker strings of the native records.
struct KySStringTemplates {
  CString ignore;
  CString controlSequence;
  CString groupIdSeparator;

  KySStringTemplates();

  // The one instance, made on first use (thread-safe) and released at exit.
  static const KySStringTemplates& Get();
  // A copy of the "carries no value" marker.
  static CString GetIgnore();
};
