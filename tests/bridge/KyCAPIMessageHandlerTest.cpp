#include "support/BridgeFixture.h"

#include "frontend/Exception.h"
#include "frontend/List.h"
#include "native/DebugOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KyCommonAPI;

namespace {

using Record = Consts::KySBridgeTestRecord;
using Handler = KyCAPIMessageBridgeTest;
using MsgDelegate = Handler::MsgDelegate;

class KyCAPIMessageHandlerTest : public BridgeFixture {
protected:
  // A subscriber that writes its name and the record's code into the log.
  fe::Ref<MsgDelegate> Subscriber(std::wstring sName) {
    return fe::MakeDelegate<void(const fe::Ref<Record>&)>([this, sName](const fe::Ref<Record>& data) {
      log.push_back(sName + L":" + std::to_wstring(data->iCode));
    });
  }
  static size_t Count(const fe::Ref<fe::Object>& list) {
    auto typed = fe::As<Handler::SubscriberList>(list);
    return typed ? typed->Count() : 0;
  }

  std::vector<std::wstring> log;
};

TEST_F(KyCAPIMessageHandlerTest, FirstSubscriptionRegistersOnceAndLastRemovalUnregisters) {
  auto handler = fe::New<Handler>();
  auto a = Subscriber(L"a"), b = Subscriber(L"b");

  handler->AddMessageArrived(a);
  handler->AddMessageArrived(b);
  EXPECT_EQ(Registrations(), 1u);
  auto registrations = Main().GetRegistrations();
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(registrations[0].sName, L"KyCRTMessageBridgeTestCallback");
  EXPECT_NE(registrations[0].pfnCallback, nullptr);

  handler->RemoveMessageArrived(a);
  EXPECT_EQ(Registrations(), 1u);
  EXPECT_TRUE(handler->IsRegistered());
  // The entry is only removed when name and pointer match those registered.
  handler->RemoveMessageArrived(b);
  EXPECT_EQ(Registrations(), 0u);
  EXPECT_FALSE(handler->IsRegistered());

  handler->AddMessageArrived(a);
  EXPECT_EQ(Registrations(), 1u);
  EXPECT_EQ(Deliver(5), 1);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"a:5"}));
  handler->Dispose();
  EXPECT_EQ(Registrations(), 0u);
}

TEST_F(KyCAPIMessageHandlerTest, ASubscriberAddedTwiceIsCalledPerOccurrenceAndRemovedOnePerRemoval) {
  auto handler = fe::New<Handler>();
  auto a = Subscriber(L"a"), b = Subscriber(L"b");
  handler->AddMessageArrived(a);
  handler->AddMessageArrived(b);
  handler->AddMessageArrived(a);
  Deliver(1);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"a:1", L"b:1", L"a:1"}));

  log.clear();
  handler->RemoveMessageArrived(a); // the last occurrence
  Deliver(2);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"a:2", L"b:2"}));
  EXPECT_EQ(Count(handler->GetDelegate()), 2u);
  handler->Dispose();
}

TEST_F(KyCAPIMessageHandlerTest, ChangesWithoutSubscribersNeverReachTheRunTime) {
  auto handler = fe::New<Handler>();
  auto a = Subscriber(L"a");
  handler->RemoveMessageArrived(a);
  handler->AddMessageArrived(nullptr);
  handler->Unregister(nullptr);
  handler->UnregisterAll();
  EXPECT_EQ(handler->GetDelegate(), nullptr);
  handler->Dispose();
  EXPECT_TRUE(MainOperations().empty());
  EXPECT_TRUE(StandInJournal::Instance().GetOperationsOf(Partner().GetName()).empty());
}

