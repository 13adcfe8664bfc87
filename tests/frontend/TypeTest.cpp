#include "frontend/Type.h"
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/List.h"
#include "frontend/Module.h"
#include "frontend/TypeBuilder.h"
#include "frontend/TypeRegistry.h"

#include <gtest/gtest.h>

namespace sample {

const fe::Module& SampleModule();

enum class EColour : std::int32_t { eC_Red = 0, eC_Green = 1, eC_Blue = 2 };

class Marker : public fe::Attribute {
public:
  FE_DECLARE_TYPE()
  explicit Marker(int v) : value(v) {}
  fe::AttributeTargets ValidOn() const override { return fe::AttributeTargets::Class; }
  int value;
};

class ItemBase : public fe::Object {
public:
  FE_DECLARE_TYPE()
  std::int32_t m_iId = 0;
};

class Item : public ItemBase {
public:
  FE_DECLARE_TYPE()
  Item() = default;
  Item(std::int32_t id, fe::String name) : m_sName(std::move(name)) { m_iId = id; }

  fe::String m_sName;
  std::optional<bool> isVisible;
  EColour m_eColour = EColour::eC_Red;
  fe::Ref<Item> m_next;
  fe::Ref<fe::List<fe::Ref<Item>>> m_children;
  const std::int32_t m_iFixed = 7;
  static std::int32_t s_count;

  std::int32_t Twice(std::int32_t v) const { return 2 * v; }
  bool TryGet(std::int32_t key, fe::String& out) {
    out = key == 1 ? fe::String(L"one") : fe::String();
    return key == 1;
  }
  static fe::String Describe(fe::String prefix) { return prefix + fe::String(L"!"); }
};
std::int32_t Item::s_count = 3;

class DerivedItem : public Item {
public:
  FE_DECLARE_TYPE()
};

const fe::Type& ItemBase::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&SampleModule, L"Sample.Consts", L"ItemBase")
                                    .Base<fe::Object>()
                                    .Attribute(fe::New<Marker>(1))
                                    .Constructor<ItemBase>()
                                    .Field<&ItemBase::m_iId>(L"m_iId")
                                    .Build();
  return type;
}

const fe::Type& Item::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&SampleModule, L"Sample.Consts", L"Item")
          .Base<ItemBase>()
          .Constructor<Item>()
          .Constructor<Item, std::int32_t, fe::String>()
          .Field<&Item::m_sName>(L"m_sName")
          .Field<&Item::isVisible>(L"isVisible", {fe::New<fe::DefaultValueAttribute>(true)})
          .Field<&Item::m_eColour>(L"m_eColour")
          .Field<&Item::m_next>(L"m_next")
          .Field<&Item::m_children>(L"m_children")
          .Field<&Item::m_iFixed>(L"m_iFixed")
          .Field<&Item::s_count>(L"s_count")
          .Method<&Item::Twice>(L"Twice")
          .Method<&Item::TryGet>(L"TryGet")
          .Method<&Item::Describe>(L"Describe")
          .Build();
  return type;
}

const fe::Type& DerivedItem::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&SampleModule, L"Sample.Consts", L"DerivedItem")
                                    .Base<Item>()
                                    .Constructor<DerivedItem>()
                                    .Build();
  return type;
}

const fe::Type& Marker::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&SampleModule, L"Sample", L"Marker").Base<fe::Attribute>().Build();
  return type;
}

constexpr fe::EnumMember kColourMembers[] = {{L"eC_Red", 0}, {L"eC_Green", 1}, {L"eC_Blue", 2}};

constexpr fe::TypeGetter kSampleTypes[] = {&fe::TypeOf<Item>, &fe::TypeOf<DerivedItem>, &fe::TypeOf<EColour>};

const fe::Module& SampleModule() {
  static const fe::ModuleGetter references[] = {&fe::PlatformModule};
  static const fe::Module module(L"Sample", kSampleTypes, references);
  return module;
}

} // namespace sample

template <> struct fe::TypeTraits<sample::EColour> {
  static const fe::Type& TypeOf() {
    static const fe::Type& type =
        fe::TypeBuilder::Enum(&sample::SampleModule, L"Sample.Consts", L"EColour", sample::kColourMembers)
            .Build();
    return type;
  }
};

using namespace sample;

