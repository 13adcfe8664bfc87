#include "runtime/KyCRTAcquireDisplayManager.h"

#include "native/NqException.h"
#include "support/SiblingFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

namespace {

// A display that is only an address for the source to hand out.
class NullDisplay final : public KyCAcquireDisplayBase {
public:
  NullDisplay() : KyCAcquireDisplayBase(false) {}
  void OnNewImageAvailable(bool) override {}
  void SetGetImageCallback(KyCGetImageFunctor&) override {}
  void ShowInfo(EInfoDlg, EInfoType, unsigned int, ESoundType) override {}
  void HideInfo(EInfoDlg) override {}
  void HideInfos() override {}
  KyIImageDisplay* GetImageDisplay() override { return nullptr; }
};

class OneTargetSource final : public KyIAcquireDisplaySource {
public:
  IAcquireDisplay* GetDisplay(KyEDisplayTarget target) const override {
    return target == KyEDisplayTarget::eDT_LiveView ? pDisplay : nullptr;
  }
  IAcquireDisplay* pDisplay = nullptr;
};

using RTAcquireDisplayManagerTest = SiblingFixture<KyCRTAcquireDisplayManager>;

TEST_F(RTAcquireDisplayManagerTest, AsksTheSourceSetLastOnEitherThreadAndANullSourceDetaches) {
  NullDisplay display;
  OneTargetSource source;
  source.pDisplay = &display;
  EXPECT_EQ(StandIn().GetDisplay(KyEDisplayTarget::eDT_LiveView), nullptr);
  StandIn().SetAcquireDisplaySource(&source);

  EXPECT_EQ(StandIn().GetDisplay(KyEDisplayTarget::eDT_LiveView), &display);
  EXPECT_EQ(StandIn().GetDisplay(KyEDisplayTarget::eDT_Image), nullptr);
  std::thread::id caller;
  auto answer = StandIn().CallDisplayOnRuntimeThread(KyEDisplayTarget::eDT_LiveView, [&](IAcquireDisplay* p) {
    caller = std::this_thread::get_id();
    return p == &display ? 1 : 0;
  });
  EXPECT_EQ(answer.get(), 1);
  EXPECT_NE(caller, std::this_thread::get_id());

  StandIn().SetAcquireDisplaySource(nullptr);
  EXPECT_EQ(
      StandIn().CallDisplay(KyEDisplayTarget::eDT_LiveView, [](IAcquireDisplay* p) { return p ? 1 : 0; }), 0);
  EXPECT_EQ(JournalOperations().size(), 2u);
}

TEST_F(RTAcquireDisplayManagerTest, FailureOfADisplayCallComesBackToTheTest) {
  auto answer = StandIn().CallDisplayOnRuntimeThread(
      KyEDisplayTarget::eDT_Image, [](IAcquireDisplay*) -> int { throw std::runtime_error("display"); });
  EXPECT_THROW(answer.get(), std::runtime_error);
  StandIn().FailNextCall(L"SetAcquireDisplaySource");
  EXPECT_THROW(StandIn().SetAcquireDisplaySource(nullptr), NqException);
}

TEST_F(RTAcquireDisplayManagerTest, GetImageCallbackCountsItsReferences) {
  int calls = 0;
  auto pGone = std::make_shared<int>(0);
  std::weak_ptr<int> gone = pGone;
  {
    KyCGetImageFunctor functor = KyCRTAcquireDisplayManager::MakeGetImageCallback(
        [&calls, pGone = std::move(pGone)](IAcquireDisplay*) { ++calls; });
    EXPECT_EQ(functor.GetImpl()->getReferenceCounter().GetCount(), 1u);
    {
      KyCGetImageFunctor copy = functor;
      EXPECT_EQ(functor.GetImpl()->getReferenceCounter().GetCount(), 2u);
      copy(nullptr);
    }
    EXPECT_EQ(functor.GetImpl()->getReferenceCounter().GetCount(), 1u);
    EXPECT_FALSE(gone.expired());
  }
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(gone.expired());
}

} // namespace