TEST_F(KyCAPIMessageHandlerTest, ARefusedRegistrationRaisesKeepsTheSubscriberAndIsRetried) {
  auto handler = fe::New<Handler>();
  auto a = Subscriber(L"a"), b = Subscriber(L"b");
  Main().RefuseNextRegistration();
  try {
    handler->AddMessageArrived(a);
    ADD_FAILURE() << "no error";
  } catch (const fe::InvalidOperationException& e) {
    EXPECT_EQ(e.Message(), L"Register to RT failed");
  }
  EXPECT_FALSE(handler->IsRegistered());
  EXPECT_EQ(Registrations(), 0u);
  EXPECT_EQ(Count(handler->GetDelegate()), 1u);

  // Adding nothing to a non-empty list retries as well.
  Main().RefuseNextRegistration();
  EXPECT_THROW(handler->AddMessageArrived(nullptr), fe::InvalidOperationException);
  handler->AddMessageArrived(nullptr);
  EXPECT_TRUE(handler->IsRegistered());
  handler->AddMessageArrived(b);
  EXPECT_EQ(Registrations(), 1u);
  Deliver(3);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"a:3", L"b:3"}));
  handler->Dispose();
}

TEST_F(KyCAPIMessageHandlerTest, ARegistrationThatThrowsLeavesTheHandlerUnregistered) {
  auto handler = fe::New<Handler>();
  Main().FailNextCall(CommonRTOperation::RegisterCallback);
  EXPECT_ANY_THROW(handler->AddMessageArrived(Subscriber(L"a")));
  EXPECT_FALSE(handler->IsRegistered());
  handler->AddMessageArrived(Subscriber(L"b"));
  EXPECT_EQ(Registrations(), 1u);
  handler->Dispose();
}

TEST_F(KyCAPIMessageHandlerTest, AnExhaustedProxyPoolFailsTheRegistrationCleanly) {
  std::vector<fe::Ref<Handler>> handlers;
  auto a = Subscriber(L"a");
  bool bRefused = false;
  for (int i = 0; i < 200 && !bRefused; ++i) {
    auto handler = fe::New<Handler>();
    try {
      handler->AddMessageArrived(a);
    } catch (const fe::InvalidOperationException& e) {
      EXPECT_EQ(e.Message(), L"Register to RT failed");
      EXPECT_FALSE(handler->IsRegistered());
      bRefused = true;
    }
    handlers.push_back(handler);
  }
  ASSERT_TRUE(bRefused);
  EXPECT_EQ(Registrations(), handlers.size() - 1);
  // A released pointer serves the next registration.
  handlers.front()->Dispose();
  handlers.back()->AddMessageArrived(nullptr);
  EXPECT_TRUE(handlers.back()->IsRegistered());
  for (auto& h : handlers)
    h->Dispose();
  EXPECT_EQ(Registrations(), 0u);
}

TEST_F(KyCAPIMessageHandlerTest, UnregisterAllEmptiesTheListAndUnregisters) {
  auto handler = fe::New<Handler>();
  handler->AddMessageArrived(Subscriber(L"a"));
  handler->AddMessageArrived(Subscriber(L"b"));
  handler->UnregisterAll();
  EXPECT_EQ(handler->GetDelegate(), nullptr);
  EXPECT_EQ(Registrations(), 0u);
  EXPECT_EQ(Deliver(1), 0);
  EXPECT_TRUE(log.empty());
  handler->Dispose();
}

TEST_F(KyCAPIMessageHandlerTest, RegisterAndUnregisterTakeOnlyTheHandlersOwnSubscriberKind) {
  auto handler = fe::New<Handler>();
  auto a = Subscriber(L"a");
  const fe::Ref<fe::Object> wrongKinds[] = {
      fe::MakeDelegate<void(int)>([](int) {}),
      fe::MakeDelegate<void(const fe::Ref<fe::Object>&)>([](const fe::Ref<fe::Object>&) {}),
      fe::New<KyCAPIBridgeTestAction>(),
  };
  for (const auto& wrong : wrongKinds) {
    EXPECT_THROW(handler->Register(wrong), fe::InvalidCastException);
    EXPECT_THROW(handler->Unregister(wrong), fe::InvalidCastException);
  }
  EXPECT_EQ(handler->GetDelegate(), nullptr);
  EXPECT_TRUE(MainOperations().empty());

  EXPECT_TRUE(handler->Register(a));
  EXPECT_EQ(Registrations(), 1u);
  for (const auto& wrong : wrongKinds)
    EXPECT_THROW(handler->Unregister(wrong), fe::InvalidCastException);
  EXPECT_EQ(Count(handler->GetDelegate()), 1u);
  handler->Unregister(a);
  EXPECT_EQ(Registrations(), 0u);

  Main().RefuseNextRegistration();
  EXPECT_THROW(handler->Register(a), fe::InvalidOperationException);
  handler->Dispose();
}

