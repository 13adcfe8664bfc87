#include "script/KyCLuaGlue.h"

#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "native/DebugOutput.h"
#include "script/KyCLuaFunctionAttribute.h"
#include "script/KyCLuaGlueCollection.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace KyCommonAPI;

namespace {

using Sender = const fe::Ref<fe::Object>&;
using Args = const fe::Ref<KyCAPILuaEventArgs>&;

const fe::Module& TestModule() {
  static const fe::Module module(fe::String(L"GlueTests"));
  return module;
}

fe::Ref<fe::Attribute> Lua(const wchar_t* function, const wchar_t* help = L"help") {
  return fe::New<KyCLuaFunctionAttribute>(fe::String(function), fe::String(help));
}

// A glue with methods of every shape the scan meets.
class ShapesGlue : public KyCLuaGlue {
public:
  FE_DECLARE_TYPE()
  explicit ShapesGlue(const wchar_t* ns) : KyCLuaGlue(fe::String(ns)) {}
  using KyCLuaGlueBase::AddLuaFunctions;
  using KyCLuaGlueBase::CheckName;
  using KyCLuaGlueBase::GetHandler;
  using KyCLuaGlueBase::HandlerList;

  void Foo(Sender, Args a) { a->Results().push_back(fe::Value(fe::String(L"foo"))); }
  void Renamed(Sender, Args) {}
  void Duplicate(Sender, Args) {}
  int ReturnsValue(Sender, Args) { return 0; }
  void ThreeParameters(Sender, Args, int) {}
  void FirstNotObject(int, Args) {}
  void SecondNotArgs(Sender, fe::String) {}
  void BadName(Sender, Args) {}
  void Unmarked(Sender, Args) {}
  static void Static(Sender, Args) {}
  virtual void Virtual(Sender, Args) {}
};

const fe::Type& ShapesGlue::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&TestModule, L"Tests", L"ShapesGlue")
                                    .Base<KyCLuaGlue>()
                                    .Method<&ShapesGlue::Foo>(L"Foo", {Lua(nullptr, L"foo help")})
                                    .Method<&ShapesGlue::Renamed>(L"Renamed", {Lua(L"other.name")})
                                    .Method<&ShapesGlue::Duplicate>(L"Duplicate", {Lua(L"Foo")})
                                    .Method<&ShapesGlue::ReturnsValue>(L"ReturnsValue", {Lua(L"")})
                                    .Method<&ShapesGlue::ThreeParameters>(L"ThreeParameters", {Lua(L"")})
                                    .Method<&ShapesGlue::FirstNotObject>(L"FirstNotObject", {Lua(L"")})
                                    .Method<&ShapesGlue::SecondNotArgs>(L"SecondNotArgs", {Lua(L"")})
                                    .Method<&ShapesGlue::BadName>(L"BadName", {Lua(L"2go")})
                                    .Method<&ShapesGlue::Unmarked>(L"Unmarked")
                                    .Method<&ShapesGlue::Static>(L"Static", {Lua(L"")})
                                    .Method<&ShapesGlue::Virtual>(L"Virtual", {Lua(L"virt")})
                                    .Build();
  return type;
}

// Overrides the marked method without marking it again.
class DerivedGlue : public ShapesGlue {
public:
  FE_DECLARE_TYPE()
  DerivedGlue() : ShapesGlue(L"d") {}
  int calls = 0;
  void Virtual(Sender, Args) override { ++calls; }
};

const fe::Type& DerivedGlue::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&TestModule, L"Tests", L"DerivedGlue")
                                    .Base<ShapesGlue>()
                                    .Override<&DerivedGlue::Virtual>(L"Virtual")
                                    .Build();
  return type;
}

// A class that is no glue, with a marked instance method.
class Stranger : public fe::Object {
public:
  FE_DECLARE_TYPE()
  static inline int s_calls = 0;
  void Marked(Sender, Args) { ++s_calls; }
};

const fe::Type& Stranger::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&TestModule, L"Tests", L"Stranger")
                                    .Base<fe::Object>()
                                    .Constructor<Stranger>()
                                    .Method<&Stranger::Marked>(L"Marked", {Lua(L"")})
                                    .Build();
  return type;
}

std::vector<std::wstring> Names(ShapesGlue& glue) {
  std::vector<std::wstring> names;
  for (auto& h : glue.HandlerList())
    names.push_back(h->FunctionName().ToStdWString());
  return names;
}

