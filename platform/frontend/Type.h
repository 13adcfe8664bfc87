#pragma once
#include "frontend/Attribute.h"
#include "frontend/Object.h"
#include "frontend/String.h"
#include "frontend/Value.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace fe {

class Module;
class Type;

// How a type, field or method refers to another type: through its TypeOf
// function, resolved on first use, so that types may refer to each other (or
// to themselves) without an order of initialisation.
using TypeGetter = const Type& (*)();
using ModuleGetter = const Module& (*)();

enum class TypeFlags : std::uint32_t {
  None = 0,
  Abstract = 1,
  Interface = 2,
  ValueType = 4,
  Enum = 8,
  // An enumeration whose values are bit sets; printed as joined member names.
  FlagSet = 16,
  Generic = 32,
  Array = 64,
  Sealed = 128,
  Primitive = 256,
  // An open generic type (Pair`2) whose constructions are known to it.
  GenericDefinition = 512,
};
constexpr TypeFlags operator|(TypeFlags a, TypeFlags b) {
  return static_cast<TypeFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(TypeFlags set, TypeFlags f) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(f)) != 0;
}

// One member of an enumeration, in declaration order.
struct EnumMember {
  const wchar_t* name;
  std::int64_t value;
};

class ParameterInfo {
public:
  ParameterInfo(TypeGetter type, bool isOut) : m_type(type), m_isOut(isOut) {}
  const Type& ParameterType() const { return m_type(); }
  // Written back into the argument list by Invoke.
  bool IsOut() const noexcept { return m_isOut; }

private:
  TypeGetter m_type;
  bool m_isOut;
};

class FieldInfo {
public:
  using Getter = Value (*)(const Object* instance);
  using Setter = void (*)(Object* instance, const Value& value);

  FieldInfo(String name, TypeGetter type, Getter get, Setter set, bool isStatic, bool isConstant,
            std::vector<Ref<Attribute>> attributes);

  const String& Name() const noexcept { return m_name; }
  const Type& FieldType() const { return m_type(); }
  const Type& DeclaringType() const noexcept { return *m_declaringType; }
  bool IsStatic() const noexcept { return m_isStatic; }
  bool IsReadOnly() const noexcept { return m_set == nullptr; }
  bool IsLiteral() const noexcept { return m_isStatic && m_set == nullptr && m_isConstant; }

  // instance is ignored for a static field. A missing instance raises
  // ArgumentNullException ("obj"), an instance of another class
  // ArgumentException, a value of another kind InvalidCastException, writing a
  // read-only field MemberAccessException.
  Value GetValue(const Object* instance) const;
  void SetValue(Object* instance, const Value& value) const;

  std::span<const Ref<Attribute>> GetCustomAttributes() const noexcept { return m_attributes; }
  template <class A> Ref<A> GetCustomAttribute() const {
    for (auto& a : m_attributes)
      if (auto hit = As<A>(a))
        return hit;
    return nullptr;
  }

private:
  friend class TypeBuilder;
  String m_name;
  TypeGetter m_type;
  Getter m_get;
  Setter m_set;
  bool m_isStatic;
  bool m_isConstant;
  const Type* m_declaringType = nullptr;
  std::vector<Ref<Attribute>> m_attributes;
};

class ConstructorInfo {
public:
  using Invoker = Ref<Object> (*)(std::span<Value> args);
  ConstructorInfo(std::vector<ParameterInfo> parameters, Invoker invoke)
      : m_parameters(std::move(parameters)), m_invoke(invoke) {}

  std::span<const ParameterInfo> GetParameters() const noexcept { return m_parameters; }
  const Type& DeclaringType() const noexcept { return *m_declaringType; }
  // Arguments must match the parameters in number (ArgumentException) and kind
  // (InvalidCastException).
  Ref<Object> Invoke(std::span<Value> args) const;

private:
  friend class TypeBuilder;
  std::vector<ParameterInfo> m_parameters;
  Invoker m_invoke;
  const Type* m_declaringType = nullptr;
};