TEST_F(KyCAPIMessageHandlerTest, GetDelegateGivesTheSubscribersInOrder) {
  auto handler = fe::New<Handler>();
  auto a = Subscriber(L"a"), b = Subscriber(L"b");
  handler->AddMessageArrived(a);
  handler->AddMessageArrived(b);
  auto list = fe::As<Handler::SubscriberList>(handler->GetDelegate());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 2u);
  EXPECT_EQ((*list)[0], a);
  EXPECT_EQ((*list)[1], b);
  handler->Dispose();
}

TEST_F(KyCAPIMessageHandlerTest, ADeliveryCopiesIntoTheHeldMessageAndSharesOneRecord) {
  auto handler = fe::New<Handler>();
  KyCRTMessageBase* pHeld = handler->GetMessage();
  std::vector<fe::Ref<Record>> seen;
  auto first = fe::MakeDelegate<void(const fe::Ref<Record>&)>([&](const fe::Ref<Record>& d) {
    seen.push_back(d);
    d->iCode += 100;
  });
  auto second =
      fe::MakeDelegate<void(const fe::Ref<Record>&)>([&](const fe::Ref<Record>& d) { seen.push_back(d); });
  handler->AddMessageArrived(first);
  handler->AddMessageArrived(second);

  KyCRTMessageBridgeTest delivered(KySBridgeTestRecord{9, L"nine"});
  EXPECT_EQ(Main().Deliver<KyCRTMessageBridgeTestCallback>(delivered), 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(seen[1]->iCode, 109);
  EXPECT_EQ(seen[1]->sText, L"nine");
  EXPECT_EQ(handler->GetMessage(), pHeld);
  EXPECT_TRUE(*pHeld == delivered);

  // The next delivery builds a new record.
  Deliver(10);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NE(seen[2], seen[0]);
  handler->Dispose();
}

TEST_F(KyCAPIMessageHandlerTest, AFailingSubscriberEndsTheDeliveryAndReachesTheErrorCallback) {
  auto handler = fe::New<Handler>();
  std::vector<std::pair<KyCAPIMessageHandlerBase*, std::wstring>> errors;
  DebugOutputCapture capture;
  size_t linesBeforeTheCallback = 0;
  KyCAPIMessageHandlerBase::SetErrorCallback(
      fe::MakeDelegate<void(KyCAPIMessageHandlerBase&, std::exception_ptr)>(
          [&](KyCAPIMessageHandlerBase& h, std::exception_ptr failure) {
            linesBeforeTheCallback = capture.GetLines().size();
            try {
              std::rethrow_exception(failure);
            } catch (const fe::Exception& e) {
              errors.emplace_back(&h, std::wstring(e.Message().View()));
            }
          }));
  auto failing = fe::MakeDelegate<void(const fe::Ref<Record>&)>([&](const fe::Ref<Record>& d) {
    log.push_back(L"failing:" + std::to_wstring(d->iCode));
    if (d->iCode == 1)
      throw fe::InvalidOperationException(L"subscriber failed");
  });
  handler->AddMessageArrived(Subscriber(L"a"));
  handler->AddMessageArrived(failing);
  handler->AddMessageArrived(Subscriber(L"c"));

  EXPECT_EQ(Deliver(1), 1);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"a:1", L"failing:1"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(linesBeforeTheCallback, 1u) << "the debug-output line comes first";
  EXPECT_EQ(errors[0].first, handler.get());
  EXPECT_EQ(errors[0].second, L"subscriber failed");
  auto lines = capture.GetLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(L"KyCommonAPI.KyCAPIMessageBridgeTest"), std::wstring::npos) << lines[0];
  EXPECT_NE(lines[0].find(L"subscriber failed"), std::wstring::npos) << lines[0];

  log.clear();
  Deliver(2);
  EXPECT_EQ(log, (std::vector<std::wstring>{L"a:2", L"failing:2", L"c:2"}));
  EXPECT_TRUE(handler->IsRegistered());
  handler->Dispose();
}

