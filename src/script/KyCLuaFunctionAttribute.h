#pragma once
#include "frontend/Attribute.h"
#include "frontend/String.h"

namespace KyCommonAPI {

// Marks a method as a script function: its script name (the method's own
// name when null or empty) and its help text.
class KyCLuaFunctionAttribute : public fe::Attribute {
public:
  FE_DECLARE_TYPE()
  KyCLuaFunctionAttribute(fe::String function, fe::String help)
      : m_function(std::move(function)), m_help(std::move(help)) {}

  const fe::String& Function() const noexcept { return m_function; }
  const fe::String& Help() const noexcept { return m_help; }

  fe::AttributeTargets ValidOn() const override { return fe::AttributeTargets::Method; }
  bool AllowMultiple() const override { return true; }

private:
  fe::String m_function;
  fe::String m_help;
};

// Marks a holder of static script functions and names their namespace.
class KyCLuaAutoRegisterAttribute : public fe::Attribute {
public:
  FE_DECLARE_TYPE()
  explicit KyCLuaAutoRegisterAttribute(fe::String nameSpace) : m_nameSpace(std::move(nameSpace)) {}

  const fe::String& NameSpace() const noexcept { return m_nameSpace; }

  fe::AttributeTargets ValidOn() const override {
    return fe::AttributeTargets::Class | fe::AttributeTargets::Struct;
  }

private:
  fe::String m_nameSpace;
};

} // namespace KyCommonAPI
