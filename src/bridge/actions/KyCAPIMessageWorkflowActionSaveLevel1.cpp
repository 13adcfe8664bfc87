/*
 * Builds and posts the save request in two forms: one carries a target path, the other only the
 * flag for saving the active part. Posting with a path goes through a payload that holds both
 * values, so it replaces whatever form the object was made in.
 */
#include "bridge/actions/KyCAPIMessageWorkflowActionSaveLevel1.h"

#include "bridge/actions/KyCAPIActionRules.h"
#include "frontend/TypeBuilder.h"
#include "generated/runtime/messages/actions.h"
#include "model/KyCommonAPIModule.h"

#include <memory>

namespace KyCommonAPI {

// There is no parameterless constructor to register, and the literal-path overload is left out
// because it only forwards to the text one.
const fe::Type& KyCAPIMessageWorkflowActionSaveLevel1::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageWorkflowActionSaveLevel1")
          .Base<KyCAPIMessageBase>()
          .Constructor<KyCAPIMessageWorkflowActionSaveLevel1, fe::String>()
          .Constructor<KyCAPIMessageWorkflowActionSaveLevel1, bool>()
          .Build();
  return type;
}

// Native messages are made with new: the base releases them through their
// virtual destructor.
KyCAPIMessageWorkflowActionSaveLevel1::KyCAPIMessageWorkflowActionSaveLevel1(const fe::String& sAbsFilePath) {
  Actions::Construct(*this, [&](ConversionContext& ctx) {
    return std::make_unique<::KyCRTMessageWorkflowActionSaveLevel1>(Actions::TextToNative(sAbsFilePath, ctx));
  });
}

// A flag needs no conversion, so no context is opened.
KyCAPIMessageWorkflowActionSaveLevel1::KyCAPIMessageWorkflowActionSaveLevel1(bool bSaveOnlyActive) {
  SetMessage(new ::KyCRTMessageWorkflowActionSaveLevel1(bSaveOnlyActive));
}

void KyCAPIMessageWorkflowActionSaveLevel1::Post(const fe::String& sAbsFilePath) {
  Actions::PostBuilt<::KyCRTMessageWorkflowActionSaveLevel1>(*this, [&](ConversionContext& ctx) {
    // An object made with true and then posted with a path ends up holding that path and false;
    // the earlier flag is overwritten by the copy.
    const ::KyCMessageWorkflowActionSave payload(Actions::TextToNative(sAbsFilePath, ctx), false);
    return std::make_unique<::KyCRTMessageWorkflowActionSaveLevel1>(payload);
  });
}

bool KyCAPIMessageWorkflowActionSaveLevel1::Equals(const fe::Object* other) const {
  return EqualsByMessage(other);
}

} // namespace KyCommonAPI
