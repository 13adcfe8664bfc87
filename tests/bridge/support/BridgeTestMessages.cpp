/*
 * Implements the hand-written test message's type descriptions and its record conversions.
 * ToNative runs when a handler is built from a twin, and ToFrontEnd runs on the way back through
 * ConvertBridgeTest. Each TypeOf builds its description once, on the first call, and returns the
 * same object from then on. The Base entry repeats the class hierarchy by hand, so it has to
 * change together with the class declaration.
 */
#include "support/BridgeTestMessages.h"

#include "model/KyCommonAPIModule.h"
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"

// These names are what callers look up as text: the fixture counts registrations by the callback's
// name, so a renamed string here must be changed there too.
const NqRTTI KyCRTMessageBridgeTest::RTTI{L"KyCRTMessageBridgeTest"};
const NqRTTI KyCRTMessageBridgeTestCallback::RTTI{L"KyCRTMessageBridgeTestCallback"};
const NqRTTI KyCRTMessageBridgeTestPartner::RTTI{L"KyCRTMessageBridgeTestPartner"};
const NqRTTI KyCRTMessageBridgeTestPartnerCallback::RTTI{L"KyCRTMessageBridgeTestPartnerCallback"};

namespace KyCommonAPI {

const fe::Type& Consts::KySBridgeTestRecord::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Consts", L"KySBridgeTestRecord")
                                    .Base<fe::Object>()
                                    .Constructor<KySBridgeTestRecord>()
                                    .Field<&KySBridgeTestRecord::iCode>(L"iCode")
                                    .Field<&KySBridgeTestRecord::sText>(L"sText")
                                    .Build();
  return type;
}

fe::Ref<Consts::KySBridgeTestRecord> ToFrontEnd(const ::KySBridgeTestRecord& rNative) {
  // Counted before the check for kFailingCode, so a conversion that throws is included: one good
  // record and one with code -1 make 2.
  ++g_iConversions;
  if (rNative.iCode == kFailingCode)
    throw fe::FormatException(L"conversion failed");
  auto twin = fe::New<Consts::KySBridgeTestRecord>();
  twin->iCode = rNative.iCode;
  twin->sText = fe::String(rNative.sText);
  return twin;
}

::KySBridgeTestRecord ToNative(const fe::Ref<Consts::KySBridgeTestRecord>& twin) {
  // An absent twin is refused with an exception and never becomes a default record.
  if (twin == nullptr)
    throw fe::ArgumentNullException(L"sData");
  return ::KySBridgeTestRecord{twin->iCode, twin->sText.ToStdWString()};
}

const fe::Type& KyCAPIMessageBridgeTest::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageBridgeTest")
                                    .Base<KyCAPIMessageHandler<Consts::KySBridgeTestRecord>>()
                                    .Constructor<KyCAPIMessageBridgeTest>()
                                    .Build();
  return type;
}

const fe::Type& KyCAPIMessageBridgeTestPartner::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageBridgeTestPartner")
          .Base<KyCAPIMessageHandler<Consts::KySBridgeTestRecord>>()
          .Constructor<KyCAPIMessageBridgeTestPartner>()
          .Build();
  return type;
}

const fe::Type& KyCAPIMessageBridgeTestAbstract::TypeOf() {
  // The Abstract flag goes with the absent Constructor entry: the type can be looked up, but gives
  // no way to create an instance.
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI",
                                                L"KyCAPIMessageBridgeTestAbstract", fe::TypeFlags::Abstract)
                                    .Base<KyCAPIMessageHandlerBase>()
                                    .Build();
  return type;
}

const fe::Type& KyCAPIBridgeTestAction::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIBridgeTestAction")
                                    .Base<KyCAPIMessageBase>()
                                    .Constructor<KyCAPIBridgeTestAction>()
                                    .Build();
  return type;
}

const fe::Type& KyCAPIBridgeTestActionDerived::TypeOf() {
  // Its base is KyCAPIBridgeTestAction and not KyCAPIMessageBase, so the type description shows
  // the extra level of inheritance.
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIBridgeTestActionDerived", fe::TypeFlags::Sealed)
          .Base<KyCAPIBridgeTestAction>()
          .Constructor<KyCAPIBridgeTestActionDerived>()
          .Build();
  return type;
}

} // namespace KyCommonAPI
