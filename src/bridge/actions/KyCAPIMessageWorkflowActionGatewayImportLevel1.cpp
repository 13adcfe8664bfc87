/*
 * Builds and posts the native message that starts a gateway import, with the port text as its only
 * value. The constructor hands the converted text straight to the message, while Post wraps it in
 * a payload first. Either way the conversion context lives until the message is built.
 */
#include "bridge/actions/KyCAPIMessageWorkflowActionGatewayImportLevel1.h"

#include "bridge/actions/KyCAPIActionRules.h"
#include "frontend/TypeBuilder.h"
#include "generated/runtime/messages/actions.h"
#include "model/KyCommonAPIModule.h"

#include <memory>

namespace KyCommonAPI {

const fe::Type& KyCAPIMessageWorkflowActionGatewayImportLevel1::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageWorkflowActionGatewayImportLevel1")
          .Base<KyCAPIMessageBase>()
          .Constructor<KyCAPIMessageWorkflowActionGatewayImportLevel1>()
          .Constructor<KyCAPIMessageWorkflowActionGatewayImportLevel1, fe::String>()
          .Build();
  return type;
}

// Native messages are made with new: the base releases them through their
// virtual destructor.
KyCAPIMessageWorkflowActionGatewayImportLevel1::KyCAPIMessageWorkflowActionGatewayImportLevel1() {
  SetMessage(new ::KyCRTMessageWorkflowActionGatewayImportLevel1());
}

KyCAPIMessageWorkflowActionGatewayImportLevel1::KyCAPIMessageWorkflowActionGatewayImportLevel1(
    const fe::String& sGatewayPort) {
  // If the conversion or the allocation throws, SetMessage is never reached and the exception
  // leaves the constructor.
  Actions::Construct(*this, [&](ConversionContext& ctx) {
    return std::make_unique<::KyCRTMessageWorkflowActionGatewayImportLevel1>(
        Actions::TextToNative(sGatewayPort, ctx));
  });
}

void KyCAPIMessageWorkflowActionGatewayImportLevel1::Post(const fe::String& sGatewayPort) {
  Actions::PostBuilt<::KyCRTMessageWorkflowActionGatewayImportLevel1>(*this, [&](ConversionContext& ctx) {
    // An absent port is posted as an empty text, not refused. An object made by the parameterless
    // constructor can be posted this way too, since it already holds a message to copy into.
    const ::TzMessageWorkflowActionGatewayImport payload(Actions::TextToNative(sGatewayPort, ctx));
    return std::make_unique<::KyCRTMessageWorkflowActionGatewayImportLevel1>(payload);
  });
}

bool KyCAPIMessageWorkflowActionGatewayImportLevel1::Equals(const fe::Object* other) const {
  return EqualsByMessage(other);
}

} // namespace KyCommonAPI
