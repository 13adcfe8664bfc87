/*
 * Covers the attributes that describe fields and types, the type lookup by name in the module, and
 * a few fixed constants and layouts. An attribute names its type either by a type object or by
 * text; the tests follow both ways from the constructor to the value read back. Two small classes,
 * a converter that counts its instances and a type that names it as its converter, show when a
 * default value factory makes objects and when it keeps them. The counter is static and has to be
 * reset before it is used.
 */
#include "frontend/Exception.h"
#include "frontend/TypeConverter.h"
#include "generated/twin/records/itemstate.h"
#include "model/Build.h"
#include "model/KyCDefaultValueFactoryAttribute.h"
#include "model/KyCGuiModelAttribute.h"
#include "model/KyCIgnoreValueAttribute.h"
#include "model/KyCommonAPIModule.h"
#include "model/MarkupNamespace.h"
#include "model/RECT.h"

#include <gtest/gtest.h>

#include <cstddef>

using namespace KyCommonAPI;

namespace {

// Keeps the attributes that fe::As can cast to A, in the order the field lists them. The result is
// empty when none fits, so callers check the size before they index it.
template <class A> std::vector<fe::Ref<A>> AttributesOf(const fe::FieldInfo& field) {
  std::vector<fe::Ref<A>> out;
  for (const auto& attribute : field.GetCustomAttributes())
    if (auto a = fe::As<A>(attribute))
      out.push_back(a);
  return out;
}

// Runs make and turns the expected failure into the name of the offending argument. Only
// ArgumentNullException is caught; another exception leaves the helper and fails the test. If
// nothing is thrown, the returned text matches no argument name, so the comparison fails visibly.
template <class F> fe::String ArgumentNullName(F make) {
  try {
    make();
  } catch (const fe::ArgumentNullException& e) {
    return e.ParamName();
  }
  return fe::String(L"(nothing thrown)");
}

TEST(AttributesTest, AbsentTypeOrNameNamesTheArgument) {
  // The cast states outright that the overload taking a type is meant, since a bare nullptr does
  // not say so.
  EXPECT_EQ(ArgumentNullName([] { KyCGuiModelAttribute a{static_cast<const fe::Type*>(nullptr)}; }), L"type");
  EXPECT_EQ(ArgumentNullName([] { KyCGuiModelAttribute a(nullptr, fe::Value(1)); }), L"type");
  // A default-made fe::String is the absent text, which is distinct from an empty one, and it is
  // the absence that raises the error.
  EXPECT_EQ(ArgumentNullName([] { KyCGuiModelAttribute a{fe::String()}; }), L"typeName");
  EXPECT_EQ(ArgumentNullName([] { KyCGuiModelAttribute a(fe::String(), fe::Value(1)); }), L"typeName");
  EXPECT_EQ(ArgumentNullName([] { KyCDefaultValueFactoryAttribute a(nullptr, fe::String(L"1")); }), L"type");
  EXPECT_EQ(ArgumentNullName([] { KyCDefaultValueFactoryAttribute a(fe::String(), fe::String(L"1")); }),
            L"typeName");
}

TEST(AttributesTest, GuiModelKeepsTypeOrNameAndParameter) {
  KyCGuiModelAttribute byName(fe::String(L"KyCommonGUI.Controls.KyCSliderModel, KyCommonGUI"));
  EXPECT_EQ(byName.TypeOrName().Get<fe::String>(), L"KyCommonGUI.Controls.KyCSliderModel, KyCommonGUI");
  EXPECT_TRUE(byName.Parameter().IsNull());
  KyCGuiModelAttribute byType(&Consts::KySItemInfoBase::TypeOf(), fe::Value(3));
  // This compares addresses: the attribute hands back the very object that stands for the type,
  // not an equal copy.
  EXPECT_EQ(byType.TypeOrName().Get<fe::Ref<fe::Object>>().get(),
            Consts::KySItemInfoBase::TypeOf().AsObject().get());
  EXPECT_EQ(byType.Parameter().Get<int32_t>(), 3);
}

TEST(AttributesTest, DefaultValueFactoryWithoutTextMakesANewInstanceOnEveryRead) {
  KyCDefaultValueFactoryAttribute byType(&Consts::KySItemInfoBase::TypeOf(), fe::String());
  auto first = byType.Value().Get<fe::Ref<fe::Object>>();
  auto second = byType.Value().Get<fe::Ref<fe::Object>>();
  ASSERT_TRUE(fe::IsExactly<Consts::KySItemInfoBase>(first.get()));
  // Two reads give two objects, so a reader that changes its default value does not alter what the
  // next reader gets.
  EXPECT_NE(first, second);

  KyCDefaultValueFactoryAttribute byName(fe::String(L"KyCommonAPI.Consts.KySListItemInfoBase"), fe::String());
  EXPECT_TRUE(fe::IsExactly<Consts::KySListItemInfoBase>(byName.Value().Get<fe::Ref<fe::Object>>().get()));
}

// A type with a converter of its own, which counts how often it is made.
class CountingConverter : public fe::TypeConverter {
public:
  FE_DECLARE_TYPE()
  CountingConverter() { ++made; }
  fe::Value ConvertFrom(const fe::ITypeDescriptorContext*, const fe::CultureInfo*,
                        const fe::Value& value) const override {
    // The prefix proves that the text went through this converter: 42 becomes converted:42, while
    // a default taken straight from the text would lack it.
    return fe::Value(fe::String::Concat(L"converted:", value.Get<fe::String>().View()));
  }
  // Shared by all instances and kept between tests, so a test that counts must set it to 0 first.
  static inline int made = 0;
};
const fe::Type& CountingConverter::TypeOf() {
  // The attribute on Converted passes on only this type, so the converter must be constructible
  // through it. The registered constructor provides that.
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"CountingConverter")
                                    .Base<fe::TypeConverter>()
                                    .Constructor<CountingConverter>()
                                    .Build();
  return type;
}
class Converted : public fe::Object {
public:
  FE_DECLARE_TYPE()
};
const fe::Type& Converted::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"Converted")
          .Base<fe::Object>()
          .Attribute(fe::New<fe::TypeConverterAttribute>(CountingConverter::TypeOf()))
          .Build();
  return type;
}

