#include "services/KyCIUnknownSafeHandle.h"

#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI {

const fe::Type& KyCIUnknownSafeHandle::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCIUnknownSafeHandle", fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Build();
  return type;
}

namespace {
IUnknown* Checked(IUnknown* pIUnknown) {
  if (pIUnknown == nullptr)
    throw fe::ArgumentException(L"pIUnknown is NULL");
  return pIUnknown;
}
} // namespace

KyCIUnknownSafeHandle::KyCIUnknownSafeHandle(IUnknown* pIUnknown, bool addRefIntPtr)
    : m_pIUnknown(Checked(pIUnknown)) {
  if (addRefIntPtr)
    pIUnknown->AddRef();
}

KyCIUnknownSafeHandle::~KyCIUnknownSafeHandle() {
  ReleaseHandle();
}

bool KyCIUnknownSafeHandle::ReleaseHandle() noexcept {
  // Taking the pointer out first makes a second release, from any thread,
  // find nothing.
  if (IUnknown* p = m_pIUnknown.exchange(nullptr))
    p->Release();
  return true;
}

} // namespace KyCommonAPI
