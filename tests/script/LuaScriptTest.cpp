// Real Lua scripts calling front-end glue functions through the native entry
// points; the test subclasses implement the hand-over hooks.
#include "frontend/ISynchronizeInvoke.h"
#include "frontend/TypeBuilder.h"
#include "script/KyCAPILuaHandler.h"
#include "script/KyCLuaException.h"
#include "script/KyCLuaFunctionAttribute.h"
#include "script/KyCLuaGlue.h"
#include "script/KyCLuaGlueCollection.h"
#include "support/LuaAdapter.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

extern "C" {
#include <lauxlib.h>
#include <lualib.h>
}

using namespace KyCommonAPI;

namespace {

using Sender = const fe::Ref<fe::Object>&;
using Args = const fe::Ref<KyCAPILuaEventArgs>&;

const fe::Module& TestModule() {
  static const fe::Module module(fe::String(L"LuaScriptTests"));
  return module;
}

// The engine hook of a single handler.
class LuaHandler : public KyCAPILuaHandler {
public:
  LuaHandler(lua_State* L, fe::String name, fe::Ref<GlueFunctionDelegate> glue)
      : KyCAPILuaHandler(std::move(name), std::move(glue), fe::String()), m_L(L) {}
  using KyCAPILuaHandler::Register;
  bool Register() override {
    auto pfn = GetLuaCallbackStdCallPointer();
    if (pfn == nullptr)
      return false;
    LuaAdapter::Place(m_L, FunctionName().ToStdWString(), pfn);
    return true;
  }

private:
  lua_State* m_L;
};

// A glue whose registration places its handlers in the Lua state.
class CalcGlue : public KyCLuaGlue {
public:
  FE_DECLARE_TYPE()
  CalcGlue(lua_State* L) : KyCLuaGlue(fe::String(L"calc.math")), m_L(L) {
    AddLuaFunctions(TypeOf(), NameSpace(), false);
  }
  void RegisterLuaFunctions(fe::ISynchronizeInvoke* sync) override {
    for (auto& h : HandlerList()) {
      h->Register(sync); // keeps the collection's synchronisation object
      LuaAdapter::Place(m_L, h->FunctionName().ToStdWString(), h->GetLuaCallbackStdCallPointer());
    }
  }

