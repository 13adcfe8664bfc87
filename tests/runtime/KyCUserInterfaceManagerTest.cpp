#include "support/SiblingFixture.h"
#include "generated/native/records/guidialog.h"
#include "generated/native/records/notification.h"

#include "native/NqException.h"
#include "runtime/KyCUserInterfaceManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

std::vector<std::wstring> g_aCalls;

void Notify1(KySUserNotificationData& rData) {
  g_aCalls.push_back(std::wstring(L"notify1 ") + rData.sTargetID.GetString());
  rData.uiAutoConfirmTimeout = 1;
}
void Notify2(KySUserNotificationData& rData) {
  g_aCalls.push_back(std::wstring(L"notify2 ") + rData.sTargetID.GetString());
  rData.uiAutoConfirmTimeout = 2;
}
void SystemValue(KySSystemInformationManagerData& rData) {
  g_aCalls.push_back(std::wstring(L"value ") + rData.sProperty.GetString());
  rData.sValue = L"42";
  rData.bUpdateFirst = true;
}

int Register(void (*pfn)(KySUserNotificationData&)) {
  KyCShowUserNotificationCallback callback(KyCShowUserNotificationCallback::RTTI.GetName(), pfn);
  return NqSingleton<KyCUserInterfaceManager>::GetInstance().RegisterCallback(callback);
}

int Unregister(void (*pfn)(KySUserNotificationData&)) {
  KyCShowUserNotificationCallback callback(KyCShowUserNotificationCallback::RTTI.GetName(), pfn);
  return NqSingleton<KyCUserInterfaceManager>::GetInstance().UnregisterCallback(callback);
}

int RegisterSystemValue() {
  KyCGetSystemInformationManagerValueCallback callback(
      KyCGetSystemInformationManagerValueCallback::RTTI.GetName(), &SystemValue);
  return NqSingleton<KyCUserInterfaceManager>::GetInstance().RegisterCallback(callback);
}

} // namespace

class KyCUserInterfaceManagerTest : public SiblingFixture<KyCUserInterfaceManager> {
protected:
  void SetUp() override {
    SiblingFixture::SetUp();
    g_aCalls.clear();
  }
};

TEST_F(KyCUserInterfaceManagerTest, CallbackClassesCarryTheirOwnNames) {
  EXPECT_STREQ(KyCShowUserNotificationCallback::RTTI.GetName(), L"KyCShowUserNotificationCallback");
  EXPECT_STREQ(KyCGetSystemInformationManagerValueCallback::RTTI.GetName(),
               L"KyCGetSystemInformationManagerValueCallback");
}

TEST_F(KyCUserInterfaceManagerTest, DeliversToTheRegisteredCallbacksOfTheRecordsClassOnly) {
  ASSERT_NE(Register(&Notify1), 0);
  ASSERT_NE(RegisterSystemValue(), 0);
  ASSERT_NE(Register(&Notify2), 0);

  KySUserNotificationData notification;
  notification.sTargetID = L"hello";
  EXPECT_EQ(StandIn().ShowUserNotification(notification), 2);
  EXPECT_EQ(notification.uiAutoConfirmTimeout, 2u) << "the callbacks change the manager's record";

  KySSystemInformationManagerData value;
  value.sProperty = L"Version";
  EXPECT_EQ(StandIn().GetSystemInformationManagerValue(value), 1);
  EXPECT_EQ(value.sValue, L"42");
  EXPECT_TRUE(value.bUpdateFirst);

  EXPECT_THAT(g_aCalls, ElementsAre(L"notify1 hello", L"notify2 hello", L"value Version"));
}

TEST_F(KyCUserInterfaceManagerTest, UnregisterRemovesTheEntryOfTheSameNameAndPointer) {
  Register(&Notify1);
  Register(&Notify2);

  EXPECT_EQ(Unregister(&Notify1), 1);
  EXPECT_EQ(Unregister(&Notify1), 0) << "nothing left to remove";
  // Same pointer under another name is another entry.
  KyCShowUserNotificationCallback otherName(L"SomethingElse", &Notify2);
  EXPECT_EQ(StandIn().UnregisterCallback(otherName), 0);

  KySUserNotificationData notification;
  notification.sTargetID = L"x";
  EXPECT_EQ(StandIn().ShowUserNotification(notification), 1);
  EXPECT_THAT(g_aCalls, ElementsAre(L"notify2 x"));
}

