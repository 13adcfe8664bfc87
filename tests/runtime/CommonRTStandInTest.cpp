#include "support/CommonRTFixture.h"
#include "support/ExampleMessages.h"

#include "native/NqException.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Which callback was called, in order, with which notice code.
struct Call {
  int iCallback;
  int iCode;
  bool operator==(const Call&) const = default;
};
std::vector<Call> g_aCalls;
std::function<void(int)> g_fnDuringCall; // runs inside callback I, given I

template <int I> void Record(KyCRTMessageTestNotice& rMessage) {
  g_aCalls.push_back({I, rMessage.GetMsg().GetData().iCode});
  if (g_fnDuringCall) {
    g_fnDuringCall(I);
  }
}

template <int I> void RecordValues(int iValue, bool bFlag) {
  g_aCalls.push_back({I, bFlag ? iValue : -iValue});
}

int RegisterNotice(CommonRTStandIn& rt, void (*pfn)(KyCRTMessageTestNotice&)) {
  KyCRTMessageTestNoticeCallback callback(CallbackName<KyCRTMessageTestNoticeCallback>(), pfn);
  return rt.RegisterCallback(callback);
}

void UnregisterNotice(CommonRTStandIn& rt, void (*pfn)(KyCRTMessageTestNotice&)) {
  KyCRTMessageTestNoticeCallback callback(CallbackName<KyCRTMessageTestNoticeCallback>(), pfn);
  rt.UnregisterCallback(callback);
}

KyCCallbackBase::ErasedFunction Erased(void (*pfn)(KyCRTMessageTestNotice&)) {
  return reinterpret_cast<KyCCallbackBase::ErasedFunction>(pfn);
}

} // namespace

template <class TRuntime> class CommonRTStandInTest : public CommonRTFixture<TRuntime> {
protected:
  void SetUp() override {
    CommonRTFixture<TRuntime>::SetUp();
    g_aCalls.clear();
    g_fnDuringCall = nullptr;
  }
};

using Runtimes = ::testing::Types<KyCCommonRT, TzVerivoCommonRT>;
TYPED_TEST_SUITE(CommonRTStandInTest, Runtimes);

// One call of the run time with its answer as the journal writes it.
struct AnswerCase {
  CommonRTOperation eOperation;
  std::function<void(CommonRTAnswers&)> script;
  std::function<int(CommonRTStandIn&)> call; // the answer as an int
  int iDefault;
  int iScripted;
  const wchar_t* pszScriptedDetail;
};

std::vector<AnswerCase> AnswerCases() {
  return {
      {CommonRTOperation::InitInstance, [](CommonRTAnswers& a) { a.bInitInstance = false; },
       [](CommonRTStandIn& rt) { return int(rt.InitInstance()); }, 1, 0, L"false"},
      {CommonRTOperation::ExitInstance, [](CommonRTAnswers& a) { a.iExitInstance = -3; },
       [](CommonRTStandIn& rt) { return rt.ExitInstance(); }, 0, -3, L"-3"},
      {CommonRTOperation::StartGUI, [](CommonRTAnswers& a) { a.bStartGUI = false; },
       [](CommonRTStandIn& rt) { return int(rt.StartGUI()); }, 1, 0, L"false"},
      {CommonRTOperation::StopGUI, [](CommonRTAnswers& a) { a.bStopGUI = false; },
       [](CommonRTStandIn& rt) { return int(rt.StopGUI()); }, 1, 0, L"false"},
      {CommonRTOperation::CheckStartupConditions,
       [](CommonRTAnswers& a) { a.bCheckStartupConditions = false; },
       [](CommonRTStandIn& rt) { return int(rt.CheckStartupConditions()); }, 1, 0, L"false"},
      {CommonRTOperation::IsAppRequirements, [](CommonRTAnswers& a) { a.bIsAppRequirements = false; },
       [](CommonRTStandIn& rt) { return int(rt.IsAppRequirements()); }, 1, 0, L"false"},
      {CommonRTOperation::GetAppRequirementsDetailCode,
       [](CommonRTAnswers& a) { a.iAppRequirementsDetailCode = 42; },
       [](CommonRTStandIn& rt) { return rt.GetAppRequirementsDetailCode(); }, 0, 42, L"42"},
  };
}