TEST(AttributesTest, DefaultValueFactoryConvertsTheTextAndKeepsTheConverter) {
  CountingConverter::made = 0;
  KyCDefaultValueFactoryAttribute attribute(&Converted::TypeOf(), fe::String(L"42"));
  EXPECT_EQ(attribute.Value().Get<fe::String>(), L"converted:42");
  EXPECT_EQ(attribute.Value().Get<fe::String>(), L"converted:42");
  // The converter made on the first read is kept for every later one.
  EXPECT_EQ(CountingConverter::made, 1);
}

TEST(AttributesTest, DefaultValueFactoryOfAnUnknownTypeNameFailsToLoad) {
  KyCDefaultValueFactoryAttribute attribute(fe::String(L"No.Such.Type"), fe::String());
  // The constructor above accepts the unknown name. The name is looked up only when the value is
  // read, so the error appears here and not where the attribute is declared.
  EXPECT_THROW(attribute.Value(), fe::TypeLoadException);
}

TEST(AttributesTest, StandardDefaultAndIgnoreValuesStandOnTheirFields) {
  const fe::Type& item = Consts::KySItemInfoBase::TypeOf();
  const fe::FieldInfo* visible = item.GetField(L"isVisible");
  ASSERT_NE(visible, nullptr);
  auto defaults = AttributesOf<fe::DefaultValueAttribute>(*visible);
  ASSERT_EQ(defaults.size(), 1u);
  EXPECT_EQ(defaults[0]->Value().Get<bool>(), true);
  // Not every tristate field carries a default attribute: isSelected has none, and AttributesOf
  // returns an empty list for it.
  EXPECT_TRUE(AttributesOf<fe::DefaultValueAttribute>(*item.GetField(L"isSelected")).empty());

  const fe::FieldInfo* mode = Consts::KySListItemInfoBase::TypeOf().GetField(L"m_eGroupMode");
  ASSERT_NE(mode, nullptr);
  auto ignore = AttributesOf<KyCIgnoreValueAttribute>(*mode);
  ASSERT_EQ(ignore.size(), 1u);
  auto value = ignore[0]->Value();
  EXPECT_EQ(fe::FromValue<Consts::KyEGroupMode>(value), Consts::KyEGroupMode::eGM_Ignore);
}

TEST(AttributesTest, BuildRectAndMarkupNamespace) {
  static_assert(!Build::IsVtqDevelopmentVersion);
  // The static_assert checks the constant at compile time, and this line checks the same flag
  // through type information. The field belongs to no instance, hence the nullptr.
  EXPECT_EQ(Build::TypeOf().GetField(L"IsVtqDevelopmentVersion")->GetValue(nullptr).Get<bool>(), false);
  // Four fields of 4 bytes without padding give 4 * 4 = 16 bytes, in the order left, top, right,
  // bottom that the Windows RECT has.
  static_assert(sizeof(Types::RECT) == 16);
  static_assert(offsetof(Types::RECT, left) == 0 && offsetof(Types::RECT, top) == 4 &&
                offsetof(Types::RECT, right) == 8 && offsetof(Types::RECT, bottom) == 12);
  EXPECT_EQ(std::wstring(MarkupNamespace::XmlNamespace), L"VtqDevelopmentVersion");
  EXPECT_EQ(std::wstring(MarkupNamespace::ClrNamespace), L"KyCommonAPI");
  EXPECT_EQ(std::wstring(MarkupNamespace::Prefix), L"kydev");
}

TEST(AttributesTest, ModuleFindsGeneratedTypesByName) {
  const fe::Type* type = KyCommonAPIModule().GetType(L"KyCommonAPI.Consts.KySPortalItemInfoBase");
  ASSERT_NE(type, nullptr);
  // The lookup must return the same type object as TypeOf, because code that compares types by
  // address would otherwise see two different types.
  EXPECT_EQ(type, &Consts::KySPortalItemInfoBase::TypeOf());
  EXPECT_NE(KyCommonAPIModule().GetType(L"KyCommonAPI.Consts.ERegion"), nullptr);
  EXPECT_NE(KyCommonAPIModule().GetType(L"KyCommonAPI.Consts.KyCMenuKey"), nullptr);
}

} // namespace