TEST(TypeTest, NamesModulesAndBases) {
  const fe::Type& t = Item::TypeOf();
  EXPECT_EQ(t.Name().View(), L"Item");
  EXPECT_EQ(t.Namespace().View(), L"Sample.Consts");
  EXPECT_EQ(t.FullName().View(), L"Sample.Consts.Item");
  EXPECT_EQ(t.ModuleQualifiedName().View(), L"Sample.Consts.Item, Sample");
  EXPECT_EQ(t.BaseType(), &ItemBase::TypeOf());
  EXPECT_EQ(ItemBase::TypeOf().BaseType(), &fe::Object::TypeOf());
  EXPECT_EQ(fe::Object::TypeOf().BaseType(), nullptr);
  EXPECT_EQ(&fe::TypeOf<fe::Ref<Item>>(), &t);
  EXPECT_TRUE(DerivedItem::TypeOf().IsSubclassOf(ItemBase::TypeOf()));
  EXPECT_FALSE(t.IsSubclassOf(t));
}

TEST(TypeTest, ExactClassAndDerivationTests) {
  auto item = fe::New<Item>();
  auto derived = fe::New<DerivedItem>();
  EXPECT_TRUE(fe::IsExactly<Item>(item));
  EXPECT_FALSE(fe::IsExactly<Item>(derived));
  EXPECT_TRUE(fe::Is<Item>(derived));
  EXPECT_FALSE(fe::Is<DerivedItem>(item));
  EXPECT_FALSE(fe::IsExactly<Item>(static_cast<const fe::Object*>(nullptr)));
  EXPECT_EQ(fe::As<Item>(fe::Ref<fe::Object>(derived)), derived);
  EXPECT_EQ(fe::As<DerivedItem>(fe::Ref<fe::Object>(item)), nullptr);
  EXPECT_EQ(item->ToString().View(), L"Sample.Consts.Item");
  EXPECT_TRUE(item->Equals(item.get()));
  EXPECT_FALSE(item->Equals(fe::New<Item>().get()));
}

TEST(TypeTest, ListTypeIsExactlyAListOfItsElementType) {
  auto items = fe::New<fe::List<fe::Ref<Item>>>();
  items->Add(fe::New<Item>());
  items->Add(nullptr);
  EXPECT_EQ(items->Count(), 2u);
  EXPECT_TRUE(fe::IsExactly<fe::List<fe::Ref<Item>>>(items));
  EXPECT_FALSE(fe::IsExactly<fe::List<fe::Ref<DerivedItem>>>(items));
  EXPECT_FALSE(fe::IsExactly<fe::List<fe::Ref<ItemBase>>>(items));
  EXPECT_FALSE(fe::IsExactly<fe::List<std::uint32_t>>(items));
  EXPECT_FALSE(fe::IsExactly<fe::List<std::int32_t>>(fe::New<fe::List<std::uint32_t>>()));
  const fe::Type& t = fe::List<fe::Ref<Item>>::TypeOf();
  EXPECT_EQ(t.FullName().View(), L"System.Collections.Generic.List`1");
  ASSERT_EQ(t.GetGenericArguments().size(), 1u);
  EXPECT_EQ(t.GetGenericArguments()[0], &Item::TypeOf());
  int n = 0;
  for (auto& e : *items)
    n += e != nullptr;
  EXPECT_EQ(n, 1);
}

TEST(TypeTest, BoxedValueKeepsItsExactType) {
  fe::Ref<fe::Object> colour = fe::Box<EColour>::Of(EColour::eC_Blue);
  fe::Ref<fe::Object> number = fe::Box<std::int32_t>::Of(2);
  EXPECT_TRUE(fe::IsExactly<fe::Box<EColour>>(colour));
  EXPECT_FALSE(fe::IsExactly<fe::Box<std::int32_t>>(colour));
  EXPECT_FALSE(fe::Is<fe::Box<std::int32_t>>(colour));
  EXPECT_FALSE(fe::IsExactly<fe::Box<EColour>>(number));
  EXPECT_EQ(&colour->GetType(), &fe::TypeOf<EColour>());
  EXPECT_EQ(&number->GetType(), &fe::TypeOf<std::int32_t>());
  EXPECT_FALSE(colour->Equals(number.get()));
  EXPECT_TRUE(colour->Equals(fe::Box<EColour>::Of(EColour::eC_Blue).get()));
  EXPECT_EQ(colour->ToString().View(), L"eC_Blue");
  EXPECT_EQ(number->ToString().View(), L"2");
}

