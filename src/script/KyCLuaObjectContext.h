#pragma once
#include "frontend/Object.h"
#include "frontend/Type.h"
#include "frontend/Value.h"
#include "script/KyCAPILuaEventArgs.h"

#include <span>
#include <variant>
#include <vector>

namespace KyCommonAPI {

class KyCLuaTypeDescriptor;

// The context of a type descriptor's handlers: the member a handler reaches
// (a field, the type itself for "new", or the methods of one name) and the
// invocation that picks an overload, converts the arguments and appends the
// result and the out values.
class KyCLuaObjectContext : public fe::Object {
public:
  FE_DECLARE_TYPE()
  using MemberInfo = std::variant<const fe::FieldInfo*, const fe::Type*, const fe::MethodInfo*>;

  // The descriptor is borrowed: it owns the handlers that own this context.
  KyCLuaObjectContext(const KyCLuaTypeDescriptor* descriptor, MemberInfo member);
  explicit KyCLuaObjectContext(const KyCLuaTypeDescriptor* descriptor);

  void Add(MemberInfo member);
  // Null without members.
  const MemberInfo* FirstMemberInfo() const noexcept {
    return m_memberInfos.empty() ? nullptr : &m_memberInfos[0];
  }
  std::span<const MemberInfo> MemberInfos() const noexcept { return m_memberInfos; }
  const KyCLuaTypeDescriptor& Descriptor() const noexcept { return *m_object; }

  // True without member or for the type itself; a method's or field's own flag.
  bool IsMethodStatic() const;
  // Runs the call of the handler with these arguments; results go to args.
  void Invoke(const fe::Ref<KyCAPILuaEventArgs>& args) const;

  // The value for the parameter type: null and values of the type stay, a
  // double for an enumeration gives the enumeration value of its 64-bit
  // integer part, anything else the platform's general conversion.
  static fe::Value Convert(const fe::Value& value, const fe::Type& parameterType);
  static fe::Value Convert(const fe::Value& value, const fe::ParameterInfo& parameter) {
    return Convert(value, parameter.ParameterType());
  }
  // The values' own types, the root type for null.
  static std::vector<const fe::Type*> GetTypes(std::span<const fe::Value> values);
  // GetTypes, except that a single null argument gives no type list (null).
  static const std::vector<const fe::Type*>* GetTypesForBinding(std::span<const fe::Value> values,
                                                                std::vector<const fe::Type*>& rStorage);
  // The script library name of a type: Foo, Pair_Foo_Bar, Foo_O; with the
  // namespace in front unless bShort.
  static fe::String GetLibNameOfType(const fe::Type& type, bool bShort);
  // The default value of a type: zero for numbers and enumerations, else a
  // new instance by its constructor without parameters.
  static fe::Value DefaultValue(const fe::Type& type);

private:
  const KyCLuaTypeDescriptor* m_object;
  std::vector<MemberInfo> m_memberInfos;
};

} // namespace KyCommonAPI
