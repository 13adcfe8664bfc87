#pragma once
#include "generated/marshal/records/notification.h"
#include "runtime/KyCUserInterfaceCallbacks.h"
#include "services/KyCAPIDelegateT.h"
#include "services/KyCAPIUserInterfaceProxyT.h"

namespace KyCommonAPI {

// The native user-interface manager asks the front end for a value of the
// system information manager; the three fields of the answer are copied
// back into the manager's record.
class KyCAPIGetSystemInformationManagerValueCallback final
    : public KyCAPIUserInterfaceProxyT<
          KyCAPIGetSystemInformationManagerValueCallback, ::KySSystemInformationManagerData,
          Consts::KySSystemInformationManagerData, KyCGetSystemInformationManagerValueCallback> {
public:
  FE_DECLARE_TYPE()

  class Delegate final
      : public KyCAPIDelegateT<Delegate, void(fe::Ref<Consts::KySSystemInformationManagerData>)> {
  public:
    using KyCAPIDelegateT::KyCAPIDelegateT;
    static constexpr const wchar_t* kTypeName = L"KyCAPIGetSystemInformationManagerValueCallback+Delegate";
  };

  // Out of line, with the virtual table and the proxy's members, in the
  // library's source.
  KyCAPIGetSystemInformationManagerValueCallback();
  ~KyCAPIGetSystemInformationManagerValueCallback() override;

  static void WriteBack(::KySSystemInformationManagerData& rData,
                        const ::KySSystemInformationManagerData& answer) {
    rData.sProperty = answer.sProperty;
    rData.sValue = answer.sValue;
    rData.bUpdateFirst = answer.bUpdateFirst;
  }
};

} // namespace KyCommonAPI
