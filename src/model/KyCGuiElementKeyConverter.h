#pragma once
#include "frontend/CultureInfo.h"
#include "frontend/Type.h"
#include "frontend/TypeConverter.h"
#include "frontend/Value.h"

namespace KyCommonAPI::Consts {

class KyCGuiElementKeyBase;

// The text converter of the GUI element keys (markup and property editors).
// A key's text is "target,kind,id" with member names; a key converts to that
// text and to the description of its (eTarget, eTargetKind, sTargetID)
// constructor. Converting from text needs to know which key class to make:
// the markup loader's destination-type service names it, or else the
// property being converted.
class KyCGuiElementKeyConverter : public fe::TypeConverter {
public:
  FE_DECLARE_TYPE()

  static constexpr wchar_t ListSeparator = L',';

  KyCGuiElementKeyConverter() = default;

  // Text only.
  bool CanConvertFrom(const fe::ITypeDescriptorContext* context, const fe::Type& sourceType) const override;
  // Text and constructor descriptions.
  bool CanConvertTo(const fe::ITypeDescriptorContext* context,
                    const fe::Type* destinationType) const override;
  // A present text to a key of the class that the context names; anything
  // else raises the standard cannot-convert-from error.
  fe::Value ConvertFrom(const fe::ITypeDescriptorContext* context, const fe::CultureInfo* culture,
                        const fe::Value& source) const override;
  // A key to text or to an fe::InstanceDescriptor; a null destinationType
  // raises ArgumentNullException ("destinationType"), anything else the
  // standard cannot-convert-to error.
  fe::Value ConvertTo(const fe::ITypeDescriptorContext* context, const fe::CultureInfo* culture,
                      const fe::Value& value, const fe::Type* destinationType) const override;

  // A new key of class type (a key class with a parameterless constructor)
  // read from str with the list separator; null when str or type is absent
  // or type is not such a class (the generic key has no public constructor).
  static fe::Ref<KyCGuiElementKeyBase> FromString(const fe::String& str, const fe::Type* type,
                                                  const fe::CultureInfo* cultureInfo);
};

} // namespace KyCommonAPI::Consts