TEST(TypeTest, FieldsGetAndSetThroughValues) {
  auto item = fe::New<Item>(5, fe::String(L"five"));
  const fe::Type& t = Item::TypeOf();
  const fe::FieldInfo* id = t.GetField(L"m_iId");
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(&id->DeclaringType(), &ItemBase::TypeOf()); // inherited
  EXPECT_EQ(id->GetValue(item.get()).Get<std::int32_t>(), 5);
  id->SetValue(item.get(), std::int32_t{9});
  EXPECT_EQ(item->m_iId, 9);

  const fe::FieldInfo* name = t.GetField(L"m_sName");
  EXPECT_EQ(&name->FieldType(), &fe::TypeOf<fe::String>());
  name->SetValue(item.get(), fe::Value());
  EXPECT_TRUE(item->m_sName.IsNull());

  const fe::FieldInfo* visible = t.GetField(L"isVisible");
  EXPECT_TRUE(visible->GetValue(item.get()).IsNull());
  visible->SetValue(item.get(), true);
  EXPECT_EQ(item->isVisible, std::optional<bool>(true));
  auto dv = visible->GetCustomAttribute<fe::DefaultValueAttribute>();
  ASSERT_NE(dv, nullptr);
  EXPECT_TRUE(dv->Value().Get<bool>());

  const fe::FieldInfo* colour = t.GetField(L"m_eColour");
  EXPECT_EQ(&colour->FieldType(), &fe::TypeOf<EColour>());
  colour->SetValue(item.get(), fe::ToValue(EColour::eC_Green));
  EXPECT_EQ(item->m_eColour, EColour::eC_Green);
  EXPECT_THROW(colour->SetValue(item.get(), std::int32_t{1}), fe::InvalidCastException);

  // A self-referencing field resolves its type on demand.
  EXPECT_EQ(&t.GetField(L"m_next")->FieldType(), &t);
  EXPECT_EQ(&t.GetField(L"m_children")->FieldType(), &fe::List<fe::Ref<Item>>::TypeOf());
  t.GetField(L"m_next")->SetValue(item.get(), fe::Value(fe::Ref<fe::Object>(fe::New<DerivedItem>())));
  EXPECT_TRUE(fe::IsExactly<DerivedItem>(item->m_next));
  EXPECT_THROW(
      t.GetField(L"m_next")->SetValue(item.get(), fe::Value(fe::Ref<fe::Object>(fe::New<ItemBase>()))),
      fe::InvalidCastException);

  const fe::FieldInfo* fixed = t.GetField(L"m_iFixed");
  EXPECT_TRUE(fixed->IsReadOnly());
  EXPECT_THROW(fixed->SetValue(item.get(), std::int32_t{1}), fe::MemberAccessException);

  const fe::FieldInfo* count = t.GetField(L"s_count");
  EXPECT_TRUE(count->IsStatic());
  EXPECT_EQ(count->GetValue(nullptr).Get<std::int32_t>(), 3);

  EXPECT_THROW(id->GetValue(nullptr), fe::ArgumentNullException);
  EXPECT_THROW(name->GetValue(fe::New<ItemBase>().get()), fe::ArgumentException);
  EXPECT_EQ(t.GetFields().size(), 8u);
}

TEST(TypeTest, ConstructorsAndMethodsByName) {
  const fe::Type& t = Item::TypeOf();
  auto made = t.CreateInstance();
  EXPECT_TRUE(fe::IsExactly<Item>(made));
  fe::Value args[] = {std::int32_t{4}, fe::String(L"four")};
  auto four = fe::As<Item>(t.CreateInstance(args));
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->m_iId, 4);
  EXPECT_EQ(four->m_sName.View(), L"four");
  fe::Value one[] = {std::int32_t{4}};
  EXPECT_THROW(t.CreateInstance(one), fe::MemberAccessException);

  fe::Value twice[] = {std::int32_t{21}};
  EXPECT_EQ(t.InvokeMethod(L"Twice", four.get(), twice).Get<std::int32_t>(), 42);

  const fe::MethodInfo* tryGet = nullptr;
  for (auto* m : t.GetInstanceMethods())
    if (m->Name() == L"TryGet")
      tryGet = m;
  ASSERT_NE(tryGet, nullptr);
  ASSERT_EQ(tryGet->GetParameters().size(), 2u);
  EXPECT_FALSE(tryGet->GetParameters()[0].IsOut());
  EXPECT_TRUE(tryGet->GetParameters()[1].IsOut());
  EXPECT_EQ(tryGet->ReturnType(), &fe::TypeOf<bool>());
  fe::Value outArgs[] = {std::int32_t{1}, fe::Value()};
  EXPECT_TRUE(tryGet->Invoke(four.get(), outArgs).Get<bool>());
  EXPECT_EQ(outArgs[1].Get<fe::String>().View(), L"one");

  auto statics = t.GetStaticMethods();
  ASSERT_EQ(statics.size(), 1u);
  fe::Value prefix[] = {fe::String(L"hi")};
  EXPECT_EQ(t.InvokeMethod(L"Describe", nullptr, prefix).Get<fe::String>().View(), L"hi!");
  EXPECT_THROW(t.InvokeMethod(L"Describe", four.get(), prefix), fe::MemberAccessException);
  EXPECT_THROW(t.InvokeMethod(L"Twice", four.get(), prefix), fe::InvalidCastException);
  // Inherited instance methods are found through a derived type.
  EXPECT_EQ(
      DerivedItem::TypeOf().InvokeMethod(L"Twice", fe::New<DerivedItem>().get(), twice).Get<std::int32_t>(),
      42);
}

