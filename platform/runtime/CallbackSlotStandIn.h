#pragma once

#include "runtime/StandInCalls.h"

#include <mutex>
#include <stdexcept>
#include <string_view>
#include <type_traits>

// What the managers that take one plain callback function share (the dialog,
// message-box registry and work-indicator managers): SetCallback keeps the
// pointer, and a test calls it as the manager would. Every SetCallback and
// every call through the slot is written to the StandInJournal under the
// manager's name.
class CallbackSlotStandInBase {
public:
  using ErasedFunction = void (*)();

  CallbackSlotStandInBase(const CallbackSlotStandInBase&) = delete;
  CallbackSlotStandInBase& operator=(const CallbackSlotStandInBase&) = delete;

  // ---- Test controls: the library never calls these. ----

  const wchar_t* GetName() const { return m_Calls.GetStandInName(); }

  // What SetCallback answers; false also leaves the slot as it was.
  void SetSetCallbackAnswer(bool bAnswer);
  bool HasCallback() const;

  // The next call of "SetCallback" throws an NqException.
  void FailNextCall(std::wstring_view operation);

  // Back to the state after construction: no callback, answer true.
  void ResetForTests();

protected:
  CallbackSlotStandInBase(const wchar_t* pszName, const char* pszThrowSiteFile);
  ~CallbackSlotStandInBase();

  bool SetErased(ErasedFunction pfnCallback);
  // The installed pointer; throws std::logic_error when there is none, since
  // the real manager cannot ask the user interface then either.
  ErasedFunction TakeForCall();
  ErasedFunction GetErased() const;

private:
  StandInCalls m_Calls;
  mutable std::mutex m_Mutex;
  ErasedFunction m_pfnCallback = nullptr;
  bool m_bSetCallbackAnswer = true;
};

template <class Fn> class CallbackSlotStandIn : public CallbackSlotStandInBase {
  static_assert(std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>,
                "the slot holds a plain function pointer");

public:
  using FunctionType = Fn;

  // True when installed. A null pointer installs nothing and answers false.
  bool SetCallback(Fn pfnCallback) { return SetErased(reinterpret_cast<ErasedFunction>(pfnCallback)); }

  // ---- Test controls: the library never calls these. ----

  Fn GetCallback() const { return reinterpret_cast<Fn>(GetErased()); }

  // Calls the installed callback on the calling thread, as the manager does,
  // and gives its answer.
  template <class... Args> decltype(auto) CallCallback(Args&... args) {
    return reinterpret_cast<Fn>(TakeForCall())(args...);
  }

protected:
  using CallbackSlotStandInBase::CallbackSlotStandInBase;
};
