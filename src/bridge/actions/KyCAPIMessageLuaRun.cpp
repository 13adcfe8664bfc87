/*
 * Carries a script, or the name of a script file, to the run time's script engine. Constructors
 * and Post overloads all end in one builder that pairs the text with the flag telling which of the
 * two it is. Where the caller gives a text alone, the flag is true.
 */
#include "bridge/actions/KyCAPIMessageLuaRun.h"

#include "bridge/actions/KyCAPIActionRules.h"
#include "frontend/Box.h"
#include "frontend/TypeBuilder.h"
#include "generated/runtime/messages/actions.h"
#include "model/KyCommonAPIModule.h"

#include <memory>

namespace KyCommonAPI {

namespace {

std::unique_ptr<::KyCRTMessageLuaRun> BuildLuaRun(const fe::String& sScript, bool bIsFileName,
                                                  ConversionContext& ctx) {
  // An absent script is not refused: it travels as an empty string with the flag unchanged.
  const ::KyCMessageScriptingAccess payload(Actions::TextToNative(sScript, ctx), bIsFileName);
  return std::make_unique<::KyCRTMessageLuaRun>(payload);
}

} // namespace

const fe::Type& KyCAPIMessageLuaRun::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageLuaRun")
                                    .Base<KyCAPIMessageBase>()
                                    .Constructor<KyCAPIMessageLuaRun>()
                                    .Constructor<KyCAPIMessageLuaRun, fe::String, bool>()
                                    .Constructor<KyCAPIMessageLuaRun, fe::String>()
                                    .Build();
  return type;
}

// Native messages are made with new: the base releases them through their
// virtual destructor.
KyCAPIMessageLuaRun::KyCAPIMessageLuaRun() {
  SetMessage(new ::KyCRTMessageLuaRun());
}

KyCAPIMessageLuaRun::KyCAPIMessageLuaRun(const fe::String& sScript, bool bIsFileName) {
  Actions::Construct(*this, [&](ConversionContext& ctx) { return BuildLuaRun(sScript, bIsFileName, ctx); });
}

// Delegates, so the object is built by the same path as with an explicit true.
KyCAPIMessageLuaRun::KyCAPIMessageLuaRun(const fe::String& sScript) : KyCAPIMessageLuaRun(sScript, true) {}

void KyCAPIMessageLuaRun::Post(const fe::String& sScript, bool bIsFileName) {
  Actions::PostBuilt<::KyCRTMessageLuaRun>(
      *this, [&](ConversionContext& ctx) { return BuildLuaRun(sScript, bIsFileName, ctx); });
}

void KyCAPIMessageLuaRun::Post(const fe::Ref<fe::Object>& obj) {
  // The cast gives null both for a null object and for a box of another type, so one test refuses
  // both before the held message is touched.
  const auto* text = dynamic_cast<const fe::Box<fe::String>*>(obj.get());
  if (text == nullptr)
    Actions::ThrowNotAccepted();
  // Two arguments select the text overload, so this does not call itself. A boxed "a.lua" becomes
  // Post("a.lua", true) and reaches the payload as a file name.
  Post(text->Get(), true);
}

bool KyCAPIMessageLuaRun::Equals(const fe::Object* other) const {
  return EqualsByMessage(other);
}

} // namespace KyCommonAPI
