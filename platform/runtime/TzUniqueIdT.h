#pragma once

#include "native/CString.h"

template <class T> class TzUniqueIdT;

// The partner base library's unique ids as text, in the registry form of a
// GUID: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex digits. An id
// is never given twice in a process; the first half is drawn at random once
// per process, so ids of different runs differ as well. Each call is written
// to the StandInJournal under "TzUniqueIdT".
template <> class TzUniqueIdT<CString> {
public:
  static CString GetUniqueID();

  // ---- Test controls: the library never calls these. ----

  // The next calls give these ids, in order, before any made ones.
  static void ScriptNextID(const CString& sID);
  static void ResetForTests();
};
