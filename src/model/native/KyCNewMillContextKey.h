#pragma once
#include "generated/native/enums/keys.h"
#include "model/native/KyCGuiElementKey.h"

// The key of a mill screen context. Final, so that a key made by a conversion can be deleted
// as what it is although the base has no virtual destructor.
class KyCNewMillContextKey final
    : public KyCGuiElementKey<KyENewMillContextTarget, KyENewMillContextTargetKind> {
public:
  // Target 0, kind 0, empty id: the member default of the records.
  KyCNewMillContextKey() = default;
  KyCNewMillContextKey(KyENewMillContextTarget eTarget, KyENewMillContextTargetKind eTargetKind,
                       CString sTargetID) {
    Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), sTargetID);
  }
};
