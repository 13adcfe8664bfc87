#pragma once
#include "model/native/KyCGuiElementKeyBase.h"

// A key over one pair of enumerations; adds no fields.
template <class TTarget, class TTargetKind> class KyCGuiElementKey : public KyCGuiElementKeyBase {
public:
  KyCGuiElementKey() = default;
  KyCGuiElementKey(TTarget eTarget, TTargetKind eTargetKind, unsigned uiTargetID) {
    m_iTarget = static_cast<int32_t>(eTarget);
    m_iTargetKind = static_cast<int32_t>(eTargetKind);
    SetTargetID(uiTargetID);
  }
};
