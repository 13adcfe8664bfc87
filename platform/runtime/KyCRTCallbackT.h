#pragma once

#include "runtime/KyCCallbackBase.h"

#include <type_traits>

// Base of every typed callback class: Fn is the function pointer type that the
// run time calls, `void (*)(KyCRTMessageX&)` for most messages, plain values
// for a few. A callback class adds only its static RTTI:
//
//   class KyCRTMessageXCallback : public KyCRTCallbackT<void (*)(KyCRTMessageX&)> {
//   public:
//     using KyCRTCallbackT::KyCRTCallbackT;
//     static const NqRTTI RTTI;
//   };
template <class Fn> class KyCRTCallbackT : public KyCCallbackBase {
  static_assert(std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>,
                "a callback class carries a plain function pointer");

public:
  using FunctionType = Fn;

  KyCRTCallbackT(const CString& name, Fn pfnCallback)
      : KyCCallbackBase(name, reinterpret_cast<ErasedFunction>(pfnCallback)) {}

  Fn GetFunction() const { return reinterpret_cast<Fn>(GetErasedFunction()); }
};
