/*
 * Reports the view's rectangle to the partner run time, from a front-end RECT at construction or a
 * native CRect when posting. Both forms are wrapped in the same scene-location payload before the
 * message is made. Only the parameterless constructor is registered with the front end's type
 * system.
 */
#include "bridge/actions/TzAPIMessageGUISmileDesignSizeChange.h"

#include "bridge/actions/KyCAPIActionRules.h"
#include "frontend/TypeBuilder.h"
#include "generated/runtime/messages/actions.h"
#include "model/KyCommonAPIModule.h"
#include "native/CRect.h"

#include <memory>

namespace KyCommonAPI {

const fe::Type& TzAPIMessageGUISmileDesignSizeChange::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"TzAPIMessageGUISmileDesignSizeChange")
          .Base<KyCAPIMessageBase>()
          .Constructor<TzAPIMessageGUISmileDesignSizeChange>()
          .Build();
  return type;
}

// Native messages are made with new: the base releases them through their
// virtual destructor.
TzAPIMessageGUISmileDesignSizeChange::TzAPIMessageGUISmileDesignSizeChange() {
  SetMessage(new ::TzRTMessageGUISmileDesignSizeChange());
}

// The rectangle is only read, though the reference is not const.
TzAPIMessageGUISmileDesignSizeChange::TzAPIMessageGUISmileDesignSizeChange(Types::RECT& rc) {
  CRect rect;
  // Edges are copied one by one, neither reordered nor turned into a size: 10, 20, 110, 70 stays
  // left 10, top 20, right 110, bottom 70.
  rect.left = rc.left;
  rect.top = rc.top;
  rect.right = rc.right;
  rect.bottom = rc.bottom;
  const ::TzMessageSceneLocationChanged payload(rect);
  SetMessage(new ::TzRTMessageGUISmileDesignSizeChange(payload));
}

void TzAPIMessageGUISmileDesignSizeChange::Post(const CRect& rRect) {
  // The context parameter is unnamed because a native rectangle needs no conversion.
  Actions::PostBuilt<::TzRTMessageGUISmileDesignSizeChange>(*this, [&](ConversionContext&) {
    const ::TzMessageSceneLocationChanged payload(rRect);
    return std::make_unique<::TzRTMessageGUISmileDesignSizeChange>(payload);
  });
}

bool TzAPIMessageGUISmileDesignSizeChange::Equals(const fe::Object* other) const {
  return EqualsByMessage(other);
}

} // namespace KyCommonAPI
