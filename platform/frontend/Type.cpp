#include "frontend/Type.h"

#include "frontend/Exception.h"
#include "frontend/MethodDelegate.h"
#include "frontend/Module.h"
#include "frontend/TypeBuilder.h"

#include <algorithm>
#include <string>

namespace fe {

namespace detail {
void ThrowInstanceMissing() {
  throw ArgumentNullException(L"obj", L"Non-static member requires a target.");
}
void ThrowInstanceMismatch() {
  throw ArgumentException(L"Object does not match target type.", L"obj");
}
void ThrowDelegateBindFailure() {
  throw ArgumentException(L"Cannot bind to the target method because its signature or security transparency "
                          L"is not compatible with that of the delegate type.");
}
void CheckArgumentCount(std::size_t given, std::size_t expected) {
  if (given != expected)
    throw ArgumentException(L"Parameter count mismatch.", L"parameters");
}
} // namespace detail

// --- members -----------------------------------------------------------------

FieldInfo::FieldInfo(String name, TypeGetter type, Getter get, Setter set, bool isStatic, bool isConstant,
                     std::vector<Ref<Attribute>> attributes)
    : m_name(std::move(name)), m_type(type), m_get(get), m_set(set), m_isStatic(isStatic),
      m_isConstant(isConstant), m_attributes(std::move(attributes)) {}

Value FieldInfo::GetValue(const Object* instance) const {
  return m_get(instance);
}

void FieldInfo::SetValue(Object* instance, const Value& value) const {
  if (m_set == nullptr)
    throw MemberAccessException(String::Concat({L"Cannot set the read-only field '", m_name.View(), L"'."}));
  m_set(instance, value);
}

Ref<Object> ConstructorInfo::Invoke(std::span<Value> args) const {
  return m_invoke(args);
}

Value MethodInfo::Invoke(Object* instance, std::span<Value> args) const {
  return m_invoke(instance, args);
}

bool MethodInfo::HasSameSignature(const MethodInfo& other) const {
  if (m_name != other.m_name || m_parameters.size() != other.m_parameters.size())
    return false;
  for (std::size_t i = 0; i < m_parameters.size(); ++i)
    if (&m_parameters[i].ParameterType() != &other.m_parameters[i].ParameterType())
      return false;
  return true;
}

const MethodInfo* MethodInfo::GetOverridden() const {
  if (!m_isOverride)
    return nullptr;
  for (const Type* t = m_declaringType->BaseType(); t != nullptr; t = t->BaseType())
    for (auto& m : t->GetDeclaredMethods())
      if (!m.IsStatic() && m.HasSameSignature(*this))
        return &m;
  return nullptr;
}

std::vector<Ref<Attribute>> MethodInfo::GetCustomAttributes(bool inherit) const {
  std::vector<Ref<Attribute>> result(m_attributes);
  if (inherit)
    for (const MethodInfo* m = GetOverridden(); m != nullptr; m = m->GetOverridden())
      for (auto& a : m->m_attributes)
        if (a->Inherited())
          result.push_back(a);
  return result;
}

// --- Type --------------------------------------------------------------------

String Type::ModuleQualifiedName() const {
  return String::Concat({m_fullName.View(), L", ", GetModule().Name().View()});
}

std::vector<const Type*> Type::GetGenericArguments() const {
  std::vector<const Type*> args;
  args.reserve(m_genericArguments.size());
  for (TypeGetter g : m_genericArguments)
    args.push_back(&g());
  return args;
}

bool Type::IsSameOrSubclassOf(const Type& other) const noexcept {
  for (const Type* t = this; t != nullptr; t = t->m_base)
    if (t == &other)
      return true;
  return false;
}

std::vector<Ref<Attribute>> Type::GetCustomAttributes(bool inherit) const {
  std::vector<Ref<Attribute>> result(m_attributes);
  if (inherit)
    for (const Type* t = m_base; t != nullptr; t = t->m_base)
      for (auto& a : t->m_attributes)
        if (a->Inherited())
          result.push_back(a);
  return result;
}

std::vector<const FieldInfo*> Type::GetFields() const {
  std::vector<const FieldInfo*> result;
  for (const Type* t = this; t != nullptr; t = t->m_base)
    for (auto& f : t->m_fields)
      result.push_back(&f);
  return result;
}

const FieldInfo* Type::GetField(std::wstring_view name) const {
  for (const Type* t = this; t != nullptr; t = t->m_base)
    for (auto& f : t->m_fields)
      if (f.Name().View() == name)
        return &f;
  return nullptr;
}

std::vector<const MethodInfo*> Type::GetInstanceMethods() const {
  std::vector<const MethodInfo*> result;
  std::vector<const MethodInfo*> overrides;
  for (const Type* t = this; t != nullptr; t = t->m_base)
    for (auto& m : t->m_methods) {
      if (m.IsStatic())
        continue;
      // A base method that a more derived override replaces is not listed.
      bool replaced = false;
      for (const MethodInfo* o : overrides)
        replaced = replaced || o->HasSameSignature(m);
      if (replaced)
        continue;
      result.push_back(&m);
      if (m.IsOverride())
        overrides.push_back(&m);
    }
  return result;
}

std::vector<const Type*> Type::GetInterfaces() const {
  std::vector<const Type*> result;
  auto add = [&](auto& self, const Type& i) -> void {
    for (const Type* r : result)
      if (r == &i)
        return;
    result.push_back(&i);
    for (TypeGetter g : i.m_interfaces)
      self(self, g());
  };
  for (const Type* t = this; t != nullptr; t = t->m_base)
    for (TypeGetter g : t->m_interfaces)
      add(add, g());
  return result;
}

bool Type::IsAssignableFrom(const Type& from) const {
  // Every value is an object, an interface included.
  if (this == &Object::TypeOf() || from.IsSameOrSubclassOf(*this))
    return true;
  if (!IsInterface())
    return false;
  for (const Type* i : from.GetInterfaces())
    if (i == this)
      return true;
  return false;
}

const Type& Type::MakeGenericType(std::span<const Type* const> arguments) const {
  if (!IsGenericTypeDefinition())
    throw InvalidOperationException(String::Concat(
        {m_fullName.View(), L" is not a GenericTypeDefinition. MakeGenericType may only be "
                            L"called on a type for which Type.IsGenericTypeDefinition is true."}));
  for (TypeGetter g : m_constructions) {
    const Type& c = g();
    std::vector<const Type*> have = c.GetGenericArguments();
    if (have.size() == arguments.size() && std::equal(have.begin(), have.end(), arguments.begin()))
      return c;
  }
  throw ArgumentException(String::Concat({L"The generic type '", m_fullName.View(),
                                          L"' has no construction with these arguments."}),
                          L"typeArguments");
}

std::vector<const MethodInfo*> Type::GetStaticMethods() const {
  std::vector<const MethodInfo*> result;
  for (auto& m : m_methods)
    if (m.IsStatic())
      result.push_back(&m);
  return result;
}

Ref<Object> Type::CreateInstance() const {
  return CreateInstance({});
}

Ref<Object> Type::CreateInstance(std::span<Value> args) const {
  const ConstructorInfo* chosen = nullptr;
  if (!IsAbstract() && !IsInterface())
    for (auto& c : m_constructors)
      if (c.GetParameters().size() == args.size()) {
        if (chosen != nullptr)
          throw AmbiguousMatchException();
        chosen = &c;
      }
  if (chosen == nullptr)
    throw MemberAccessException(
        String::Concat({L"Constructor on type '", m_fullName.View(), L"' not found."}));
  return chosen->Invoke(args);
}

Value Type::InvokeMethod(std::wstring_view name, Object* instance, std::span<Value> args) const {
  const MethodInfo* chosen = nullptr;
  auto consider = [&](const MethodInfo* m) {
    if (m->Name().View() == name && m->GetParameters().size() == args.size()) {
      if (chosen != nullptr)
        throw AmbiguousMatchException();
      chosen = m;
    }
  };
  for (const MethodInfo* m : instance != nullptr ? GetInstanceMethods() : GetStaticMethods())
    consider(m);
  if (chosen == nullptr)
    throw MemberAccessException(
        String::Concat({L"Method '", m_fullName.View(), L".", name, L"' not found."}));
  return chosen->Invoke(instance, args);
}

const wchar_t* Type::GetEnumName(std::int64_t value) const noexcept {
  for (auto& m : m_enumMembers)
    if (m.value == value)
      return m.name;
  return nullptr;
}

Ref<Object> Type::AsObject() const {
  // Types are never released: the reference owns nothing.
  return Ref<Object>(Ref<Object>(), const_cast<Type*>(this));
}

// --- TypeBuilder ---------------------------------------------------------------

TypeBuilder::TypeBuilder(ModuleGetter module, String ns, String name, TypeFlags flags) : m_type(new Type()) {
  m_type->m_module = module;
  m_type->m_namespace = std::move(ns);
  m_type->m_name = std::move(name);
  m_type->m_flags = flags;
}

TypeBuilder::TypeBuilder(TypeBuilder&&) noexcept = default;
TypeBuilder& TypeBuilder::operator=(TypeBuilder&&) noexcept = default;
TypeBuilder::~TypeBuilder() = default;

TypeBuilder TypeBuilder::Enum(ModuleGetter module, String ns, String name,
                              std::span<const EnumMember> members, bool flagSet) {
  TypeFlags flags = TypeFlags::Enum | TypeFlags::ValueType | TypeFlags::Sealed;
  if (flagSet)
    flags = flags | TypeFlags::FlagSet;
  TypeBuilder b(module, std::move(ns), std::move(name), flags);
  b.m_type->m_enumMembers = members;
  b.Base<Object>();
  return b;
}

TypeBuilder& TypeBuilder::Base(const Type& base) {
  m_type->m_base = &base;
  return *this;
}

TypeBuilder& TypeBuilder::GenericDefinition(TypeGetter definition) {
  m_type->m_genericDefinition = definition;
  return *this;
}

TypeBuilder& TypeBuilder::Constructions(std::initializer_list<TypeGetter> constructions) {
  m_type->m_constructions.assign(constructions.begin(), constructions.end());
  return Flags(TypeFlags::GenericDefinition);
}

TypeBuilder& TypeBuilder::ElementType(TypeGetter element) {
  m_type->m_elementType = element;
  return Flags(TypeFlags::Array);
}

TypeBuilder& TypeBuilder::Interface(TypeGetter interfaceType) {
  m_type->m_interfaces.push_back(interfaceType);
  return *this;
}

TypeBuilder& TypeBuilder::Flags(TypeFlags flags) {
  m_type->m_flags = m_type->m_flags | flags;
  return *this;
}

TypeBuilder& TypeBuilder::GenericArguments(std::initializer_list<TypeGetter> arguments) {
  m_type->m_genericArguments.assign(arguments.begin(), arguments.end());
  return Flags(TypeFlags::Generic);
}

namespace {
void CheckUsage(const Attribute& attribute, AttributeTargets target, std::span<const Ref<Attribute>> present,
                std::wstring_view where) {
  if (!HasTarget(attribute.ValidOn(), target))
    throw InvalidOperationException(String::Concat({L"Attribute '", attribute.GetType().Name().View(),
                                                    L"' is not valid on this declaration type: ", where}));
  if (!attribute.AllowMultiple())
    for (auto& a : present)
      if (&a->GetType() == &attribute.GetType())
        throw InvalidOperationException(
            String::Concat({L"Duplicate '", attribute.GetType().Name().View(), L"' attribute on ", where}));
}
} // namespace

TypeBuilder& TypeBuilder::Attribute(Ref<fe::Attribute> attribute) {
  if (attribute == nullptr)
    throw ArgumentNullException(L"attribute");
  AttributeTargets target = m_type->IsEnum()        ? AttributeTargets::Enum
                            : m_type->IsInterface() ? AttributeTargets::Interface
                            : m_type->IsValueType() ? AttributeTargets::Struct
                                                    : AttributeTargets::Class;
  CheckUsage(*attribute, target, m_type->m_attributes, m_type->m_name.View());
  m_type->m_attributes.push_back(std::move(attribute));
  return *this;
}

TypeBuilder& TypeBuilder::AddField(FieldInfo field) {
  std::vector<Ref<fe::Attribute>> checked;
  for (auto& a : field.m_attributes) {
    if (a == nullptr)
      throw ArgumentNullException(L"attribute");
    CheckUsage(*a, AttributeTargets::Field, checked, field.m_name.View());
    checked.push_back(a);
  }
  m_type->m_fields.push_back(std::move(field));
  return *this;
}

TypeBuilder& TypeBuilder::AddConstructor(ConstructorInfo constructor) {
  m_type->m_constructors.push_back(std::move(constructor));
  return *this;
}

TypeBuilder& TypeBuilder::AddMethod(MethodInfo method) {
  std::vector<Ref<fe::Attribute>> checked;
  for (auto& a : method.m_attributes) {
    if (a == nullptr)
      throw ArgumentNullException(L"attribute");
    CheckUsage(*a, AttributeTargets::Method, checked, method.m_name.View());
    checked.push_back(a);
  }
  m_type->m_methods.push_back(std::move(method));
  return *this;
}

const Type& TypeBuilder::Build() {
  Type& t = *m_type;
  t.m_fullName =
      t.m_namespace.Length() == 0 ? t.m_name : String::Concat({t.m_namespace.View(), L".", t.m_name.View()});
  for (auto& f : t.m_fields)
    f.m_declaringType = &t;
  for (auto& c : t.m_constructors)
    c.m_declaringType = &t;
  for (auto& m : t.m_methods)
    m.m_declaringType = &t;
  // The module learns of the type while the builder still owns it, so that a
  // registration that fails (out of memory) releases the type rather than
  // losing it. Types live for the whole process, past every static that might
  // still ask for one while it is destroyed.
  t.GetModule().AddType(t);
  return *m_type.release();
}

} // namespace fe
