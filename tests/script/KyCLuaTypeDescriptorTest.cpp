#include "script/KyCLuaTypeDescriptor.h"

#include "frontend/Exception.h"
#include "generated/twin/records/config.h"
#include "model/KyCommonAPIModule.h"
#include "script/KyCLuaClrFunctions.h"
#include "script/KyCLuaException.h"
#include "script/KyCLuaFunctionAttribute.h"
#include "script/KyCLuaObjectContext.h"
#include "support/ScriptTypes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KyCommonAPI;
using namespace ScriptTypes;

namespace {

using Values = std::vector<fe::Value>;

fe::Value Obj(fe::Ref<fe::Object> o) {
  return fe::Value(std::move(o));
}
fe::Value TypeValue(const fe::Type& t) {
  return fe::Value(t.AsObject());
}
fe::Value Text(const wchar_t* s) {
  return fe::Value(fe::String(s));
}

class TypeBindingTest : public testing::Test {
protected:
  void SetUp() override { fe::Module::SetEntryModule(&HostModule()); }
  void TearDown() override { fe::Module::SetEntryModule(nullptr); }

  static std::shared_ptr<KyCLuaTypeDescriptor> Describe(const fe::Type& type) {
    KyCLuaTypeDescriptor::AddDescriptor(type, false);
    return KyCLuaTypeDescriptor::GetDescriptor(type);
  }

  static std::vector<std::wstring> Names(KyCLuaTypeDescriptor& d) {
    std::vector<std::wstring> names;
    for (auto& h : d.Handlers())
      names.push_back(h->FunctionName().ToStdWString());
    return names;
  }

  // Calls the which-th handler of that name through its glue function, as a
  // front-end caller does.
  static Values Call(KyCLuaTypeDescriptor& d, const wchar_t* name, Values args, int which = 0) {
    for (auto& h : d.Handlers())
      if (h->FunctionName() == name && which-- == 0) {
        auto eventArgs = fe::New<KyCAPILuaEventArgs>(args, h->Context());
        const std::wstring n(name);
        auto glue = n == L"__tostring"         ? &KyCLuaTypeDescriptor::LuaToString
                    : n.rfind(L"get_", 0) == 0 ? &KyCLuaTypeDescriptor::LuaGetField
                    : n.rfind(L"set_", 0) == 0 ? &KyCLuaTypeDescriptor::LuaSetField
                                               : &KyCLuaTypeDescriptor::LuaMethod;
        glue(h, eventArgs);
        return eventArgs->HasResults() ? eventArgs->Results() : Values{};
      }
    ADD_FAILURE() << "no handler";
    return {};
  }

  template <class F> static std::wstring FailureText(F&& f) {
    try {
      f();
    } catch (const KyCLuaException& e) {
      return e.Message().ToStdWString();
    }
    return L"(no KyCLuaException)";
  }

