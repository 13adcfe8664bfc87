#pragma once
#include "base/NqSingleton.h"
#include "bridge/KyCAPIProxyCallback.h"
#include "frontend/Exception.h"
#include "marshal/ConversionContext.h"
#include "runtime/KyCUserInterfaceManager.h"
#include "services/KyCAPICallbackProxyBase.h"

#include <exception>
#include <memory>

namespace KyCommonAPI {

// What the two user-interface callback proxies share: the native callback
// class they register with the native user-interface manager, and the
// conversion operation the manager calls with its native record. Derived
// gives the front-end callback type (Derived::Delegate) and how a converted
// answer is written over the manager's record (Derived::WriteBack).
template <class Derived, class NativeRecord, class TwinRecord, class NativeCallback>
class KyCAPIUserInterfaceProxyT : public KyCAPICallbackProxyBase {
public:
  // The native shape of the conversion operation.
  using Proxy = fe::Delegate<void(NativeRecord&)>;

protected:
  // Still registered here means the native manager could call into a dead
  // object: unregister while the concrete class is whole.
  void UnregisterOnDestruction() noexcept {
    try {
      UnregisterImpl();
    } catch (...) {
    }
  }

  std::shared_ptr<KyCAPIProxyCallback> CreateProxy() override {
    return std::make_shared<KyCAPIProxyCallbackT<void(NativeRecord&)>>(
        fe::MakeDelegate<void(NativeRecord&)>([this](NativeRecord& rData) { proxy(rData); }));
  }

  bool RegisterProxyCallback() override {
    if (_ipProxy == nullptr)
      return false;
    NativeCallback callback(CString(NativeCallback::RTTI.GetName()),
                            reinterpret_cast<typename NativeCallback::FunctionType>(_ipProxy));
    return NqSingleton<KyCUserInterfaceManager>::GetInstance().RegisterCallback(callback) != 0;
  }

  void UnregisterProxyCallback() override {
    if (_ipProxy == nullptr)
      return;
    NativeCallback callback(CString(NativeCallback::RTTI.GetName()),
                            reinterpret_cast<typename NativeCallback::FunctionType>(_ipProxy));
    NqSingleton<KyCUserInterfaceManager>::GetInstance().UnregisterCallback(callback);
  }

  // Called by the native manager on its own thread. The manager's record is
  // changed only by the final write-back, so a failure before it leaves the
  // record as it was.
  void proxy(NativeRecord& rData) noexcept {
    if (_delegate == nullptr)
      return;
    try {
      auto callback = fe::As<typename Derived::Delegate>(_delegate);
      if (callback == nullptr)
        throw fe::InvalidCastException();
      fe::Ref<TwinRecord> twin = Marshal<NativeRecord>::ToFrontEnd(rData);
      callback->Invoke(twin);
      ConversionContext ctx;
      if (const NativeRecord* pAnswer = Marshal<NativeRecord>::ToNative(twin.get(), ctx))
        Derived::WriteBack(rData, *pAnswer);
    } catch (...) {
      ReportFailure(std::current_exception());
    }
  }
};

} // namespace KyCommonAPI
