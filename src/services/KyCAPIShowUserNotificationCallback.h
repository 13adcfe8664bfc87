#pragma once
#include "generated/marshal/records/notification.h"
#include "runtime/KyCUserInterfaceCallbacks.h"
#include "services/KyCAPIDelegateT.h"
#include "services/KyCAPIUserInterfaceProxyT.h"

namespace KyCommonAPI {

// The native user-interface manager asks the front end to show a user
// notification; the front end's answer (eResult and anything else it
// changed) is copied over the manager's record as a whole.
class KyCAPIShowUserNotificationCallback final
    : public KyCAPIUserInterfaceProxyT<KyCAPIShowUserNotificationCallback, ::KySUserNotificationData,
                                       Consts::KySUserNotificationData, KyCShowUserNotificationCallback> {
public:
  FE_DECLARE_TYPE()

  class Delegate final : public KyCAPIDelegateT<Delegate, void(fe::Ref<Consts::KySUserNotificationData>)> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPIShowUserNotificationCallback+Delegate";
  };

  // Out of line, with the virtual table and the proxy's members, in the
  // library's source.
  KyCAPIShowUserNotificationCallback();
  ~KyCAPIShowUserNotificationCallback() override;

  static void WriteBack(::KySUserNotificationData& rData, const ::KySUserNotificationData& answer) {
    rData = answer;
  }
};

} // namespace KyCommonAPI