  void Add(Sender, Args a) {
    double sum = 0;
    for (auto& p : a->Parameters())
      sum += p.Get<double>();
    a->Results().push_back(fe::Value(sum));
  }
  void Count(Sender, Args a) {
    a->Results().push_back(fe::Value(static_cast<double>(a->Parameters().size())));
    for (auto& p : a->Parameters())
      a->Results().push_back(p.Is<fe::String>() ? p : fe::Value(p.GetType()->Name()));
  }
  void Mixed(Sender, Args a) {
    a->Results().push_back(fe::Value(true));
    a->Results().push_back(fe::Value(fe::String(L"gr\u00fc\u00df")));
    a->Results().push_back(fe::Value());
    a->Results().push_back(fe::Value(wchar_t(L'c'))); // dropped
    a->Results().push_back(fe::Value(std::int32_t{7}));
  }
  void Where(Sender, Args a) { a->Results().push_back(fe::Value(std::this_thread::get_id() == s_owner)); }
  void Fail(Sender, Args a) {
    if (a->Parameters().empty())
      throw KyCLuaException(fe::String(L"Wrong numbers of arguments (1)."));
    throw std::runtime_error("not a script error");
  }
  static inline std::thread::id s_owner;

private:
  lua_State* m_L;
};

const fe::Type& CalcGlue::TypeOf() {
  auto lua = [](const wchar_t* name) {
    return fe::New<KyCLuaFunctionAttribute>(fe::String(name), fe::String());
  };
  static const fe::Type& type = fe::TypeBuilder(&TestModule, L"Tests", L"CalcGlue")
                                    .Base<KyCLuaGlue>()
                                    .Method<&CalcGlue::Add>(L"Add", {lua(L"add")})
                                    .Method<&CalcGlue::Count>(L"Count", {lua(L"count")})
                                    .Method<&CalcGlue::Mixed>(L"Mixed", {lua(L"mixed")})
                                    .Method<&CalcGlue::Where>(L"Where", {lua(L"where")})
                                    .Method<&CalcGlue::Fail>(L"Fail", {lua(L"fail")})
                                    .Build();
  return type;
}

class LuaScriptTest : public testing::Test {
protected:
  void SetUp() override {
    L = luaL_newstate();
    luaL_openlibs(L);
  }
  void TearDown() override { lua_close(L); }
  std::string Run(const char* chunk) { return LuaAdapter::Run(L, chunk); }
  lua_State* L = nullptr;
};

TEST_F(LuaScriptTest, ScriptsCallGlueFunctionsByDottedNames) {
  KyCLuaGlueCollection collection;
  collection.Add(std::make_shared<CalcGlue>(L));
  EXPECT_EQ(Run("assert(calc.math.add(1, 2, 3.5) == 6.5)"), "");
  EXPECT_EQ(Run(R"(
    local n, a, b, c = calc.math.count(1, nil, "x", true, nil)
    assert(n == 3, n)            -- the nils are dropped, the rest move up
    assert(a == "Double" and b == "x" and c == "Boolean", tostring(a) .. tostring(b) .. tostring(c))
  )"),
            "");
  EXPECT_EQ(Run(R"(
    local r = table.pack(calc.math.mixed())
    assert(r.n == 4, r.n)
    assert(r[1] == true and r[2] == "gr\xfc\xdf" and r[3] == nil and r[4] == 7)
    assert(math.type(r[4]) == "integer")
  )"),
            "");
}

TEST_F(LuaScriptTest, PcallReadsTheFailureTexts) {
  KyCLuaGlueCollection collection;
  collection.Add(std::make_shared<CalcGlue>(L));
  EXPECT_EQ(Run(R"(
    local ok, err = pcall(calc.math.fail)
    assert(not ok and err == "Wrong numbers of arguments (1).", err)
    ok, err = pcall(calc.math.fail, 1)
    assert(not ok and err == "not a script error", err)
  )"),
            "");
  EXPECT_EQ(Run("calc.math.fail()"), "Wrong numbers of arguments (1).")
      << "an unprotected call ends the chunk";
}

TEST_F(LuaScriptTest, TheGlueRunsOnTheCollectionsOwnerThread) {
  fe::OwnerThread owner;
  CalcGlue::s_owner = owner.ThreadId();
  KyCLuaGlueCollection collection(&owner);
  collection.Add(std::make_shared<CalcGlue>(L));
  EXPECT_EQ(Run("assert(calc.math.where() == true)"), "");
  EXPECT_EQ(
      Run("local ok, err = pcall(calc.math.fail); assert(err == 'Wrong numbers of arguments (1).', err)"), "")
      << "a failure on the owner thread reaches the script";
}

TEST_F(LuaScriptTest, ASingleHandlerRegistersThroughItsHook) {
  auto handler = fe::New<LuaHandler>(L, fe::String(L"tools.echo"),
                                     fe::MakeDelegate<void(Sender, Args)>([](Sender, Args a) {
                                       for (auto& p : a->Parameters())
                                         a->Results().push_back(p);
                                     }));
  ASSERT_TRUE(handler->Register(nullptr));
  EXPECT_EQ(Run("local a, b = tools.echo('hi', false); assert(a == 'hi' and b == false)"), "");
}

// A glue that runs a script calling the glue again: every level keeps its
// own arguments, deeper than the adapter keeps arrays for.
TEST_F(LuaScriptTest, NestedCallsKeepTheirOwnArguments) {
  lua_State* state = L;
  auto handler = fe::New<LuaHandler>(
      L, fe::String(L"tools.nest"), fe::MakeDelegate<void(Sender, Args)>([state](Sender, Args a) {
        const int depth = static_cast<int>(a->Parameters()[0].Get<double>());
        if (depth > 0) {
          const std::string inner = "level" + std::to_string(depth - 1);
          const std::string chunk = "local n, t = tools.nest(" + std::to_string(depth - 1) + ", '" + inner +
                                    "'); assert(t == '" + inner + "', t)";
          if (!LuaAdapter::Run(state, chunk.c_str()).empty())
            throw KyCLuaException(fe::String(L"inner call failed"));
        }
        for (auto& p : a->Parameters())
          a->Results().push_back(p);
      }));
  ASSERT_TRUE(handler->Register(nullptr));
  EXPECT_EQ(Run("local n, t = tools.nest(7, 'top of the calls'); assert(n == 7 and t == 'top of the calls', t)"),
            "");
}

} // namespace