TYPED_TEST(CommonRTStandInTest, AnswersAsScriptedAndJournalsEachCall) {
  for (const AnswerCase& c : AnswerCases()) {
    SCOPED_TRACE(testing::Message() << "operation " << int(c.eOperation));
    this->Runtime().ResetForTests();
    StandInJournal::Instance().Clear();

    EXPECT_EQ(c.call(this->Runtime()), c.iDefault);
    CommonRTAnswers answers;
    c.script(answers);
    this->Runtime().SetAnswers(answers);
    EXPECT_EQ(c.call(this->Runtime()), c.iScripted);
    EXPECT_EQ(c.call(this->Runtime()), c.iScripted) << "a scripted answer holds until changed";

    const auto journal = this->Journal();
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[1], (StandInJournalEntry{this->Runtime().GetName(),
                                               GetCommonRTOperationName(c.eOperation), c.pszScriptedDetail}));
  }
}

TYPED_TEST(CommonRTStandInTest, FailureOnDemandThrowsOnceFromTheNamedOperation) {
  std::vector<std::pair<CommonRTOperation, std::function<void(CommonRTStandIn&)>>> calls = {
      {CommonRTOperation::InitInstance, [](CommonRTStandIn& rt) { rt.InitInstance(); }},
      {CommonRTOperation::ExitInstance, [](CommonRTStandIn& rt) { rt.ExitInstance(); }},
      {CommonRTOperation::StartGUI, [](CommonRTStandIn& rt) { rt.StartGUI(); }},
      {CommonRTOperation::StopGUI, [](CommonRTStandIn& rt) { rt.StopGUI(); }},
      {CommonRTOperation::CheckStartupConditions, [](CommonRTStandIn& rt) { rt.CheckStartupConditions(); }},
      {CommonRTOperation::IsAppRequirements, [](CommonRTStandIn& rt) { rt.IsAppRequirements(); }},
      {CommonRTOperation::GetAppRequirementsDetailCode,
       [](CommonRTStandIn& rt) { rt.GetAppRequirementsDetailCode(); }},
      {CommonRTOperation::RegisterCallback, [](CommonRTStandIn& rt) { RegisterNotice(rt, &Record<1>); }},
      {CommonRTOperation::UnregisterCallback, [](CommonRTStandIn& rt) { UnregisterNotice(rt, &Record<1>); }},
      {CommonRTOperation::Post, [](CommonRTStandIn&) { KyCRTMessageTestNotice().Post(); }},
      {CommonRTOperation::Send, [](CommonRTStandIn&) { KyCRTMessageTestNotice().Send(); }},
  };
  const std::string runtime = std::is_same_v<TypeParam, KyCCommonRT> ? "KyCCommonRT" : "TzVerivoCommonRT";
  for (auto& [eOperation, call] : calls) {
    const std::wstring name = GetCommonRTOperationName(eOperation);
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    // Messages travel by the product switch, which picks KyCCommonRT here.
    if ((eOperation == CommonRTOperation::Post || eOperation == CommonRTOperation::Send) &&
        !std::is_same_v<TypeParam, KyCCommonRT>) {
      continue;
    }
    this->Runtime().ResetForTests();
    this->Runtime().FailNextCall(eOperation);
    try {
      call(this->Runtime());
      ADD_FAILURE() << "no failure";
    } catch (const NqException& e) {
      EXPECT_EQ(std::string(e.GetFunction()), runtime + "::" + std::string(name.begin(), name.end()));
    }
    EXPECT_NO_THROW(call(this->Runtime())) << "only the next call fails";
  }
}

TYPED_TEST(CommonRTStandInTest, FailedRegistrationKeepsNothing) {
  this->Runtime().FailNextCall(CommonRTOperation::RegisterCallback);
  EXPECT_THROW(RegisterNotice(this->Runtime(), &Record<1>), NqException);
  EXPECT_TRUE(this->Runtime().GetRegistrations().empty());
}

TYPED_TEST(CommonRTStandInTest, RegistrationKeepsItsOwnCopyOfNameAndPointer) {
  {
    auto pCallback = std::make_unique<KyCRTMessageTestNoticeCallback>(
        CString(L"KyCRTMessageTestNoticeCallback"), &Record<1>);
    EXPECT_NE(this->Runtime().RegisterCallback(*pCallback), 0);
  } // the callback object dies with the call, as the library's temporaries do
  const auto registrations = this->Runtime().GetRegistrations();
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0].sName, L"KyCRTMessageTestNoticeCallback");
  EXPECT_EQ(registrations[0].pfnCallback, Erased(&Record<1>));

  KyCRTMessageTestNotice message{KySTestNotice{5, L""}};
  EXPECT_EQ(this->Runtime().template Deliver<KyCRTMessageTestNoticeCallback>(message), 1);
  EXPECT_THAT(g_aCalls, ElementsAre(Call{1, 5}));
}