TEST_F(KyCUserInterfaceManagerTest, UnregisterCallbacksRemovesEveryEntry) {
  Register(&Notify1);
  RegisterSystemValue();
  EXPECT_EQ(StandIn().UnregisterCallbacks(), 2);
  EXPECT_TRUE(StandIn().GetRegistrations().empty());
  EXPECT_EQ(StandIn().UnregisterCallbacks(), 0);

  KySUserNotificationData notification;
  EXPECT_EQ(StandIn().ShowUserNotification(notification), 0);
  EXPECT_TRUE(g_aCalls.empty());
}

TEST_F(KyCUserInterfaceManagerTest, RefusedRegistrationAnswersZeroAndKeepsNothing) {
  StandIn().RefuseNextRegistration();
  EXPECT_EQ(Register(&Notify1), 0);
  EXPECT_EQ(StandIn().CountRegistrations(KyCShowUserNotificationCallback::RTTI.GetName()), 0u);
  EXPECT_NE(Register(&Notify1), 0) << "only the next registration is refused";
}

TEST_F(KyCUserInterfaceManagerTest, ShowMessageBoxAnswersAsScriptedAndShowsTheRecordWhileItLives) {
  KySMessageBoxData box;
  box.sText = L"Scene failed";
  EXPECT_EQ(static_cast<int32_t>(KyCUserInterfaceManager::ShowMessageBox(box, nullptr, false)), 1)
      << "eMBR_Ok by default";

  StandIn().SetAnswers({6});
  std::wstring seenText;
  const IException* pSeenException = nullptr;
  bool bSeenFlag = false;
  StandIn().SetMessageBoxInspector([&](KySMessageBoxData& rData, const IException* pException, bool bFlag) {
    seenText = rData.sText.GetString();
    pSeenException = pException;
    bSeenFlag = bFlag;
  });
  const NqException failure("file", 1, "function");
  EXPECT_EQ(KyCUserInterfaceManager::ShowMessageBox(box, &failure, true), EMessageBoxResult::eMBR_Yes);
  EXPECT_EQ(seenText, L"Scene failed");
  EXPECT_EQ(pSeenException, &failure);
  EXPECT_TRUE(bSeenFlag);

  EXPECT_THAT(Journal(), ElementsAre(StandInJournalEntry{StandIn().GetName(), L"ShowMessageBox",
                                                         L"no exception false answers 1"},
                                     StandInJournalEntry{StandIn().GetName(), L"ShowMessageBox",
                                                         L"exception true answers 6"}));
}

TEST_F(KyCUserInterfaceManagerTest, FailureOnDemandThrowsOnceAndChangesNothing) {
  Register(&Notify1);
  StandIn().FailNextCall(L"UnregisterCallbacks");
  try {
    StandIn().UnregisterCallbacks();
    ADD_FAILURE() << "no failure";
  } catch (const NqException& e) {
    EXPECT_STREQ(e.GetFunction(), "KyCUserInterfaceManager::UnregisterCallbacks");
  }
  EXPECT_EQ(StandIn().GetRegistrations().size(), 1u) << "the failing call removed nothing";
  EXPECT_EQ(StandIn().UnregisterCallbacks(), 1);

  StandIn().FailNextCall(L"RegisterCallback");
  EXPECT_THROW(Register(&Notify1), NqException);
  EXPECT_TRUE(StandIn().GetRegistrations().empty());

  KySMessageBoxData box;
  StandIn().FailNextCall(L"ShowMessageBox");
  EXPECT_THROW(KyCUserInterfaceManager::ShowMessageBox(box, nullptr, false), NqException);

  EXPECT_THROW(StandIn().FailNextCall(L"NoSuchCall"), std::invalid_argument);
}

TEST_F(KyCUserInterfaceManagerTest, JournalsEachCallInOrder) {
  Register(&Notify1);
  Unregister(&Notify1);
  StandIn().UnregisterCallbacks();
  EXPECT_THAT(JournalOperations(),
              ElementsAre(L"RegisterCallback", L"UnregisterCallback", L"UnregisterCallbacks"));
  EXPECT_EQ(Journal().back().sDetail, L"0");
}
