#pragma once
#include "frontend/Module.h"
#include "frontend/Object.h"
#include "frontend/Type.h"
#include "frontend/TypeBuilder.h"

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace fe {

template <class Sig> class Delegate;

// A callable front-end object. Delegates have identity: the object given to
// an event's add is the one its remove takes out again; two delegates over the
// same callable are different subscribers. Each signature has its own
// run-time type, so a Delegate<void(Ref<T>)> can be told from any other.
//
// The callable lives inside the delegate when it is small (up to three
// pointers), otherwise in one block of its own; calling goes through one
// function pointer and a target, the pair that events copy into their
// subscriber snapshots.
template <class R, class... A> class Delegate<R(A...)> : public Object {
public:
  using Invoker = R (*)(void* target, A... args);

  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
           std::is_invocable_r_v<R, F&, A...>) explicit Delegate(F&& callable) {
    using Fn = std::decay_t<F>;
    if constexpr (sizeof(Fn) <= sizeof(m_storage) && alignof(Fn) <= alignof(std::max_align_t) &&
                  std::is_nothrow_move_constructible_v<Fn>) {
      m_target = ::new (static_cast<void*>(m_storage)) Fn(std::forward<F>(callable));
      m_destroy = [](void* p) { static_cast<Fn*>(p)->~Fn(); };
    } else {
      m_target = new Fn(std::forward<F>(callable));
      m_destroy = [](void* p) { delete static_cast<Fn*>(p); };
    }
    m_invoke = [](void* target, A... args) -> R {
      return (*static_cast<Fn*>(target))(std::forward<A>(args)...);
    };
  }

  Delegate(const Delegate&) = delete;
  Delegate& operator=(const Delegate&) = delete;
  ~Delegate() override { m_destroy(m_target); }

  static const Type& TypeOf() {
    // One type per signature; the name is shared, the identity is not.
    static const Type& type =
        TypeBuilder(&PlatformModule, L"System", L"Delegate", TypeFlags::Sealed | TypeFlags::Generic)
            .Base<Object>()
            .Build();
    return type;
  }
  const Type& GetType() const override { return TypeOf(); }

  R Invoke(A... args) const { return m_invoke(m_target, std::forward<A>(args)...); }
  R operator()(A... args) const { return m_invoke(m_target, std::forward<A>(args)...); }

  Invoker GetInvoker() const noexcept { return m_invoke; }
  void* GetTarget() const noexcept { return m_target; }

private:
  Invoker m_invoke;
  void* m_target;
  void (*m_destroy)(void*);
  alignas(std::max_align_t) unsigned char m_storage[3 * sizeof(void*)];
};

// A new delegate over a callable: MakeDelegate<void(int)>([](int) {...}).
template <class Sig, class F> Ref<Delegate<Sig>> MakeDelegate(F&& callable) {
  return New<Delegate<Sig>>(std::forward<F>(callable));
}

} // namespace fe
