// The type objects of the platform's own classes and primitive types.
#include "frontend/Attribute.h"
#include "frontend/BitmapImage.h"
#include "frontend/BitmapPalette.h"
#include "frontend/CultureInfo.h"
#include "frontend/Decimal.h"
#include "frontend/FormatConvertedBitmap.h"
#include "frontend/Module.h"
#include "frontend/Object.h"
#include "frontend/ResourceDictionary.h"
#include "frontend/Type.h"
#include "frontend/TypeBuilder.h"
#include "frontend/TypeConverter.h"
#include "frontend/WriteableBitmap.h"

namespace fe {

namespace {
// Starts a sealed value type in System, based on Object. The builder comes back unfinished, so the
// type exists only once the caller runs Build.
TypeBuilder Primitive(const wchar_t* name, TypeFlags extra = TypeFlags::Primitive) {
  TypeBuilder b(&PlatformModule, L"System", name, TypeFlags::ValueType | TypeFlags::Sealed | extra);
  b.Base<Object>();
  return b;
}
} // namespace

// The list holds function addresses, so constructing the module builds none of these types; the
// first lookup by plain name, or the first listing, calls them all. A type left out, such as
// NotifyCollectionChangedEventArgs, can be found by name only after something has called its
// TypeOf.
const Module& PlatformModule() {
  // Declared, so that a lookup by name finds a type nobody has used yet.
  static constexpr TypeGetter types[] = {
      &Object::TypeOf,
      &Type::TypeOf,
      &Attribute::TypeOf,
      &DefaultValueAttribute::TypeOf,
      &TypeOf<bool>,
      &TypeOf<wchar_t>,
      &TypeOf<std::int8_t>,
      &TypeOf<std::uint8_t>,
      &TypeOf<std::int16_t>,
      &TypeOf<std::uint16_t>,
      &TypeOf<std::int32_t>,
      &TypeOf<std::uint32_t>,
      &TypeOf<std::int64_t>,
      &TypeOf<std::uint64_t>,
      &TypeOf<float>,
      &TypeOf<double>,
      &TypeOf<Decimal>,
      &TypeOf<String>,
      &Freezable::TypeOf,
      &Media::BitmapSource::TypeOf,
      &Media::BitmapImage::TypeOf,
      &Media::BitmapPalette::TypeOf,
      &Media::WriteableBitmap::TypeOf,
      &Media::FormatConvertedBitmap::TypeOf,
      &CultureInfo::TypeOf,
      &ResourceDictionary::TypeOf,
      &IDestinationTypeProvider::TypeOf,
      &DestinationTypeProvider::TypeOf,
      &InstanceDescriptor::TypeOf,
      &TypeConverter::TypeOf,
      &TypeConverterAttribute::TypeOf,
  };
  // The module keeps a span over the array, not a copy, so the array must be static as well.
  // Construction also enters the module in the TypeRegistry. No references are passed, so its
  // reference count is 0.
  static const Module module(L"fe", types);
  return module;
}

// The root names no base. As in the other TypeOf functions, the static reference makes every call
// return the same object, which IsExactly relies on when it compares addresses.
const Type& Object::TypeOf() {
  static const Type& type = TypeBuilder(&PlatformModule, L"System", L"Object").Constructor<Object>().Build();
  return type;
}

// Marked abstract and given no constructor here, as is Attribute below.
const Type& Type::TypeOf() {
  static const Type& type =
      TypeBuilder(&PlatformModule, L"System", L"Type", TypeFlags::Abstract).Base<Object>().Build();
  return type;
}

const Type& Attribute::TypeOf() {
  static const Type& type =
      TypeBuilder(&PlatformModule, L"System", L"Attribute", TypeFlags::Abstract).Base<Object>().Build();
  return type;
}

// Within the class, Value names the method, so the parameter's type has to be written fe::Value.
DefaultValueAttribute::DefaultValueAttribute(fe::Value value) : m_value(std::move(value)) {}
DefaultValueAttribute::~DefaultValueAttribute() = default;
// Returns a copy, so a caller's changes to the returned object do not replace the stored one;
// SetValue does that.
fe::Value DefaultValueAttribute::Value() const {
  return m_value;
}
void DefaultValueAttribute::SetValue(fe::Value value) {
  m_value = std::move(value);
}

const Type& DefaultValueAttribute::TypeOf() {
  static const Type& type = TypeBuilder(&PlatformModule, L"System.ComponentModel", L"DefaultValueAttribute")
                                .Base<Attribute>()
                                .Build();
  return type;
}

// Defines the TypeOf members that Object.h only declares for the primitive types. Each
// specialisation has its own static, so wchar_t and std::uint16_t stay distinct as Char and
// UInt16. Constant types, Ref and the optional boolean inherit from these and need no entry.
#define FE_PRIMITIVE_TYPE_OF(T, Name, Flags)                                                                 \
  const Type& TypeTraits<T>::TypeOf() {                                                                      \
    static const Type& type = Primitive(Name, Flags).Build();                                                \
    return type;                                                                                             \
  }
// Flags is added to ValueType and Sealed. Decimal passes None, so it is a sealed value type
// without the Primitive flag.
FE_PRIMITIVE_TYPE_OF(bool, L"Boolean", TypeFlags::Primitive)
FE_PRIMITIVE_TYPE_OF(wchar_t, L"Char", TypeFlags::Primitive)
FE_PRIMITIVE_TYPE_OF(std::int8_t, L"SByte", TypeFlags::Primitive)
FE_PRIMITIVE_TYPE_OF(std::uint8_t, L"Byte", TypeFlags::Primitive)
FE_PRIMITIVE_TYPE_OF(std::int16_t, L"Int16", TypeFlags::Primitive)
FE_PRIMITIVE_TYPE_OF(std::uint16_t, L"UInt16", TypeFlags::Primitive)
FE_PRIMITIVE_TYPE_OF(std::int32_t, L"Int32", TypeFlags::Primitive)
FE_PRIMITIVE_TYPE_OF(std::uint32_t, L"UInt32", TypeFlags::Primitive)
FE_PRIMITIVE_TYPE_OF(std::int64_t, L"Int64", TypeFlags::Primitive)
FE_PRIMITIVE_TYPE_OF(std::uint64_t, L"UInt64", TypeFlags::Primitive)
FE_PRIMITIVE_TYPE_OF(float, L"Single", TypeFlags::Primitive)
FE_PRIMITIVE_TYPE_OF(double, L"Double", TypeFlags::Primitive)
FE_PRIMITIVE_TYPE_OF(Decimal, L"Decimal", TypeFlags::None)
#undef FE_PRIMITIVE_TYPE_OF

const Type& TypeTraits<String>::TypeOf() {
  // A reference type in the front ends: texts may be absent.
  static const Type& type =
      TypeBuilder(&PlatformModule, L"System", L"String", TypeFlags::Sealed).Base<Object>().Build();
  // Built without the Primitive helper, which would have added ValueType.
  return type;
}

} // namespace fe
