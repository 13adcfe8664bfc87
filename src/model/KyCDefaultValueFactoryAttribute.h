#pragma once
#include "frontend/Attribute.h"
#include "frontend/Type.h"
#include "frontend/Value.h"

namespace KyCommonAPI {

// A default-value attribute whose value is built on demand from a type (or a
// type name) and an optional value text. Offered to the front ends; no class
// of this library carries it.
class KyCDefaultValueFactoryAttribute final : public fe::DefaultValueAttribute {
public:
  FE_DECLARE_TYPE()
  // The first argument is kept as the raw value, the second as the value
  // text. ArgumentNullException ("type" or "typeName") when it is absent.
  KyCDefaultValueFactoryAttribute(const fe::Type* type, fe::String value);
  KyCDefaultValueFactoryAttribute(fe::String typeName, fe::String value);

  // 1. A raw value that is a converter converts the value text (invariant culture).
  // 2. Else the type: the raw value itself, or the type the raw text names
  //    (TypeLoadException when unknown); a type found by name replaces the raw value.
  // 3. A value text: the type's converter becomes the raw value and converts it.
  // 4. No value text: a new instance by the parameterless constructor, on every read.
  fe::Value Value() const override;

private:
  mutable fe::Value m_raw;
  fe::String m_text;
};

} // namespace KyCommonAPI
