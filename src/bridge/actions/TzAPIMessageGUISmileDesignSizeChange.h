#pragma once
#include "bridge/KyCAPIMessageBase.h"
#include "model/RECT.h"

class CRect;

namespace KyCommonAPI {

// Tells the partner run time the new place and size of the smile-design view.
class TzAPIMessageGUISmileDesignSizeChange : public KyCAPIMessageBase {
public:
  FE_DECLARE_TYPE()

  TzAPIMessageGUISmileDesignSizeChange();
  explicit TzAPIMessageGUISmileDesignSizeChange(Types::RECT& rc);

  // Takes the native rectangle as it is.
  void Post(const CRect& rRect);
  using KyCAPIMessageBase::Post;

  bool Equals(const fe::Object* other) const override;
};

} // namespace KyCommonAPI
