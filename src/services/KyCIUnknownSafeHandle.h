#pragma once
#include "frontend/Object.h"
#include "native/IUnknown.h"

#include <atomic>
#include <cstdint>

namespace KyCommonAPI {

// An owning reference to a COM object (the render-target surface of a 3D
// scene) for the front end. It is released exactly once: by Dispose(), or
// when its last user lets it go, whichever comes first. Invalid once
// released.
class KyCIUnknownSafeHandle final : public fe::Object {
public:
  FE_DECLARE_TYPE()

  // An argument error "pIUnknown is NULL" for a null pointer. With
  // addRefIntPtr the handle adds a reference of its own; otherwise it takes
  // over one that the caller holds.
  KyCIUnknownSafeHandle(IUnknown* pIUnknown, bool addRefIntPtr);
  KyCIUnknownSafeHandle(const KyCIUnknownSafeHandle&) = delete;
  KyCIUnknownSafeHandle& operator=(const KyCIUnknownSafeHandle&) = delete;
  ~KyCIUnknownSafeHandle() override;

  bool IsInvalid() const noexcept { return m_pIUnknown.load() == nullptr; }
  // The held pointer (null once released); the reference stays with the handle.
  IUnknown* GetInterface() const noexcept { return m_pIUnknown.load(); }
  intptr_t DangerousGetHandle() const noexcept { return reinterpret_cast<intptr_t>(GetInterface()); }

  void Dispose() noexcept { ReleaseHandle(); }

private:
  // Always reports success; only the first call releases.
  bool ReleaseHandle() noexcept;

  std::atomic<IUnknown*> m_pIUnknown;
};

} // namespace KyCommonAPI