TEST_F(KyCAPIMessageHandlerTest, AFailingConversionCallsNoSubscriberButStillKeepsTheCopy) {
  auto handler = fe::New<Handler>();
  int iErrors = 0;
  KyCAPIMessageHandlerBase::SetErrorCallback(
      fe::MakeDelegate<void(KyCAPIMessageHandlerBase&, std::exception_ptr)>(
          [&](KyCAPIMessageHandlerBase&, std::exception_ptr) { ++iErrors; }));
  handler->AddMessageArrived(Subscriber(L"a"));
  DebugOutputCapture capture;
  KyCRTMessageBridgeTest delivered(KySBridgeTestRecord{kFailingCode, L"bad"});
  EXPECT_EQ(Main().Deliver<KyCRTMessageBridgeTestCallback>(delivered), 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(iErrors, 1);
  EXPECT_EQ(capture.GetLines().size(), 1u);
  EXPECT_TRUE(*handler->GetMessage() == delivered);
  handler->Dispose();
}

TEST_F(KyCAPIMessageHandlerTest, WithoutAnErrorCallbackFailuresAreDropped) {
  auto handler = fe::New<Handler>();
  handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Record>&)>(
      [](const fe::Ref<Record>&) { throw fe::InvalidOperationException(L"x"); }));
  int iErrors = 0;
  for (bool bSetThenCleared : {false, true}) {
    if (bSetThenCleared) {
      KyCAPIMessageHandlerBase::SetErrorCallback(
          fe::MakeDelegate<void(KyCAPIMessageHandlerBase&, std::exception_ptr)>(
              [&](KyCAPIMessageHandlerBase&, std::exception_ptr) { ++iErrors; }));
      KyCAPIMessageHandlerBase::SetErrorCallback(nullptr);
    }
    DebugOutputCapture capture;
    EXPECT_EQ(Deliver(1), 1);
    EXPECT_EQ(capture.GetLines().size(), 1u);
  }
  EXPECT_EQ(iErrors, 0);
  handler->Dispose();
}

TEST_F(KyCAPIMessageHandlerTest, AFailingErrorCallbackDoesNotReachTheRunTime) {
  auto handler = fe::New<Handler>();
  handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Record>&)>(
      [](const fe::Ref<Record>&) { throw fe::InvalidOperationException(L"x"); }));
  KyCAPIMessageHandlerBase::SetErrorCallback(
      fe::MakeDelegate<void(KyCAPIMessageHandlerBase&, std::exception_ptr)>(
          [](KyCAPIMessageHandlerBase&, std::exception_ptr) { throw 42; }));
  DebugOutputCapture capture;
  EXPECT_EQ(Deliver(1), 1);
  handler->Dispose();
}

TEST_F(KyCAPIMessageHandlerTest, DisposingARegisteredHandlerUnregistersBeforeReleasingTheMessage) {
  auto handler = fe::New<Handler>();
  handler->AddMessageArrived(Subscriber(L"a"));
  std::vector<size_t> registrationsAtRelease;
  NativeMessageWatch::onDestroyed = [&] { registrationsAtRelease.push_back(Registrations()); };
  handler->Dispose();
  NativeMessageWatch::onDestroyed = nullptr;
  EXPECT_EQ(registrationsAtRelease, (std::vector<size_t>{0u}));
  EXPECT_EQ(handler->GetMessage(), nullptr);
  EXPECT_EQ(handler->GetDelegate(), nullptr);
  EXPECT_THROW(handler->Post(), fe::MemberAccessException);
}

TEST_F(KyCAPIMessageHandlerTest, DestroyingARegisteredHandlerUnregistersIt) {
  int iLiveBefore = NativeMessageWatch::iLive;
  {
    auto handler = fe::New<Handler>();
    handler->AddMessageArrived(Subscriber(L"a"));
    EXPECT_EQ(Registrations(), 1u);
  }
  EXPECT_EQ(Registrations(), 0u);
  EXPECT_EQ(NativeMessageWatch::iLive, iLiveBefore);
}

