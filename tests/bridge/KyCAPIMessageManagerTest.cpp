#include "support/BridgeFixture.h"
#include "support/WorkflowMapTraits.h"

#include "bridge/KyCAPIMessageManager.h"
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "generated/native/records/product.h"
#include "runtime/KyCProduct.h"

#include <gtest/gtest.h>

#include <functional>

using namespace KyCommonAPI;

namespace {

using Record = Consts::KySBridgeTestRecord;

class KyCAPIMessageManagerTest : public BridgeFixture {
protected:
  static KyCAPIMessageManager& Manager() { return KyCAPIMessageManager::Instance(); }
  // Each call builds a new delegate that ignores its record, so two calls give two separate
  // subscribers.
  static fe::Ref<KyCAPIMessageBridgeTest::MsgDelegate> Subscriber() {
    return fe::MakeDelegate<void(const fe::Ref<Record>&)>([](const fe::Ref<Record>&) {});
  }
};

// Passes only if the call raises an ArgumentException with exactly this text and with the full
// name of the type as its parameter name. A call that returns is reported as "no error"; an
// exception of another kind is not caught here and fails the running test.
void ExpectArgumentError(const std::function<void()>& call, const wchar_t* pszText, const fe::Type& type) {
  try {
    call();
    ADD_FAILURE() << "no error";
  } catch (const fe::ArgumentException& e) {
    EXPECT_EQ(e.Message(), pszText);
    EXPECT_EQ(e.ParamName(), type.FullName());
  }
}

TEST_F(KyCAPIMessageManagerTest, OneHandlerPerClassAndAddingItAgainIsAnError) {
  const fe::Type& type = KyCAPIMessageBridgeTest::TypeOf();
  auto first = Manager().GetHandler(type);
  auto second = Manager().GetHandler(type);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Manager().GetHandler<KyCAPIMessageBridgeTest>(), first);
  EXPECT_TRUE(fe::IsExactly<KyCAPIMessageBridgeTest>(first));
  // GetHandler has already stored a handler of this class, so an explicit AddHandler counts as the
  // second one.
  ExpectArgumentError([&] { Manager().AddHandler(type); },
                      L"KyCAPIMessageManager::AddHandler() Handler already added !", type);
  // A handler of another class is another object.
  EXPECT_NE(Manager().GetHandler(KyCAPIMessageBridgeTestPartner::TypeOf()), first);
  // Creating registers nothing.
  EXPECT_TRUE(MainOperations().empty());
}

TEST_F(KyCAPIMessageManagerTest, GetHandlerOfAClassThatIsNoHandlerIsAnErrorAndCreatesNothing) {
  // The counter is static and other tests build actions too, so the check compares it with its
  // value before the calls and not with zero.
  int iConstructed = KyCAPIBridgeTestAction::iConstructed;
  const fe::Type* types[] = {&KyCAPIBridgeTestAction::TypeOf(), &KyCAPIMessageBase::TypeOf(),
                             &fe::Object::TypeOf(), &fe::TypeOf<int32_t>(),
                             &KyCAPIMessageHandlerBase::TypeOf()}; // the base is no handler
  for (const fe::Type* type : types)
    ExpectArgumentError([&] { Manager().GetHandler(*type); },
                        L"KyCAPIMessageManager::GetHandler() Invalid type !", *type);
  EXPECT_EQ(KyCAPIBridgeTestAction::iConstructed, iConstructed);
}

TEST_F(KyCAPIMessageManagerTest, AClassThatCannotBeCreatedOrIsNoHandlerIsNotStored) {
  const fe::Type& abstract = KyCAPIMessageBridgeTestAbstract::TypeOf();
  // An abstract handler class raises the creation error, not the "Invalid type" argument error
  // that GetHandler gives for classes that are no handlers.
  EXPECT_THROW(Manager().GetHandler(abstract), fe::MemberAccessException);
  EXPECT_THROW(Manager().AddHandler(abstract), fe::MemberAccessException);
  // Not stored: the same error again, not "already added".
  EXPECT_THROW(Manager().AddHandler(KyCAPIBridgeTestAction::TypeOf()), fe::InvalidCastException);
  EXPECT_THROW(Manager().AddHandler(KyCAPIBridgeTestAction::TypeOf()), fe::InvalidCastException);
}

