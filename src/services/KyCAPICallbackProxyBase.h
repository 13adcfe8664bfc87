#pragma once
#include "bridge/KyCAPIProxyCallback.h"
#include "frontend/Delegate.h"
#include "frontend/Object.h"
#include "runtime/KyCCallbackBase.h"

#include <exception>
#include <memory>

namespace KyCommonAPI {

class KyCAPICallbackProxyBase;

// Receives every front-end failure that a callback proxy caught: the proxy
// and the failure as it was thrown.
using KyCAPICallbackProxyErrorCallback =
    fe::Delegate<void(KyCAPICallbackProxyBase& sender, std::exception_ptr failure)>;

// Turns one front-end callback into a native callback object registered with
// the native user-interface manager. Unregistered: no callback, no _proxy,
// no pin. Registered: callback held, _proxy pinned, native entry registered.
// A refused native registration leaves callback, _proxy and pin as they are,
// so that Register answers false until Unregister clears them.
class KyCAPICallbackProxyBase : public fe::Object {
public:
  FE_DECLARE_TYPE()

  KyCAPICallbackProxyBase(const KyCAPICallbackProxyBase&) = delete;
  KyCAPICallbackProxyBase& operator=(const KyCAPICallbackProxyBase&) = delete;
  ~KyCAPICallbackProxyBase() override;

  // False when a callback is held already; else holds it and registers.
  virtual bool Register(const fe::Ref<fe::Object>& callback);
  // Unregisters natively, then drops the callback; nothing when none is held.
  virtual void Unregister();
  virtual fe::Ref<fe::Object> GetDelegate() const;

  // Releases nothing: a registered proxy stays registered.
  void Dispose();

  // Replaces the process-wide error callback of all proxies; null switches it
  // off. Not synchronised: set it while no callback can arrive.
  static void SetErrorCallback(fe::Ref<KyCAPICallbackProxyErrorCallback> handler);
  // Hands the failure to the error callback; without one it is dropped.
  static void OnError(KyCAPICallbackProxyBase& sender, std::exception_ptr ex);

  bool IsRegistered() const noexcept { return _proxy != nullptr; }

protected:
  KyCAPICallbackProxyBase() = default;

  virtual bool RegisterImpl();
  virtual void UnregisterImpl();
  // A new proxy callback bound to this object's conversion operation.
  virtual std::shared_ptr<KyCAPIProxyCallback> CreateProxy() = 0;
  virtual bool RegisterProxyCallback() = 0;
  virtual void UnregisterProxyCallback() = 0;
  virtual void Dispose(bool bDisposing);

  // The conversion operation's catch-all: a failure of the native side (an
  // IException) is swallowed; any other is the front end's (its code throws
  // any type) and goes to the debug output and to OnError. Never throws.
  void ReportFailure(std::exception_ptr failure) noexcept;

  std::shared_ptr<KyCAPIProxyCallback> _proxy;
  KyCCallbackBase::ErasedFunction _ipProxy = nullptr;
  std::unique_ptr<KyCAPIProxyPin> _gchProxy;
  fe::Ref<fe::Object> _delegate;

private:
  static fe::Ref<KyCAPICallbackProxyErrorCallback> errorHandler;
};

} // namespace KyCommonAPI
