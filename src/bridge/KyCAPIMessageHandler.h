#pragma once
#include "model/KyCommonAPIModule.h"
#include "bridge/KyCAPIMessageHandlerBase.h"
#include "frontend/Delegate.h"
#include "frontend/Event.h"
#include "frontend/Exception.h"
#include "frontend/List.h"
#include "frontend/TypeBuilder.h"

#include <exception>
#include <utility>

namespace KyCommonAPI {

// A handler whose subscribers receive converted records of type TData (a
// front-end twin). The first subscriber registers the handler with the run
// time and the last one to leave unregisters it.
//
// The subscriber list is replaced as a whole by every change, so a delivery
// on the run time's thread works on the list as it stood when it began;
// subscribing, unsubscribing and delivering are otherwise not synchronised
// with each other.
template <class TData> class KyCAPIMessageHandler : public KyCAPIMessageHandlerBase {
public:
  // The subscriber kind; each TData has its own delegate type, so a
  // subscriber of another handler's kind is told apart.
  using MsgDelegate = fe::Delegate<void(const fe::Ref<TData>& data)>;
  using SubscriberList = fe::List<fe::Ref<MsgDelegate>>;

  static const fe::Type& TypeOf() {
    static const fe::Type& type =
        fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageHandler`1", fe::TypeFlags::Abstract)
            .template Base<KyCAPIMessageHandlerBase>()
            .GenericArguments({&fe::TypeOf<TData>})
            .Build();
    return type;
  }
  const fe::Type& GetType() const override { return TypeOf(); }

  // MessageArrived add: appends the subscriber, then registers while the list
  // is not empty. A refused registration raises "Register to RT failed" and
  // leaves the subscriber in the list and the handler unregistered. A null
  // subscriber changes nothing (on an empty list it registers nothing).
  void AddMessageArrived(const fe::Ref<MsgDelegate>& subscriber) {
    messageArrived.Add(subscriber);
    if (!messageArrived.IsEmpty() && !this->RegisterImpl())
      throw fe::InvalidOperationException(L"Register to RT failed");
  }

  // MessageArrived remove: takes out the subscriber's last occurrence (one
  // that is not in the list changes nothing); unregisters once the list is
  // empty.
  void RemoveMessageArrived(const fe::Ref<MsgDelegate>& subscriber) {
    messageArrived.Remove(subscriber);
    if (messageArrived.IsEmpty())
      this->UnregisterImpl();
  }

  bool Register(const fe::Ref<fe::Object>& callback) override {
    AddMessageArrived(CastSubscriber(callback));
    return true;
  }

  void Unregister(const fe::Ref<fe::Object>& callback) override {
    RemoveMessageArrived(CastSubscriber(callback));
  }

  void UnregisterAll() override {
    messageArrived.Clear();
    this->UnregisterImpl();
  }

  // A copy of the subscriber list in order, or null when it is empty.
  fe::Ref<fe::Object> GetDelegate() const override {
    auto subscribers = messageArrived.GetSubscribers();
    if (subscribers.empty())
      return nullptr;
    auto list = fe::New<SubscriberList>();
    list->Reserve(subscribers.size());
    for (auto& s : subscribers)
      list->Add(std::move(s));
    return list;
  }

protected:
  KyCAPIMessageHandler() = default;

  // Calls every subscriber with data, in subscription order, on this thread.
  // A subscriber's failure ends the delivery and reaches the caller.
  void RaiseMessageArrived(const fe::Ref<TData>& data) const { messageArrived.Raise(data); }

  bool HasSubscribers() const noexcept { return !messageArrived.IsEmpty(); }

  // One delivery of the common kind: the held message takes a copy of the
  // delivered one (native copy assignment into the same object), the record
  // is converted from the delivered message (not from the copy) into a new
  // twin, and every subscriber receives that twin. Any failure is caught,
  // written to the debug output and handed to OnError; nothing returns into
  // the run time. TMessage is the held message's class; convert(const
  // TMessage&) gives the new twin.
  // With bCopy false the held message is left as it is.
  template <class TMessage, class FConvert>
  void DeliverMessage(TMessage& rMessage, FConvert&& convert, bool bCopy = true) noexcept {
    try {
      if (bCopy) {
        if (this->m_pMessage == nullptr)
          throw fe::NullReferenceException();
        static_cast<TMessage&>(*this->m_pMessage) = rMessage;
      }
      RaiseMessageArrived(convert(static_cast<const TMessage&>(rMessage)));
    } catch (...) {
      this->ReportProxyFailure(std::current_exception());
    }
  }

private:
  // The type error for a callback of another kind; null passes as null.
  static fe::Ref<MsgDelegate> CastSubscriber(const fe::Ref<fe::Object>& callback) {
    if (callback == nullptr)
      return nullptr;
    if (!fe::IsExactly<MsgDelegate>(callback))
      throw fe::InvalidCastException();
    return fe::StaticCast<MsgDelegate>(callback);
  }

  fe::Event<void(const fe::Ref<TData>&)> messageArrived;
};

} // namespace KyCommonAPI
