#pragma once
#include "bridge/KyCAPIMessageHandler.h"
#include "bridge/KyCAPIProxyCallback.h"
#include "bridge/KyCAPIRuntimeCallbacks.h"
#include "frontend/Delegate.h"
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
template <class TData, class TMessage, class TCallback, auto Convert,
          KyERuntimeChoice eChoice = KyERuntimeChoice::eRC_ProductSwitch>
class KyCAPIMessageHandlerT : public KyCAPIMessageHandler<TData> {
  static_assert(std::is_base_of_v<KyCRTMessageBase, TMessage>, "TMessage is a native run-time message");
  static_assert(std::is_same_v<typename TCallback::FunctionType, void (*)(TMessage&)>,
                "TCallback calls back with the message");

public:
  using NativeMessage = TMessage;
  using NativeCallback = TCallback;
  // The shape of the native callback's function pointer.
  using MsgProxy = fe::Delegate<void(TMessage& rMessage)>;

  // Unregisters while the concrete parts still exist. A destructor cannot
  // pass a failure of the run time on; it is written to the debug output.
  ~KyCAPIMessageHandlerT() override {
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
  KyCAPIMessageHandlerT() : KyCAPIMessageHandlerT(std::make_unique<TMessage>()) {}
  // Takes over a held message built by the concrete class (from a record or
  // values); built before the handler, so a failing build leaves nothing.
  explicit KyCAPIMessageHandlerT(std::unique_ptr<TMessage> pMessage) { this->SetMessage(pMessage.release()); }

  std::shared_ptr<KyCAPIProxyCallback> CreateProxy() override {
    auto pProxy = std::make_shared<KyCAPIProxyCallbackT<void(TMessage&)>>();
    pProxy->SetDelegate(fe::MakeDelegate<void(TMessage&)>(
        [this, armed = pProxy->GetArmedFlag()](TMessage& rMessage) {
          if (armed->load(std::memory_order_acquire))
            this->proxy(rMessage);
        }));
    return pProxy;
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

  // One delivery, called by the run time on its own thread.
  virtual void proxy(TMessage& rMessage) { this->DeliverMessage(rMessage, Convert); }

private:
  // Registration and unregistration use the callback class's name.
  static CString CallbackName() { return CString(TCallback::RTTI.GetName()); }

  KyERuntimeChoice m_eRegisteredWith = KyERuntimeChoice::eRC_Main;
};

} // namespace KyCommonAPI