TYPED_TEST(CommonRTStandInTest, SeveralEntriesOfOneClassCoexistAndAreCalledInRegistrationOrder) {
  EXPECT_NE(RegisterNotice(this->Runtime(), &Record<2>), 0);
  EXPECT_NE(RegisterNotice(this->Runtime(), &Record<1>), 0);
  KyCRTMessageTestEnableCallback values(CallbackName<KyCRTMessageTestEnableCallback>(), &RecordValues<9>);
  EXPECT_NE(this->Runtime().RegisterCallback(values), 0);
  EXPECT_EQ(this->Runtime().CountRegistrations(L"KyCRTMessageTestNoticeCallback"), 2u);

  KyCRTMessageTestNotice message{KySTestNotice{7, L"seven"}};
  EXPECT_EQ(this->Runtime().template Deliver<KyCRTMessageTestNoticeCallback>(message), 2);
  EXPECT_EQ(this->Runtime().template Deliver<KyCRTMessageTestEnableCallback>(4, false), 1);
  EXPECT_THAT(g_aCalls, ElementsAre(Call{2, 7}, Call{1, 7}, Call{9, -4}));
}

TYPED_TEST(CommonRTStandInTest, UnregisterRemovesOnlyTheEntryWithSameNameAndPointer) {
  RegisterNotice(this->Runtime(), &Record<1>);
  RegisterNotice(this->Runtime(), &Record<2>);

  // Same pointer under another name, and same name with another pointer:
  // neither is the registered entry.
  KyCRTMessageTestNoticeCallback otherName(CString(L"KyCRTMessageOtherCallback"), &Record<1>);
  this->Runtime().UnregisterCallback(otherName);
  UnregisterNotice(this->Runtime(), &Record<3>);
  EXPECT_EQ(this->Runtime().GetRegistrations().size(), 2u);

  UnregisterNotice(this->Runtime(), &Record<1>);
  const auto registrations = this->Runtime().GetRegistrations();
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0].pfnCallback, Erased(&Record<2>));

  KyCRTMessageTestNotice message;
  this->Runtime().template Deliver<KyCRTMessageTestNoticeCallback>(message);
  EXPECT_THAT(g_aCalls, ElementsAre(Call{2, 0}));
}

TYPED_TEST(CommonRTStandInTest, RefusedRegistrationAnswersZeroAndKeepsNothingThenAcceptsAgain) {
  this->Runtime().RefuseNextRegistration();
  EXPECT_EQ(RegisterNotice(this->Runtime(), &Record<1>), 0);
  EXPECT_TRUE(this->Runtime().GetRegistrations().empty());
  EXPECT_NE(RegisterNotice(this->Runtime(), &Record<1>), 0);
  EXPECT_EQ(this->Runtime().GetRegistrations().size(), 1u);

  const auto journal = this->Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_TRUE(journal[0].sDetail.starts_with(L"KyCRTMessageTestNoticeCallback "));
  EXPECT_TRUE(journal[0].sDetail.ends_with(L" refused"));
  EXPECT_FALSE(journal[1].sDetail.ends_with(L" refused"));
}

TYPED_TEST(CommonRTStandInTest, CallbackSeesAndChangesTheDeliveredMessage) {
  KyCRTMessageTestNoticeCallback callback(
      CallbackName<KyCRTMessageTestNoticeCallback>(),
      [](KyCRTMessageTestNotice& rMessage) { rMessage.GetMsg().GetData().sText = L"answered"; });
  this->Runtime().RegisterCallback(callback);
  KyCRTMessageTestNotice message{KySTestNotice{1, L"asked"}};
  this->Runtime().template Deliver<KyCRTMessageTestNoticeCallback>(message);
  EXPECT_EQ(message.GetMsg().GetData().sText, L"answered");
}