class MethodInfo {
public:
  using Invoker = Value (*)(Object* instance, std::span<Value> args);
  MethodInfo(String name, TypeGetter returnType, std::vector<ParameterInfo> parameters, bool isStatic,
             Invoker invoke, std::vector<Ref<Attribute>> attributes = {}, bool isOverride = false)
      : m_name(std::move(name)), m_returnType(returnType), m_parameters(std::move(parameters)),
        m_isStatic(isStatic), m_isOverride(isOverride), m_invoke(invoke),
        m_attributes(std::move(attributes)) {}

  const String& Name() const noexcept { return m_name; }
  // Null for a method without result.
  const Type* ReturnType() const { return m_returnType ? &m_returnType() : nullptr; }
  std::span<const ParameterInfo> GetParameters() const noexcept { return m_parameters; }
  bool IsStatic() const noexcept { return m_isStatic; }
  const Type& DeclaringType() const noexcept { return *m_declaringType; }

  // Calls the method on instance (ignored for a static method). Out
  // parameters are written back into args. The result is null for a method
  // without result. Count and kind errors as for constructors; a missing or
  // foreign instance as for fields.
  Value Invoke(Object* instance, std::span<Value> args) const;

  // An override of a virtual method of a base type: it hides the base
  // method from GetInstanceMethods and inherits its attributes.
  bool IsOverride() const noexcept { return m_isOverride; }
  // Same name and the same parameter types.
  bool HasSameSignature(const MethodInfo& other) const;
  // The method of a base type that this override replaces (the nearest), or
  // null for a method that overrides nothing.
  const MethodInfo* GetOverridden() const;

  // The method's own attributes; with inherit, also those marked Inherited of
  // the methods it overrides, nearest first.
  std::vector<Ref<Attribute>> GetCustomAttributes(bool inherit = true) const;
  template <class A> Ref<A> GetCustomAttribute(bool inherit = true) const {
    for (auto& a : GetCustomAttributes(inherit))
      if (auto hit = As<A>(a))
        return hit;
    return nullptr;
  }

private:
  friend class TypeBuilder;
  String m_name;
  TypeGetter m_returnType;
  std::vector<ParameterInfo> m_parameters;
  bool m_isStatic;
  bool m_isOverride;
  Invoker m_invoke;
  std::vector<Ref<Attribute>> m_attributes;
  const Type* m_declaringType = nullptr;
};

// Run-time type information. One object per type, living for the whole
// process; identity is the address. Built by TypeBuilder.
class Type final : public Object {
public:
  FE_DECLARE_TYPE()

  const String& Name() const noexcept { return m_name; }
  const String& Namespace() const noexcept { return m_namespace; }
  // Namespace and name joined by a point ("KyCommonAPI.Consts.KySPatient").
  const String& FullName() const noexcept { return m_fullName; }
  const Module& GetModule() const { return m_module(); }
  // FullName, a comma, a blank and the module's name.
  String ModuleQualifiedName() const;
  // Null for the root.
  const Type* BaseType() const noexcept { return m_base; }

  TypeFlags Flags() const noexcept { return m_flags; }
  bool IsAbstract() const noexcept { return HasFlag(m_flags, TypeFlags::Abstract); }
  bool IsInterface() const noexcept { return HasFlag(m_flags, TypeFlags::Interface); }
  bool IsValueType() const noexcept { return HasFlag(m_flags, TypeFlags::ValueType); }
  bool IsEnum() const noexcept { return HasFlag(m_flags, TypeFlags::Enum); }
  bool IsGenericType() const noexcept { return HasFlag(m_flags, TypeFlags::Generic); }
  bool IsArray() const noexcept { return HasFlag(m_flags, TypeFlags::Array); }
  bool IsSealed() const noexcept { return HasFlag(m_flags, TypeFlags::Sealed); }
  bool IsPrimitive() const noexcept { return HasFlag(m_flags, TypeFlags::Primitive); }
  bool IsGenericTypeDefinition() const noexcept { return HasFlag(m_flags, TypeFlags::GenericDefinition); }
  std::vector<const Type*> GetGenericArguments() const;
  // The open type of a constructed generic type, else null.
  const Type* GetGenericTypeDefinition() const {
    return m_genericDefinition ? &m_genericDefinition() : nullptr;
  }
  // The construction of this generic definition with the arguments, in order.
  // InvalidOperationException on a type that is no generic definition,
  // ArgumentException for a wrong number of arguments or a construction the
  // definition does not know (C++ builds generic types at compile time).
  const Type& MakeGenericType(std::span<const Type* const> arguments) const;
  // The element type of an array type, else null.
  const Type* GetElementType() const { return m_elementType ? &m_elementType() : nullptr; }