TEST(TypeTest, AttributesOfBasesApplyToDerivedClasses) {
  auto own = ItemBase::TypeOf().GetCustomAttribute<Marker>();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(DerivedItem::TypeOf().GetCustomAttribute<Marker>(), own);
  EXPECT_EQ(DerivedItem::TypeOf().GetCustomAttribute<Marker>(false), nullptr);
  EXPECT_EQ(DerivedItem::TypeOf().GetCustomAttributes().size(), 1u);
}

TEST(TypeTest, AttributeUsageIsEnforced) {
  fe::TypeBuilder b(&SampleModule, L"Sample", L"Twice");
  b.Attribute(fe::New<Marker>(1));
  EXPECT_THROW(b.Attribute(fe::New<Marker>(2)), fe::InvalidOperationException);
  fe::TypeBuilder f(&SampleModule, L"Sample", L"OnField");
  EXPECT_THROW(f.Field<&Item::m_sName>(L"m_sName", {fe::New<Marker>(1)}), fe::InvalidOperationException);
}

TEST(TypeTest, TypesAreFoundByNameInModulesAndTheRegistry) {
  // Nothing has touched DerivedItem's type here before: the module builds it.
  const fe::Module& m = SampleModule();
  EXPECT_EQ(m.GetType(L"Sample.Consts.DerivedItem"), &DerivedItem::TypeOf());
  EXPECT_EQ(m.GetType(L"Sample.Consts.Nothing"), nullptr);
  EXPECT_EQ(fe::TypeRegistry::Instance().Find(L"Sample.Consts.Item"), &Item::TypeOf());
  EXPECT_EQ(fe::TypeRegistry::Instance().Find(L"Sample.Consts.Item, Sample"), &Item::TypeOf());
  EXPECT_EQ(fe::TypeRegistry::Instance().Find(L"Sample.Consts.Item, fe"), nullptr);
  EXPECT_EQ(fe::TypeRegistry::Instance().Find(L"System.Int32"), &fe::TypeOf<std::int32_t>());
  ASSERT_EQ(m.GetReferencedModules().size(), 1u);
  EXPECT_EQ(m.GetReferencedModules()[0], &fe::PlatformModule());
  EXPECT_EQ(fe::Module::GetEntryModule(), nullptr);
  fe::Module::SetEntryModule(&m);
  EXPECT_EQ(fe::Module::GetEntryModule(), &m);
  fe::Module::SetEntryModule(nullptr);
}

TEST(TypeTest, EnumerationTypesCarryTheirMembers) {
  const fe::Type& e = fe::TypeOf<EColour>();
  EXPECT_TRUE(e.IsEnum());
  EXPECT_TRUE(e.IsValueType());
  EXPECT_STREQ(e.GetEnumName(1), L"eC_Green");
  EXPECT_EQ(e.GetEnumName(7), nullptr);
  EXPECT_EQ(fe::TypeRegistry::Instance().Find(L"Sample.Consts.EColour"), &e);
}

TEST(TypeTest, TypeObjectsAreValues) {
  fe::Value v(Item::TypeOf().AsObject());
  EXPECT_EQ(v.Kind(), fe::ValueKind::Object);
  EXPECT_EQ(v.Get<fe::Ref<fe::Object>>().get(), &Item::TypeOf());
  EXPECT_EQ(v.GetType(), &fe::Type::TypeOf());
  EXPECT_EQ(v.ToString().View(), L"Sample.Consts.Item");
}
