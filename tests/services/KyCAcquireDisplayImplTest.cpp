#include "services/KyCAcquireDisplayImpl.h"

#include "runtime/KyCRTAcquireDisplayManager.h"
#include "services/KyCImageDisplayImpl.h"
#include "support/AcquireViews.h"

#include <gmock/gmock.h>

#include <memory>

using namespace KyCommonAPI;
using Acquire::KyCAcquireDisplayImpl;
using ::testing::ElementsAre;

namespace {

class AcquireDisplayImplTest : public ::testing::Test {
protected:
  fe::Ref<TestAcquireView> m_view = fe::New<TestAcquireView>();
  fe::Ref<TestImageView> m_imageView = fe::New<TestImageView>();
  Acquire::KyCImageDisplayImpl m_image{m_imageView};
  std::unique_ptr<IAcquireDisplay> m_pDisplay =
      std::make_unique<KyCAcquireDisplayImpl>(true, m_view, &m_image);
};

TEST_F(AcquireDisplayImplTest, ForwardsToTheViewWithTheSameValues) {
  IAcquireDisplay& display = *m_pDisplay;
  display.OnNewImageAvailable(true);
  display.SetCrossHair(ECrossHair::ECHSearch);
  display.SetInfoState(12);
  display.ShowInfo(EInfoDlg::eID_FocusError, EInfoType::eIT_Warning, 4711, ESoundType::eSNDT_Simple);
  display.HideInfo(EInfoDlg::eID_Undefined);
  display.HideInfos();

  EXPECT_THAT(m_view->journal.Lines(),
              ElementsAre("SetGetImageCallback", "OnNewImageAvailable 1", "SetCrossHair 5", "SetInfoState 12",
                          "ShowInfo 4 1 4711 " + std::to_string(static_cast<int>(ESoundType::eSNDT_Simple)),
                          "HideInfo -1", "HideInfos"));
  EXPECT_EQ(display.GetCrossHair(), ECrossHair::ECHSearch);
  EXPECT_EQ(display.GetInfoState(), 12u);
  EXPECT_EQ(display.GetImageDisplay(), &m_image);
}

TEST_F(AcquireDisplayImplTest, BaseKeepsTheValueBeforeTheViewFailsAndTheFailureComesBackUnchanged) {
  m_view->failNext = "SetCrossHair";
  EXPECT_THROW(m_pDisplay->SetCrossHair(ECrossHair::ECHDefaultShaken), ViewFailure);
  EXPECT_EQ(m_pDisplay->GetCrossHair(), ECrossHair::ECHDefaultShaken);

  m_view->failNext = "SetInfoState";
  EXPECT_THROW(m_pDisplay->SetInfoState(3), ViewFailure);
  EXPECT_EQ(m_pDisplay->GetInfoState(), 3u);

  m_view->failNext = "OnNewImageAvailable";
  EXPECT_THROW(m_pDisplay->OnNewImageAvailable(false), ViewFailure);
}

TEST_F(AcquireDisplayImplTest, GetImageCallbackReachesTheRunTimesCallbackOnlyOnceOneIsSet) {
  ASSERT_NE(m_view->callback, nullptr);
  EXPECT_FALSE(m_view->callback->Invoke());

  std::vector<IAcquireDisplay*> calls;
  KyCGetImageFunctor first =
      KyCRTAcquireDisplayManager::MakeGetImageCallback([&](IAcquireDisplay* p) { calls.push_back(p); });
  m_pDisplay->SetGetImageCallback(first);
  EXPECT_EQ(first.GetImpl()->getReferenceCounter().GetCount(), 2u);
  EXPECT_TRUE(m_view->callback->Invoke());
  EXPECT_THAT(calls, ElementsAre(m_pDisplay.get()));

  // The previous implementation is released exactly once.
  KyCGetImageFunctor second = KyCRTAcquireDisplayManager::MakeGetImageCallback([](IAcquireDisplay*) {});
  m_pDisplay->SetGetImageCallback(second);
  m_pDisplay->SetGetImageCallback(second);
  EXPECT_EQ(first.GetImpl()->getReferenceCounter().GetCount(), 1u);
  EXPECT_EQ(second.GetImpl()->getReferenceCounter().GetCount(), 2u);

  m_pDisplay.reset();
  EXPECT_EQ(second.GetImpl()->getReferenceCounter().GetCount(), 1u);
  // The callback outlives the display it was made for and reaches nothing.
  EXPECT_FALSE(m_view->callback->Invoke());
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AcquireDisplayImplTest, FailureOfTheRunTimesCallbackReachesTheViewThatInvoked) {
  KyCGetImageFunctor failing = KyCRTAcquireDisplayManager::MakeGetImageCallback(
      [](IAcquireDisplay*) { throw ViewFailure("run time"); });
  m_pDisplay->SetGetImageCallback(failing);
  EXPECT_THROW(m_view->callback->Invoke(), ViewFailure);
}

TEST_F(AcquireDisplayImplTest, DestructionReleasesTheViewHandle) {
  const long handles = m_view.use_count();
  m_pDisplay.reset();
  EXPECT_EQ(m_view.use_count(), handles - 1);
}

} // namespace
