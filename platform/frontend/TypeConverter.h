#pragma once
#include "frontend/Attribute.h"
#include "frontend/CultureInfo.h"
#include "frontend/Object.h"
#include "frontend/Type.h"
#include "frontend/Value.h"

#include <vector>

namespace fe {

// Describes a property a converter works for (markup, property editors).
class PropertyDescriptor {
public:
  PropertyDescriptor(String name, const Type& propertyType)
      : m_name(std::move(name)), m_type(&propertyType) {}
  const String& Name() const noexcept { return m_name; }
  const Type& PropertyType() const noexcept { return *m_type; }

private:
  String m_name;
  const Type* m_type;
};

// What a converter learns about the place of a conversion.
class ITypeDescriptorContext {
public:
  virtual ~ITypeDescriptorContext() = default;
  // The service object of that type, or null.
  virtual Ref<Object> GetService(const Type& serviceType) const = 0;
  // The property being converted, or null.
  virtual const PropertyDescriptor* GetPropertyDescriptor() const = 0;
};

// The markup loader's service: the type that the text being loaded becomes.
class IDestinationTypeProvider : public Object {
public:
  FE_DECLARE_TYPE()
  virtual const Type* GetDestinationType() const = 0;
};

// A plain context for hosts and tests: a list of services and an optional property.
class TypeDescriptorContext final : public ITypeDescriptorContext {
public:
  explicit TypeDescriptorContext(const PropertyDescriptor* property = nullptr) : m_property(property) {}
  void AddService(Ref<Object> service) { m_services.push_back(std::move(service)); }
  Ref<Object> GetService(const Type& serviceType) const override;
  const PropertyDescriptor* GetPropertyDescriptor() const override { return m_property; }

private:
  const PropertyDescriptor* m_property;
  std::vector<Ref<Object>> m_services;
};

// A destination-type service that names one type.
class DestinationTypeProvider final : public IDestinationTypeProvider {
public:
  FE_DECLARE_TYPE()
  explicit DestinationTypeProvider(const Type* type) : m_type(type) {}
  const Type* GetDestinationType() const override { return m_type; }

private:
  const Type* m_type;
};

// How to rebuild an object: a constructor and its arguments (what a converter
// gives for "to a constructor description").
class InstanceDescriptor final : public Object {
public:
  FE_DECLARE_TYPE()
  InstanceDescriptor(const ConstructorInfo& constructor, std::vector<Value> arguments)
      : m_constructor(&constructor), m_arguments(std::move(arguments)) {}
  const ConstructorInfo& MemberInfo() const noexcept { return *m_constructor; }
  const std::vector<Value>& Arguments() const noexcept { return m_arguments; }
  // A new object made by the constructor with the arguments.
  Ref<Object> Invoke() const;

private:
  const ConstructorInfo* m_constructor;
  std::vector<Value> m_arguments;
};

// Converts values of a type from and to other types, texts first of all. This
// base converts nothing from anything and only to text (by ToString); derived
// converters extend it and fall back to it.
class TypeConverter : public Object {
public:
  FE_DECLARE_TYPE()

  virtual bool CanConvertFrom(const ITypeDescriptorContext* context, const Type& sourceType) const;
  virtual bool CanConvertTo(const ITypeDescriptorContext* context, const Type* destinationType) const;
  virtual Value ConvertFrom(const ITypeDescriptorContext* context, const CultureInfo* culture,
                            const Value& value) const;
  // ArgumentNullException ("destinationType") for a null destination.
  virtual Value ConvertTo(const ITypeDescriptorContext* context, const CultureInfo* culture,
                          const Value& value, const Type* destinationType) const;

  Value ConvertFromInvariantString(const String& text) const;
  Value ConvertFromString(const String& text) const;

protected:
  // The standard errors (NotSupportedException): "<converter> cannot convert
  // from <type>." and "'<converter>' is unable to convert '<type>' to '<type>'.".
  [[noreturn]] void ThrowCannotConvertFrom(const Value& value) const;
  [[noreturn]] void ThrowCannotConvertTo(const Value& value, const Type& destinationType) const;
};

// Names the converter class of the type (and of its derived classes) that carries it.
class TypeConverterAttribute final : public Attribute {
public:
  FE_DECLARE_TYPE()
  explicit TypeConverterAttribute(const Type& converterType) : m_converterType(&converterType) {}
  const Type& ConverterType() const noexcept { return *m_converterType; }
  AttributeTargets ValidOn() const override { return AttributeTargets::All; }

private:
  const Type* m_converterType;
};

class TypeDescriptor {
public:
  // The converter named by the type's TypeConverterAttribute (its own or a
  // base's), made by its parameterless constructor; the base converter when
  // there is none.
  static Ref<TypeConverter> GetConverter(const Type& type);
};

} // namespace fe
