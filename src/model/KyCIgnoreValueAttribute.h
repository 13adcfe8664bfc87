#pragma once
#include "frontend/Attribute.h"
#include "frontend/Value.h"

namespace KyCommonAPI {

// The value of a twin field that means "carries no value".
class KyCIgnoreValueAttribute final : public fe::Attribute {
public:
  FE_DECLARE_TYPE()
  explicit KyCIgnoreValueAttribute(fe::Value value) : m_value(std::move(value)) {}
  const fe::Value& Value() const noexcept { return m_value; }
  fe::AttributeTargets ValidOn() const override {
    return fe::AttributeTargets::Class | fe::AttributeTargets::Struct | fe::AttributeTargets::Field |
           fe::AttributeTargets::Property | fe::AttributeTargets::Interface;
  }

private:
  fe::Value m_value;
};

} // namespace KyCommonAPI
