#pragma once
// Puts the native resource manager, the resource manager's own dictionary
// and the stand-ins' journals back as they were before a run, so that a long
// fuzz run neither grows nor carries one input's state into the next.

#include "base/NqSingleton.h"
#include "native/Win32Journal.h"
#include "runtime/KyCResManager.h"
#include "runtime/StandInJournal.h"
#include "services/KyCAPIResourceManager.h"

namespace fuzz {

inline void ResetResourceStandIns() {
  NqSingleton<KyCResManager>::GetInstance().ResetForTests();
  KyCommonAPI::KyCAPIResourceManager::Instance().GetResourceDictionary()->Clear();
  StandInJournal::Instance().Clear();
  Win32Journal::Instance().Clear();
}

} // namespace fuzz
