#pragma once
#include "generated/native/enums/keys.h"
#include "model/native/KyCGuiElementKey.h"

// The key of a GUI control. Final, so that a key made by a conversion can be deleted
// as what it is although the base has no virtual destructor.
class KyCControlKey final : public KyCGuiElementKey<KyEControlTarget, KyEControlTargetKind> {
public:
  // Target 0, kind 0, empty id: the member default of the records.
  KyCControlKey() = default;
  KyCControlKey(KyEControlTarget eTarget, KyEControlTargetKind eTargetKind, CString sTargetID) {
    Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), sTargetID);
  }
};
