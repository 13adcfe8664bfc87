#pragma once
#include "generated/marshal/records/notification.h"
#include "runtime/KyCWorkIndicatorManager.h"
#include "services/KyCAPIDelegateT.h"
#include "services/KyCAPIProxyServiceT.h"

namespace KyCommonAPI {

// The front end's busy indicator, shown or hidden as the work-indicator manager asks, often on
// a thread other than the user interface's.
class WorkIndicatorProxyCallback final
    : public KyCAPIDelegateT<WorkIndicatorProxyCallback, void(fe::Ref<Consts::SWorkIndicatorMsgData>)> {
public:
  using KyCAPIDelegateT::KyCAPIDelegateT;
  static constexpr const wchar_t* kTypeName = L"WorkIndicatorProxyCallback";
};

// Has the front end show or hide the busy indicator for the base library's
// work-indicator manager.
class KyCAPIWorkIndicatorManager final
    : public KyCAPIProxyServiceT<KyCAPIWorkIndicatorManager, ::KyCWorkIndicatorManager,
                                 ::SWorkIndicatorMsgData, void, void, WorkIndicatorProxyCallback> {
public:
  FE_DECLARE_TYPE()

  static KyCAPIWorkIndicatorManager& Instance();

  // Hands the record to the held callback; nothing without one.
  void ShowOrHideWorkIndicator(const fe::Ref<Consts::SWorkIndicatorMsgData>& data) const { Forward(data); }

private:
  KyCAPIWorkIndicatorManager() = default;
};

} // namespace KyCommonAPI
