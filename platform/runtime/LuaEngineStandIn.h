#pragma once
#include "base/NqArray.h"
#include "runtime/KyCRTVariant.h"
#include "runtime/RuntimeThread.h"

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Stand-in of the run time's Lua engine: it keeps native entry points under
// script names and calls them the way the engine does, on the calling thread
// or on its own engine thread. The engine's adapter catches what an entry
// point raises (the engine cannot take a C++ exception) and records the text.
// The hand-over (Place) is what an engine-side Register() does; tests do it.
class LuaEngineStandIn {
public:
  using EntryPoint = NqArray<KyCRTVariant> (*)(NqArray<KyCRTVariant>& rParams);

  // What came back from one call.
  struct Answer {
    std::wstring sFunction;
    // The variants of the result array, moved out of it.
    std::vector<KyCRTVariant> aResults;
    bool bFailed = false;
    // what() of the failure: its message in UTF-8.
    std::string sFailure;
    std::thread::id ThreadId;
  };

  LuaEngineStandIn() = default;
  LuaEngineStandIn(const LuaEngineStandIn&) = delete;
  LuaEngineStandIn& operator=(const LuaEngineStandIn&) = delete;

  // False for a null entry point or a name already taken.
  bool Place(const std::wstring& sName, EntryPoint pfn);
  bool Remove(const std::wstring& sName);
  bool Has(const std::wstring& sName) const;

  // Calls the function with the arguments on the calling thread. An unknown
  // name fails with "attempt to call a nil value (<name>)".
  Answer Call(const std::wstring& sName, NqArray<KyCRTVariant>& rArgs);
  // The same on the engine's own thread, waiting for the answer.
  Answer CallOnEngineThread(const std::wstring& sName, NqArray<KyCRTVariant>& rArgs);

  // Every answer so far, in the order the calls ended.
  std::vector<std::wstring> GetJournal() const;
  std::thread::id GetEngineThreadId();

private:
  EntryPoint Find(const std::wstring& sName) const;

  mutable std::mutex m_Mutex;
  std::map<std::wstring, EntryPoint> m_aFunctions;
  std::vector<std::wstring> m_aJournal;
  RuntimeThread m_EngineThread;
};
