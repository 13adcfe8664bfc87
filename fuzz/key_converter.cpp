// The text converter of the GUI element keys: ConvertFrom, ConvertTo and
// CanConvertFrom with any text, any destination class, every way of naming
// it and values that are not texts or keys. A conversion gives a key of the
// named class that converts to text and back to an equal key, or raises the
// converter's standard cannot-convert error (or a parse error of the text).
//
// Input: the text to convert; its length modulo 18 picks the destination
// class and how it is named (see ConvertText).

#include "frontend/Exception.h"
#include "frontend/TypeConverter.h"
#include "model/KyCGuiElementKey.h"
#include "model/KyCGuiElementKeyConverter.h"
#include "support/FuzzSupport.h"

#include <utility>

using namespace KyCommonAPI::Consts;

namespace {

const KyCGuiElementKeyConverter& Converter() {
  static const auto converter = fe::New<KyCGuiElementKeyConverter>();
  return *converter;
}

// Destination classes: the five keys, the base, an open generic key (no
// public constructor), a class that is no key, and none.
const std::vector<const fe::Type*>& Destinations() {
  static const std::vector<const fe::Type*> types{
      &KyCMenuKey::TypeOf(),
      &KyCControlKey::TypeOf(),
      &KyCSelectionListKey::TypeOf(),
      &KyCNewMillContextKey::TypeOf(),
      &KyCNewMillSelectionListKey::TypeOf(),
      &KyCGuiElementKeyBase::TypeOf(),
      &KyCGuiElementKey<KyEMenuTarget, KyEMenuTargetKind>::TypeOf(),
      &fe::TypeOf<fe::String>(),
      nullptr,
  };
  return types;
}

bool IsConcreteKey(const fe::Type* type) {
  return type != nullptr && type != &KyCGuiElementKey<KyEMenuTarget, KyEMenuTargetKind>::TypeOf() &&
         type->IsSameOrSubclassOf(KyCGuiElementKeyBase::TypeOf());
}

// The converter's standard error or a parse error of the text.
template <class F> bool Refused(F&& convert, bool& cannotConvert) {
  cannotConvert = false;
  try {
    convert();
    return false;
  } catch (const fe::NotSupportedException&) {
    cannotConvert = true;
  } catch (const fe::ArgumentException&) {
  } catch (const fe::FormatException&) {
  } catch (const fe::OverflowException&) {
  }
  return true;
}

void CheckKeyRoundTrip(const fe::Ref<KyCGuiElementKeyBase>& key, const fe::Type& type) {
  const auto& c = Converter();
  const fe::Value text = c.ConvertTo(nullptr, nullptr, fe::Value(key), &fe::TypeOf<fe::String>());
  FUZZ_CHECK(text.Is<fe::String>());
  fe::PropertyDescriptor property(fe::String(L"Key"), type);
  fe::TypeDescriptorContext context(&property);
  const fe::Value again = c.ConvertFrom(&context, nullptr, text);
  auto back = fe::As<KyCGuiElementKeyBase>(again.ToObject());
  FUZZ_CHECK(back != nullptr && back->Equals(key.get()), fuzz::Narrow(text.Get<fe::String>().View()));
  // The constructor description rebuilds the key (its id is present after a parse).
  if (&type != &KyCGuiElementKeyBase::TypeOf() && !key->GetTargetID().IsNull()) {
    const fe::Value described = c.ConvertTo(nullptr, nullptr, fe::Value(key), &fe::InstanceDescriptor::TypeOf());
    auto descriptor = fe::As<fe::InstanceDescriptor>(described.ToObject());
    FUZZ_CHECK(descriptor != nullptr);
    auto rebuilt = fe::As<KyCGuiElementKeyBase>(descriptor->Invoke());
    FUZZ_CHECK(rebuilt != nullptr && rebuilt->Equals(key.get()));
  }
}

// One destination, named by the markup loader's service (which wins over the
// property) or by the property alone. Which destination and which naming is
// the input's length modulo 18: the converter's steps do not depend on the
// class, and the classes' own parses are the keys target's work, so each
// input takes one path and the run takes them all.
void ConvertText(const fe::String& text, std::size_t pick) {
  const auto& c = Converter();
  FUZZ_CHECK(!KyCGuiElementKeyConverter::FromString(text, nullptr, nullptr));
  FUZZ_CHECK(!KyCGuiElementKeyConverter::FromString(text, &fe::TypeOf<fe::String>(), nullptr));

  const fe::Type* type = Destinations()[pick % Destinations().size()];
  const bool viaService = (pick / Destinations().size()) % 2 == 0;
  fe::PropertyDescriptor other(fe::String(L"Other"), fe::TypeOf<fe::String>());
  fe::PropertyDescriptor property(fe::String(L"Key"), type != nullptr ? *type : fe::TypeOf<fe::String>());
  fe::TypeDescriptorContext byService(&other);
  byService.AddService(fe::New<fe::DestinationTypeProvider>(type));
  fe::TypeDescriptorContext byProperty(type != nullptr ? &property : nullptr);
  const fe::ITypeDescriptorContext* context = viaService ? &byService : &byProperty;
  // Without a type from the service the property names it: "Other", a text.
  const fe::Type* named = type;
  if (viaService && type == nullptr)
    named = &fe::TypeOf<fe::String>();
  fe::Value result;
  bool cannotConvert = false;
  if (Refused([&] { result = c.ConvertFrom(context, fe::CultureInfo::InvariantCulture().get(), fe::Value(text)); },
              cannotConvert)) {
    if (!IsConcreteKey(named))
      FUZZ_CHECK(cannotConvert, "a text for no key class gave another error");
    return;
  }
  FUZZ_CHECK(IsConcreteKey(named), "a text converted for a class that is no key");
  auto key = fe::As<KyCGuiElementKeyBase>(result.ToObject());
  FUZZ_CHECK(key != nullptr);
  FUZZ_CHECK(&key->GetType() == named, fuzz::Narrow(key->GetType().FullName().View()));
  CheckKeyRoundTrip(key, key->GetType());
}

// Values that are not texts, and destinations that are not text or
// descriptions: always the standard errors. None of it depends on the input,
// so it runs once.
void ConvertOthers() {
  const auto& c = Converter();
  fe::TypeDescriptorContext context;
  context.AddService(fe::New<fe::DestinationTypeProvider>(&KyCMenuKey::TypeOf()));
  auto key = fe::New<KyCMenuKey>(KyEMenuTarget::eMT_Design, KyEMenuTargetKind::eMTK_Case, fe::String(L"7"));
  const fe::Value values[] = {fe::Value(), fe::Value(std::int32_t{41}), fe::Value(true),
                              fe::ToValue(KyEMenuTarget::eMT_Design), fe::Value(fe::Ref<fe::Object>(key)),
                              fe::Value(fe::String())};
  for (const fe::Value& v : values) {
    bool cannotConvert = false;
    FUZZ_CHECK(Refused([&] { c.ConvertFrom(&context, nullptr, v); }, cannotConvert) && cannotConvert);
    FUZZ_CHECK(Refused([&] { c.ConvertTo(&context, nullptr, v, &fe::TypeOf<std::int32_t>()); }, cannotConvert) &&
               cannotConvert);
    try {
      c.ConvertTo(&context, nullptr, v, nullptr);
      FUZZ_CHECK(false, "null destination converted");
    } catch (const fe::ArgumentNullException& e) {
      FUZZ_CHECK(e.ParamName() == L"destinationType");
    }
  }
  FUZZ_CHECK(c.CanConvertFrom(nullptr, fe::TypeOf<fe::String>()));
  FUZZ_CHECK(!c.CanConvertFrom(nullptr, fe::TypeOf<std::int32_t>()));
  FUZZ_CHECK(!c.CanConvertFrom(nullptr, KyCMenuKey::TypeOf()));
}

// A key made with the input as its id converts to text and back, and
// describes its constructor.
void ConvertKeyWithId(const fe::String& text) {
  auto key = fe::New<KyCMenuKey>(KyEMenuTarget::eMT_Design, KyEMenuTargetKind::eMTK_Case, text);
  CheckKeyRoundTrip(key, KyCMenuKey::TypeOf());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fe::String text(fuzz::Text(data, size));
  ConvertText(text, size);
  ConvertKeyWithId(text);
  static bool othersChecked = false;
  if (!std::exchange(othersChecked, true))
    ConvertOthers();
  return 0;
}
