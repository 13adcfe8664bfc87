#pragma once
#include "generated/native/enums/keys.h"
#include "model/native/KyCGuiElementKey.h"

// The key of a mill screen selection list. Final, so that a key made by a conversion can be deleted
// as what it is although the base has no virtual destructor.
class KyCNewMillSelectionListKey final
    : public KyCGuiElementKey<KyENewMillSelectionTarget, KyENewMillSelectionTargetKind> {
public:
  // Target 0, kind 0, empty id: the member default of the records.
  KyCNewMillSelectionListKey() = default;
  KyCNewMillSelectionListKey(KyENewMillSelectionTarget eTarget, KyENewMillSelectionTargetKind eTargetKind,
                             CString sTargetID) {
    Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), sTargetID);
  }
  // The id stays empty.
  KyCNewMillSelectionListKey(KyENewMillSelectionTarget eTarget, KyENewMillSelectionTargetKind eTargetKind) {
    Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), CString());
  }
};
