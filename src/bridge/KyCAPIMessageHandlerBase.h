#pragma once
#include "bridge/KyCAPIMessageBase.h"
#include "bridge/KyCAPIProxyCallback.h"
#include "frontend/Delegate.h"
#include "runtime/KyCCallbackBase.h"

#include <exception>
#include <memory>

namespace KyCommonAPI {

class KyCAPIMessageHandlerBase;

// Receives every failure that a handler's proxy caught: the handler that
// failed and the failure as it was thrown.
using KyCAPIMessageHandlerErrorCallback =
    fe::Delegate<void(KyCAPIMessageHandlerBase& handler, std::exception_ptr failure)>;

// What a handler of messages coming from the run time needs: a proxy callback
// that the run time calls through a plain native function pointer, its
// registration with the run time, and the process-wide error callback.
//
// Unregistered: _proxy null, _ipProxy zero, no pin. Registered: _proxy set
// and pinned, _ipProxy set, the run time holds the callback entry and may
// call the proxy at any time. Each registration makes a new proxy and pin.
//
// Unregistration needs the concrete class (it builds the native callback
// object), so a concrete handler's destructor calls Dispose(false) while it
// is still whole; KyCAPIMessageHandlerT does.
class KyCAPIMessageHandlerBase : public KyCAPIMessageBase {
public:
  FE_DECLARE_TYPE()

  ~KyCAPIMessageHandlerBase() override;

  using KyCAPIMessageBase::Dispose;

  // Drops every subscriber and the callback entry.
  virtual void UnregisterAll() = 0;
  // callback must be the handler's own subscriber kind (a type error
  // otherwise); added as by subscribing. True, or the registration error.
  virtual bool Register(const fe::Ref<fe::Object>& callback) = 0;
  virtual void Unregister(const fe::Ref<fe::Object>& callback) = 0;
  // The current subscriber list; null when empty.
  virtual fe::Ref<fe::Object> GetDelegate() const = 0;

  // Replaces the process-wide error callback of every handler; null switches
  // it off. Not synchronised: set it while no delivery can arrive.
  static void SetErrorCallback(fe::Ref<KyCAPIMessageHandlerErrorCallback> callback);

  bool IsRegistered() const noexcept { return _proxy != nullptr; }

protected:
  KyCAPIMessageHandlerBase() = default;

  // True when registered afterwards. A failed registration leaves the
  // handler unregistered, so that the next subscription tries again.
  virtual bool RegisterImpl();
  virtual void UnregisterImpl();
  // A new proxy callback bound to this handler's own proxy operation; null
  // when none can be made.
  virtual std::shared_ptr<KyCAPIProxyCallback> CreateProxy() = 0;
  // False when _ipProxy is zero; else registers the native callback object
  // (named after its callback class, carrying _ipProxy) and answers whether
  // the run time accepted it.
  virtual bool RegisterProxyCallback() = 0;
  // Nothing when _ipProxy is zero; else removes an equal callback object.
  virtual void UnregisterProxyCallback() = 0;
  // Hands the failure to the error callback; without one it is dropped.
  virtual void OnError(std::exception_ptr failure);

  // Unregisters before the native message is released, so that the run time
  // can never call into a released handler.
  void Dispose(bool bDisposing) override;

  // A proxy's catch-all: writes a line describing the failure to the debug
  // output, then OnError. Never throws.
  void ReportProxyFailure(std::exception_ptr failure) noexcept;
  // A destructor's catch-all: the line only.
  void ReportDisposeFailure(std::exception_ptr failure) noexcept;
  // For a destructor whose unregistration failed: the run time may still hold
  // the callback entry, so the proxy is disarmed and its native entry point
  // stays bound to it for the rest of the process instead of going back to
  // the pool, where another handler could receive this handler's deliveries.
  void AbandonRegistration() noexcept;

  std::shared_ptr<KyCAPIProxyCallback> _proxy;
  KyCCallbackBase::ErasedFunction _ipProxy = nullptr;
  std::unique_ptr<KyCAPIProxyPin> _gchProxy;

private:
  static fe::Ref<KyCAPIMessageHandlerErrorCallback> errorHandler;
};

} // namespace KyCommonAPI
