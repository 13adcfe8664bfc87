/*
 * Keeps native functions by script name and turns each call into an Answer, whether it succeeds,
 * throws or finds no function. CallOnEngineThread runs the same Call as a task on m_EngineThread.
 * The mutex guards the function table and the journal, but is free while an entry point runs, so
 * that function may itself use Place, Remove or Call.
 */
#include "runtime/LuaEngineStandIn.h"

#include "native/Utf8Text.h"

#include <exception>
#include <future>
#include <utility>

bool LuaEngineStandIn::Place(const std::wstring& sName, EntryPoint pfn) {
  if (pfn == nullptr)
    return false;
  std::lock_guard lock(m_Mutex);
  // emplace leaves an existing entry untouched, so the first function placed under a name stays
  // until Remove.
  return m_aFunctions.emplace(sName, pfn).second;
}

bool LuaEngineStandIn::Remove(const std::wstring& sName) {
  std::lock_guard lock(m_Mutex);
  return m_aFunctions.erase(sName) != 0;
}

bool LuaEngineStandIn::Has(const std::wstring& sName) const {
  return Find(sName) != nullptr;
}

LuaEngineStandIn::EntryPoint LuaEngineStandIn::Find(const std::wstring& sName) const {
  std::lock_guard lock(m_Mutex);
  auto it = m_aFunctions.find(sName);
  return it == m_aFunctions.end() ? nullptr : it->second;
}

LuaEngineStandIn::Answer LuaEngineStandIn::Call(const std::wstring& sName, NqArray<KyCRTVariant>& rArgs) {
  Answer answer;
  answer.sFunction = sName;
  answer.ThreadId = std::this_thread::get_id();
  if (EntryPoint pfn = Find(sName)) {
    try {
      NqArray<KyCRTVariant> aResults = pfn(rArgs);
      for (unsigned int i = 0; i < aResults.GetCount(); ++i)
        answer.aResults.push_back(std::move(aResults[i]));
    } catch (const std::exception& e) {
      answer.bFailed = true;
      answer.sFailure = e.what();
    } catch (...) {
      answer.bFailed = true;
      answer.sFailure = "unknown failure";
    }
  } else {
    answer.bFailed = true;
    answer.sFailure = "attempt to call a nil value (" + ToUtf8(sName) + ")";
  }
  std::lock_guard lock(m_Mutex);
  // A call of "f" that gives two variants is journalled as "f: returned 2", a failed one as "f:
  // failed".
  m_aJournal.push_back(
      sName + (answer.bFailed ? L": failed" : L": returned " + std::to_wstring(answer.aResults.size())));
  return answer;
}

LuaEngineStandIn::Answer LuaEngineStandIn::CallOnEngineThread(const std::wstring& sName,
                                                              NqArray<KyCRTVariant>& rArgs) {
  Answer answer;
  std::packaged_task<int()> task([&] {
    answer = Call(sName, rArgs);
    return 0;
  });
  // get() blocks until the task has ended, which keeps the captured references valid. Do not call
  // this from an entry point on the engine thread: it would wait for a task queued behind itself.
  m_EngineThread.Run(std::move(task)).get();
  return answer;
}

std::vector<std::wstring> LuaEngineStandIn::GetJournal() const {
  std::lock_guard lock(m_Mutex);
  return m_aJournal;
}

std::thread::id LuaEngineStandIn::GetEngineThreadId() {
  std::thread::id id;
  // Starts the engine thread if it is not running yet, since the id is read inside a task.
  m_EngineThread
      .Run(std::packaged_task<int()>([&] {
        id = std::this_thread::get_id();
        return 0;
      }))
      .get();
  return id;
}
