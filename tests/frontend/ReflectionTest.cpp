// Method attributes and overrides, interfaces, generic definitions, arrays,
// delegates bound from methods, the overload binder and the value conversion.
#include "frontend/Array.h"
#include "frontend/Binder.h"
#include "frontend/Box.h"
#include "frontend/Char.h"
#include "frontend/Convert.h"
#include "frontend/CultureInfo.h"
#include "frontend/Exception.h"
#include "frontend/MethodDelegate.h"
#include "frontend/Module.h"
#include "frontend/TypeBuilder.h"
#include "frontend/TypeRegistry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace reflect {

// Declared ahead because the type builders below take its address, while the module's own table
// takes the addresses of their TypeOf functions.
const fe::Module& ReflectModule();

// An attribute for methods alone, with a number to recognize it by. Whether it passes to overrides
// is set per instance, so both behaviours can be tested with one class.
class Tag : public fe::Attribute {
public:
  FE_DECLARE_TYPE()
  explicit Tag(int v, bool inherited = true) : value(v), m_inherited(inherited) {}
  fe::AttributeTargets ValidOn() const override { return fe::AttributeTargets::Method; }
  bool Inherited() const override { return m_inherited; }
  int value;
  bool m_inherited;
};

// The interfaces exist as type descriptions only. Base does not derive from them in C++; its
// builder call declares the relation, so the tests look at what the type system records.
class INamed {
public:
  static const fe::Type& TypeOf();
};
class IPrinted {
public:
  static const fe::Type& TypeOf();
};

class Base : public fe::Object {
public:
  FE_DECLARE_TYPE()
  virtual std::int32_t Run(std::int32_t x) { return x; }
  virtual std::int32_t Quiet() { return 0; }
};
class Derived : public Base {
public:
  FE_DECLARE_TYPE()
  std::int32_t Run(std::int32_t x) override { return x * 2; }
  std::int32_t Quiet() override { return 1; }
};
// Has a Run with the same signature as Base but no relation to it, which makes it the foreign
// target and the type that fits no Base parameter.
class Other : public fe::Object {
public:
  FE_DECLARE_TYPE()
  std::int32_t Run(std::int32_t x) { return -x; }
};

class Key : public fe::Object {
public:
  FE_DECLARE_TYPE()
};
// Stands for the generic definition itself, which has no C++ counterpart because a template is not
// a type. Pair below supplies the actual constructions.
class PairDef {
public:
  static const fe::Type& TypeOf();
};
template <class A, class B> class Pair : public fe::Object {
public:
  FE_DECLARE_TYPE()
};
// The specialization must be declared before anything uses it; PairDef::TypeOf takes its address
// further down.
template <> const fe::Type& Pair<Key, Base>::TypeOf();

