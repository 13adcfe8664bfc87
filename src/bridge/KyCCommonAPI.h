#pragma once
#include "base/NqSingleton.h"
#include "bridge/KyICommonAPIHandler.h"
#include "frontend/Object.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/TzVerivoCommonRT.h"

#include <cstdint>

namespace KyCommonAPI {

// The API entry of a host application. The host derives its application
// class from KyCCommonAPI<theClass> (theClass must be default-constructible
// from here) and overrides GetHandler() to give its start-up handler; the
// library keeps the one application object, reached through Instance().
//
// Every entry but the two requirement queries forwards to the handler of
// Instance(), asked afresh on every call, and catches every failure: start-up
// and GUI start answer the flag they stored before, the others false or 0.
// Only InitInstance and StartGUI move the two flags, and nothing resets them.
// Not safe for calls from several threads at once.
template <class theClass> class KyCCommonAPI {
public:
  KyCCommonAPI(const KyCCommonAPI&) = delete;
  KyCCommonAPI& operator=(const KyCCommonAPI&) = delete;
  virtual ~KyCCommonAPI() = default;

  // The one application object, made with theClass's default constructor on
  // first use and kept to the end of the process.
  static theClass& Instance() {
    static theClass* const instance = new theClass();
    return *instance;
  }

  // Null here; the host gives its handler.
  virtual fe::Ref<KyICommonAPIHandler> GetHandler() { return nullptr; }

  virtual bool InitInstance(std::int32_t regionCountryId) {
    try {
      if (auto handler = Handler())
        m_bInstanceInitialized = handler->OnInitInstance(regionCountryId);
    } catch (...) {
      // The entry's contract: the flag keeps its value.
    }
    return m_bInstanceInitialized;
  }

  virtual bool EvaluateInstance() {
    return Forward(false, [](KyICommonAPIHandler& handler) { return handler.OnEvaluateInstance(); });
  }

  // Does not clear the initialised flag.
  virtual std::int32_t ExitInstance() {
    return Forward(std::int32_t{0}, [](KyICommonAPIHandler& handler) { return handler.OnExitInstance(); });
  }

  virtual bool StartGUI() {
    try {
      if (auto handler = Handler())
        m_bGUIStarted = handler->OnStartGUI();
    } catch (...) {
      // The entry's contract: the flag keeps its value.
    }
    return m_bGUIStarted;
  }

  // Does not clear the GUI flag.
  virtual bool StopGUI() {
    return Forward(false, [](KyICommonAPIHandler& handler) { return handler.OnStopGUI(); });
  }

  virtual bool CheckStartupConditions() {
    return Forward(false, [](KyICommonAPIHandler& handler) { return handler.OnCheckStartupConditions(); });
  }

  virtual bool IsInstanceInitialized() { return m_bInstanceInitialized; }
  virtual bool IsGUIStarted() { return m_bGUIStarted; }

  // The partner run time answers whenever it exists, whatever the product;
  // else the main one. Failures reach the caller.
  virtual bool IsAppRequirements() {
    if (NqSingleton<TzVerivoCommonRT>::HasInstance())
      return NqSingleton<TzVerivoCommonRT>::GetInstance().IsAppRequirements();
    return NqSingleton<KyCCommonRT>::GetInstance().IsAppRequirements();
  }

  virtual std::int32_t GetAppRequirementsDetailCode() {
    if (NqSingleton<TzVerivoCommonRT>::HasInstance())
      return NqSingleton<TzVerivoCommonRT>::GetInstance().GetAppRequirementsDetailCode();
    return NqSingleton<KyCCommonRT>::GetInstance().GetAppRequirementsDetailCode();
  }

  void Dispose() { Dispose(true); }

protected:
  KyCCommonAPI() = default;

  // Releases nothing.
  virtual void Dispose(bool /*disposing*/) {}

  bool m_bInstanceInitialized = false;
  bool m_bGUIStarted = false;

private:
  static fe::Ref<KyICommonAPIHandler> Handler() {
    return static_cast<KyCCommonAPI&>(Instance()).GetHandler();
  }

  template <class Result, class Call> static Result Forward(Result neutral, Call call) {
    try {
      if (auto handler = Handler())
        return call(*handler);
    } catch (...) {
      // The entry's contract: any failure gives the neutral result.
    }
    return neutral;
  }
};

} // namespace KyCommonAPI
