#include "model/KyCGuiElementKeyConverter.h"

#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCGuiElementKeyBase.h"
#include "model/KyCommonAPIModule.h"

#include <algorithm>
#include <vector>

namespace KyCommonAPI::Consts {

namespace {

// The key class that a text becomes: named by the markup loader's
// destination-type service, or else the type of the described property.
const fe::Type* DestinationKeyType(const fe::ITypeDescriptorContext* context) {
  if (context == nullptr)
    return nullptr;
  if (auto service =
          fe::As<fe::IDestinationTypeProvider>(context->GetService(fe::IDestinationTypeProvider::TypeOf())))
    if (const fe::Type* type = service->GetDestinationType())
      return type;
  if (const fe::PropertyDescriptor* property = context->GetPropertyDescriptor())
    return &property->PropertyType();
  return nullptr;
}

// The constructor (eTarget, eTargetKind, sTargetID) of the key's class, whose
// first two parameters take the target and kind in the form GetMember gives them.
const fe::ConstructorInfo* DescribingConstructor(const fe::Type& keyType, const fe::Value& target,
                                                 const fe::Value& kind) {
  for (const fe::ConstructorInfo& c : keyType.GetConstructors()) {
    auto p = c.GetParameters();
    if (p.size() == 3 && &p[0].ParameterType() == target.GetType() &&
        &p[1].ParameterType() == kind.GetType() && &p[2].ParameterType() == &fe::TypeOf<fe::String>())
      return &c;
  }
  return nullptr;
}

} // namespace

bool KyCGuiElementKeyConverter::CanConvertFrom(const fe::ITypeDescriptorContext*,
                                               const fe::Type& sourceType) const {
  return &sourceType == &fe::TypeOf<fe::String>();
}

bool KyCGuiElementKeyConverter::CanConvertTo(const fe::ITypeDescriptorContext*,
                                             const fe::Type* destinationType) const {
  return destinationType == &fe::TypeOf<fe::String>() || destinationType == &fe::InstanceDescriptor::TypeOf();
}

fe::Value KyCGuiElementKeyConverter::ConvertFrom(const fe::ITypeDescriptorContext* context,
                                                 const fe::CultureInfo* culture,
                                                 const fe::Value& source) const {
  if (source.Is<fe::String>())
    if (auto key = FromString(source.Get<fe::String>(), DestinationKeyType(context), culture))
      return fe::Value(std::move(key));
  ThrowCannotConvertFrom(source);
}

fe::Value KyCGuiElementKeyConverter::ConvertTo(const fe::ITypeDescriptorContext*, const fe::CultureInfo*,
                                               const fe::Value& value,
                                               const fe::Type* destinationType) const {
  if (destinationType == nullptr)
    throw fe::ArgumentNullException(L"destinationType");
  fe::Ref<KyCGuiElementKeyBase> key;
  if (value.Is<fe::Ref<fe::Object>>())
    key = fe::As<KyCGuiElementKeyBase>(value.Get<fe::Ref<fe::Object>>());
  if (key != nullptr) {
    if (destinationType == &fe::TypeOf<fe::String>())
      return fe::Value(key->ToStringWithSeparator(fe::String(&ListSeparator, 1)));
    if (destinationType == &fe::InstanceDescriptor::TypeOf()) {
      fe::Value target = key->GetMember(KyEGuiKeyFilter::eGKF_Target);
      fe::Value kind = key->GetMember(KyEGuiKeyFilter::eGKF_TargetKind);
      if (const fe::ConstructorInfo* constructor = DescribingConstructor(key->GetType(), target, kind)) {
        std::vector<fe::Value> arguments{std::move(target), std::move(kind), fe::Value(key->GetTargetID())};
        return fe::Value(fe::New<fe::InstanceDescriptor>(*constructor, std::move(arguments)));
      }
    }
  }
  ThrowCannotConvertTo(value, *destinationType);
}

fe::Ref<KyCGuiElementKeyBase>
KyCGuiElementKeyConverter::FromString(const fe::String& str, const fe::Type* type, const fe::CultureInfo*) {
  if (str.IsNull() || type == nullptr || !type->IsSameOrSubclassOf(KyCGuiElementKeyBase::TypeOf()))
    return nullptr;
  // A key class that cannot be made without arguments (the generic key, whose
  // constructors are protected) gives no key, so the caller sees the
  // converter's own error rather than a failed construction.
  const auto constructors = type->GetConstructors();
  if (type->IsAbstract() || std::none_of(constructors.begin(), constructors.end(),
                                         [](const fe::ConstructorInfo& c) { return c.GetParameters().empty(); }))
    return nullptr;
  auto key = fe::As<KyCGuiElementKeyBase>(type->CreateInstance());
  if (key != nullptr)
    key->Parse(str, ListSeparator);
  return key;
}

const fe::Type& KyCGuiElementKeyConverter::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Consts", L"KyCGuiElementKeyConverter")
          .Base<fe::TypeConverter>()
          .Constructor<KyCGuiElementKeyConverter>()
          .Build();
  return type;
}

} // namespace KyCommonAPI::Consts