TEST(KyCLuaGlueTest, CheckNameFindsTheFirstBadCharacter) {
  const struct {
    const wchar_t* name;
    int position;
  } cases[] = {
      {L"a.b_1", -1},         {L"a..b", -1}, {L"_x", -1},       {L"", 0}, {nullptr, 0}, {L"1a", 0},
      {L"a.1b", 2},           {L"a-b", 1},   {L"x.\u0661y", 2}, // an Arabic-Indic digit may not start a
                                                                // segment
      {L"\u00e4\u0661", -1},                                    // but may follow a letter of any script
      {L"\u0915\u093e", 1},                                     // a combining vowel sign is no letter
      {L"\u4e2d.\u00df", -1}, {L"a b", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShapesGlue::CheckName(fe::String(c.name)), c.position)
        << (c.name ? fe::String(c.name).Length() : 0);
}

TEST(KyCLuaGlueTest, MarkedMethodsOfTheRightShapeBecomeHandlers) {
  DebugOutputCapture capture;
  ShapesGlue glue(L" ns ");
  EXPECT_EQ(glue.NameSpace(), L"ns");
  EXPECT_FALSE(glue.HasHandlers());
  EXPECT_EQ(glue.AddLuaFunctions(ShapesGlue::TypeOf(), glue.NameSpace(), false), 3);
  EXPECT_EQ(Names(glue), (std::vector<std::wstring>{L"ns.Foo", L"ns.other.name", L"ns.virt"}));
  const std::wstring prefix = L"KyCommonAPI.KyCLuaGlueRegister: ";
  EXPECT_EQ(capture.GetLines(), (std::vector<std::wstring>{
                                    prefix + L"Der Return-Typ muss void sein.",
                                    prefix + L"Die Funktionsparameter-Anzahl muss 2 sein.",
                                    prefix + L"Der erste Parameter muss ein Object sein.",
                                    prefix + L"Der zweite Parameter muss ein KyCAPILuaEventArgs sein.",
                                    prefix + L"Der Funktionsname im KyCLuaFunctionAttribute ist in "
                                             L"Tests.ShapesGlue.BadName [0] nicht g\u00fcltig.",
                                }));
  auto foo = glue.GetHandler(fe::String(L"ns.Foo"));
  EXPECT_EQ(foo->FunctionHelp(), L"foo help");
  EXPECT_EQ(foo->Context(), fe::Value(fe::Ref<fe::Object>(fe::Ref<fe::Object>(), &glue)))
      << "the glue is the context";
  NqArray<KyCRTVariant> args;
  auto results = foo->Call(args);
  ASSERT_EQ(results.GetCount(), 1u);
  EXPECT_EQ(static_cast<CString&>(results[0]), L"foo");
}

TEST(KyCLuaGlueTest, FullNamesJoinTheNamespaceWithOnePoint) {
  const struct {
    const wchar_t* ns;
    const wchar_t* first;
  } cases[] = {{L"ns", L"ns.Foo"}, {L"ns.", L"ns.Foo"}, {L"", L"Foo"}, {nullptr, L"Foo"}};
  for (const auto& c : cases) {
    DebugOutputCapture quiet;
    ShapesGlue glue(c.ns);
    glue.AddLuaFunctions(ShapesGlue::TypeOf(), glue.NameSpace(), false);
    EXPECT_EQ(Names(glue).front(), c.first);
  }
}

TEST(KyCLuaGlueTest, StaticScanTakesOnlyStaticMethods) {
  DebugOutputCapture quiet;
  ShapesGlue glue(L"s");
  EXPECT_EQ(glue.AddLuaFunctions(ShapesGlue::TypeOf(), glue.NameSpace(), true), 1);
  EXPECT_EQ(Names(glue), std::vector<std::wstring>{L"s.Static"});
  EXPECT_EQ(glue.HandlerList()[0]->Context(), fe::Value()) << "static functions have no context";
}

TEST(KyCLuaGlueTest, AnOverrideKeepsTheAttributeOfItsBaseMethod) {
  DebugOutputCapture quiet;
  DerivedGlue glue;
  glue.AddLuaFunctions(DerivedGlue::TypeOf(), glue.NameSpace(), false);
  auto virt = glue.GetHandler(fe::String(L"d.virt"));
  ASSERT_NE(virt, nullptr);
  NqArray<KyCRTVariant> args;
  virt->Call(args);
  EXPECT_EQ(glue.calls, 1) << "the override runs";
  EXPECT_EQ(Names(glue).size(), 3u) << "one handler for the method and its override";
}

TEST(KyCLuaGlueTest, BadNamespacesAndForeignMethodsFailBeforeAnythingIsAdded) {
  DebugOutputCapture quiet;
  ShapesGlue glue(L"ns");
  EXPECT_THROW(glue.AddLuaFunctions(ShapesGlue::TypeOf(), fe::String(), false), fe::ArgumentNullException);
  EXPECT_FALSE(glue.HasHandlers());
  try {
    glue.AddLuaFunctions(Stranger::TypeOf(), glue.NameSpace(), false);
    ADD_FAILURE() << "a foreign instance method was bound";
  } catch (const fe::ArgumentException& e) {
    EXPECT_EQ(e.Message(),
              L"Cannot bind to the target method because its signature or security transparency is "
              L"not compatible with that of the delegate type.");
  }
  EXPECT_FALSE(glue.HasHandlers());
  EXPECT_EQ(Stranger::s_calls, 0);
}

TEST(KyCLuaHandlerCollectionTest, NamesAreUniqueAndTheSameObjectIsWelcome) {
  KyCLuaGlueCollection collection;
  auto glue = fe::MakeDelegate<void(Sender, Args)>([](Sender, Args) {});
  auto first = collection.AddHandler(fe::String(L"x"), glue, fe::String());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(collection.AddHandler(fe::String(L"x"), glue, fe::String()), nullptr);
  KyCLuaHandlerCollection handlers;
  EXPECT_TRUE(handlers.AddHandler(first));
  EXPECT_TRUE(handlers.AddHandler(first));
  auto other = fe::New<KyCAPILuaHandler>(fe::String(L"x"), glue, fe::String());
  EXPECT_FALSE(handlers.AddHandler(other));
  EXPECT_FALSE(handlers.RemoveHandler(other));
  EXPECT_TRUE(handlers.RemoveHandler(fe::String(L"x")));
  EXPECT_FALSE(handlers.HasHandlers());
  EXPECT_FALSE(handlers.RemoveHandler(fe::String(L"x")));
  EXPECT_TRUE(collection.RemoveHandler(fe::String(L"x")));
  EXPECT_FALSE(KyCLuaGlueCollection().RemoveHandler(fe::String(L"x"))) << "no single handler ever added";
}

// Records registrations in a shared journal.
class JournalGlue : public KyCLuaGlue {
public:
  JournalGlue(std::vector<std::wstring>& journal, const wchar_t* name) : m_journal(journal), m_name(name) {}
  void RegisterLuaFunctions(fe::ISynchronizeInvoke*) override { m_journal.push_back(L"+" + m_name); }
  void UnregisterLuaFunctions() override { m_journal.push_back(L"-" + m_name); }

private:
  std::vector<std::wstring>& m_journal;
  std::wstring m_name;
};

TEST(KyCLuaGlueCollectionTest, GluesRegisterOnAddAndUnregisterLastFirst) {
  std::vector<std::wstring> journal;
  auto a = std::make_shared<JournalGlue>(journal, L"a");
  auto b = std::make_shared<JournalGlue>(journal, L"b");
  auto c = std::make_shared<JournalGlue>(journal, L"c");
  {
    KyCLuaGlueCollection collection;
    collection.Add(a);
    collection.Add(b);
    collection.Add(c);
    collection.Add(a);
    EXPECT_TRUE(collection.Remove(a)) << "the first occurrence";
    EXPECT_EQ(collection.GlueList().back(), a);
    collection.RemoveAll();
    EXPECT_FALSE(collection.Remove(a));
    collection.Add(b);
  } // disposal removes what is left
  EXPECT_EQ(journal, (std::vector<std::wstring>{L"+a", L"+b", L"+c", L"+a", L"-a", L"-a", L"-c", L"-b", L"+b",
                                                L"-b"}));
}

TEST(KyCLuaGlueCollectionTest, SingleHandlersSurviveRemoveAll) {
  KyCLuaGlueCollection collection;
  auto glue = fe::MakeDelegate<void(Sender, Args)>([](Sender, Args) {});
  ASSERT_NE(collection.AddHandler(fe::String(L"a"), glue, fe::String()), nullptr);
  EXPECT_EQ(collection.GlueList().size(), 1u);
  collection.RemoveAll();
  EXPECT_TRUE(collection.GlueList().empty());
  EXPECT_EQ(collection.AddHandler(fe::String(L"a"), glue, fe::String()), nullptr) << "still held";
  EXPECT_NE(collection.AddHandler(fe::String(L"b"), glue, fe::String()), nullptr);
  EXPECT_TRUE(collection.GlueList().empty()) << "the single-handler glue is not added again";
  collection.AddAll(TestModule());
  EXPECT_TRUE(collection.GlueList().empty()) << "the statics glue collects nothing";
}

} // namespace