TEST_F(KyCAPIMessageManagerTest, InitInstanceAnswersTrueOnlyOnce) {
  EXPECT_FALSE(Manager().IsInited());
  EXPECT_TRUE(Manager().InitInstance());
  EXPECT_TRUE(Manager().IsInited());
  EXPECT_FALSE(Manager().InitInstance());
  Manager().ExitInstance();
  // ExitInstance leaves the flag set, so a later InitInstance still answers false: the manager
  // does not go back to its first state.
  EXPECT_TRUE(Manager().IsInited());
  EXPECT_FALSE(Manager().InitInstance());
  EXPECT_TRUE(MainOperations().empty());
}

TEST_F(KyCAPIMessageManagerTest, ExitInstanceUnregistersEveryHandlerItHoldsAndOnlyThose) {
  Manager().ExitInstance(); // an empty map
  EXPECT_TRUE(MainOperations().empty());

  auto held = Manager().GetHandler<KyCAPIMessageBridgeTest>();
  auto partner = Manager().GetHandler<KyCAPIMessageBridgeTestPartner>();
  // Built directly and not through GetHandler, so the manager does not know this handler although
  // its class is the same as that of held.
  auto own = fe::New<KyCAPIMessageBridgeTest>();
  held->AddMessageArrived(Subscriber());
  held->AddMessageArrived(Subscriber());
  partner->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Record>&)>([](const fe::Ref<Record>&) {}));
  own->AddMessageArrived(Subscriber());
  // The two subscribers of held share one registration and own adds the second. The partner
  // handler registers with the partner run time and is not in this count.
  EXPECT_EQ(Registrations(), 2u);

  Manager().ExitInstance();
  EXPECT_EQ(held->GetDelegate(), nullptr);
  EXPECT_EQ(partner->GetDelegate(), nullptr);
  EXPECT_TRUE(Partner().GetRegistrations().empty());
  EXPECT_EQ(Registrations(), 1u); // the front end's own handler
  EXPECT_NE(own->GetDelegate(), nullptr);

  // The handlers stay and register again.
  EXPECT_EQ(Manager().GetHandler<KyCAPIMessageBridgeTest>(), held);
  // Adding a subscriber after ExitInstance registers the same object anew: one for held and one
  // for own make 2 again.
  held->AddMessageArrived(Subscriber());
  EXPECT_EQ(Registrations(), 2u);
  Manager().ExitInstance();
  // ExitInstance does not reach this handler, so the test has to release it itself.
  own->Dispose();
}

