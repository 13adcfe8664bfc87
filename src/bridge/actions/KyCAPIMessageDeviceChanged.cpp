/*
 * Turns a device-change report into a native message, either while constructing the object or when
 * posting again. Both paths run the same builder inside a conversion context supplied by the
 * action rules, so equal arguments give equally filled messages. The base owns the resulting
 * message; Post only overwrites its contents and then sends it.
 */
#include "bridge/actions/KyCAPIMessageDeviceChanged.h"

#include "bridge/actions/KyCAPIActionRules.h"
#include "frontend/TypeBuilder.h"
#include "generated/runtime/messages/actions.h"
#include "model/KyCommonAPIModule.h"

#include <memory>

namespace KyCommonAPI {

namespace {

// The returned message is not yet owned by any front-end object: Construct releases it into the
// base, while PostBuilt copies from it and lets it die.
std::unique_ptr<::KyCRTMessageDeviceChanged> BuildDeviceChanged(Consts::EDeviceChangeEvent eEvent,
                                                                const fe::String& sDeviceGUID, intptr_t hDevNotify,
                                                                intptr_t wParam, intptr_t lParam,
                                                                ConversionContext& ctx) {
  // The record's defaults first, then its fields in order.
  ::KySDeviceChangedEventData data;
  // The number passes through unchecked, so both enumerations must keep the same values.
  data.eEvent = static_cast<::EDeviceChangeEvent>(eEvent);
  Rules::TextToNative(sDeviceGUID, data.sDeviceGUID, ctx);
  // Only the handle's bits are carried over; nothing here opens, closes or dereferences it.
  data.hDevNotify = reinterpret_cast<void*>(hDevNotify);
  data.wParam = wParam;
  data.lParam = lParam;
  const ::KyCMessageDeviceChanged payload(data);
  return std::make_unique<::KyCRTMessageDeviceChanged>(payload);
}

} // namespace

const fe::Type& KyCAPIMessageDeviceChanged::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageDeviceChanged")
          .Base<KyCAPIMessageBase>()
          .Constructor<KyCAPIMessageDeviceChanged>()
          .Constructor<KyCAPIMessageDeviceChanged, Consts::EDeviceChangeEvent, fe::String, intptr_t, intptr_t,
                       intptr_t>()
          .Build();
  return type;
}

// Native messages are made with new: the base releases them through their
// virtual destructor.
KyCAPIMessageDeviceChanged::KyCAPIMessageDeviceChanged() {
  SetMessage(new ::KyCRTMessageDeviceChanged());
}

KyCAPIMessageDeviceChanged::KyCAPIMessageDeviceChanged(Consts::EDeviceChangeEvent eEvent,
                                                       const fe::String& sDeviceGUID, intptr_t hDevNotify,
                                                       intptr_t wParam, intptr_t lParam) {
  Actions::Construct(*this, [&](ConversionContext& ctx) {
    return BuildDeviceChanged(eEvent, sDeviceGUID, hDevNotify, wParam, lParam, ctx);
  });
}

void KyCAPIMessageDeviceChanged::Post(Consts::EDeviceChangeEvent eEvent, const fe::String& sDeviceGUID,
                                      intptr_t hDevNotify, intptr_t wParam, intptr_t lParam) {
  // The lambda captures the arguments by reference, which holds because PostBuilt runs it before
  // returning. With no held message PostBuilt throws first and the text is never converted.
  Actions::PostBuilt<::KyCRTMessageDeviceChanged>(*this, [&](ConversionContext& ctx) {
    return BuildDeviceChanged(eEvent, sDeviceGUID, hDevNotify, wParam, lParam, ctx);
  });
}

bool KyCAPIMessageDeviceChanged::Equals(const fe::Object* other) const {
  return EqualsByMessage(other);
}

} // namespace KyCommonAPI
