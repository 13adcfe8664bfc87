#pragma once

// A hand-written native message with its payload, callback class and record,
// and the front-end side that the generated code will give each message: a
// twin record, its conversion, a handler and an outgoing message class.

#include "base/NqRTTI.h"
#include "bridge/KyCAPIMessageBase.h"
#include "bridge/KyCAPIMessageHandlerT.h"
#include "frontend/Object.h"
#include "frontend/String.h"
#include "runtime/KyCRTCallbackT.h"
#include "runtime/KyCRTMessageT.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

// ---- native side ----

struct KySBridgeTestRecord {
  int iCode = 0;
  std::wstring sText;
  bool operator==(const KySBridgeTestRecord&) const = default;
};

class KyCMessageBridgeTest {
public:
  KyCMessageBridgeTest() = default;
  explicit KyCMessageBridgeTest(const KySBridgeTestRecord& rData) : m_sData(rData) {}
  KyCMessageBridgeTest(const KyCMessageBridgeTest&) = default;
  KyCMessageBridgeTest& operator=(const KyCMessageBridgeTest&) = default;
  virtual ~KyCMessageBridgeTest() = default;

  const KySBridgeTestRecord& GetData() const { return m_sData; }
  KySBridgeTestRecord& GetData() { return m_sData; }
  bool operator==(const KyCMessageBridgeTest& other) const { return m_sData == other.m_sData; }

private:
  KySBridgeTestRecord m_sData;
};

// Counts live objects and tells a test when one is destroyed.
struct NativeMessageWatch {
  static inline std::atomic<int> iLive{0};
  static inline std::function<void()> onDestroyed;
};

template <class Derived, KyERuntimeChoice eChoice>
class KyCRTMessageBridgeTestT : public KyCRTPayloadMessageT<Derived, KyCMessageBridgeTest, eChoice> {
  using Base = KyCRTPayloadMessageT<Derived, KyCMessageBridgeTest, eChoice>;

public:
  KyCRTMessageBridgeTestT() { ++NativeMessageWatch::iLive; }
  explicit KyCRTMessageBridgeTestT(const KySBridgeTestRecord& rData) : Base(KyCMessageBridgeTest(rData)) {
    ++NativeMessageWatch::iLive;
  }
  KyCRTMessageBridgeTestT(const KyCRTMessageBridgeTestT& other) : Base(other) { ++NativeMessageWatch::iLive; }
  KyCRTMessageBridgeTestT& operator=(const KyCRTMessageBridgeTestT&) = default;
  ~KyCRTMessageBridgeTestT() override {
    --NativeMessageWatch::iLive;
    if (NativeMessageWatch::onDestroyed)
      NativeMessageWatch::onDestroyed();
  }
};

class KyCRTMessageBridgeTest final
    : public KyCRTMessageBridgeTestT<KyCRTMessageBridgeTest, KyERuntimeChoice::eRC_ProductSwitch> {
public:
  using KyCRTMessageBridgeTestT::KyCRTMessageBridgeTestT;
  static const NqRTTI RTTI;
};

class KyCRTMessageBridgeTestCallback : public KyCRTCallbackT<void (*)(KyCRTMessageBridgeTest&)> {
public:
  using KyCRTCallbackT::KyCRTCallbackT;
  static const NqRTTI RTTI;
};

// The same message bound to one run time whatever the product.
class KyCRTMessageBridgeTestPartner final
    : public KyCRTMessageBridgeTestT<KyCRTMessageBridgeTestPartner, KyERuntimeChoice::eRC_Partner> {
public:
  using KyCRTMessageBridgeTestT::KyCRTMessageBridgeTestT;
  static const NqRTTI RTTI;
};

class KyCRTMessageBridgeTestPartnerCallback
    : public KyCRTCallbackT<void (*)(KyCRTMessageBridgeTestPartner&)> {
public:
  using KyCRTCallbackT::KyCRTCallbackT;
  static const NqRTTI RTTI;
};

// ---- front-end side ----

namespace KyCommonAPI::Consts {

class KySBridgeTestRecord final : public fe::Object {
public:
  FE_DECLARE_TYPE()
  int32_t iCode = 0;
  fe::String sText = fe::String::Empty;
};

} // namespace KyCommonAPI::Consts

namespace KyCommonAPI {

// Conversions as the generated ones will be: a new twin on every call. A
// record with the code kFailingCode fails to convert.
inline constexpr int kFailingCode = -1;
fe::Ref<Consts::KySBridgeTestRecord> ToFrontEnd(const ::KySBridgeTestRecord& rNative);
::KySBridgeTestRecord ToNative(const fe::Ref<Consts::KySBridgeTestRecord>& twin);
// How many conversions to the front end have run.
inline std::atomic<int> g_iConversions{0};

template <class TMessage> fe::Ref<Consts::KySBridgeTestRecord> ConvertBridgeTest(const TMessage& rMessage) {
  return ToFrontEnd(rMessage.GetMsg().GetData());
}

class KyCAPIMessageBridgeTest
    : public KyCAPIMessageHandlerT<Consts::KySBridgeTestRecord, KyCRTMessageBridgeTest,
                                   KyCRTMessageBridgeTestCallback,
                                   &ConvertBridgeTest<KyCRTMessageBridgeTest>> {
public:
  FE_DECLARE_TYPE()
  KyCAPIMessageBridgeTest() = default;
  explicit KyCAPIMessageBridgeTest(const fe::Ref<Consts::KySBridgeTestRecord>& sData)
      : KyCAPIMessageHandlerT(std::make_unique<KyCRTMessageBridgeTest>(ToNative(sData))) {}
};

class KyCAPIMessageBridgeTestPartner
    : public KyCAPIMessageHandlerT<
          Consts::KySBridgeTestRecord, KyCRTMessageBridgeTestPartner, KyCRTMessageBridgeTestPartnerCallback,
          &ConvertBridgeTest<KyCRTMessageBridgeTestPartner>, KyERuntimeChoice::eRC_Partner> {
public:
  FE_DECLARE_TYPE()
};

// An abstract handler class: the manager cannot create it.
class KyCAPIMessageBridgeTestAbstract : public KyCAPIMessageHandlerBase {
public:
  FE_DECLARE_TYPE()
};

// An outgoing message: owns a native message and posts it.
class KyCAPIBridgeTestAction : public KyCAPIMessageBase {
public:
  FE_DECLARE_TYPE()
  static inline std::atomic<int> iConstructed{0};
  KyCAPIBridgeTestAction() : KyCAPIBridgeTestAction(::KySBridgeTestRecord{}) {}
  explicit KyCAPIBridgeTestAction(const ::KySBridgeTestRecord& rData) {
    ++iConstructed;
    SetMessage(new KyCRTMessageBridgeTest(rData));
  }
  bool Equals(const fe::Object* other) const override { return EqualsByMessage(other); }
};

// A subclass is a class of its own for equality.
class KyCAPIBridgeTestActionDerived final : public KyCAPIBridgeTestAction {
public:
  FE_DECLARE_TYPE()
  using KyCAPIBridgeTestAction::KyCAPIBridgeTestAction;
};

} // namespace KyCommonAPI
