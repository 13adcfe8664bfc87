#pragma once
#include "generated/marshal/records/guidialog.h"
#include "runtime/KyCDialogBaseManager.h"
#include "services/KyCAPIDelegateT.h"
#include "services/KyCAPIProxyServiceT.h"

#include <cstdint>

namespace KyCommonAPI {

// The front end's answer to a dialog that the controller core wants shown: the dialog's result.
class DialogProxyCallback final
    : public KyCAPIDelegateT<DialogProxyCallback, int32_t(fe::Ref<Consts::KySDialogInfo>)> {
public:
  using KyCAPIDelegateT::KyCAPIDelegateT;
  static constexpr const wchar_t* kTypeName = L"DialogProxyCallback";
};

// Has the front end show the dialogs that the controller core's dialog manager asks
// for, and gives back their result.
class KyCAPIDialogManager final
    : public KyCAPIProxyServiceT<KyCAPIDialogManager, ::KyCDialogBaseManager, ::KySDialogInfo, int, int32_t,
                                 DialogProxyCallback> {
public:
  FE_DECLARE_TYPE()
  // The answer without a front-end callback.
  static constexpr int32_t kNoAnswer = -1;

  static KyCAPIDialogManager& Instance();

  // The held callback's answer to the record; -1 without one.
  int32_t GetDialogResult(const fe::Ref<Consts::KySDialogInfo>& data) const { return Forward(data); }

private:
  KyCAPIDialogManager() = default;
};

} // namespace KyCommonAPI
