#pragma once
#include "base/NqSingleton.h"
#include "bridge/KyCAPIProxyCallback.h"
#include "frontend/Exception.h"
#include "frontend/Object.h"
#include "frontend/SnapshotCell.h"
#include "marshal/Marshal.h"

#include <atomic>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace KyCommonAPI {

// What the dialog, message-box and work-indicator services share. A native
// manager asks the user interface through one plain function pointer; the
// service hands it one, converts the native record that arrives into a new
// front-end record and forwards it to the one front-end callback that is
// held, whose answer goes back to the native caller. Failures of the
// conversion and of the callback travel back to the native caller as they
// were thrown.
//
// Every registration hands the manager a new entry point; the earlier ones
// stay alive and keep forwarding, always to the callback held now. The native
// entry runs on the manager's thread and reads the held callback without a
// lock. Registrations and Dispose are meant for start-up and the end of the
// process, and must not overlap each other.
//
// Derived gives its neutral answer (kNoAnswer, the answer without a callback)
// unless TwinResult is void.
template <class Derived, class NativeManager, class NativeRecord, class NativeResult, class TwinResult,
          class Callback>
class KyCAPIProxyServiceT : public fe::Object {
  using Twin = typename Marshal<NativeRecord>::Twin;
  using NativeSignature = NativeResult(NativeRecord&);

public:
  KyCAPIProxyServiceT(const KyCAPIProxyServiceT&) = delete;
  KyCAPIProxyServiceT& operator=(const KyCAPIProxyServiceT&) = delete;

  // Null is ignored. Otherwise holds the callback and hands the native manager
  // a new entry point (its answer is not used; its failure passes to the
  // caller). Without a free entry point it raises and changes nothing.
  void RegisterProxyCallback(const fe::Ref<Callback>& proxyCallback) {
    if (proxyCallback == nullptr)
      return;
    auto armed = std::make_shared<std::atomic<bool>>(true);
    std::unique_ptr<KyCAPIProxyPin> pin =
        KyCAPIProxyCallbackT<NativeSignature>(
            fe::MakeDelegate<NativeSignature>(
                [this, armed](NativeRecord& rData) -> NativeResult { return NativeEntry(rData, *armed); }))
            .Pin();
    auto pfnCallback = reinterpret_cast<NativeResult (*)(NativeRecord&)>(pin->GetFunctionPointer());
    if (pfnCallback == nullptr)
      throw fe::InvalidOperationException(L"No native entry point is free for the callback.");
    m_callbackHandle.reserve(m_callbackHandle.size() + 1);
    m_callback.Publish(std::make_unique<const fe::Ref<Callback>>(proxyCallback));
    // Kept for the rest of the process: the manager cannot give a pointer back.
    m_callbackHandle.push_back({std::move(pin), std::move(armed)});
    NqSingleton<NativeManager>::GetInstance().SetCallback(pfnCallback);
  }

  // The native manager keeps every pointer it was given and may still call
  // one; from now on those entries give the neutral answer, and their entry
  // points never go to another callback. A second call does nothing.
  void Dispose() {
    for (Registration& registration : m_callbackHandle)
      registration.armed->store(false, std::memory_order_release);
  }

  // Back to a service that was never registered with: no callback held, and
  // the entry points handed out so far give the neutral answer. They stay
  // bound, since a native manager may still hold one.
  void ResetForTests() {
    Dispose();
    m_callback.Publish(nullptr);
  }

protected:
  KyCAPIProxyServiceT() = default;
  ~KyCAPIProxyServiceT() override = default;

  // Hands the record to the held callback; the native manager is not
  // involved.
  TwinResult Forward(const fe::Ref<Twin>& data) const {
    return m_callback.Read([&data](const fe::Ref<Callback>* pHeld) -> TwinResult {
      if (pHeld == nullptr) {
        if constexpr (std::is_void_v<TwinResult>)
          return;
        else
          return Derived::kNoAnswer;
      }
      return (*pHeld)->Invoke(data);
    });
  }

private:
  struct Registration {
    std::unique_ptr<KyCAPIProxyPin> pin;
    std::shared_ptr<std::atomic<bool>> armed;
  };

  NativeResult NativeEntry(NativeRecord& rData, const std::atomic<bool>& armed) const {
    if (!armed.load(std::memory_order_acquire)) {
      if constexpr (std::is_void_v<NativeResult>)
        return;
      else
        return static_cast<NativeResult>(Derived::kNoAnswer);
    }
    const fe::Ref<Twin> data = Marshal<NativeRecord>::ToFrontEnd(rData);
    if constexpr (std::is_void_v<NativeResult>)
      Forward(data);
    else
      return static_cast<NativeResult>(Forward(data));
  }

  std::vector<Registration> m_callbackHandle;
  fe::SnapshotCell<fe::Ref<Callback>> m_callback;
};

} // namespace KyCommonAPI
