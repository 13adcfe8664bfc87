#include "frontend/TypeConverter.h"

#include "frontend/Exception.h"
#include "frontend/Module.h"
#include "frontend/TypeBuilder.h"

namespace fe {

const Type& IDestinationTypeProvider::TypeOf() {
  static const Type& type =
      TypeBuilder(&PlatformModule, L"System.Markup", L"IDestinationTypeProvider", TypeFlags::Interface)
          .Build();
  return type;
}

const Type& DestinationTypeProvider::TypeOf() {
  static const Type& type = TypeBuilder(&PlatformModule, L"System.Markup", L"DestinationTypeProvider")
                                .Base<IDestinationTypeProvider>()
                                .Build();
  return type;
}

const Type& InstanceDescriptor::TypeOf() {
  static const Type& type =
      TypeBuilder(&PlatformModule, L"System.ComponentModel", L"InstanceDescriptor", TypeFlags::Sealed)
          .Base<Object>()
          .Build();
  return type;
}

const Type& TypeConverter::TypeOf() {
  static const Type& type = TypeBuilder(&PlatformModule, L"System.ComponentModel", L"TypeConverter")
                                .Base<Object>()
                                .Constructor<TypeConverter>()
                                .Build();
  return type;
}

const Type& TypeConverterAttribute::TypeOf() {
  static const Type& type =
      TypeBuilder(&PlatformModule, L"System.ComponentModel", L"TypeConverterAttribute", TypeFlags::Sealed)
          .Base<Attribute>()
          .Build();
  return type;
}

Ref<Object> TypeDescriptorContext::GetService(const Type& serviceType) const {
  for (auto& s : m_services)
    if (s->GetType().IsSameOrSubclassOf(serviceType))
      return s;
  return nullptr;
}

Ref<Object> InstanceDescriptor::Invoke() const {
  std::vector<Value> args(m_arguments);
  return m_constructor->Invoke(args);
}

bool TypeConverter::CanConvertFrom(const ITypeDescriptorContext*, const Type&) const {
  return false;
}

bool TypeConverter::CanConvertTo(const ITypeDescriptorContext*, const Type* destinationType) const {
  return destinationType == &fe::TypeOf<String>();
}

Value TypeConverter::ConvertFrom(const ITypeDescriptorContext*, const CultureInfo*,
                                 const Value& value) const {
  ThrowCannotConvertFrom(value);
}

Value TypeConverter::ConvertTo(const ITypeDescriptorContext*, const CultureInfo*, const Value& value,
                               const Type* destinationType) const {
  if (destinationType == nullptr)
    throw ArgumentNullException(L"destinationType");
  if (destinationType == &fe::TypeOf<String>())
    return value.IsNull() ? Value(String::Empty) : Value(value.ToString());
  ThrowCannotConvertTo(value, *destinationType);
}

Value TypeConverter::ConvertFromInvariantString(const String& text) const {
  return ConvertFrom(nullptr, CultureInfo::InvariantCulture().get(), Value(text));
}

Value TypeConverter::ConvertFromString(const String& text) const {
  return ConvertFrom(nullptr, CultureInfo::CurrentUICulture().get(), Value(text));
}

void TypeConverter::ThrowCannotConvertFrom(const Value& value) const {
  const Type* source = value.GetType();
  throw NotSupportedException(String::Concat({GetType().Name().View(), L" cannot convert from ",
                                              source ? source->FullName().View() : L"(null)", L"."}));
}

void TypeConverter::ThrowCannotConvertTo(const Value& value, const Type& destinationType) const {
  const Type* source = value.GetType();
  throw NotSupportedException(String::Concat({L"'", GetType().Name().View(), L"' is unable to convert '",
                                              source ? source->FullName().View() : L"(null)", L"' to '",
                                              destinationType.FullName().View(), L"'."}));
}

Ref<TypeConverter> TypeDescriptor::GetConverter(const Type& type) {
  if (auto attribute = type.GetCustomAttribute<TypeConverterAttribute>(true)) {
    auto converter = As<TypeConverter>(attribute->ConverterType().CreateInstance());
    if (converter == nullptr)
      throw InvalidCastException(String::Concat(
          {L"'", attribute->ConverterType().FullName().View(), L"' is not a type converter."}));
    return converter;
  }
  return New<TypeConverter>();
}

} // namespace fe
