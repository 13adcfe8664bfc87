#include "support/BridgeFixture.h"

#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "runtime/KyCRTMessageBase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace KyCommonAPI;

namespace {

class KyCAPIMessageBaseTest : public BridgeFixture {};

TEST_F(KyCAPIMessageBaseTest, PostAndSendHandTheHeldMessageToTheRunTime) {
  auto action = fe::New<KyCAPIBridgeTestAction>(KySBridgeTestRecord{7, L"seven"});
  action->Post();
  action->Send();

  auto messages = Main().GetMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].eOperation, CommonRTOperation::Post);
  EXPECT_EQ(messages[1].eOperation, CommonRTOperation::Send);
  for (const auto& m : messages) {
    EXPECT_EQ(m.sName, L"KyCRTMessageBridgeTest");
    ASSERT_NE(m.pMessage, nullptr);
    EXPECT_TRUE(*m.pMessage == *action->GetMessage());
  }
}

TEST_F(KyCAPIMessageBaseTest, DisposeReleasesOnceAndPostAndSendThenRaiseMemberAccessErrors) {
  int iLiveBefore = NativeMessageWatch::iLive;
  auto action = fe::New<KyCAPIBridgeTestAction>();
  EXPECT_EQ(NativeMessageWatch::iLive, iLiveBefore + 1);

  action->Dispose();
  EXPECT_EQ(NativeMessageWatch::iLive, iLiveBefore);
  EXPECT_EQ(action->GetMessage(), nullptr);
  action->Dispose();
  EXPECT_EQ(NativeMessageWatch::iLive, iLiveBefore);

  const struct {
    std::function<void()> call;
    const wchar_t* pszText;
  } cases[] = {
      {[&] { action->Post(); }, L"Post not implemented !"},
      {[&] { action->Send(); }, L"Send not implemented !"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const fe::MemberAccessException& e) {
      EXPECT_EQ(e.Message(), c.pszText);
    }
  }
  EXPECT_TRUE(Main().GetMessages().empty());
}

TEST_F(KyCAPIMessageBaseTest, DestructionReleasesTheNativeMessage) {
  int iLiveBefore = NativeMessageWatch::iLive;
  { auto action = fe::New<KyCAPIBridgeTestAction>(); }
  EXPECT_EQ(NativeMessageWatch::iLive, iLiveBefore);
}

TEST_F(KyCAPIMessageBaseTest, PostAndSendOfAValueRaiseArgumentErrorsWhateverTheArgument) {
  auto action = fe::New<KyCAPIBridgeTestAction>();
  const fe::Ref<fe::Object> arguments[] = {nullptr, fe::Box<int32_t>::Of(1), action};
  for (const auto& argument : arguments) {
    try {
      action->Post(argument);
      ADD_FAILURE() << "no error";
    } catch (const fe::ArgumentException& e) {
      EXPECT_EQ(e.Message(), L"Post not implemented !");
    }
    try {
      action->Send(argument);
      ADD_FAILURE() << "no error";
    } catch (const fe::ArgumentException& e) {
      EXPECT_EQ(e.Message(), L"Send not implemented !");
    }
  }
  EXPECT_TRUE(Main().GetMessages().empty());
}

TEST_F(KyCAPIMessageBaseTest, SetMessageTakesOverWithoutReleasingThePreviousOne) {
  auto action = fe::New<KyCAPIBridgeTestAction>();
  KyCRTMessageBase* pOld = action->GetMessage();
  auto* pNew = new KyCRTMessageBridgeTest(KySBridgeTestRecord{3, L"new"});
  action->SetMessage(pNew);
  EXPECT_EQ(action->GetMessage(), pNew);
  EXPECT_EQ(action->m_pMessage, pNew);
  // Still alive: ownership of the old one went back to the caller.
  EXPECT_EQ(pOld->GetRTTI().GetName(), std::wstring(L"KyCRTMessageBridgeTest"));
  delete pOld;
}

TEST_F(KyCAPIMessageBaseTest, EqualsTakesExactlyTheSameClassAndEqualNativeMessages) {
  auto a = fe::New<KyCAPIBridgeTestAction>(KySBridgeTestRecord{1, L"a"});
  auto same = fe::New<KyCAPIBridgeTestAction>(KySBridgeTestRecord{1, L"a"});
  auto other = fe::New<KyCAPIBridgeTestAction>(KySBridgeTestRecord{2, L"a"});
  auto derived = fe::New<KyCAPIBridgeTestActionDerived>(KySBridgeTestRecord{1, L"a"});
  auto disposed = fe::New<KyCAPIBridgeTestAction>(KySBridgeTestRecord{1, L"a"});
  disposed->Dispose();
  auto box = fe::Box<int32_t>::Of(1);

  const struct {
    const char* what;
    const KyCAPIMessageBase* self;
    const fe::Object* other;
    bool bEqual;
  } cases[] = {
      {"itself", a.get(), a.get(), true},
      {"equal content", a.get(), same.get(), true},
      {"other content", a.get(), other.get(), false},
      {"null", a.get(), nullptr, false},
      {"subclass", a.get(), derived.get(), false},
      {"from subclass", derived.get(), a.get(), false},
      {"other disposed", a.get(), disposed.get(), false},
      {"disposed itself", disposed.get(), disposed.get(), false},
      {"disposed with live", disposed.get(), a.get(), false},
      {"not a message", a.get(), box.get(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.self->Equals(c.other), c.bEqual) << c.what;
}

TEST_F(KyCAPIMessageBaseTest, TypesNameTheBridgeClasses) {
  EXPECT_EQ(KyCAPIMessageBase::TypeOf().FullName(), L"KyCommonAPI.KyCAPIMessageBase");
  EXPECT_TRUE(KyCAPIMessageBase::TypeOf().IsAbstract());
  EXPECT_TRUE(KyCAPIMessageHandlerBase::TypeOf().IsSubclassOf(KyCAPIMessageBase::TypeOf()));
  const fe::Type& handler = KyCAPIMessageBridgeTest::TypeOf();
  EXPECT_EQ(handler.FullName(), L"KyCommonAPI.KyCAPIMessageBridgeTest");
  ASSERT_NE(handler.BaseType(), nullptr);
  EXPECT_EQ(handler.BaseType()->Name(), L"KyCAPIMessageHandler`1");
  EXPECT_TRUE(handler.IsSubclassOf(KyCAPIMessageHandlerBase::TypeOf()));
  EXPECT_EQ(fe::New<KyCAPIMessageBridgeTest>()->GetType(), handler);
}

} // namespace
