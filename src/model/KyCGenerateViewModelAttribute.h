#pragma once
#include "frontend/Attribute.h"

namespace KyCommonAPI {

// Marks the twin records for which a front end generates a view model. On
// classes only, at most once.
class KyCGenerateViewModelAttribute final : public fe::Attribute {
public:
  FE_DECLARE_TYPE()
  fe::AttributeTargets ValidOn() const override { return fe::AttributeTargets::Class; }
};

} // namespace KyCommonAPI
