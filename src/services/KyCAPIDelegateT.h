#pragma once
#include "frontend/Delegate.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI {

// A delegate class of the library's own: several callback kinds share a
// signature, yet each is a type of its own, so that overloads taking them
// stay apart and "exactly this delegate type" can be tested. Derived names
// itself through kTypeName, the nested name as the front end spells it
// ("KyCAPID3DImageScene+SetCaptureDelegate").
//
//   class SetCaptureDelegate final : public KyCAPIDelegateT<SetCaptureDelegate, intptr_t(intptr_t)> {
//   public:
//     using KyCAPIDelegateT::KyCAPIDelegateT;
//     static constexpr const wchar_t* kTypeName = L"KyCAPID3DImageScene+SetCaptureDelegate";
//   };
template <class Derived, class Sig> class KyCAPIDelegateT : public fe::Delegate<Sig> {
public:
  using fe::Delegate<Sig>::Delegate;

  static const fe::Type& TypeOf() {
    static const fe::Type& type =
        fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", Derived::kTypeName, fe::TypeFlags::Sealed)
            .template Base<fe::Delegate<Sig>>()
            .Build();
    return type;
  }
  const fe::Type& GetType() const override { return TypeOf(); }
};

} // namespace KyCommonAPI
