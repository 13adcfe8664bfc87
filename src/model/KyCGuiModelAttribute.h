#pragma once
#include "frontend/Attribute.h"
#include "frontend/Type.h"
#include "frontend/Value.h"

namespace KyCommonAPI {

// Names the front-end model class that presents a record, by type or by name.
class KyCGuiModelAttribute final : public fe::Attribute {
public:
  FE_DECLARE_TYPE()
  // An absent type raises ArgumentNullException ("type"), an absent name
  // ArgumentNullException ("typeName").
  explicit KyCGuiModelAttribute(const fe::Type* type);
  KyCGuiModelAttribute(const fe::Type* type, fe::Value parameter);
  explicit KyCGuiModelAttribute(fe::String typeName);
  KyCGuiModelAttribute(fe::String typeName, fe::Value parameter);

  // The type or the type name given to the constructor.
  const fe::Value& TypeOrName() const noexcept { return m_typeOrName; }
  // Null when not given.
  const fe::Value& Parameter() const noexcept { return m_parameter; }

  fe::AttributeTargets ValidOn() const override {
    return fe::AttributeTargets::Class | fe::AttributeTargets::Struct | fe::AttributeTargets::Field |
           fe::AttributeTargets::Property | fe::AttributeTargets::Interface;
  }

private:
  fe::Value m_typeOrName;
  fe::Value m_parameter;
};

} // namespace KyCommonAPI