TEST_F(KyCAPIMessageManagerTest, PostOfAnObjectDispatchesByExactType) {
  namespace C = KyCommonAPI::Consts;
  // For rows with bReaches false nothing may arrive, and their eExpected is not looked at. Plain
  // integers, another enumeration, text and null are dropped without an error, even where the
  // number would fit a workflow map.
  const struct {
    const char* what;
    fe::Ref<fe::Object> value;
    CommonRTOperation eExpected;
    bool bReaches;
  } cases[] = {
      {"CAD", fe::Box<C::EWorkflowMessageMapCAD>::Of(static_cast<C::EWorkflowMessageMapCAD>(7)),
       CommonRTOperation::PostWorkflowMessageMapCAD, true},
      {"Mill",
       fe::Box<C::EWorkflowMessageMapLevel2Mill>::Of(static_cast<C::EWorkflowMessageMapLevel2Mill>(8)),
       CommonRTOperation::PostWorkflowMessageMapLevel2Mill, true},
      {"Restoration",
       fe::Box<C::EWorkflowMessageMapLevel3Restoration>::Of(
           static_cast<C::EWorkflowMessageMapLevel3Restoration>(9)),
       CommonRTOperation::PostWorkflowMessageMapLevel3Restoration, true},
      {"plain integer", fe::Box<int32_t>::Of(7), CommonRTOperation::Post, false},
      {"wider integer", fe::Box<int64_t>::Of(7), CommonRTOperation::Post, false},
      {"other enumeration", fe::Box<C::EBridgeTestOther>::Of(C::EBridgeTestOther::eBTO_Seven),
       CommonRTOperation::Post, false},
      {"text", fe::Box<fe::String>::Of(fe::String(L"7")), CommonRTOperation::Post, false},
      {"null", nullptr, CommonRTOperation::Post, false},
  };
  // The main run time takes the workflow maps, whatever the product.
  for (::EProduct eProduct : {::EProduct::ePROD_Quilo, ::EProduct::ePROD_Verivo}) {
    SCOPED_TRACE(static_cast<int>(eProduct));
    ::KySProductInfo product;
    product.eProduct = eProduct;
    KyCProduct::Set(product);
    // The reaching rows carry 7, 8 and 9 in table order. The counter moves only when such a row is
    // checked, because the other rows leave the loop body early, and it starts again at 7 for each
    // product.
    int32_t iValue = 7;
    for (const auto& c : cases) {
      Main().ResetForTests();
      Manager().Post(c.value);
      auto messages = Main().GetMessages();
      if (!c.bReaches) {
        EXPECT_TRUE(messages.empty()) << c.what;
        continue;
      }
      ASSERT_EQ(messages.size(), 1u) << c.what;
      EXPECT_EQ(messages[0].eOperation, c.eExpected) << c.what;
      EXPECT_EQ(messages[0].iValue, iValue++) << c.what;
      EXPECT_TRUE(Partner().GetMessages().empty());
    }
  }
}

TEST_F(KyCAPIMessageManagerTest, MessagesArePostedAndSentAndOtherObjectsIgnored) {
  auto action = fe::New<KyCAPIBridgeTestAction>(KySBridgeTestRecord{1, L"one"});
  Manager().Post(action);
  Manager().Send(action);
  Manager().Post(fe::Ref<fe::Object>(action));
  Manager().Send(fe::Ref<fe::Object>(action));
  Manager().Post(fe::Ref<KyCAPIMessageBase>());
  Manager().Send(fe::Ref<KyCAPIMessageBase>());
  Manager().Send(fe::Ref<fe::Object>());
  // Send has no route for workflow map values: the boxed CAD value is dropped here, while Post
  // delivers the same kind of object. Of the eight calls above only the first four leave a
  // message.
  Manager().Send(fe::Ref<fe::Object>(
      fe::Box<Consts::EWorkflowMessageMapCAD>::Of(static_cast<Consts::EWorkflowMessageMapCAD>(1))));
  auto messages = Main().GetMessages();
  ASSERT_EQ(messages.size(), 4u);
  const CommonRTOperation expected[] = {CommonRTOperation::Post, CommonRTOperation::Send,
                                        CommonRTOperation::Post, CommonRTOperation::Send};
  // The typed and the untyped overloads must give the same operation and the same native message.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(messages[i].eOperation, expected[i]);
    EXPECT_EQ(messages[i].sName, L"KyCRTMessageBridgeTest");
  }

  // A message's own errors reach the caller.
  action->Dispose();
  // A disposed message raises on use, and the manager lets the error through by the typed path as
  // well as by the untyped one.
  EXPECT_THROW(Manager().Post(action), fe::MemberAccessException);
  EXPECT_THROW(Manager().Send(fe::Ref<fe::Object>(action)), fe::MemberAccessException);
}

TEST_F(KyCAPIMessageManagerTest, TheManagerIsOneSealedObject) {
  EXPECT_EQ(&KyCAPIMessageManager::Instance(), &Manager());
  EXPECT_EQ(Manager().GetType().FullName(), L"KyCommonAPI.KyCAPIMessageManager");
  EXPECT_TRUE(Manager().GetType().IsSealed());
}

} // namespace