  static Values Dotnet(void (*fn)(const fe::Ref<fe::Object>&, const fe::Ref<KyCAPILuaEventArgs>&),
                       Values args) {
    auto eventArgs = fe::New<KyCAPILuaEventArgs>(args, fe::Value());
    fn(nullptr, eventArgs);
    return eventArgs->HasResults() ? eventArgs->Results() : Values{};
  }
};

TEST_F(TypeBindingTest, LibraryNamesFollowNamespaceGenericArgumentsAndArrays) {
  const struct {
    const fe::Type& type;
    const wchar_t* name;
  } cases[] = {
      {Foo::TypeOf(), L"dotnet.types.A.B.Foo"},
      {LeftRight::TypeOf(), L"dotnet.types.A.Pair_Left_Right"},
      {FooArray::TypeOf(), L"dotnet.types.A.B.Foo_O"},
      {FooArrayArray::TypeOf(), L"dotnet.types.A.B.Foo_OO"},
      {fe::TypeOf<fe::String>(), L"dotnet.types.System.String"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KyCLuaTypeDescriptor(&c.type).LibraryName(), c.name);
  EXPECT_EQ(KyCLuaObjectContext::GetLibNameOfType(LeftRight::TypeOf(), true), L"Pair_Left_Right");
  EXPECT_THROW(KyCLuaTypeDescriptor(nullptr), fe::ArgumentNullException);
}

TEST_F(TypeBindingTest, HandlersCoverFieldsMethodGroupsOperatorsAndNew) {
  auto d = Describe(Foo::TypeOf());
  EXPECT_EQ(Names(*d),
            (std::vector<std::wstring>{L"__gc", L"__tostring", L"new", L"get_m_iValue", L"set_m_iValue",
                                       L"get_m_sName", L"set_m_sName", L"get_m_eColour", L"set_m_eColour",
                                       L"get_m_iId", L"get_s_iCount", L"set_s_iCount", L"get_kLimit",
                                       // instance groups, then the static ones: two handlers named Add
                                       L"Add", L"Describe", L"Paint", L"Scale", L"Wide", L"Add", L"__add",
                                       L"__eq", L"TryHalve"}));
  EXPECT_EQ(d->Handlers()[0], KyCAPILuaHandler::LuaGcHandler());
  EXPECT_EQ(d->Handlers()[2]->FunctionHelp(), L"Create an instance of A.B.Foo");
  EXPECT_FALSE(d->Registered());
  auto shape = Describe(Shape::TypeOf());
  EXPECT_EQ(Names(*shape), (std::vector<std::wstring>{L"__gc", L"__tostring", L"Area"}))
      << "abstract: no new";
  auto point = Describe(Point::TypeOf());
  EXPECT_EQ(Names(*point)[2], L"new");
  d->RegisterLuaFunctions(nullptr);
  EXPECT_EQ(Names(*d).size(), 22u) << "handlers are collected once";
}

TEST_F(TypeBindingTest, MethodsTakeTheInstanceFirstAndConvertTheirArguments) {
  auto d = Describe(Foo::TypeOf());
  auto foo = fe::New<Foo>(10);
  EXPECT_EQ(Call(*d, L"Add", {Obj(foo), fe::Value(2.7)}), Values{fe::Value(std::int32_t{13})})
      << "2.7 gives 3";
  EXPECT_EQ(Call(*d, L"Add", {Obj(foo), fe::Value(2.5)}), Values{fe::Value(std::int32_t{12})})
      << "ties to even";
  EXPECT_EQ(Call(*d, L"Add", {Obj(foo), Text(L"5")}), Values{fe::Value(std::int32_t{15})}) << "texts parse";
  EXPECT_EQ(Call(*d, L"Add", {fe::Value(2.0), fe::Value(3.0)}, 1), Values{fe::Value(std::int32_t{5})})
      << "the static group of the same name";
  EXPECT_EQ(Call(*d, L"Paint", {Obj(foo), fe::Value(2.0)}), Values{Text(L"blue")})
      << "a double for an enumeration";
  EXPECT_EQ(Call(*d, L"TryHalve", {fe::Value(7.0), fe::Value()}),
            (Values{fe::Value(false), fe::Value(std::int32_t{3})}))
      << "the result, then the out value";
  auto sum = Call(*d, L"__add", {Obj(fe::New<Foo>(1)), Obj(fe::New<Foo>(2))});
  ASSERT_EQ(sum.size(), 1u);
  EXPECT_EQ(fe::As<Foo>(sum[0].Get<fe::Ref<fe::Object>>())->m_iValue, 3);
  EXPECT_EQ(Call(*d, L"__eq", {Obj(fe::New<Foo>(1)), Obj(fe::New<Foo>(1))}), Values{fe::Value(true)});
}

TEST_F(TypeBindingTest, OverloadsAreChosenByTheArgumentTypes) {
  auto d = Describe(Foo::TypeOf());
  auto foo = Obj(fe::New<Foo>());
  EXPECT_EQ(Call(*d, L"Scale", {foo, fe::Value(1.0)}), Values{Text(L"double")});
  EXPECT_EQ(Call(*d, L"Scale", {foo, fe::Value(std::int32_t{1})}), Values{Text(L"int")});
  EXPECT_EQ(Call(*d, L"Scale", {foo, fe::Value(std::int16_t{1})}), Values{Text(L"int")})
      << "widening, nearest";
  EXPECT_EQ(Call(*d, L"Describe", {foo, foo}), Values{Text(L"foo")}) << "the most specific wins";
  EXPECT_EQ(Call(*d, L"Describe", {foo, Obj(fe::New<Square>())}), Values{Text(L"object")});
  EXPECT_EQ(FailureText([&] {
              Call(*d, L"Scale", {foo, Text(L"x")});
            }),
            L"Invoke: Cannot match Method Scale in A.B.Foo.");
  auto squares = Describe(Square::TypeOf());
  auto square = Obj(fe::New<Square>(2.0));
  EXPECT_EQ(Call(*squares, L"Kind", {square}), Values{Text(L"square")});
  EXPECT_THROW(Call(*squares, L"Mark", {square, square}), fe::AmbiguousMatchException);
  EXPECT_THROW(Call(*squares, L"Kind", {fe::Value()}), fe::ArgumentNullException)
      << "a single null: no types";
  EXPECT_EQ(Call(*squares, L"Area", {square}), Values{fe::Value(4.0)}) << "the override runs";
}

TEST_F(TypeBindingTest, CallsOfTheWrongShapeFailWithTheirTexts) {
  auto d = Describe(Foo::TypeOf());
  auto foo = Obj(fe::New<Foo>());
  EXPECT_EQ(FailureText([&] { Call(*d, L"Paint", {fe::Value(2.0)}); }),
            L"LuaMethod: Instance is not a A.B.Foo. Do you use '.' instead of ':' ?");
  EXPECT_EQ(FailureText([&] { Call(*d, L"Paint", {}); }), L"LuaMethod: Wrong numbers of arguments (1-n).");
  try {
    // Counted before converting: "x" would not convert to the enumeration.
    Call(*d, L"Paint", {foo, Text(L"x"), Text(L"y")});
    ADD_FAILURE();
  } catch (const fe::ArgumentException& e) {
    EXPECT_EQ(e.Message(), L"Parameter count mismatch.");
  }
  EXPECT_THROW(Call(*d, L"Add", {foo, fe::Value(1e12)}), fe::OverflowException);
  EXPECT_THROW(Call(*d, L"Add", {foo, Text(L"2.5")}), fe::FormatException);
  EXPECT_THROW(Call(*d, L"Add", {foo, Obj(fe::New<Square>())}), fe::InvalidCastException);
  EXPECT_EQ(FailureText([&] { Call(*d, L"__tostring", {}); }),
            L"LuaToString: Wrong numbers of arguments (1).");
}

TEST_F(TypeBindingTest, NewAndTextForm) {
  auto d = Describe(Foo::TypeOf());
  auto made = Call(*d, L"new", {});
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(fe::As<Foo>(made[0].Get<fe::Ref<fe::Object>>())->m_sName, L"foo");
  auto named = Call(*d, L"new", {Text(L"n"), fe::Value(std::int32_t{4})});
  EXPECT_EQ(fe::As<Foo>(named[0].Get<fe::Ref<fe::Object>>())->m_iValue, 4);
  EXPECT_EQ(FailureText([&] {
              Call(*d, L"new", {Text(L"n"), Text(L"m")});
            }),
            L"Invoke: Cannot match Constructor for Type A.B.Foo.");
  EXPECT_EQ(Call(*d, L"__tostring", {named[0]}), Values{Text(L"Foo#4")});
  EXPECT_EQ(Call(*d, L"__tostring", {fe::Value()}), Values{Text(L"")});
  auto squares = Describe(Square::TypeOf());
  auto square = Call(*squares, L"new", {fe::Value(3.0)});
  EXPECT_EQ(fe::As<Square>(square[0].Get<fe::Ref<fe::Object>>())->m_dSide, 3.0);
  auto points = Describe(Point::TypeOf());
  auto origin = Call(*points, L"new", {});
  EXPECT_EQ(fe::As<Point>(origin.at(0).Get<fe::Ref<fe::Object>>())->m_x, 0) << "a value type's default";
  auto point = Call(*points, L"new", {fe::Value(std::int32_t{1}), fe::Value(std::int16_t{2})});
  EXPECT_EQ(fe::As<Point>(point.at(0).Get<fe::Ref<fe::Object>>())->m_y, 2) << "a lossless widening";
  EXPECT_EQ(FailureText([&] {
              Call(*points, L"new", {fe::Value(1.0), fe::Value(2.0)});
            }),
            L"Invoke: Cannot match Constructor for Type A.B.Point.")
      << "of several constructors, none takes doubles for integers";
  auto colours = Describe(fe::TypeOf<Colour>());
  auto colour = Call(*colours, L"new", {});
  EXPECT_EQ(colour.at(0).GetType(), &fe::TypeOf<Colour>()) << "a value type's default";
  EXPECT_EQ(fe::FromValue<Colour>(colour[0]), Colour::Red);
}

TEST_F(TypeBindingTest, FieldsReadAndWrite) {
  auto d = Describe(Foo::TypeOf());
  auto foo = fe::New<Foo>(1);
  Call(*d, L"set_m_iValue", {Obj(foo), fe::Value(4.0)});
  EXPECT_EQ(Call(*d, L"get_m_iValue", {Obj(foo)}), Values{fe::Value(std::int32_t{4})});
  Call(*d, L"set_m_eColour", {Obj(foo), fe::Value(2.0)});
  EXPECT_EQ(foo->m_eColour, Colour::Blue);
  EXPECT_EQ(Call(*d, L"get_m_iId", {Obj(foo)}), Values{fe::Value(std::int32_t{7})});
  Call(*d, L"set_s_iCount", {fe::Value(5.0)});
  EXPECT_EQ(Call(*d, L"get_s_iCount", {Obj(foo), Obj(foo)}), Values{fe::Value(std::int32_t{5})})
      << "a static field ignores the arguments";
  EXPECT_EQ(Call(*d, L"get_kLimit", {}), Values{fe::Value(std::int32_t{99})});
  EXPECT_EQ(FailureText([&] { Call(*d, L"get_m_iValue", {}); }),
            L"LuaGetField: Wrong numbers of arguments (1) -> (Instance-Object).");
  EXPECT_EQ(FailureText([&] { Call(*d, L"set_m_iValue", {Obj(foo)}); }),
            L"LuaSetField: Wrong numbers of arguments (2) -> (Instance-Object, Value).");
  EXPECT_EQ(FailureText([&] { Call(*d, L"set_s_iCount", {}); }),
            L"LuaSetField: Wrong numbers of arguments (1) -> (Value).");
}

TEST_F(TypeBindingTest, FlagSetsConvertFromNamesAndNumbers) {
  EXPECT_EQ(KyCAPILuaEventArgs::ConvertToEnum<Access>(fe::Value(fe::String(L"Read, Write"))),
            static_cast<Access>(3));
  EXPECT_EQ(KyCAPILuaEventArgs::ConvertToEnum<Access>(fe::Value(6.0)), static_cast<Access>(6));
  EXPECT_EQ(fe::Value(KyCLuaObjectContext::Convert(fe::Value(3.9), fe::TypeOf<Access>())).ToString(),
            L"Read, Write")
      << "a double for a flag set: its integer part, printed as joined names";
}

TEST_F(TypeBindingTest, GlueFunctionsWithoutAnObjectContextFail) {
  auto plain = fe::New<KyCAPILuaHandler>(fe::String(L"x"), nullptr, fe::String());
  auto args = fe::New<KyCAPILuaEventArgs>(Values{}, fe::Value());
  const struct {
    void (*glue)(const fe::Ref<fe::Object>&, const fe::Ref<KyCAPILuaEventArgs>&);
    const wchar_t* text;
  } cases[] = {
      {&KyCLuaTypeDescriptor::LuaMethod, L"LuaMethod: No KyCLuaObjectContext defined."},
      {&KyCLuaTypeDescriptor::LuaGetField, L"LuaGetField: No KyCLuaObjectContext defined."},
      {&KyCLuaTypeDescriptor::LuaSetField, L"LuaSetField: No KyCLuaObjectContext defined."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FailureText([&] { c.glue(plain, args); }), c.text);
}

TEST_F(TypeBindingTest, TheRegistryAddsEachTypeOfTheBaseChainOnce) {
  EXPECT_EQ(KyCLuaTypeDescriptor::RemoveDescriptor(Square::TypeOf(), true), 0) << "no registry yet";
  EXPECT_EQ(KyCLuaTypeDescriptor::GetLibraryName(Square::TypeOf(), true), nullptr);
  EXPECT_EQ(KyCLuaTypeDescriptor::AddDescriptor(Shape::TypeOf(), false), 1);
  EXPECT_EQ(KyCLuaTypeDescriptor::GetLibraryName(Square::TypeOf(), false), nullptr);
  EXPECT_EQ(KyCLuaTypeDescriptor::GetLibraryName(Square::TypeOf(), true), L"dotnet.types.A.Shape");
  EXPECT_EQ(KyCLuaTypeDescriptor::AddDescriptor(Square::TypeOf(), true), 2) << "Square and the root";
  EXPECT_EQ(KyCLuaTypeDescriptor::AddDescriptor(Square::TypeOf(), true), 0);
  EXPECT_EQ(KyCLuaTypeDescriptor::RemoveDescriptor(Square::TypeOf(), true), 3);
  EXPECT_EQ(KyCLuaTypeDescriptor::GetDescriptor(Shape::TypeOf()), nullptr);
}

TEST_F(TypeBindingTest, TypesAreFoundThroughTheEntryModuleAndItsReferences) {
  EXPECT_EQ(KyCLuaTypeDescriptor::GetType(fe::String(L"A.B.Foo")), &Foo::TypeOf());
  fe::Module::SetEntryModule(&BrokenModule());
  EXPECT_EQ(KyCLuaTypeDescriptor::GetType(fe::String(L"A.Lost")), &Lost::TypeOf())
      << "in the first reference: the missing module is never loaded";
  EXPECT_EQ(KyCLuaTypeDescriptor::GetType(fe::String(L"A.Pair`2[[A.Left, Host],[A.Right, Host]]")),
            &LeftRight::TypeOf());
  EXPECT_THROW(KyCLuaTypeDescriptor::GetType(fe::String(L"No.Such")), fe::TypeLoadException)
      << "the search reaches the module that cannot be loaded";
  fe::Module::SetEntryModule(&HostModule());
  EXPECT_EQ(KyCLuaTypeDescriptor::GetType(fe::String(L"No.Such")), nullptr) << "the cycle ends";
  KyCLuaTypeSearcher searcher;
  EXPECT_EQ(searcher.GetType(fe::String(L"No.Such"), &ShapesModule(), false), nullptr);
  EXPECT_EQ(KyCLuaTypeSearcher().GetType(fe::String(L"A.B.Foo"), &ShapesModule(), true), &Foo::TypeOf())
      << "through the cycle back to Host";
  try {
    KyCLuaTypeDescriptor::GetType(fe::String());
    ADD_FAILURE();
  } catch (const fe::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), L"typeName");
  }
  fe::Module::SetEntryModule(nullptr);
  EXPECT_EQ(KyCLuaTypeDescriptor::GetType(fe::String(L"A.B.Foo")), nullptr) << "no entry module: nothing";
}

TEST_F(TypeBindingTest, DotnetFunctionsCreateFindAndBuildTypes) {
  using F = KyCLuaClrFunctions;
  auto made = Dotnet(&F::LuaNew, {Text(L"A.B.Foo"), Text(L"n"), fe::Value(std::int32_t{2})});
  EXPECT_EQ(fe::As<Foo>(made[0].Get<fe::Ref<fe::Object>>())->m_iValue, 2);
  EXPECT_NE(fe::As<Square>(Dotnet(&F::LuaNew, {TypeValue(Square::TypeOf())})[0].Get<fe::Ref<fe::Object>>()),
            nullptr);
  EXPECT_EQ(Dotnet(&F::LuaTypeOf, {Text(L"A.B.Foo")}), Values{TypeValue(Foo::TypeOf())});
  EXPECT_EQ(Dotnet(&F::LuaTypeOf, {Text(L"A.Lost")}), Values{TypeValue(Lost::TypeOf())});
  EXPECT_EQ(Dotnet(&F::LuaGetType, {fe::Value(1.0)}), Values{TypeValue(fe::TypeOf<double>())});
  EXPECT_EQ(Dotnet(&F::LuaMakeGenericType,
                   {TypeValue(PairDefinition::TypeOf()), Text(L"A.Left"), Text(L"A.Right")}),
            Values{TypeValue(LeftRight::TypeOf())});
  EXPECT_EQ(Dotnet(&F::LuaMakeGenericType, {Text(L"A.Pair"), Text(L"A.Left"), TypeValue(Right::TypeOf())}),
            Values{TypeValue(LeftRight::TypeOf())})
      << "A.Pair`2[[A.Left, Host],[A.Right, Host]]";
  EXPECT_EQ(Dotnet(&F::LuaInvoke, {Obj(fe::New<Foo>(1)), Text(L"Add"), fe::Value(std::int32_t{2})}),
            Values{fe::Value(std::int32_t{3})});
  EXPECT_EQ(Dotnet(&F::LuaInvokeStatic,
                   {Text(L"A.B.Foo"), Text(L"Add"), fe::Value(std::int32_t{2}), fe::Value(std::int16_t{3})}),
            Values{fe::Value(std::int32_t{5})});
  EXPECT_THROW(Dotnet(&F::LuaInvoke, {Obj(fe::New<Foo>(1)), Text(L"Add"), fe::Value(2.0)}),
               fe::MemberAccessException)
      << "Invoke does not convert a double to an integer";
  Dotnet(&F::LuaRegisterType, {Text(L"A.Square"), fe::Value(true)});
  EXPECT_NE(KyCLuaTypeDescriptor::GetDescriptor(Shape::TypeOf()), nullptr);
  Dotnet(&F::LuaUnregisterType, {TypeValue(Square::TypeOf()), fe::Value(true)});
  EXPECT_EQ(KyCLuaTypeDescriptor::GetDescriptor(Shape::TypeOf()), nullptr);
}

TEST_F(TypeBindingTest, DotnetFunctionsRefuseWithTheirTexts) {
  using F = KyCLuaClrFunctions;
  const struct {
    void (*fn)(const fe::Ref<fe::Object>&, const fe::Ref<KyCAPILuaEventArgs>&);
    Values args;
    const wchar_t* text;
  } cases[] = {
      {&F::LuaNew, {}, L"Wrong numbers of arguments (1-n)."},
      {&F::LuaNew, {fe::Value()}, L"Argument 0 is nil"},
      {&F::LuaNew, {Text(L"X.Y")}, L"Argument 0: Type not found 'X.Y'."},
      {&F::LuaNew, {fe::Value(4.0)}, L"Argument 0 is not a string or Type"},
      {&F::LuaTypeOf, {Text(L"a"), Text(L"b")}, L"Wrong numbers of arguments (1)."},
      {&F::LuaGetType, {fe::Value()}, L"Argument 0 is nil"},
      {&F::LuaMakeGenericType, {Text(L"A.Pair")}, L"Wrong numbers of arguments (2-n)."},
      {&F::LuaMakeGenericType, {Text(L"A.Pair"), Text(L"A.Left"), fe::Value()}, L"Argument 2 is nil"},
      {&F::LuaMakeGenericType,
       {Text(L"A.Pair"), Text(L"A.Left"), Text(L"Nope")},
       L"Argument 2: Type 'Nope' cannot found"},
      {&F::LuaMakeGenericType,
       {Text(L"A.Pair"), Text(L"A.Left")},
       L"Type 'A.Pair`1[[A.Left, Host]]' cannot found"},
      {&F::LuaMakeGenericType, {TypeValue(PairDefinition::TypeOf()), fe::Value()}, L"Argument 1 is nil"},
      {&F::LuaRegisterType, {}, L"Wrong numbers of arguments (1-2)."},
      {&F::LuaRegisterType, {Text(L"A.B.Foo"), fe::Value(1.0)}, L"Argument 1 is not a bool"},
      {&F::LuaUnregisterType, {Text(L"X")}, L"Argument 0: Type not found 'X'."},
      {&F::LuaInvoke, {Text(L"a")}, L"Wrong numbers of arguments (2-n)."},
      {&F::LuaInvoke, {Text(L"a"), fe::Value(1.0)}, L"Argument 1 (functionName) is not a string"},
      {&F::LuaInvokeStatic, {Text(L"X"), Text(L"f")}, L"Argument 0: Type not found 'X'."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FailureText([&] { Dotnet(c.fn, c.args); }), c.text);
}

TEST_F(TypeBindingTest, TheDotnetFunctionsCarryTheirScriptNamesAndHelp) {
  const auto& type = KyCLuaClrFunctions::TypeOf();
  auto attribute = type.GetCustomAttribute<KyCLuaAutoRegisterAttribute>();
  ASSERT_NE(attribute, nullptr);
  EXPECT_EQ(attribute->NameSpace(), L"dotnet");
  std::vector<std::wstring> names;
  for (const fe::MethodInfo* m : type.GetStaticMethods())
    names.push_back(m->GetCustomAttribute<KyCLuaFunctionAttribute>()->Function().ToStdWString());
  EXPECT_EQ(names,
            (std::vector<std::wstring>{L"New", L"TypeOf", L"MakeGenericType", L"GetType", L"RegisterType",
                                       L"UnregisterType", L"Invoke", L"InvokeStatic"}));
  EXPECT_EQ(
      type.GetStaticMethods()[6]->GetCustomAttribute<KyCLuaFunctionAttribute>()->Help(),
      L"usage: Invoke(object, \"functionName\" [, parameters]) -- F\u00fchrt eine Methode des Objekts aus.");
}

TEST_F(TypeBindingTest, ObjectResultsGiveNoVariantThroughTheEntryPoint) {
  auto d = Describe(Foo::TypeOf());
  fe::Ref<KyCAPILuaHandler> newHandler = d->Handlers()[2];
  NqArray<KyCRTVariant> none;
  EXPECT_EQ(newHandler->Call(none).GetCount(), 0u) << "the new instance is an object";
}

TEST_F(TypeBindingTest, GeneratedTwinsBindWithTheirBaseChain) {
  using KyCommonAPI::Consts::KySConfigLanguageInfo;
  fe::Module::SetEntryModule(&KyCommonAPIModule());
  Dotnet(&KyCLuaClrFunctions::LuaRegisterType,
         {Text(L"KyCommonAPI.Consts.KySConfigLanguageInfo"), fe::Value(true)});
  for (const fe::Type* t = &KySConfigLanguageInfo::TypeOf(); t != nullptr; t = t->BaseType())
    EXPECT_NE(KyCLuaTypeDescriptor::GetDescriptor(*t), nullptr) << t->FullName().ToStdWString().size();
  EXPECT_EQ(KyCLuaTypeDescriptor::AddDescriptor(KySConfigLanguageInfo::TypeOf(), true), 0);
  auto d = KyCLuaTypeDescriptor::GetDescriptor(KySConfigLanguageInfo::TypeOf());
  auto made = Call(*d, L"new", {});
  auto info = fe::As<KySConfigLanguageInfo>(made.at(0).Get<fe::Ref<fe::Object>>());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->m_eGroupMode, KyCommonAPI::Consts::KyEGroupMode::eGM_Ignore) << "the twin's defaults";
  Call(*d, L"set_m_sLanguage", {made[0], Text(L"de-DE")});
  Call(*d, L"set_m_bHighlight", {made[0], fe::Value(true)});
  Call(*d, L"set_eMsgAction", {made[0], fe::Value(2.0)});
  EXPECT_EQ(info->m_sLanguage, L"de-DE");
  EXPECT_TRUE(info->m_bHighlight);
  EXPECT_EQ(info->eMsgAction, KyCommonAPI::Consts::KyEMessageAction::eMA_Update);
  EXPECT_EQ(Call(*d, L"get_eMsgAction", {made[0]}),
            Values{fe::ToValue(KyCommonAPI::Consts::KyEMessageAction::eMA_Update)});
}

} // namespace
