#pragma once
#include "frontend/Delegate.h"
#include "frontend/Trampoline.h"
#include "runtime/KyCCallbackBase.h"

#include <atomic>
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
//
// A proxy can be disarmed: its delegate then returns at once instead of
// calling the handler. A handler whose unregistration failed in its
// destructor disarms its proxy, because the run time may still call it.
class KyCAPIProxyCallback {
public:
  using ArmedFlag = std::shared_ptr<const std::atomic<bool>>;

  virtual ~KyCAPIProxyCallback() = default;
  // A new pin of this proxy.
  virtual std::unique_ptr<KyCAPIProxyPin> Pin() const = 0;

  // The flag the delegate reads before every call into the handler.
  ArmedFlag GetArmedFlag() const noexcept { return m_armed; }
  void Disarm() noexcept { m_armed->store(false, std::memory_order_release); }

private:
  std::shared_ptr<std::atomic<bool>> m_armed = std::make_shared<std::atomic<bool>>(true);
};

template <class Sig> class KyCAPIProxyCallbackT final : public KyCAPIProxyCallback {
public:
  using DelegateType = fe::Delegate<Sig>;
  using FunctionPointer = typename fe::Trampoline<Sig>::FunctionPointer;

  KyCAPIProxyCallbackT() = default;
  explicit KyCAPIProxyCallbackT(fe::Ref<DelegateType> delegate) : m_delegate(std::move(delegate)) {}

  void SetDelegate(fe::Ref<DelegateType> delegate) noexcept { m_delegate = std::move(delegate); }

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
