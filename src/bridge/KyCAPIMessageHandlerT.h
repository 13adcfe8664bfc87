#pragma once
#include "bridge/KyCAPIMessageHandler.h"
#include "bridge/KyCAPIProxyCallback.h"
#include "bridge/KyCAPIRuntimeCallbacks.h"
#include "frontend/Delegate.h"
#include "frontend/Exception.h"
#include "native/CString.h"
#include "runtime/KyERuntimeChoice.h"

#include <exception>
#include <memory>
#include <type_traits>

namespace KyCommonAPI {

// The common shape of a handler of one native message class, written once:
//   TData     the front-end twin that subscribers receive;
//   TMessage  the native message class (the held message is one, made with new);
//   TCallback its callback class, with static RTTI and a function pointer
//             void (*)(TMessage&);
//   Convert   fe::Ref<TData> (*)(const TMessage&), the twin of a delivered message;
//   eChoice   the run time registered with (product switch, or always main).
// A concrete handler derives from it, states its type information and adds
// its constructors; a handler that departs from the common delivery overrides
// proxy().
//
//   class KyCAPIMessageGUIDialog
//       : public KyCAPIMessageHandlerT<Consts::KySDialogInfo, KyCRTMessageGUIDialog,
//                                      KyCRTMessageGUIDialogCallback, &ConvertGUIDialog> {
//   public:
//     FE_DECLARE_TYPE()
//     KyCAPIMessageGUIDialog() = default;
//     explicit KyCAPIMessageGUIDialog(const fe::Ref<Consts::KySDialogInfo>& sData)
//         : KyCAPIMessageHandlerT(BuildMessage(sData)) {}
//   };
// What every handler of one native message class shares, whatever the shape
// of its callback: the held message, registration under the callback class's
// name with the run time eChoice names, unregistration from the run time that
// took the entry, and the message classes' equality.
template <class TData, class TMessage, class TCallback, KyERuntimeChoice eChoice>
class KyCAPIHandlerCoreT : public KyCAPIMessageHandler<TData> {
  static_assert(std::is_base_of_v<KyCRTMessageBase, TMessage>, "TMessage is a native run-time message");

public:
  using NativeMessage = TMessage;
  using NativeCallback = TCallback;

  // Unregisters while the concrete parts still exist. A destructor cannot
  // pass a failure of the run time on; it is written to the debug output.
  ~KyCAPIHandlerCoreT() override {
    try {
      this->Dispose(false);
    } catch (...) {
      this->ReportDisposeFailure(std::current_exception());
      this->AbandonRegistration();
    }
  }

  // The rule of the message classes: exactly the same class, and the native
  // operator== of the two held messages.
  bool Equals(const fe::Object* other) const override { return this->EqualsByMessage(other); }

  // The held message; null after Dispose().
  TMessage* GetHeldMessage() const noexcept { return static_cast<TMessage*>(this->m_pMessage); }

protected:
  // The held message made with the native default constructor.
  KyCAPIHandlerCoreT() : KyCAPIHandlerCoreT(std::make_unique<TMessage>()) {}
  // Takes over a held message built by the concrete class (from a record or
  // values); built before the handler, so a failing build leaves nothing.
  explicit KyCAPIHandlerCoreT(std::unique_ptr<TMessage> pMessage) { this->SetMessage(pMessage.release()); }

  // The held message, for reading it back; a disposed handler has none, and
  // that is the invalid-operation error.
  const TMessage& HeldForReading() const {
    if (this->m_pMessage == nullptr)
      throw fe::InvalidOperationException();
    return *GetHeldMessage();
  }

  bool RegisterProxyCallback() override {
    if (this->_ipProxy == nullptr)
      return false;
    TCallback callback(CallbackName(), reinterpret_cast<typename TCallback::FunctionType>(this->_ipProxy));
    // The product switch is read at every registration; the entry is later
    // removed from the run time that took it, even if the product changed in
    // between, so that no run time keeps an entry whose pointer goes back to
    // the pool.
    m_eRegisteredWith = ResolveRuntimeChoice(eChoice);
    return RegisterRuntimeCallback(m_eRegisteredWith, callback) != 0;
  }

  void UnregisterProxyCallback() override {
    if (this->_ipProxy == nullptr)
      return;
    TCallback callback(CallbackName(), reinterpret_cast<typename TCallback::FunctionType>(this->_ipProxy));
    UnregisterRuntimeCallback(m_eRegisteredWith, callback);
  }