const fe::Type& Tag::TypeOf() {
  // The local static is built on the first call and then reused. All TypeOf functions here work
  // that way, so types can be compared by address.
  static const fe::Type& type = fe::TypeBuilder(&ReflectModule, L"R", L"Tag").Base<fe::Attribute>().Build();
  return type;
}
// INamed lists IPrinted as its own interface, so a class that declares INamed alone implements
// both.
const fe::Type& INamed::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&ReflectModule, L"R", L"INamed", fe::TypeFlags::Interface | fe::TypeFlags::Abstract)
          .Interface<IPrinted>()
          .Build();
  return type;
}
const fe::Type& IPrinted::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&ReflectModule, L"R", L"IPrinted", fe::TypeFlags::Interface | fe::TypeFlags::Abstract)
          .Build();
  return type;
}
// Run comes before Quiet, and the tests index the methods in that order. The attribute on Run
// passes to overrides; the one on Quiet is created with false and does not.
const fe::Type& Base::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&ReflectModule, L"R", L"Base")
                                    .Base<fe::Object>()
                                    .Interface<INamed>()
                                    .Constructor<Base>()
                                    .Method<&Base::Run>(L"Run", {fe::New<Tag>(1)})
                                    .Method<&Base::Quiet>(L"Quiet", {fe::New<Tag>(5, false)})
                                    .Build();
  return type;
}
// Override ties each method to the one of the same name in Base. Run brings an attribute of its
// own and Quiet has none, so the tests can tell own attributes from inherited ones.
const fe::Type& Derived::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&ReflectModule, L"R", L"Derived")
                                    .Base<Base>()
                                    .Constructor<Derived>()
                                    .Override<&Derived::Run>(L"Run", {fe::New<Tag>(2)})
                                    .Override<&Derived::Quiet>(L"Quiet")
                                    .Build();
  return type;
}
const fe::Type& Other::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&ReflectModule, L"R", L"Other").Base<fe::Object>().Method<&Other::Run>(L"Run").Build();
  return type;
}
const fe::Type& Key::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&ReflectModule, L"R", L"Key").Base<fe::Object>().Build();
  return type;
}
// Shares its name with the definition and differs from it by its arguments. Definition and
// arguments are given as getter functions, not as types: definition and construction refer to each
// other, and calling the other getter at this point could re-enter a static that is still being
// built.
template <> const fe::Type& Pair<Key, Base>::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&ReflectModule, L"R", L"Pair`2")
                                    .Base<fe::Object>()
                                    .GenericDefinition(&PairDef::TypeOf)
                                    .GenericArguments({&Key::TypeOf, &Base::TypeOf})
                                    .Build();
  return type;
}
// Lists the constructions that can be found through the definition. A combination missing here is
// unknown to MakeGenericType and to lookup by name, even if both arguments exist.
const fe::Type& PairDef::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&ReflectModule, L"R", L"Pair`2", fe::TypeFlags::Abstract)
                                    .Base<fe::Object>()
                                    .Constructions({&Pair<Key, Base>::TypeOf})
                                    .Build();
  return type;
}

// The construction of Pair is not in the table; the module finds it by way of PairDef.
const fe::TypeGetter kTypes[] = {&Base::TypeOf, &Derived::TypeOf, &Key::TypeOf, &PairDef::TypeOf};
const fe::Module& ReflectModule() {
  static const fe::Module module(fe::String(L"Reflect"), kTypes);
  return module;
}

} // namespace reflect

