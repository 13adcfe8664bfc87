#pragma once

// A hand-written message and callback pair in the shape the generated ones
// have, so that the run time stand-ins can be exercised on their own.

#include "base/NqRTTI.h"
#include "runtime/KyCRTCallbackT.h"
#include "runtime/KyCRTMessageT.h"

#include <string>

struct KySTestNotice {
  int iCode = 0;
  std::wstring sText;

  bool operator==(const KySTestNotice&) const = default;
};

class KyCMessageTestNotice {
public:
  KyCMessageTestNotice() = default;
  explicit KyCMessageTestNotice(const KySTestNotice& rData) : m_sData(rData) {}
  KyCMessageTestNotice(const KyCMessageTestNotice&) = default;
  KyCMessageTestNotice& operator=(const KyCMessageTestNotice&) = default;
  virtual ~KyCMessageTestNotice() = default;

  const KySTestNotice& GetData() const { return m_sData; }
  KySTestNotice& GetData() { return m_sData; }

  bool operator==(const KyCMessageTestNotice& other) const { return m_sData == other.m_sData; }

private:
  KySTestNotice m_sData;
};

class KyCRTMessageTestNotice : public KyCRTPayloadMessageT<KyCRTMessageTestNotice, KyCMessageTestNotice> {
public:
  using KyCRTPayloadMessageT::KyCRTPayloadMessageT;
  explicit KyCRTMessageTestNotice(const KySTestNotice& rData)
      : KyCRTPayloadMessageT(KyCMessageTestNotice(rData)) {}
  static const NqRTTI RTTI;
};

class KyCRTMessageTestNoticeCallback : public KyCRTCallbackT<void (*)(KyCRTMessageTestNotice&)> {
public:
  using KyCRTCallbackT::KyCRTCallbackT;
  static const NqRTTI RTTI;
};

// A message class derived from another one is a class of its own: equality
// by exact class must tell the two apart.
class KyCRTMessageTestNoticeDerived final : public KyCRTMessageTestNotice {
public:
  using KyCRTMessageTestNotice::KyCRTMessageTestNotice;
};

// A message bound to one run time whatever the product.
class KyCRTMessageTestMainOnly final
    : public KyCRTPayloadMessageT<KyCRTMessageTestMainOnly, KyCMessageTestNotice,
                                  KyERuntimeChoice::eRC_Main> {
public:
  using KyCRTPayloadMessageT::KyCRTPayloadMessageT;
  static const NqRTTI RTTI;
};

class KyCRTMessageTestPartnerOnly final
    : public KyCRTPayloadMessageT<KyCRTMessageTestPartnerOnly, KyCMessageTestNotice,
                                  KyERuntimeChoice::eRC_Partner> {
public:
  using KyCRTPayloadMessageT::KyCRTPayloadMessageT;
  static const NqRTTI RTTI;
};

// A callback that takes plain values instead of a message.
class KyCRTMessageTestEnableCallback : public KyCRTCallbackT<void (*)(int, bool)> {
public:
  using KyCRTCallbackT::KyCRTCallbackT;
  static const NqRTTI RTTI;
};

// The name a handler gives its callback object: the callback class's name.
template <class Callback> CString CallbackName() {
  return CString(Callback::RTTI.GetName());
}