TEST_F(KyCAPIMessageHandlerTest, AFailingUnregistrationReachesTheCallerOfDisposeButNotTheDestructor) {
  auto handler = fe::New<Handler>();
  handler->AddMessageArrived(Subscriber(L"a"));
  Main().FailNextCall(CommonRTOperation::UnregisterCallback);
  EXPECT_ANY_THROW(handler->Dispose());
  // Still registered, so a later release tries again.
  EXPECT_TRUE(handler->IsRegistered());
  Main().FailNextCall(CommonRTOperation::UnregisterCallback);
  DebugOutputCapture capture;
  handler.reset();
  EXPECT_EQ(capture.GetLines().size(), 1u);
  // The run time kept the entry; a late delivery through it reaches nothing
  // and no other handler.
  EXPECT_EQ(Registrations(), 1u);
  EXPECT_EQ(Deliver(9), 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(KyCAPIMessageHandlerTest, ASubscriberMayUnsubscribeItselfDuringTheDelivery) {
  auto handler = fe::New<Handler>();
  fe::Ref<MsgDelegate> self;
  int iCalls = 0;
  self = fe::MakeDelegate<void(const fe::Ref<Record>&)>([&](const fe::Ref<Record>&) {
    ++iCalls;
    handler->RemoveMessageArrived(self);
  });
  handler->AddMessageArrived(self);
  EXPECT_EQ(Deliver(1), 1);
  EXPECT_EQ(iCalls, 1);
  EXPECT_EQ(Registrations(), 0u);
  EXPECT_EQ(Deliver(2), 0);
  self.reset();
  handler->Dispose();
}

TEST_F(KyCAPIMessageHandlerTest, AHandlerBuiltFromARecordPostsTheConvertedMessage) {
  auto record = fe::New<Record>();
  record->iCode = 4;
  record->sText = fe::String(L"four");
  auto handler = fe::New<Handler>(record);
  handler->Post();
  auto messages = Main().GetMessages();
  ASSERT_EQ(messages.size(), 1u);
  KyCRTMessageBridgeTest expected(KySBridgeTestRecord{4, L"four"});
  EXPECT_TRUE(*messages[0].pMessage == expected);
  EXPECT_THROW(Handler(nullptr), fe::ArgumentNullException);
  handler->Dispose();
}

TEST_F(KyCAPIMessageHandlerTest, EqualsComparesTheHeldMessages) {
  auto record = fe::New<Record>();
  record->iCode = 4;
  auto a = fe::New<Handler>(record), b = fe::New<Handler>(record), c = fe::New<Handler>();
  auto partner = fe::New<KyCAPIMessageBridgeTestPartner>();
  EXPECT_TRUE(a->Equals(b.get()));
  EXPECT_FALSE(a->Equals(c.get()));
  EXPECT_FALSE(c->Equals(partner.get()));
  EXPECT_FALSE(a->Equals(nullptr));
}

TEST_F(KyCAPIMessageHandlerTest, AHandlerBoundToThePartnerRegistersThere) {
  auto handler = fe::New<KyCAPIMessageBridgeTestPartner>();
  int iCalls = 0;
  handler->AddMessageArrived(
      fe::MakeDelegate<void(const fe::Ref<Record>&)>([&](const fe::Ref<Record>&) { ++iCalls; }));
  EXPECT_EQ(Partner().CountRegistrations(L"KyCRTMessageBridgeTestPartnerCallback"), 1u);
  EXPECT_TRUE(Main().GetRegistrations().empty());
  KyCRTMessageBridgeTestPartner message;
  EXPECT_EQ(Partner().Deliver<KyCRTMessageBridgeTestPartnerCallback>(message), 1);
  EXPECT_EQ(iCalls, 1);
  handler->Dispose();
  EXPECT_TRUE(Partner().GetRegistrations().empty());
}

} // namespace
