// The road of a script call: the engine, on its own thread, calls a function
// by its full name; the glue runs on the owner thread of the glue collection;
// results and failure texts come back to the engine.
#include "frontend/ISynchronizeInvoke.h"
#include "frontend/TypeBuilder.h"
#include "runtime/LuaEngineStandIn.h"
#include "script/KyCLuaException.h"
#include "script/KyCLuaFunctionAttribute.h"
#include "script/KyCLuaGlue.h"
#include "script/KyCLuaGlueCollection.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace KyCommonAPI;

namespace {

using Sender = const fe::Ref<fe::Object>&;
using Args = const fe::Ref<KyCAPILuaEventArgs>&;

const fe::Module& HostModule() {
  static const fe::Module module(fe::String(L"LuaRoadHost"));
  return module;
}

// The host's glue; its registration hands the handlers to the engine.
class PatientGlue : public KyCLuaGlue {
public:
  FE_DECLARE_TYPE()
  explicit PatientGlue(LuaEngineStandIn& engine) : KyCLuaGlue(fe::String(L"host.patient")), m_engine(engine) {
    AddLuaFunctions(TypeOf(), NameSpace(), false);
  }
  void RegisterLuaFunctions(fe::ISynchronizeInvoke* sync) override {
    for (auto& h : HandlerList()) {
      h->Register(sync);
      m_engine.Place(h->FunctionName().ToStdWString(), h->GetLuaCallbackStdCallPointer());
    }
  }
  void UnregisterLuaFunctions() override {
    for (auto& h : HandlerList())
      m_engine.Remove(h->FunctionName().ToStdWString());
  }

  void Find(Sender, Args a) {
    calledOn = std::this_thread::get_id();
    if (a->Parameters().size() != 1 || !a->Parameters()[0].Is<fe::String>())
      throw KyCLuaException(fe::String(L"Find: Wrong numbers of arguments (1)."));
    a->Results().push_back(fe::Value(true));
    a->Results().push_back(fe::Value(fe::String(L"Patient ") + a->Parameters()[0].Get<fe::String>()));
  }
  std::thread::id calledOn;

private:
  LuaEngineStandIn& m_engine;
};

const fe::Type& PatientGlue::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&HostModule, L"Host", L"PatientGlue")
          .Base<KyCLuaGlue>()
          .Method<&PatientGlue::Find>(L"Find",
                                      {fe::New<KyCLuaFunctionAttribute>(fe::String(L"find"), fe::String())})
          .Build();
  return type;
}

TEST(LuaOwnerThreadTest, AnEngineCallRunsOnTheOwnerThreadAndAnswersTheEngine) {
  fe::OwnerThread owner;
  LuaEngineStandIn engine;
  auto glue = std::make_shared<PatientGlue>(engine);
  KyCLuaGlueCollection collection(&owner);
  collection.Add(glue);
  ASSERT_TRUE(engine.Has(L"host.patient.find"));

  NqArray<KyCRTVariant> args;
  KyCRTVariant name;
  name = "M\xfcller";
  args.addTail(std::move(name));
  auto answer = engine.CallOnEngineThread(L"host.patient.find", args);
  EXPECT_NE(answer.ThreadId, std::this_thread::get_id());
  EXPECT_EQ(glue->calledOn, owner.ThreadId()) << "the glue ran on the owner thread";
  ASSERT_FALSE(answer.bFailed) << answer.sFailure;
  ASSERT_EQ(answer.aResults.size(), 2u);
  EXPECT_TRUE(static_cast<bool&>(answer.aResults[0]));
  EXPECT_EQ(static_cast<CString&>(answer.aResults[1]), L"Patient M\u00fcller");

  NqArray<KyCRTVariant> none;
  auto failed = engine.CallOnEngineThread(L"host.patient.find", none);
  EXPECT_TRUE(failed.bFailed);
  EXPECT_EQ(failed.sFailure, "Find: Wrong numbers of arguments (1).");

  collection.RemoveAll();
  EXPECT_FALSE(engine.Has(L"host.patient.find")) << "unregistered with the glue";
}

} // namespace