  // The interfaces this type implements, its bases' and the interfaces'
  // own bases included, each once, nearest first.
  std::vector<const Type*> GetInterfaces() const;
  // A value of type from may stand where this type is wanted: the same type,
  // a derived class, or an implementation of this interface.
  bool IsAssignableFrom(const Type& from) const;

  // This type is other or derives from it.
  bool IsSameOrSubclassOf(const Type& other) const noexcept;
  bool IsSubclassOf(const Type& other) const noexcept { return this != &other && IsSameOrSubclassOf(other); }

  // Attributes of this type; with inherit, also those of its bases that are
  // marked Inherited (an attribute on a generic base reaches its derived classes).
  std::vector<Ref<Attribute>> GetCustomAttributes(bool inherit = true) const;
  template <class A> Ref<A> GetCustomAttribute(bool inherit = true) const {
    for (const Type* t = this; t != nullptr; t = inherit ? t->m_base : nullptr)
      for (auto& a : t->m_attributes)
        if (t == this || a->Inherited())
          if (auto hit = As<A>(a))
            return hit;
    return nullptr;
  }

  // Public fields: this type's in declaration order, then those of its bases.
  std::span<const FieldInfo> GetDeclaredFields() const noexcept { return m_fields; }
  std::vector<const FieldInfo*> GetFields() const;
  const FieldInfo* GetField(std::wstring_view name) const;

  std::span<const ConstructorInfo> GetConstructors() const noexcept { return m_constructors; }
  // Instance methods declared here and inherited, and the static methods
  // declared by this type itself.
  std::span<const MethodInfo> GetDeclaredMethods() const noexcept { return m_methods; }
  std::vector<const MethodInfo*> GetInstanceMethods() const;
  std::vector<const MethodInfo*> GetStaticMethods() const;

  // A new instance by the constructor without parameters; MemberAccessException
  // when the type has none or is abstract.
  Ref<Object> CreateInstance() const;
  // A new instance by the one constructor taking args.size() arguments.
  Ref<Object> CreateInstance(std::span<Value> args) const;
  // Calls the method of that name taking args.size() arguments: an instance
  // method (declared or inherited) when instance is given, else a static one.
  // None: MemberAccessException; several: AmbiguousMatchException.
  Value InvokeMethod(std::wstring_view name, Object* instance, std::span<Value> args) const;

  // Enumerations: members in declaration order; the first member of a value
  // names it. Null where no member has the value.
  std::span<const EnumMember> GetEnumMembers() const noexcept { return m_enumMembers; }
  const wchar_t* GetEnumName(std::int64_t value) const noexcept;

  String ToString() const override { return m_fullName; }

  // This type as a front-end object reference (for values); types are never released.
  Ref<Object> AsObject() const;

private:
  friend class TypeBuilder;
  Type() = default;

  String m_name;
  String m_namespace;
  String m_fullName;
  ModuleGetter m_module = nullptr;
  const Type* m_base = nullptr;
  TypeFlags m_flags = TypeFlags::None;
  std::vector<TypeGetter> m_genericArguments;
  TypeGetter m_genericDefinition = nullptr;
  std::vector<TypeGetter> m_constructions;
  TypeGetter m_elementType = nullptr;
  std::vector<TypeGetter> m_interfaces;
  std::vector<Ref<Attribute>> m_attributes;
  std::vector<FieldInfo> m_fields;
  std::vector<ConstructorInfo> m_constructors;
  std::vector<MethodInfo> m_methods;
  std::span<const EnumMember> m_enumMembers;
};

inline bool operator==(const Type& a, const Type& b) noexcept {
  return &a == &b;
}

} // namespace fe
