#pragma once
#include "frontend/Delegate.h"
#include "frontend/Trampoline.h"
#include "runtime/KyCCallbackBase.h"

#include <memory>

namespace KyCommonAPI {

// The pin of a proxy callback: while it lives, the plain native function
// pointer it gives calls the proxy. Releasing it frees the pointer for reuse,
// so it must not be released while the run time can still call through it.
class KyCAPIProxyPin {
public:
  virtual ~KyCAPIProxyPin() = default;
  // Null when no pointer could be had.
  virtual KyCCallbackBase::ErasedFunction GetFunctionPointer() const noexcept = 0;
};

// A handler's proxy callback object: a delegate bound to the handler's proxy
// operation, in the shape of the native callback class's function pointer.
// Each signature has its own pool of native entry points.
class KyCAPIProxyCallback {
public:
  virtual ~KyCAPIProxyCallback() = default;
  // A new pin of this proxy.
  virtual std::unique_ptr<KyCAPIProxyPin> Pin() const = 0;
};

template <class Sig> class KyCAPIProxyCallbackT final : public KyCAPIProxyCallback {
public:
  using DelegateType = fe::Delegate<Sig>;
  using FunctionPointer = typename fe::Trampoline<Sig>::FunctionPointer;

  explicit KyCAPIProxyCallbackT(fe::Ref<DelegateType> delegate) : m_delegate(std::move(delegate)) {}

  const fe::Ref<DelegateType>& GetDelegate() const noexcept { return m_delegate; }

  std::unique_ptr<KyCAPIProxyPin> Pin() const override { return std::make_unique<PinT>(m_delegate); }

private:
  class PinT final : public KyCAPIProxyPin {
  public:
    explicit PinT(const fe::Ref<DelegateType>& delegate) : m_trampoline(delegate) {}
    KyCCallbackBase::ErasedFunction GetFunctionPointer() const noexcept override {
      return reinterpret_cast<KyCCallbackBase::ErasedFunction>(m_trampoline.Get());
    }

  private:
    fe::Trampoline<Sig> m_trampoline;
  };

  fe::Ref<DelegateType> m_delegate;
};

} // namespace KyCommonAPI
