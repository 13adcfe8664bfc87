// Type information and constructors of the four descriptive attributes.
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "frontend/TypeConverter.h"
#include "frontend/TypeRegistry.h"
#include "model/KyCDefaultValueFactoryAttribute.h"
#include "model/KyCGenerateViewModelAttribute.h"
#include "model/KyCGuiModelAttribute.h"
#include "model/KyCIgnoreValueAttribute.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI {

namespace {
// Called from the member initializers, so a null type throws before the attribute exists. The type
// is held as an object, which is how KyCDefaultValueFactoryAttribute::Value tells it from a type
// name.
fe::Value TypeValue(const fe::Type* type, const wchar_t* paramName) {
  if (type == nullptr)
    throw fe::ArgumentNullException(fe::String(paramName));
  return fe::Value(type->AsObject());
}

// Only an absent name is refused. An unknown name passes here; KyCDefaultValueFactoryAttribute
// looks its name up when the value is first read.
fe::Value NameValue(fe::String name, const wchar_t* paramName) {
  if (name.IsNull())
    throw fe::ArgumentNullException(fe::String(paramName));
  return fe::Value(std::move(name));
}
} // namespace

// The type is built on the first call and the same object is returned from then on; the
// function-local static makes concurrent first calls wait for one build.
const fe::Type& KyCGenerateViewModelAttribute::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI",
                                                L"KyCGenerateViewModelAttribute", fe::TypeFlags::Sealed)
                                    .Base<fe::Attribute>()
                                    .Constructor<KyCGenerateViewModelAttribute>()
                                    .Build();
  return type;
}

const fe::Type& KyCIgnoreValueAttribute::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCIgnoreValueAttribute", fe::TypeFlags::Sealed)
          .Base<fe::Attribute>()
          .Method<&KyCIgnoreValueAttribute::Value>(L"get_Value")
          .Build();
  return type;
}

KyCGuiModelAttribute::KyCGuiModelAttribute(const fe::Type* type) : m_typeOrName(TypeValue(type, L"type")) {}
KyCGuiModelAttribute::KyCGuiModelAttribute(const fe::Type* type, fe::Value parameter)
    : m_typeOrName(TypeValue(type, L"type")), m_parameter(std::move(parameter)) {}
KyCGuiModelAttribute::KyCGuiModelAttribute(fe::String typeName)
    : m_typeOrName(NameValue(std::move(typeName), L"typeName")) {}
KyCGuiModelAttribute::KyCGuiModelAttribute(fe::String typeName, fe::Value parameter)
    : m_typeOrName(NameValue(std::move(typeName), L"typeName")), m_parameter(std::move(parameter)) {}

// Only the constructors that take a type name are registered here; the two that take a fe::Type
// pointer are left to C++ callers.
const fe::Type& KyCGuiModelAttribute::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCGuiModelAttribute", fe::TypeFlags::Sealed)
          .Base<fe::Attribute>()
          .Constructor<KyCGuiModelAttribute, fe::String>()
          .Constructor<KyCGuiModelAttribute, fe::String, fe::Value>()
          .Method<&KyCGuiModelAttribute::TypeOrName>(L"get_TypeOrName")
          .Method<&KyCGuiModelAttribute::Parameter>(L"get_Parameter")
          .Build();
  return type;
}

// The base gets an empty value because Value() is overridden and works the value out from m_raw
// and m_text.
KyCDefaultValueFactoryAttribute::KyCDefaultValueFactoryAttribute(const fe::Type* type, fe::String value)
    : fe::DefaultValueAttribute(fe::Value()), m_raw(TypeValue(type, L"type")), m_text(std::move(value)) {}

KyCDefaultValueFactoryAttribute::KyCDefaultValueFactoryAttribute(fe::String typeName, fe::String value)
    : fe::DefaultValueAttribute(fe::Value()), m_raw(NameValue(std::move(typeName), L"typeName")),
      m_text(std::move(value)) {}

// m_raw moves through up to three states: type name, type, converter. With a name and a text, the
// first read takes every step and leaves the converter, so later reads end in the first branch.
// Without a text it stops at the type, and each read creates a new instance. The member is mutable
// so that a const read can store these steps.
fe::Value KyCDefaultValueFactoryAttribute::Value() const {
  if (m_raw.Is<fe::Ref<fe::Object>>()) {
    if (auto converter = fe::As<fe::TypeConverter>(m_raw.Get<fe::Ref<fe::Object>>()))
      return converter->ConvertFromInvariantString(m_text);
  }
  const fe::Type* type = nullptr;
  if (m_raw.Is<fe::String>()) {
    // As a type name is resolved for the front ends: the platform's types,
    // this library's, then every other module of the process.
    fe::PlatformModule();
    KyCommonAPIModule();
    type = fe::TypeRegistry::Instance().Find(m_raw.Get<fe::String>().View());
    // Throws before m_raw changes, so the name is kept and the next read looks it up again.
    if (type == nullptr)
      throw fe::TypeLoadException(
          fe::String::Concat({L"Could not load type '", m_raw.Get<fe::String>().View(), L"'."}));
    m_raw = fe::Value(type->AsObject());
  } else {
    // Reached with a type object, set by the constructor or by an earlier read that had no value
    // text.
    type = dynamic_cast<const fe::Type*>(m_raw.Get<fe::Ref<fe::Object>>().get());
  }
  // Tests for an absent text, not an empty one: an empty text still goes to the converter.
  if (!m_text.IsNull()) {
    fe::Ref<fe::TypeConverter> converter = fe::TypeDescriptor::GetConverter(*type);
    // Stored before the conversion, so the converter stays cached even if the text fails to
    // convert.
    m_raw = fe::Value(fe::Ref<fe::Object>(converter));
    return converter->ConvertFromInvariantString(m_text);
  }
  return fe::Value(type->CreateInstance());
}

const fe::Type& KyCDefaultValueFactoryAttribute::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI",
                                                L"KyCDefaultValueFactoryAttribute", fe::TypeFlags::Sealed)
                                    .Base<fe::DefaultValueAttribute>()
                                    .Constructor<KyCDefaultValueFactoryAttribute, fe::String, fe::String>()
                                    .Build();
  return type;
}

} // namespace KyCommonAPI
