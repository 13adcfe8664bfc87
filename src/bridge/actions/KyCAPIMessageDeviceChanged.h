#pragma once
#include "bridge/KyCAPIMessageBase.h"
#include "frontend/String.h"
#include "generated/twin/enums/guiframe.h"

#include <cstdint>

namespace KyCommonAPI {

// The front end's report about a device-change registration that the run time
// asked for: the registration was made, ended, or a registered device changed.
// hDevNotify is the registration's notification handle, wParam and lParam the
// values of the device-change notification; all three pass unchanged.
class KyCAPIMessageDeviceChanged : public KyCAPIMessageBase {
public:
  FE_DECLARE_TYPE()

  KyCAPIMessageDeviceChanged();
  // An absent device identifier gives an empty one.
  KyCAPIMessageDeviceChanged(Consts::EDeviceChangeEvent eEvent, const fe::String& sDeviceGUID, intptr_t hDevNotify,
                             intptr_t wParam, intptr_t lParam);

  // Builds a fresh native message, copies it into the held one and posts it.
  void Post(Consts::EDeviceChangeEvent eEvent, const fe::String& sDeviceGUID, intptr_t hDevNotify, intptr_t wParam,
            intptr_t lParam);
  using KyCAPIMessageBase::Post;

  bool Equals(const fe::Object* other) const override;
};

} // namespace KyCommonAPI
