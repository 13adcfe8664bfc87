#pragma once
#include "frontend/Delegate.h"
#include "frontend/Exception.h"
#include "frontend/Type.h"
#include "frontend/Value.h"

#include <array>
#include <type_traits>
#include <utility>

namespace fe {

namespace detail {
[[noreturn]] void ThrowDelegateBindFailure();
} // namespace detail

// A delegate over a method found by type information (Delegate.CreateDelegate):
// the method's parameter types must be exactly the delegate's, its result type
// the delegate's (none for void). A static method takes no target; an instance
// method is bound to target, which must be an instance of the method's
// declaring class or derived from it. Anything else raises ArgumentException
// with the platform's binding text, and nothing is bound.
template <class Sig> class MethodDelegate;
template <class R, class... A> class MethodDelegate<R(A...)> {
public:
  static Ref<Delegate<R(A...)>> Create(const MethodInfo& method, Ref<Object> target) {
    auto params = method.GetParameters();
    bool fits = params.size() == sizeof...(A);
    std::size_t i = 0;
    ((fits = fits && &params[i++].ParameterType() == &fe::TypeOf<std::remove_cvref_t<A>>()), ...);
    const Type* result = method.ReturnType();
    if constexpr (std::is_void_v<R>)
      fits = fits && result == nullptr;
    else
      fits = fits && result == &fe::TypeOf<std::remove_cvref_t<R>>();
    if (method.IsStatic())
      fits = fits && target == nullptr;
    else
      fits = fits && target != nullptr && target->GetType().IsSameOrSubclassOf(method.DeclaringType());
    if (!fits)
      detail::ThrowDelegateBindFailure();
    const MethodInfo* m = &method;
    return MakeDelegate<R(A...)>([m, target = std::move(target)](A... args) -> R {
      std::array<Value, sizeof...(A)> values{Value(args)...};
      Value result = m->Invoke(target.get(), values);
      if constexpr (!std::is_void_v<R>)
        return FromValue<std::remove_cvref_t<R>>(result);
    });
  }
};

} // namespace fe
