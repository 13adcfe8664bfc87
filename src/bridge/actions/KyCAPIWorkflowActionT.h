#pragma once
#include "bridge/KyCAPIMessageBase.h"
#include "bridge/actions/KyCAPIActionRules.h"
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "runtime/KyCRTMessageBase.h"

#include <memory>
#include <utility>

namespace KyCommonAPI {

// A workflow action that names one member of a workflow-map enumeration
// (ETwin on the front end). The constructor builds the native message from
// the value directly; Post(value) goes through the payload, as the run time
// expects of a posted action; GetAction() reads the value back from the held
// message's payload.
template <class TMessage, class TPayload, class ETwin>
class KyCAPIWorkflowActionT : public KyCAPIMessageBase {
public:
  using NativeEnum = decltype(std::declval<const TPayload&>().GetAction());

  // Native messages are made with new: the base releases them through their
  // virtual destructor.
  KyCAPIWorkflowActionT() { SetMessage(new TMessage()); }
  explicit KyCAPIWorkflowActionT(ETwin eWorkflowMessage) {
    SetMessage(new TMessage(static_cast<NativeEnum>(eWorkflowMessage)));
  }

  void Post(ETwin eWorkflowMessage) {
    Actions::PostBuilt<TMessage>(*this, [&](ConversionContext&) {
      const TPayload payload(static_cast<NativeEnum>(eWorkflowMessage));
      return std::make_unique<TMessage>(payload);
    });
  }

  // Only a boxed value of exactly ETwin: the same number as a plain integer,
  // or a member of another enumeration, is refused.
  void Post(const fe::Ref<fe::Object>& obj) override {
    const auto* box = dynamic_cast<const fe::Box<ETwin>*>(obj.get());
    if (box == nullptr)
      Actions::ThrowNotAccepted();
    Post(box->Get());
  }
  using KyCAPIMessageBase::Post;

  // A disposed object holds no message to read.
  ETwin GetAction() const {
    const auto* held = dynamic_cast<const TMessage*>(GetMessage());
    if (held == nullptr)
      throw fe::InvalidOperationException();
    return static_cast<ETwin>(held->GetMsg().GetAction());
  }

  bool Equals(const fe::Object* other) const override { return EqualsByMessage(other); }
};

} // namespace KyCommonAPI
