#include "support/SiblingFixture.h"
#include "generated/native/records/guidialog.h"
#include "generated/native/records/notification.h"

#include "native/NqException.h"
#include "runtime/KyCDialogBaseManager.h"
#include "runtime/KyCMessageBoxRegistryBaseManager.h"
#include "runtime/KyCWorkIndicatorManager.h"

#include <gmock/gmock.h>

#include <stdexcept>

using ::testing::ElementsAre;

namespace {

// Per manager: two callbacks telling themselves apart, and one call through
// the installed slot giving which callback answered (0 for none).
struct DialogCase {
  using Manager = KyCDialogBaseManager;
  static int First(KySDialogInfo& rData) { return rData.m_sID.GetLength() + 100; }
  static int Second(KySDialogInfo& rData) { return rData.m_sID.GetLength() + 200; }
  static int Call(Manager& manager) {
    KySDialogInfo data;
    data.m_sID = L"12345";
    return manager.CallCallback(data) - 5;
  }
};

struct MessageBoxCase {
  using Manager = KyCMessageBoxRegistryBaseManager;
  static EMessageBoxResult First(KySMessageBoxData&) { return EMessageBoxResult::eMBR_Ok; }
  static EMessageBoxResult Second(KySMessageBoxData&) { return EMessageBoxResult::eMBR_Cancel; }
  static int Call(Manager& manager) {
    KySMessageBoxData data;
    return manager.CallCallback(data) == EMessageBoxResult::eMBR_Ok ? 100 : 200;
  }
};

struct WorkIndicatorCase {
  using Manager = KyCWorkIndicatorManager;
  static void First(SWorkIndicatorMsgData& rData) { rData.iProgress += 100; }
  static void Second(SWorkIndicatorMsgData& rData) { rData.iProgress += 200; }
  static int Call(Manager& manager) {
    SWorkIndicatorMsgData data;
    manager.CallCallback(data);
    return static_cast<int>(data.iProgress);
  }
};

} // namespace

template <class Case> class CallbackSlotManagerTest : public SiblingFixture<typename Case::Manager> {};

using Cases = ::testing::Types<DialogCase, MessageBoxCase, WorkIndicatorCase>;
TYPED_TEST_SUITE(CallbackSlotManagerTest, Cases);

TYPED_TEST(CallbackSlotManagerTest, InstalledCallbackIsCalledAndALaterOneReplacesIt) {
  auto& manager = this->StandIn();
  EXPECT_FALSE(manager.HasCallback());
  EXPECT_TRUE(manager.SetCallback(&TypeParam::First));
  EXPECT_EQ(manager.GetCallback(), &TypeParam::First);
  EXPECT_EQ(TypeParam::Call(manager), 100);

  EXPECT_TRUE(manager.SetCallback(&TypeParam::Second));
  EXPECT_EQ(TypeParam::Call(manager), 200);
  EXPECT_THAT(this->JournalOperations(),
              ElementsAre(L"SetCallback", L"CallCallback", L"SetCallback", L"CallCallback"));
}

TYPED_TEST(CallbackSlotManagerTest, RefusedOrNullCallbackLeavesTheSlotAsItWas) {
  auto& manager = this->StandIn();
  ASSERT_TRUE(manager.SetCallback(&TypeParam::First));

  manager.SetSetCallbackAnswer(false);
  EXPECT_FALSE(manager.SetCallback(&TypeParam::Second));
  manager.SetSetCallbackAnswer(true);
  EXPECT_FALSE(manager.SetCallback(nullptr));

  EXPECT_EQ(TypeParam::Call(manager), 100);
  EXPECT_EQ(this->Journal()[1].sDetail.substr(this->Journal()[1].sDetail.rfind(L' ')), L" false");
}

TYPED_TEST(CallbackSlotManagerTest, CallingWithoutCallbackIsRefusedAndFailureOnDemandThrowsOnce) {
  auto& manager = this->StandIn();
  EXPECT_THROW(TypeParam::Call(manager), std::logic_error);

  manager.FailNextCall(L"SetCallback");
  EXPECT_THROW(manager.SetCallback(&TypeParam::First), NqException);
  EXPECT_FALSE(manager.HasCallback());
  EXPECT_TRUE(manager.SetCallback(&TypeParam::First));
  EXPECT_THROW(manager.FailNextCall(L"CallCallback"), std::invalid_argument);
}