namespace {
using namespace reflect;

// Collects the numbers of a method's attributes in the order reported. Each attribute must be a
// Tag, because the cast result is used without a null check.
std::vector<int> TagValues(const fe::MethodInfo& m, bool inherit) {
  std::vector<int> values;
  for (auto& a : m.GetCustomAttributes(inherit))
    values.push_back(fe::As<Tag>(a)->value);
  return values;
}

TEST(ReflectionTest, AnOverrideHidesItsBaseMethodAndInheritsItsAttributes) {
  auto methods = Derived::TypeOf().GetInstanceMethods();
  ASSERT_EQ(methods.size(), 2u) << "each base method replaced by its override";
  EXPECT_EQ(&methods[0]->DeclaringType(), &Derived::TypeOf());
  // The method's own attribute comes first, then the one inherited from Base; without inheritance
  // only the 2 remains.
  EXPECT_EQ(TagValues(*methods[0], true), (std::vector<int>{2, 1}));
  EXPECT_EQ(TagValues(*methods[0], false), std::vector<int>{2});
  EXPECT_TRUE(TagValues(*methods[1], true).empty()) << "an attribute that is not inherited stays behind";
  EXPECT_EQ(methods[0]->GetOverridden(), Base::TypeOf().GetInstanceMethods()[0]);
  // Both 2 and 1 would match, and the one nearest to the method is returned.
  EXPECT_EQ(methods[0]->GetCustomAttribute<Tag>()->value, 2);
  EXPECT_THROW(fe::TypeBuilder(&ReflectModule, L"R", L"Bad").Attribute(fe::New<Tag>(1)),
               fe::InvalidOperationException)
      << "a method attribute does not stand on a class";
}

TEST(ReflectionTest, InterfacesAreImplementedThroughBasesAndOtherInterfaces) {
  // Derived declares no interface itself: INamed comes from Base, and IPrinted from INamed.
  EXPECT_EQ(Derived::TypeOf().GetInterfaces(),
            (std::vector<const fe::Type*>{&INamed::TypeOf(), &IPrinted::TypeOf()}));
  EXPECT_TRUE(IPrinted::TypeOf().IsAssignableFrom(Derived::TypeOf()));
  EXPECT_TRUE(Base::TypeOf().IsAssignableFrom(Derived::TypeOf()));
  EXPECT_FALSE(Derived::TypeOf().IsAssignableFrom(Base::TypeOf()));
  // Having a matching Run is not enough; the relation has to be declared.
  EXPECT_FALSE(INamed::TypeOf().IsAssignableFrom(Other::TypeOf()));
}

TEST(ReflectionTest, GenericDefinitionsGiveTheirConstructionsAlsoByName) {
  using KB = Pair<Key, Base>;
  const fe::Type* args[] = {&Key::TypeOf(), &Base::TypeOf()};
  EXPECT_EQ(&PairDef::TypeOf().MakeGenericType(args), &KB::TypeOf());
  EXPECT_EQ(KB::TypeOf().GetGenericTypeDefinition(), &PairDef::TypeOf());
  // The right types in the wrong order make a combination that was never declared.
  const fe::Type* wrong[] = {&Base::TypeOf(), &Key::TypeOf()};
  EXPECT_THROW(PairDef::TypeOf().MakeGenericType(wrong), fe::ArgumentException);
  // Key is an ordinary class, so there is nothing to construct from it.
  EXPECT_THROW(Key::TypeOf().MakeGenericType(args), fe::InvalidOperationException);
  // Each argument stands in its own brackets with its module name, since its comma would otherwise
  // read as the separator between arguments.
  EXPECT_EQ(ReflectModule().GetType(L"R.Pair`2[[R.Key, Reflect],[R.Base, Reflect]]"), &KB::TypeOf());
  // The registry searches across modules, so here the outer type carries a module name as well.
  EXPECT_EQ(fe::TypeRegistry::Instance().Find(L"R.Pair`2[[R.Key, Reflect],[R.Base, Reflect]], Reflect"),
            &KB::TypeOf());
  // Lookup by name answers null where MakeGenericType throws, both for an undeclared combination
  // of known types and for an unknown argument.
  EXPECT_EQ(ReflectModule().GetType(L"R.Pair`2[[R.Key, Reflect],[R.Key, Reflect]]"), nullptr);
  EXPECT_EQ(ReflectModule().GetType(L"R.Pair`2[[R.Key, Reflect],[R.Nope, Reflect]]"), nullptr);
  EXPECT_EQ(ReflectModule().GetType(L"R.Pair`2"), &PairDef::TypeOf());
}

TEST(ReflectionTest, ArrayTypesAreNamedAfterTheirElements) {
  using Keys = fe::Array<fe::Ref<Key>>;
  using KeyRows = fe::Array<fe::Ref<Keys>>;
  EXPECT_EQ(Keys::TypeOf().FullName(), L"R.Key[]");
  // Every level of nesting adds one pair of brackets to the element's name.
  EXPECT_EQ(KeyRows::TypeOf().Name(), L"Key[][]");
  EXPECT_TRUE(Keys::TypeOf().IsArray());
  EXPECT_EQ(Keys::TypeOf().GetElementType(), &Key::TypeOf());
  // An array type belongs to the module of its element, not to one of its own.
  EXPECT_EQ(&Keys::TypeOf().GetModule(), &ReflectModule());
  EXPECT_EQ(ReflectModule().GetType(L"R.Key[]"), nullptr) << "array types are reached through their C++ type";
}

TEST(ReflectionTest, DelegatesBindOnlyToFittingTargets) {
  using Sig = std::int32_t(std::int32_t);
  const fe::MethodInfo& run = *Base::TypeOf().GetInstanceMethods()[0];
  // The method description comes from Base but the target is a Derived, whose override doubles 3
  // to 6; a call fixed to Base::Run would give 3.
  auto onDerived = fe::MethodDelegate<Sig>::Create(run, fe::New<Derived>());
  EXPECT_EQ((*onDerived)(3), 6) << "a virtual call";
  EXPECT_THROW(fe::MethodDelegate<Sig>::Create(run, fe::New<Other>()), fe::ArgumentException)
      << "a foreign target";
  EXPECT_THROW(fe::MethodDelegate<Sig>::Create(run, nullptr), fe::ArgumentException) << "no target";
  // Parameter and return types must agree with the signature: Run takes and returns Int32, so
  // double as a parameter or void as a result is refused.
  EXPECT_THROW(fe::MethodDelegate<std::int32_t(double)>::Create(run, fe::New<Base>()), fe::ArgumentException);
  EXPECT_THROW(fe::MethodDelegate<void(std::int32_t)>::Create(run, fe::New<Base>()), fe::ArgumentException);
}

// Candidates of a binding: one method per parameter list.
fe::MethodInfo Candidate(const wchar_t* name, std::initializer_list<fe::TypeGetter> parameters) {
  std::vector<fe::ParameterInfo> list;
  for (fe::TypeGetter g : parameters)
    list.emplace_back(g, false);
  // The body returns an empty value because the tests only choose among these methods and never
  // call them.
  return fe::MethodInfo(fe::String(name), nullptr, std::move(list), true,
                        [](fe::Object*, std::span<fe::Value>) { return fe::Value(); });
}

TEST(BinderTest, TheMostSpecificAcceptingCandidateWins) {
  // Static, so that the methods keep their addresses; the tests compare the chosen method by
  // pointer.
  static const fe::MethodInfo all[] = {
      Candidate(L"I32", {&fe::TypeOf<std::int32_t>}),
      Candidate(L"I64", {&fe::TypeOf<std::int64_t>}),
      Candidate(L"Dbl", {&fe::TypeOf<double>}),
      Candidate(L"Sgl", {&fe::TypeOf<float>}),
      Candidate(L"Obj", {&fe::Object::TypeOf}),
      Candidate(L"Bas", {&Base::TypeOf}),
      Candidate(L"Nam", {&INamed::TypeOf}),
      Candidate(L"BO", {&Base::TypeOf, &fe::Object::TypeOf}),
      Candidate(L"OB", {&fe::Object::TypeOf, &Base::TypeOf}),
  };
  // Finds a candidate by name and returns its address in the array. A name missing from the array
  // gives null, which would look like an expected "none".
  auto m = [&](const wchar_t* name) {
    for (auto& method : all)
      if (method.Name() == name)
        return &method;
    return static_cast<const fe::MethodInfo*>(nullptr);
  };
  // Each row offers some candidates and one argument type. A Single keeps 24 significant bits and
  // cannot hold every Int32, whereas a Double keeps 53 and can, so Double wins although it is the
  // wider type.
  const struct {
    std::vector<const wchar_t*> candidates;
    std::vector<const fe::Type*> types;
    const wchar_t* chosen; // null: none
  } cases[] = {
      {{L"I32", L"I64", L"Dbl"}, {&fe::TypeOf<std::int32_t>()}, L"I32"}, // exact
      {{L"I64", L"Dbl"}, {&fe::TypeOf<std::int32_t>()}, L"I64"},         // both widen, Int64 is nearer
      {{L"Sgl", L"Dbl"}, {&fe::TypeOf<std::int32_t>()}, L"Dbl"},         // Int32 to Single loses bits
      {{L"I32", L"I64"}, {&fe::TypeOf<double>()}, nullptr},              // no narrowing
      {{L"Obj", L"Bas"}, {&Derived::TypeOf()}, L"Bas"},                  // the nearer base
      {{L"Obj", L"Nam"}, {&Derived::TypeOf()}, L"Nam"},                  // an interface
      {{L"Bas", L"I32"}, {&Other::TypeOf()}, nullptr},
      {{L"Obj"}, {&fe::TypeOf<std::int32_t>()}, L"Obj"}, // everything is an object
  };
  for (const auto& c : cases) {
    std::vector<const fe::MethodInfo*> candidates;
    for (auto* n : c.candidates)
      candidates.push_back(m(n));
    const fe::MethodInfo* chosen = fe::Binder::SelectMethod(candidates, &c.types);
    EXPECT_EQ(chosen, c.chosen ? m(c.chosen) : nullptr) << (c.chosen ? fe::String(c.chosen).Length() : 0);
  }
  // BO is closer in the first parameter and OB in the second. Neither is at least as good in both,
  // so the choice is ambiguous and must not fall to the order of the list.
  std::vector<const fe::MethodInfo*> tie = {m(L"BO"), m(L"OB")};
  std::vector<const fe::Type*> twoDerived = {&Derived::TypeOf(), &Derived::TypeOf()};
  EXPECT_THROW(fe::Binder::SelectMethod(tie, &twoDerived), fe::AmbiguousMatchException);
  std::vector<const fe::MethodInfo*> two = {m(L"Bas"), m(L"Nam")};
  std::vector<const fe::Type*> oneDerived = {&Derived::TypeOf()};
  EXPECT_EQ(fe::Binder::SelectMethod(two, &oneDerived), m(L"Bas")) << "the base implements the interface";
  EXPECT_THROW(fe::Binder::SelectMethod(tie, nullptr), fe::ArgumentNullException);
}

TEST(ConvertTest, NumbersTextsAndBooleansConvert) {
  using fe::Convert;
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, and the decimal
  // 1.5 gives 2. Text may have surrounding spaces, an exponent where a double is wanted, and any
  // case for a boolean. An empty value stays empty and does not become 0.
  const struct {
    fe::Value from;
    const fe::Type& to;
    fe::Value expected;
  } cases[] = {
      {fe::Value(2.7), fe::TypeOf<std::int32_t>(), fe::Value(std::int32_t{3})},
      {fe::Value(2.5), fe::TypeOf<std::int32_t>(), fe::Value(std::int32_t{2})},
      {fe::Value(3.5), fe::TypeOf<std::int32_t>(), fe::Value(std::int32_t{4})},
      {fe::Value(-2.5), fe::TypeOf<std::int64_t>(), fe::Value(std::int64_t{-2})},
      {fe::Value(std::int32_t{-1}), fe::TypeOf<std::int64_t>(), fe::Value(std::int64_t{-1})},
      {fe::Value(std::uint8_t{200}), fe::TypeOf<double>(), fe::Value(200.0)},
      {fe::Value(fe::String(L" 42 ")), fe::TypeOf<std::int16_t>(), fe::Value(std::int16_t{42})},
      {fe::Value(fe::String(L"-1.5e1")), fe::TypeOf<double>(), fe::Value(-15.0)},
      {fe::Value(fe::String(L"TRUE")), fe::TypeOf<bool>(), fe::Value(true)},
      {fe::Value(true), fe::TypeOf<double>(), fe::Value(1.0)},
      {fe::Value(0.0), fe::TypeOf<bool>(), fe::Value(false)},
      {fe::Value(std::int32_t{65}), fe::TypeOf<wchar_t>(), fe::Value(wchar_t(L'A'))},
      {fe::Value(3.25), fe::TypeOf<fe::String>(), fe::Value(fe::String(L"3.25"))},
      {fe::Value(1.25), fe::TypeOf<fe::Decimal>(), fe::Value(fe::Decimal(125, 2))},
      {fe::Value(fe::Decimal(15, 1)), fe::TypeOf<std::int32_t>(), fe::Value(std::int32_t{2})},
      {fe::Value(), fe::TypeOf<std::int32_t>(), fe::Value()},
  };
  // The row number is printed on failure, since the values alone may not tell the rows apart.
  for (const auto& c : cases)
    EXPECT_EQ(Convert::ChangeType(c.from, c.to), c.expected) << (&c - cases);
}

TEST(ConvertTest, OutOfRangeMalformedAndUnrelatedValuesFail) {
  using fe::Convert;
  // One above the largest Int32. The double holds it exactly, so the failure is due to range and
  // not to rounding.
  EXPECT_THROW(Convert::ChangeType(fe::Value(2147483648.0), fe::TypeOf<std::int32_t>()),
               fe::OverflowException);
  // NaN lies in no integer range and counts as an overflow, not as a format error.
  EXPECT_THROW(Convert::ChangeType(fe::Value(std::nan("")), fe::TypeOf<std::int64_t>()),
               fe::OverflowException);
  EXPECT_THROW(Convert::ChangeType(fe::Value(-1.0), fe::TypeOf<std::uint32_t>()), fe::OverflowException);
  EXPECT_THROW(Convert::ChangeType(fe::Value(std::int32_t{300}), fe::TypeOf<std::uint8_t>()),
               fe::OverflowException);
  EXPECT_THROW(Convert::ChangeType(fe::Value(fe::String(L"9999999999")), fe::TypeOf<std::int32_t>()),
               fe::OverflowException);
  // Text for an integer must be an integer: the number 2.5 is rounded, the text "2.5" is
  // malformed.
  EXPECT_THROW(Convert::ChangeType(fe::Value(fe::String(L"2.5")), fe::TypeOf<std::int32_t>()),
               fe::FormatException);
  EXPECT_THROW(Convert::ChangeType(fe::Value(fe::String(L"yes")), fe::TypeOf<bool>()), fe::FormatException);
  // Boolean and character have no conversion between them, although both convert to or from
  // numbers.
  EXPECT_THROW(Convert::ChangeType(fe::Value(true), fe::TypeOf<wchar_t>()), fe::InvalidCastException);
  EXPECT_THROW(Convert::ChangeType(fe::Value(Base::TypeOf().AsObject()), fe::TypeOf<std::int32_t>()),
               fe::InvalidCastException);
  // Narrowing between floating-point types does not throw as the integer conversions do; a value
  // too large becomes infinity.
  EXPECT_EQ(
      Convert::ChangeType(fe::Value(std::numeric_limits<double>::max()), fe::TypeOf<float>()).Get<float>(),
      std::numeric_limits<float>::infinity());
}

TEST(CharTest, LettersAndDigitsOfEveryScript) {
  // Latin, Cyrillic, Hebrew, Chinese and Devanagari letters, so a check of the ASCII range alone
  // would fail.
  for (wchar_t c : {L'a', L'Z', L'\u00e4', L'\u0416', L'\u05d0', L'\u4e2d', L'\u0915'})
    EXPECT_TRUE(fe::Char::IsLetter(c)) << static_cast<int>(c);
  // Decimal digits of several scripts, the Arabic-Indic ones at both ends of their range.
  for (wchar_t c : {L'0', L'9', L'\u0660', L'\u0669', L'\u0966', L'\uff10'}) {
    EXPECT_TRUE(fe::Char::IsDigit(c)) << static_cast<int>(c);
    EXPECT_FALSE(fe::Char::IsLetter(c)) << static_cast<int>(c);
  }
  // The last three come close without qualifying: a combining vowel sign, a superscript two and a
  // Roman numeral. The latter two have a numeric value but are not decimal digits.
  for (wchar_t c : {L'_', L'.', L' ', L'\u093e', L'\u00b2', L'\u2167'}) {
    EXPECT_FALSE(fe::Char::IsLetter(c)) << static_cast<int>(c);
    EXPECT_FALSE(fe::Char::IsDigit(c)) << static_cast<int>(c);
  }
}

TEST(CultureInfoTest, InvariantComparisonSortsNamesWithoutCaseFirst) {
  const struct {
    const wchar_t* a;
    const wchar_t* b;
  } ascending[] = {{L"add", L"Bar"}, {L"add", L"Add"}, {L"Add", L"adds"}, {L"op_Addition", L"TryParse"}};
  for (const auto& c : ascending) {
    EXPECT_LT(fe::CultureInfo::CompareInvariant(fe::String(c.a), fe::String(c.b)), 0);
    // The swapped call must give the opposite sign, or sorting with this comparison would be
    // inconsistent.
    EXPECT_GT(fe::CultureInfo::CompareInvariant(fe::String(c.b), fe::String(c.a)), 0);
  }
  EXPECT_EQ(fe::CultureInfo::CompareInvariant(fe::String(L"x"), fe::String(L"x")), 0);
}

} // namespace
