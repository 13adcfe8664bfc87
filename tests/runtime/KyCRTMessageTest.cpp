#include "support/CommonRTFixture.h"
#include "support/ExampleMessages.h"

#include "runtime/KyCProduct.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

using ::testing::ElementsAre;

class KyCRTMessageTest : public CommonRTFixture<KyCCommonRT> {
protected:
  void SetUp() override {
    CommonRTFixture::SetUp();
    Partner().ResetForTests();
  }
  void TearDown() override {
    Partner().ResetForTests();
    CommonRTFixture::TearDown();
  }
  static TzVerivoCommonRT& Partner() { return NqSingleton<TzVerivoCommonRT>::GetInstance(); }
};

TEST_F(KyCRTMessageTest, PostAndSendHandACopyToTheRuntimeOfTheMessageClass) {
  struct Case {
    const char* pszWhat;
    std::function<std::unique_ptr<KyCRTMessageBase>()> make;
    bool bSend;
    const wchar_t* pszRuntime;
    const wchar_t* pszClass;
  };
  const KyCMessageTestNotice payload(KySTestNotice{3, L"three"});
  const Case cases[] = {
      // Without the partner product the product switch picks the main run time.
      {"product switch, post", [&] { return std::make_unique<KyCRTMessageTestNotice>(payload); }, false,
       L"KyCCommonRT", L"KyCRTMessageTestNotice"},
      {"product switch, send", [&] { return std::make_unique<KyCRTMessageTestNotice>(payload); }, true,
       L"KyCCommonRT", L"KyCRTMessageTestNotice"},
      {"main, post", [&] { return std::make_unique<KyCRTMessageTestMainOnly>(payload); }, false,
       L"KyCCommonRT", L"KyCRTMessageTestMainOnly"},
      {"partner, post", [&] { return std::make_unique<KyCRTMessageTestPartnerOnly>(payload); }, false,
       L"TzVerivoCommonRT", L"KyCRTMessageTestPartnerOnly"},
      {"partner, send", [&] { return std::make_unique<KyCRTMessageTestPartnerOnly>(payload); }, true,
       L"TzVerivoCommonRT", L"KyCRTMessageTestPartnerOnly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    Runtime().ResetForTests();
    Partner().ResetForTests();
    StandInJournal::Instance().Clear();

    std::unique_ptr<KyCRTMessageBase> pMessage = c.make();
    c.bSend ? pMessage->Send() : pMessage->Post();

    CommonRTStandIn& target = std::wstring(c.pszRuntime) == L"KyCCommonRT"
                                  ? static_cast<CommonRTStandIn&>(Runtime())
                                  : static_cast<CommonRTStandIn&>(Partner());
    CommonRTStandIn& other = &target == &Runtime() ? static_cast<CommonRTStandIn&>(Partner())
                                                   : static_cast<CommonRTStandIn&>(Runtime());
    const auto messages = target.GetMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(other.GetMessages().empty());
    EXPECT_EQ(messages[0].eOperation, c.bSend ? CommonRTOperation::Send : CommonRTOperation::Post);
    EXPECT_EQ(messages[0].sName, c.pszClass);
    ASSERT_NE(messages[0].pMessage, nullptr);
    EXPECT_NE(messages[0].pMessage.get(), pMessage.get()) << "the run time keeps its own copy";
    EXPECT_TRUE(*messages[0].pMessage == *pMessage);
    EXPECT_THAT(StandInJournal::Instance().GetEntries(),
                ElementsAre(StandInJournalEntry{c.pszRuntime, c.bSend ? L"Send" : L"Post", c.pszClass}));
  }
}

// The product switch is read at every post: the partner product sends the
// message to the partner run time, any other product to the main one, and a
// message with a fixed route ignores the product.
TEST_F(KyCRTMessageTest, ProductSwitchFollowsTheProductAtEveryPost) {
  const KySProductInfo saved = KyCProduct::Get();
  const KyCMessageTestNotice payload(KySTestNotice{5, L"five"});
  KySProductInfo product;
  product.eProduct = EProduct::ePROD_Verivo;
  KyCProduct::m_sProductInfo = product;
  KyCRTMessageTestNotice(payload).Post();
  KyCRTMessageTestMainOnly(payload).Post();
  product.eProduct = EProduct::ePROD_Unknown;
  KyCProduct::m_sProductInfo = product;
  KyCRTMessageTestNotice(payload).Post();
  KyCProduct::m_sProductInfo = saved;

  ASSERT_EQ(Partner().GetMessages().size(), 1u);
  EXPECT_EQ(Partner().GetMessages()[0].sName, L"KyCRTMessageTestNotice");
  const auto mainMessages = Runtime().GetMessages();
  ASSERT_EQ(mainMessages.size(), 2u);
  EXPECT_EQ(mainMessages[0].sName, L"KyCRTMessageTestMainOnly");
  EXPECT_EQ(mainMessages[1].sName, L"KyCRTMessageTestNotice");
}

TEST_F(KyCRTMessageTest, KeptCopyDoesNotFollowLaterChangesOfTheMessage) {
  KyCRTMessageTestNotice message{KySTestNotice{1, L"before"}};
  message.Post();
  message.GetMsg().GetData().sText = L"after";
  message.Post();

  const auto messages = Runtime().GetMessages();
  ASSERT_EQ(messages.size(), 2u);
  const auto& first = dynamic_cast<const KyCRTMessageTestNotice&>(*messages[0].pMessage);
  const auto& second = dynamic_cast<const KyCRTMessageTestNotice&>(*messages[1].pMessage);
  EXPECT_EQ(first.GetMsg().GetData().sText, L"before");
  EXPECT_EQ(second.GetMsg().GetData().sText, L"after");
}

TEST_F(KyCRTMessageTest, EqualOnlyForTheExactClassWithTheSameContent) {
  const KyCRTMessageTestNotice a{KySTestNotice{1, L"x"}};
  const KyCRTMessageTestNotice same{KySTestNotice{1, L"x"}};
  const KyCRTMessageTestNotice otherContent{KySTestNotice{2, L"x"}};
  const KyCRTMessageTestNoticeDerived derived{KySTestNotice{1, L"x"}};
  const KyCRTMessageTestMainOnly otherClass{KyCMessageTestNotice(KySTestNotice{1, L"x"})};
  struct Case {
    const char* pszWhat;
    const KyCRTMessageBase& left;
    const KyCRTMessageBase& right;
    bool bEqual;
  };
  const Case cases[] = {
      {"itself", a, a, true},
      {"same class, same content", a, same, true},
      {"same class, other content", a, otherContent, false},
      {"derived class, same content", a, derived, false},
      {"base compared from derived", derived, a, false},
      {"other class, same payload", a, otherClass, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    EXPECT_EQ(c.left == c.right, c.bEqual);
    EXPECT_EQ(c.left != c.right, !c.bEqual);
  }
}

TEST_F(KyCRTMessageTest, CopyAssignmentCopiesTheWholeMessageIntoTheSameObject) {
  KyCRTMessageTestNotice held;
  const KyCRTMessageTestNotice delivered{KySTestNotice{9, L"nine"}};
  KyCRTMessageTestNotice* pBefore = &held;
  held = delivered;
  EXPECT_EQ(&held, pBefore);
  EXPECT_TRUE(held == delivered);
  EXPECT_EQ(held.GetMsg().GetData(), (KySTestNotice{9, L"nine"}));
}

TEST_F(KyCRTMessageTest, RttiNamesTheMessageClass) {
  std::unique_ptr<KyCRTMessageBase> pMessage = std::make_unique<KyCRTMessageTestNotice>();
  EXPECT_STREQ(pMessage->GetRTTI().GetName(), L"KyCRTMessageTestNotice");
  EXPECT_EQ(&pMessage->GetRTTI(), &KyCRTMessageTestNotice::RTTI);
  EXPECT_STREQ(KyCRTMessageTestNoticeCallback::RTTI.GetName(), L"KyCRTMessageTestNoticeCallback");
}