  // A proxy bound to f, which the run time calls with the arguments of
  // TCallback's function pointer; a disarmed proxy returns at once.
  template <class Sig, class F> std::shared_ptr<KyCAPIProxyCallback> MakeProxy(F&& f) {
    auto pProxy = std::make_shared<KyCAPIProxyCallbackT<Sig>>();
    pProxy->SetDelegate(fe::MakeDelegate<Sig>(
        [f = std::forward<F>(f), armed = pProxy->GetArmedFlag()](auto&&... args) {
          if (armed->load(std::memory_order_acquire))
            f(std::forward<decltype(args)>(args)...);
        }));
    return pProxy;
  }

private:
  // Registration and unregistration use the callback class's name.
  static CString CallbackName() { return CString(TCallback::RTTI.GetName()); }

  KyERuntimeChoice m_eRegisteredWith = KyERuntimeChoice::eRC_Main;
};

// The common shape of a handler of one native message class, written once:
//   TData     the front-end twin that subscribers receive;
//   TMessage  the native message class (the held message is one, made with new);
//   TCallback its callback class, with static RTTI and a function pointer
//             void (*)(TMessage&);
//   Convert   fe::Ref<TData> (*)(const TMessage&), the twin of a delivered message;
//   eChoice   the run time registered with (product switch, or always main).
// A concrete handler derives from it, states its type information and adds
// its constructors; a handler that departs from the common delivery overrides
// proxy().
//
//   class KyCAPIMessageGUIDialog
//       : public KyCAPIMessageHandlerT<Consts::KySDialogInfo, KyCRTMessageGUIDialog,
//                                      KyCRTMessageGUIDialogCallback, &ConvertGUIDialog> {
//   public:
//     FE_DECLARE_TYPE()
//     KyCAPIMessageGUIDialog() = default;
//     explicit KyCAPIMessageGUIDialog(const fe::Ref<Consts::KySDialogInfo>& sData)
//         : KyCAPIMessageHandlerT(BuildMessage(sData)) {}
//   };
template <class TData, class TMessage, class TCallback, auto Convert,
          KyERuntimeChoice eChoice = KyERuntimeChoice::eRC_ProductSwitch>
class KyCAPIMessageHandlerT : public KyCAPIHandlerCoreT<TData, TMessage, TCallback, eChoice> {
  static_assert(std::is_same_v<typename TCallback::FunctionType, void (*)(TMessage&)>,
                "TCallback calls back with the message");
  using Core = KyCAPIHandlerCoreT<TData, TMessage, TCallback, eChoice>;

public:
  // The shape of the native callback's function pointer.
  using MsgProxy = fe::Delegate<void(TMessage& rMessage)>;

protected:
  using Core::Core;

  std::shared_ptr<KyCAPIProxyCallback> CreateProxy() override {
    return this->template MakeProxy<void(TMessage&)>([this](TMessage& rMessage) { this->proxy(rMessage); });
  }

  // One delivery, called by the run time on its own thread.
  virtual void proxy(TMessage& rMessage) { this->DeliverMessage(rMessage, Convert); }
};

// A handler whose run time calls back with plain values A... instead of a
// message (TCallback's function pointer is void (*)(A...)). Nothing delivered
// reaches the held message; the concrete handler's proxy builds the record
// from the values.
template <class TData, class TMessage, class TCallback, KyERuntimeChoice eChoice,
          class FunctionType = typename TCallback::FunctionType>
class KyCAPIValueHandlerT;

template <class TData, class TMessage, class TCallback, KyERuntimeChoice eChoice, class... A>
class KyCAPIValueHandlerT<TData, TMessage, TCallback, eChoice, void (*)(A...)>
    : public KyCAPIHandlerCoreT<TData, TMessage, TCallback, eChoice> {
  using Core = KyCAPIHandlerCoreT<TData, TMessage, TCallback, eChoice>;

public:
  using MsgProxy = fe::Delegate<void(A...)>;

protected:
  using Core::Core;

  std::shared_ptr<KyCAPIProxyCallback> CreateProxy() override {
    return this->template MakeProxy<void(A...)>([this](A... args) { this->proxy(args...); });
  }

  // One delivery, called by the run time on its own thread.
  virtual void proxy(A... args) = 0;

  // Raises the record that build() makes; any failure is caught, written to
  // the debug output and handed to OnError, never returned into the run time.
  template <class Build> void DeliverValues(Build&& build) noexcept {
    try {
      this->RaiseMessageArrived(build());
    } catch (...) {
      this->ReportProxyFailure(std::current_exception());
    }
  }
};

} // namespace KyCommonAPI
