#pragma once
#include "bridge/KyCAPIMessageBase.h"
#include "generated/twin/records/bagel.h"
#include "generated/twin/records/config.h"
#include "generated/twin/records/selection.h"
#include "model/KyCGuiElementKey.h"

namespace KyCommonAPI {

// The user's answer to a selection list. Besides the record itself, the
// answer can be built from the configuration parameter chosen under its list
// key, or from a bagel item (whose list key is the bagel target, no kind and
// no identifier); the rest of the record stays as its constructor leaves it.
class KyCAPIMessageWFASelectionListLevel2 : public KyCAPIMessageBase {
public:
  FE_DECLARE_TYPE()

  KyCAPIMessageWFASelectionListLevel2();
  explicit KyCAPIMessageWFASelectionListLevel2(const fe::Ref<Consts::KySMessageWFASelectionListData>& data);
  KyCAPIMessageWFASelectionListLevel2(const fe::Ref<Consts::KySConfigParametersInfo>& data,
                                      const fe::Ref<Consts::KyCSelectionListKey>& key);
  explicit KyCAPIMessageWFASelectionListLevel2(const fe::Ref<Consts::KySBagelItemInfo>& data);

  // Builds a fresh native message, copies it into the held one and posts it.
  void Post(const fe::Ref<Consts::KySMessageWFASelectionListData>& data);
  using KyCAPIMessageBase::Post;

  bool Equals(const fe::Object* other) const override;
};

} // namespace KyCommonAPI
