#pragma once
#include "generated/native/enums/keys.h"
#include "model/native/KyCGuiElementKey.h"

// The key of a menu. Final, so that a key made by a conversion can be deleted
// as what it is although the base has no virtual destructor.
class KyCMenuKey final : public KyCGuiElementKey<KyEMenuTarget, KyEMenuTargetKind> {
public:
  // Target 0, kind 0, empty id: the member default of the records.
  KyCMenuKey() = default;
  KyCMenuKey(KyEMenuTarget eTarget, KyEMenuTargetKind eTargetKind, CString sTargetID) {
    Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), sTargetID);
  }
};