TYPED_TEST(CommonRTStandInTest, DeliveryReachesOnlyEntriesRegisteredWhenItBegan) {
  RegisterNotice(this->Runtime(), &Record<1>);
  RegisterNotice(this->Runtime(), &Record<2>);
  RegisterNotice(this->Runtime(), &Record<3>);
  g_fnDuringCall = [this](int i) {
    if (i == 1) {
      UnregisterNotice(this->Runtime(), &Record<2>); // not yet reached: skipped
      RegisterNotice(this->Runtime(), &Record<4>);   // registered during: not reached
    }
  };
  KyCRTMessageTestNotice message;
  EXPECT_EQ(this->Runtime().template Deliver<KyCRTMessageTestNoticeCallback>(message), 2);
  EXPECT_THAT(g_aCalls, ElementsAre(Call{1, 0}, Call{3, 0}));

  g_aCalls.clear();
  g_fnDuringCall = nullptr;
  this->Runtime().template Deliver<KyCRTMessageTestNoticeCallback>(message);
  EXPECT_THAT(g_aCalls, ElementsAre(Call{1, 0}, Call{3, 0}, Call{4, 0}));
}

TYPED_TEST(CommonRTStandInTest, CallbackMayUnregisterItselfDuringItsDelivery) {
  RegisterNotice(this->Runtime(), &Record<1>);
  g_fnDuringCall = [this](int i) { UnregisterNotice(this->Runtime(), i == 1 ? &Record<1> : &Record<2>); };

  KyCRTMessageTestNotice message;
  EXPECT_EQ(this->Runtime().template Deliver<KyCRTMessageTestNoticeCallback>(message), 1);
  EXPECT_TRUE(this->Runtime().GetRegistrations().empty());

  // The same on the run time's own thread.
  RegisterNotice(this->Runtime(), &Record<1>);
  EXPECT_EQ(this->Runtime().template DeliverOnRuntimeThread<KyCRTMessageTestNoticeCallback>(message).get(),
            1);
  EXPECT_TRUE(this->Runtime().GetRegistrations().empty());
}

TYPED_TEST(CommonRTStandInTest, DeliveryOnRuntimeThreadRunsElsewhereOnACopyOfItsArguments) {
  RegisterNotice(this->Runtime(), &Record<1>);
  std::thread::id deliveredOn;
  g_fnDuringCall = [&](int) { deliveredOn = std::this_thread::get_id(); };
  KyCRTMessageTestNotice message{KySTestNotice{11, L""}};
  auto delivered = this->Runtime().template DeliverOnRuntimeThread<KyCRTMessageTestNoticeCallback>(message);
  message.GetMsg().GetData().iCode = 12; // the delivery works on its own copy
  EXPECT_EQ(delivered.get(), 1);
  EXPECT_NE(deliveredOn, std::this_thread::get_id());
  this->Runtime().StopRuntimeThread();
  EXPECT_EQ(this->Runtime().template DeliverOnRuntimeThread<KyCRTMessageTestNoticeCallback>(message).get(), 1)
      << "the thread starts again after a stop";
  this->Runtime().StopRuntimeThread();
  ASSERT_EQ(g_aCalls.size(), 2u);
  EXPECT_EQ(g_aCalls[1].iCode, 12);
}

TYPED_TEST(CommonRTStandInTest, FailingCallbackEndsTheDeliveryAndLeavesTheEntryFree) {
  RegisterNotice(this->Runtime(), &Record<1>);
  RegisterNotice(this->Runtime(), &Record<2>);
  g_fnDuringCall = [](int) { throw std::runtime_error("subscriber failed"); };
  KyCRTMessageTestNotice message;
  EXPECT_THROW(this->Runtime().template Deliver<KyCRTMessageTestNoticeCallback>(message), std::runtime_error);
  EXPECT_THROW(this->Runtime().template DeliverOnRuntimeThread<KyCRTMessageTestNoticeCallback>(message).get(),
               std::runtime_error);
  EXPECT_THAT(g_aCalls, ElementsAre(Call{1, 0}, Call{1, 0}));

  // Nothing is left marked as delivering: unregistering returns at once.
  UnregisterNotice(this->Runtime(), &Record<1>);
  UnregisterNotice(this->Runtime(), &Record<2>);
  EXPECT_TRUE(this->Runtime().GetRegistrations().empty());
}

TYPED_TEST(CommonRTStandInTest, CallbackOfAnotherClassUnderTheSameNameIsRefusedAtDelivery) {
  // Registered under the notice callback's name with a plain-value pointer:
  // calling it as a notice callback would be undefined, so the run time stops.
  KyCRTMessageTestEnableCallback wrong(CallbackName<KyCRTMessageTestNoticeCallback>(), &RecordValues<1>);
  this->Runtime().RegisterCallback(wrong);
  KyCRTMessageTestNotice message;
  EXPECT_THROW(this->Runtime().template Deliver<KyCRTMessageTestNoticeCallback>(message), std::logic_error);
  EXPECT_TRUE(g_aCalls.empty());
}

