#pragma once
#include "bridge/KyCAPIMessageBase.h"
#include "frontend/Exception.h"
#include "frontend/String.h"
#include "marshal/ConversionContext.h"
#include "marshal/Marshal.h"
#include "marshal/MarshalRules.h"
#include "native/CString.h"

#include <memory>

// What every workflow-action and answer message does with its native message,
// whatever its path: build it inside one conversion context, keep it, copy a
// fresh one into it before posting. The generated classes and the ones written
// by hand call these, so that all of them behave alike.
namespace KyCommonAPI::Actions {

inline constexpr const wchar_t* kPostNotImplemented = L"Post not implemented !";

// The converted native record, owned by ctx. An absent record fails in the
// conversion with its null-reference error; a record of another class than
// exactly the twin class converts to nothing, and no message may be built
// from nothing, so that is a type error.
template <class N, class T> const N& RecordToNative(const fe::Ref<T>& data, ConversionContext& ctx) {
  const N* native = Marshal<N>::ToNative(data.get(), ctx);
  if (native == nullptr)
    throw fe::InvalidCastException();
  return *native;
}

// An absent text gives the empty native string.
inline CString TextToNative(const fe::String& text, ConversionContext& ctx) {
  CString native;
  Rules::TextToNative(text, native, ctx);
  return native;
}

// The constructor's work: build(ctx) returns the new native message, which
// self then owns. The context is released when the message is built; on any
// failure the context is released too and self holds nothing.
template <class Build> void Construct(KyCAPIMessageBase& self, Build&& build) {
  ConversionContext ctx;
  // Released by the base through the message's virtual destructor.
  self.SetMessage(build(ctx).release());
}

// The held message as its own class. SetMessage is public, so a message of
// another class may have been put in; copying into that would corrupt it.
template <class TMessage> TMessage& HeldMessage(KyCAPIMessageBase& self) {
  auto* held = dynamic_cast<TMessage*>(self.GetMessage());
  if (held == nullptr)
    throw fe::InvalidCastException();
  return *held;
}

// Post with arguments: a temporary message is built from them exactly as the
// constructor builds one, copied into the held message (which keeps its
// identity, so a pointer from GetMessage() stays valid) and destroyed; the
// context is released; only then is the held message posted. On a disposed
// object nothing is built. A failure before the copy leaves the held message
// as it was and posts nothing.
template <class TMessage, class Build> void PostBuilt(KyCAPIMessageBase& self, Build&& build) {
  if (self.GetMessage() == nullptr)
    throw fe::MemberAccessException(kPostNotImplemented);
  TMessage& held = HeldMessage<TMessage>(self);
  {
    ConversionContext ctx;
    std::unique_ptr<TMessage> temporary = build(ctx);
    held = *temporary;
  }
  self.Post();
}

// The argument error of a Post(object) that does not take the value given.
[[noreturn]] inline void ThrowNotAccepted() {
  throw fe::ArgumentException(fe::String());
}

} // namespace KyCommonAPI::Actions
