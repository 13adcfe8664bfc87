#include "bridge/KyCAPIMessageLogger.h"
#include "model/KyCommonAPIModule.h"
#include "bridge/KyCAPIMessageLogData.h"
#include "bridge/KyCAPIPPAuto.h"
#include "bridge/KyCAPIPerformanceProbe.h"
#include "bridge/KyCPPIdAPI.h"
#include "bridge/KyPPIdConsts.h"
#include "frontend/Box.h"
#include "frontend/TypeRegistry.h"

#include <gtest/gtest.h>

using namespace KyCommonAPI;

namespace {

TEST(KyCAPIMessageLoggerTest, SwitchesAreOff) {
  static_assert(!KyCAPIMessageLogger::IsMessageLoggingEnabled);
  static_assert(!KyCAPIMessageLogger::IsMessageSenderInfoEnabled);
  static_assert(!KyCAPIPerformanceProbe::IsPerformanceProbeEnabled);
  static_assert(!KyCAPIPerformanceProbe::IsMemoryProbeEnabled);
  // What the front ends read through the type information: four constants,
  // each false.
  const struct {
    const fe::Type& type;
    const wchar_t* pszField;
  } switches[] = {{KyCAPIMessageLogger::TypeOf(), L"IsMessageLoggingEnabled"},
                  {KyCAPIMessageLogger::TypeOf(), L"IsMessageSenderInfoEnabled"},
                  {KyCAPIPerformanceProbe::TypeOf(), L"IsPerformanceProbeEnabled"},
                  {KyCAPIPerformanceProbe::TypeOf(), L"IsMemoryProbeEnabled"}};
  for (const auto& s : switches) {
    const fe::FieldInfo* field = s.type.GetField(s.pszField);
    ASSERT_NE(field, nullptr) << s.pszField;
    EXPECT_TRUE(field->IsLiteral()) << s.pszField;
    EXPECT_EQ(field->GetValue(nullptr), fe::Value(false)) << s.pszField;
  }
}

TEST(KyCAPIMessageLoggerTest, LogDeliversNothingToSubscribers) {
  int iCalls = 0;
  auto subscriber = fe::MakeDelegate<void(const fe::Ref<fe::Object>&, const fe::Ref<KyCAPIMessageLogData>&)>(
      [&](const fe::Ref<fe::Object>&, const fe::Ref<KyCAPIMessageLogData>&) { ++iCalls; });
  KyCAPIMessageLogger::AddKyCAPILogMessageAvailable(subscriber);
  auto source = fe::Box<int32_t>::Of(1);
  KyCAPIMessageLogger::Log(fe::New<KyCAPIMessageLogData>(source, source, fe::String(L"text")));
  KyCAPIMessageLogger::Log(nullptr);
  KyCAPIMessageLogger::RemoveKyCAPILogMessageAvailable(subscriber);
  EXPECT_EQ(iCalls, 0);
}

TEST(KyCAPIMessageLoggerTest, LogDataConstructorsSetTheirFields) {
  KyCAPIMessageLogData empty;
  EXPECT_EQ(empty.SourceObject, nullptr);
  EXPECT_EQ(empty.Message, nullptr);
  EXPECT_FALSE(empty.LogMessage.IsNull());
  EXPECT_EQ(empty.LogMessage, L"");
  EXPECT_EQ(empty.SenderInfo, nullptr);

  auto source = fe::Box<int32_t>::Of(1);
  auto message = fe::Box<int32_t>::Of(2);
  KyCAPIMessageLogData three(source, message, fe::String(L"log"));
  EXPECT_EQ(three.SourceObject, source);
  EXPECT_EQ(three.Message, message);
  EXPECT_EQ(three.LogMessage, L"log");
  EXPECT_EQ(three.SenderInfo, nullptr);

  const fe::Type& type = KyCAPIMessageLogData::TypeOf();
  EXPECT_EQ(type.FullName(), L"KyCommonAPI.KyCAPIMessageLogData");
  auto fields = type.GetDeclaredFields();
  ASSERT_GE(fields.size(), 3u);
  EXPECT_EQ(fields[0].Name(), L"SourceObject");
  EXPECT_EQ(fields[1].Name(), L"Message");
  EXPECT_EQ(fields[2].Name(), L"LogMessage");
}

TEST(KyCAPIMessageLoggerTest, ProbesDoNothing) {
  KyCAPIPerformanceProbe::Begin(1u);
  KyCAPIPerformanceProbe::Begin(fe::String(L"id"));
  KyCAPIPerformanceProbe::Begin(fe::String(L"id"), true);
  KyCAPIPerformanceProbe::End(1u);
  KyCAPIPerformanceProbe::End(fe::String(L"id"));
  KyCAPIPerformanceProbe::End(fe::String(L"id"), true);
  KyCAPIPerformanceProbe::Ignore(fe::String(L"id"));
  KyCAPIPerformanceProbe::Dump(fe::String(L"file"));
  KyCAPIPerformanceProbe::Dump(fe::String(L"file"), true);
  KyCAPIPerformanceProbe::InsertMemoryProbe(fe::String(L"id"), 1, 2);
  EXPECT_EQ(KyCAPIPerformanceProbe::GetPerformanceFrequency(), 1u);

  KyCAPIPPAuto probe(fe::String(L"id"));
  KyCAPIPPAuto other(fe::String(L"id"), true, true);
  probe.Ignore();
  probe.SetID(fe::String(L"other"));
  probe.Dispose();
}

TEST(KyCAPIMessageLoggerTest, AChainOfIdSettersReturnsTheSameBuilderAndAnEmptyText) {
  KyCPPIdAPI builder;
  KyCPPIdAPI& result = builder.Grp(fe::String(L"g"))
                           .Cls(fe::String(L"c"), true)
                           .Mth(fe::String(L"m"))
                           .Id(fe::String(L"i"), false)
                           .Part(fe::String(L"p"))
                           .RE(fe::String(L"r"))
                           .Path(fe::String(L"pa"), true)
                           .Tid(fe::String(L"t"));
  EXPECT_EQ(&result, &builder);
  EXPECT_EQ(builder.ToString(), L"");
  for (const fe::String& part : {builder.Grp(), builder.Cls(), builder.Mth(), builder.Id(), builder.Part(),
                                 builder.RE(), builder.Path(), builder.Tid()}) {
    EXPECT_FALSE(part.IsNull());
    EXPECT_EQ(part, L"");
  }
  builder.Dispose();
}

TEST(KyCAPIMessageLoggerTest, SeparatorsAreTheirControlCharacters) {
  const struct {
    const wchar_t* pszName;
    wchar_t cValue;
  } cases[] = {{L"sepGrp", 29}, {L"sepCls", 17},  {L"sepMth", 18}, {L"sepId", 19}, {L"sepPart", 20},
               {L"sepRE", 30},  {L"sepPath", 28}, {L"sepTid", 22}, {L"sepEnd", 31}};
  const fe::Type& type = KyPPIdConsts::TypeOf();
  auto fields = type.GetDeclaredFields();
  ASSERT_EQ(fields.size(), std::size(cases));
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].Name(), cases[i].pszName);
    EXPECT_EQ(fields[i].GetValue(nullptr), fe::Value(cases[i].cValue));
  }
  EXPECT_EQ(KyPPIdConsts::sepGrp, 29);
}

TEST(KyCAPIMessageLoggerTest, TheBridgeTypesAreFoundByName) {
  const fe::Module& module = KyCommonAPIModule();
  EXPECT_EQ(module.Name(), L"KyCommonAPI");
  EXPECT_NE(module.GetType(L"KyCommonAPI.KyCAPIMessageHandlerBase"), nullptr);
  for (const wchar_t* pszName : {L"KyCommonAPI.KyCAPIMessageManager", L"KyCommonAPI.KyCAPIMessageLogger",
                                 L"KyCommonAPI.KyCPPIdAPI", L"KyCommonAPI.KyPPIdConsts"})
    EXPECT_NE(fe::TypeRegistry::Instance().Find(pszName), nullptr) << pszName;
}

} // namespace