TYPED_TEST(CommonRTStandInTest, ResetForTestsForgetsEverything) {
  RegisterNotice(this->Runtime(), &Record<1>);
  this->Runtime().SetAnswers({.bStartGUI = false});
  this->Runtime().RefuseNextRegistration();
  this->Runtime().FailNextCall(CommonRTOperation::StopGUI);
  KyCRTMessageTestNotice().Post();

  this->Runtime().ResetForTests();
  EXPECT_TRUE(this->Runtime().GetRegistrations().empty());
  EXPECT_TRUE(this->Runtime().GetMessages().empty());
  EXPECT_TRUE(this->Runtime().StartGUI());
  EXPECT_NO_THROW(this->Runtime().StopGUI());
  EXPECT_NE(RegisterNotice(this->Runtime(), &Record<1>), 0);
}

using PartnerRuntimeTest = CommonRTFixture<KyCCommonRT>;

TEST_F(PartnerRuntimeTest, PartnerExistsOnceAskedForUntilDestroyed) {
  NqSingleton<TzVerivoCommonRT>::DestroyInstance();
  EXPECT_FALSE(NqSingleton<TzVerivoCommonRT>::HasInstance());
  TzVerivoCommonRT& partner = NqSingleton<TzVerivoCommonRT>::GetInstance();
  EXPECT_TRUE(NqSingleton<TzVerivoCommonRT>::HasInstance());
  EXPECT_EQ(&partner, &NqSingleton<TzVerivoCommonRT>::GetInstance());
  NqSingleton<TzVerivoCommonRT>::DestroyInstance();
  EXPECT_FALSE(NqSingleton<TzVerivoCommonRT>::HasInstance());
}

TEST_F(PartnerRuntimeTest, RunTimesKeepSeparateRegistriesAndJournals) {
  TzVerivoCommonRT& partner = NqSingleton<TzVerivoCommonRT>::GetInstance();
  partner.ResetForTests();
  RegisterNotice(partner, &Record<1>);
  Runtime().StartGUI();
  EXPECT_TRUE(Runtime().GetRegistrations().empty());
  EXPECT_EQ(partner.GetRegistrations().size(), 1u);
  EXPECT_THAT(JournalOperations(), ElementsAre(L"StartGUI"));
  EXPECT_THAT(StandInJournal::Instance().GetOperationsOf(L"TzVerivoCommonRT"),
              ElementsAre(L"RegisterCallback"));
}

using MainRuntimeTest = CommonRTFixture<KyCCommonRT>;

TEST_F(MainRuntimeTest, WorkflowMapValuesArePostedWithTheirEnumeration) {
  Runtime().PostWorkflowMessageMapCAD(static_cast<EWorkflowMessageMapCAD>(7));
  Runtime().PostWorkflowMessageMapLevel2Mill(static_cast<EWorkflowMessageMapLevel2Mill>(0));
  Runtime().PostWorkflowMessageMapLevel3Restoration(static_cast<EWorkflowMessageMapLevel3Restoration>(-1));

  struct Expected {
    CommonRTOperation eOperation;
    const wchar_t* pszEnum;
    int32_t iValue;
    const wchar_t* pszDetail;
  };
  const Expected expected[] = {
      {CommonRTOperation::PostWorkflowMessageMapCAD, L"EWorkflowMessageMapCAD", 7,
       L"EWorkflowMessageMapCAD 7"},
      {CommonRTOperation::PostWorkflowMessageMapLevel2Mill, L"EWorkflowMessageMapLevel2Mill", 0,
       L"EWorkflowMessageMapLevel2Mill 0"},
      {CommonRTOperation::PostWorkflowMessageMapLevel3Restoration, L"EWorkflowMessageMapLevel3Restoration",
       -1, L"EWorkflowMessageMapLevel3Restoration -1"},
  };
  const auto messages = Runtime().GetMessages();
  const auto journal = Journal();
  ASSERT_EQ(messages.size(), 3u);
  ASSERT_EQ(journal.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(messages[i].eOperation, expected[i].eOperation);
    EXPECT_EQ(messages[i].sName, expected[i].pszEnum);
    EXPECT_EQ(messages[i].iValue, expected[i].iValue);
    EXPECT_EQ(messages[i].pMessage, nullptr);
    EXPECT_EQ(journal[i].sOperation, GetCommonRTOperationName(expected[i].eOperation));
    EXPECT_EQ(journal[i].sDetail, expected[i].pszDetail);
  }
}
