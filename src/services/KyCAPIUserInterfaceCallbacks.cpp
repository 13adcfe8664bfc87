/*
 * Gives the two callback proxies their type descriptions, each built at the first TypeOf call with
 * KyCAPICallbackProxyBase as its base, and their constructors and destructors, which end the
 * registration when a proxy dies.
 */
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"
#include "services/KyCAPIGetSystemInformationManagerValueCallback.h"
#include "services/KyCAPIShowUserNotificationCallback.h"

namespace KyCommonAPI {

const fe::Type& KyCAPIShowUserNotificationCallback::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI",
                                                L"KyCAPIShowUserNotificationCallback", fe::TypeFlags::Sealed)
                                    .Base<KyCAPICallbackProxyBase>()
                                    .Build();
  return type;
}

const fe::Type& KyCAPIGetSystemInformationManagerValueCallback::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIGetSystemInformationManagerValueCallback",
                      fe::TypeFlags::Sealed)
          .Base<KyCAPICallbackProxyBase>()
          .Build();
  return type;
}

KyCAPIShowUserNotificationCallback::KyCAPIShowUserNotificationCallback() = default;
// Called in the body of the final class's destructor, where the object is still whole; in a base
// destructor the parts that belong to this class would already be gone.
KyCAPIShowUserNotificationCallback::~KyCAPIShowUserNotificationCallback() {
  UnregisterOnDestruction();
}

KyCAPIGetSystemInformationManagerValueCallback::KyCAPIGetSystemInformationManagerValueCallback() = default;
KyCAPIGetSystemInformationManagerValueCallback::~KyCAPIGetSystemInformationManagerValueCallback() {
  UnregisterOnDestruction();
}

} // namespace KyCommonAPI
