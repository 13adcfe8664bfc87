#pragma once
#include "frontend/Object.h"
#include "frontend/Value.h"

#include <cstdint>

namespace fe {

// The elements an attribute may stand on.
enum class AttributeTargets : std::uint32_t {
  Class = 1,
  Struct = 2,
  Enum = 4,
  Field = 8,
  Property = 16,
  Interface = 32,
  Method = 64,
  All = 127,
};
constexpr AttributeTargets operator|(AttributeTargets a, AttributeTargets b) {
  return static_cast<AttributeTargets>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasTarget(AttributeTargets set, AttributeTargets t) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(t)) != 0;
}

// A custom attribute on a type or a field, read by the front ends. A derived
// attribute class states its usage by overriding the three queries; the type
// builder enforces them.
class Attribute : public Object {
public:
  FE_DECLARE_TYPE()
  virtual AttributeTargets ValidOn() const { return AttributeTargets::All; }
  virtual bool AllowMultiple() const { return false; }
  // Whether classes derived from the carrying class see the attribute too.
  virtual bool Inherited() const { return true; }
};

// The standard default-value attribute: the value a member has by default.
class DefaultValueAttribute : public Attribute {
public:
  FE_DECLARE_TYPE()
  // Out of line: copying a Value instantiates the copy and move of its
  // variant, which a header should not do for every file including it.
  explicit DefaultValueAttribute(fe::Value value);
  ~DefaultValueAttribute() override;
  virtual fe::Value Value() const;

protected:
  // For attributes that build their value on demand.
  void SetValue(fe::Value value);

private:
  fe::Value m_value;
};

} // namespace fe
