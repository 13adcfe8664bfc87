#pragma once
#include "generated/marshal/records/guidialog.h"
#include "runtime/KyCMessageBoxRegistryBaseManager.h"
#include "services/KyCAPIDelegateT.h"
#include "services/KyCAPIProxyServiceT.h"

#include "generated/native/enums/guidialog.h"
#include "generated/twin/enums/guidialog.h"

namespace KyCommonAPI {

// The front end's answer to a message box that the message-box registry wants answered.
class MessageBoxRegistryProxyCallback final
    : public KyCAPIDelegateT<MessageBoxRegistryProxyCallback,
                             Consts::EMessageBoxResult(fe::Ref<Consts::KySMessageBoxData>)> {
public:
  using KyCAPIDelegateT::KyCAPIDelegateT;
  static constexpr const wchar_t* kTypeName = L"MessageBoxRegistryProxyCallback";
};

// Has the front end answer the message boxes of the user-interface library's
// message-box registry.
class KyCAPIMessageBoxRegistryManager final
    : public KyCAPIProxyServiceT<KyCAPIMessageBoxRegistryManager, ::KyCMessageBoxRegistryBaseManager,
                                 ::KySMessageBoxData, ::EMessageBoxResult, Consts::EMessageBoxResult,
                                 MessageBoxRegistryProxyCallback> {
public:
  FE_DECLARE_TYPE()
  // The answer without a front-end callback.
  static constexpr Consts::EMessageBoxResult kNoAnswer = Consts::EMessageBoxResult::eMBR_Unkown;

  static KyCAPIMessageBoxRegistryManager& Instance();

  // The held callback's answer to the record; eMBR_Unkown without one.
  Consts::EMessageBoxResult GetMessageBoxResult(const fe::Ref<Consts::KySMessageBoxData>& data) const {
    return Forward(data);
  }

private:
  KyCAPIMessageBoxRegistryManager() = default;
};

} // namespace KyCommonAPI
