#pragma once

#include "runtime/KyCRTMessageBase.h"

#include <memory>
#include <typeinfo>

// The parts every message class shares, written once: its RTTI, equality by
// exact class, and the copy the run time keeps. Derived gives
//   static const NqRTTI RTTI;                       its class name
//   bool IsEqualTo(const Derived& other) const;     same content
// and is copyable.
template <class Derived, KyERuntimeChoice eChoice = KyERuntimeChoice::eRC_ProductSwitch>
class KyCRTMessageT : public KyCRTMessageBase {
public:
  const NqRTTI& GetRTTI() const override { return Derived::RTTI; }

  bool operator==(const KyCRTMessageBase& other) const override {
    // Exactly the same class: a message of a derived class is another message.
    if (typeid(other) != typeid(Derived) || typeid(*this) != typeid(Derived)) {
      return false;
    }
    return Self().IsEqualTo(static_cast<const Derived&>(other));
  }

  std::unique_ptr<KyCRTMessageBase> Clone() const override { return std::make_unique<Derived>(Self()); }

protected:
  KyCRTMessageT() : KyCRTMessageBase(eChoice) {}

private:
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

// A message that carries one payload object and hands it out through GetMsg().
// TPayload is default-constructible, copyable and comparable with ==. A
// generated message adds its RTTI and its constructors from the record or
// from values, which build the payload:
//
//   class KyCRTMessageX final : public KyCRTPayloadMessageT<KyCRTMessageX, KyCMessageX> {
//   public:
//     using KyCRTPayloadMessageT::KyCRTPayloadMessageT;
//     explicit KyCRTMessageX(const KySX& rData) : KyCRTPayloadMessageT(KyCMessageX(rData)) {}
//     static const NqRTTI RTTI;
//   };
template <class Derived, class TPayload, KyERuntimeChoice eChoice = KyERuntimeChoice::eRC_ProductSwitch>
class KyCRTPayloadMessageT : public KyCRTMessageT<Derived, eChoice> {
public:
  using PayloadType = TPayload;

  KyCRTPayloadMessageT() = default;
  explicit KyCRTPayloadMessageT(const TPayload& payload) : m_Msg(payload) {}

  TPayload& GetMsg() { return m_Msg; }
  const TPayload& GetMsg() const { return m_Msg; }

  bool IsEqualTo(const Derived& other) const { return m_Msg == other.GetMsg(); }

private:
  TPayload m_Msg;
};
