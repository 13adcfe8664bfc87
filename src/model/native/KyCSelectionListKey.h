#pragma once
#include "generated/native/enums/keys.h"
#include "model/native/KyCGuiElementKey.h"

// The key of a selection list. Final, so that a key made by a conversion can be deleted
// as what it is although the base has no virtual destructor.
class KyCSelectionListKey final : public KyCGuiElementKey<KyESelectionTarget, KyESelectionTargetKind> {
public:
  // Target 0, kind 0, empty id: the member default of the records.
  KyCSelectionListKey() = default;
  KyCSelectionListKey(KyESelectionTarget eTarget, KyESelectionTargetKind eTargetKind, CString sTargetID) {
    Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), sTargetID);
  }
};
