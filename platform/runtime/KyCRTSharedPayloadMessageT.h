#pragma once

#include "base/NqSmartPointer.h"
#include "runtime/KyCRTMessageT.h"

// A message that holds its payload through a smart pointer: GetMsg() gives
// the pointer itself. Copying the message shares the payload. A message is
// never without a payload: the default constructor makes a default one.
//
//   class KyCRTMessageX final
//       : public KyCRTSharedPayloadMessageT<KyCRTMessageX, KyCMessageX> {
//   public:
//     using KyCRTSharedPayloadMessageT::KyCRTSharedPayloadMessageT;
//     static constexpr NqRTTI RTTI{L"KyCRTMessageX"};
//   };
template <class Derived, class TPayload, KyERuntimeChoice eChoice = KyERuntimeChoice::eRC_ProductSwitch>
class KyCRTSharedPayloadMessageT : public KyCRTMessageT<Derived, eChoice> {
public:
  using PayloadType = TPayload;

  // Reference-counted objects are created with new and deleted through
  // their virtual destructor when the last pointer lets go.
  KyCRTSharedPayloadMessageT() : m_spMsg(new TPayload()) {}
  explicit KyCRTSharedPayloadMessageT(const TPayload& payload) : m_spMsg(new TPayload(payload)) {}

  NqSmartPointer<TPayload>& GetMsg() { return m_spMsg; }
  const NqSmartPointer<TPayload>& GetMsg() const { return m_spMsg; }

  bool IsEqualTo(const Derived& other) const {
    const TPayload* pMine = m_spMsg.get();
    const TPayload* pOther = other.GetMsg().get();
    if (pMine == nullptr || pOther == nullptr) {
      return pMine == pOther;
    }
    return *pMine == *pOther;
  }

private:
  NqSmartPointer<TPayload> m_spMsg;
};
