#include "services/KyCImageDisplayImpl.h"

#include "support/AcquireViews.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace KyCommonAPI;
using Acquire::KyCImageDisplayImpl;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class ImageDisplayImplTest : public ::testing::Test {
protected:
  static KySBitmapFormat Format(int32_t width, int32_t height, double dpi = 0.0,
                                KyEPixelFormat ePixelFormat = KyEPixelFormat::Unknown) {
    KySBitmapFormat format;
    format.m_iWidth = width;
    format.m_iHeight = height;
    format.m_dDpiX = dpi;
    format.m_dDpiY = dpi;
    format.m_ePixelFormat = ePixelFormat;
    return format;
  }

  fe::Ref<TestImageView> m_view = fe::New<TestImageView>();
  KyCImageDisplayImpl m_display{m_view};
};

TEST_F(ImageDisplayImplTest, WithoutAViewEveryOperationFailsAndTheBufferPointerIsLeftAlone) {
  m_display.ReleaseView();
  KySBitmapFormat format = Format(4, 4);
  int sentinel = 0;
  void* pBuffer = &sentinel;
  EXPECT_EQ(m_display.Open(), KyIImageDisplay::eR_Failed);
  EXPECT_EQ(m_display.Close(), KyIImageDisplay::eR_Failed);
  EXPECT_EQ(m_display.Init(format, true), KyIImageDisplay::eR_Failed);
  EXPECT_EQ(m_display.SetVisible(true), KyIImageDisplay::eR_Failed);
  EXPECT_EQ(m_display.LockBitBuffer(&pBuffer, 10), KyIImageDisplay::eR_Failed);
  EXPECT_EQ(pBuffer, &sentinel);
  EXPECT_EQ(m_display.UnlockBitBuffer(true), KyIImageDisplay::eR_Failed);
  EXPECT_FALSE(m_display.IsOpen());
  EXPECT_FALSE(m_display.GetVisible());
  EXPECT_EQ(m_display.GetBitBufferStride(), 0u);
  EXPECT_EQ(m_view.use_count(), 1);
  EXPECT_THAT(m_view->journal.Lines(), IsEmpty());
}

TEST_F(ImageDisplayImplTest, OpenInitialisesAClosedViewForcedAndOpeningWithTheStoredFormat) {
  KySBitmapFormat format = Format(8, 6, 150.0, KyEPixelFormat::Gray8);
  ASSERT_EQ(m_display.Init(format, false), KyIImageDisplay::eR_Success);
  EXPECT_FALSE(m_view->lastInit.open);

  EXPECT_EQ(m_display.Open(), KyIImageDisplay::eR_Success);
  EXPECT_EQ(m_view->initCalls, 2);
  EXPECT_TRUE(m_view->lastInit.force);
  EXPECT_TRUE(m_view->lastInit.open);
  EXPECT_EQ(m_view->lastInit.width, 8);
  EXPECT_EQ(m_view->lastInit.height, 6);
  EXPECT_EQ(m_view->lastInit.dpiX, 150.0);
  EXPECT_EQ(m_view->lastInit.pixelFormat, Consts::KyEPixelFormat::Gray8);

  // Open already: no second initialisation.
  EXPECT_EQ(m_display.Open(), KyIImageDisplay::eR_AlreadyOpen);
  EXPECT_EQ(m_view->initCalls, 2);
}

TEST_F(ImageDisplayImplTest, CloseAnswersNotOpenOrTheViewsAnswer) {
  EXPECT_EQ(m_display.Close(), KyIImageDisplay::eR_NotOpen);
  EXPECT_THAT(m_view->journal.Lines(), IsEmpty());
  m_view->isOpen = true;
  m_view->closeAnswer = false;
  EXPECT_EQ(m_display.Close(), KyIImageDisplay::eR_Failed);
  m_view->closeAnswer = true;
  EXPECT_EQ(m_display.Close(), KyIImageDisplay::eR_Success);
}

TEST_F(ImageDisplayImplTest, InitWithoutForceUsesWhetherTheMergeChangedAnythingAsForce) {
  m_view->initAnswer = false; // never used
  KySBitmapFormat format = Format(4, 3);
  EXPECT_EQ(m_display.Init(format, false), KyIImageDisplay::eR_Success);
  EXPECT_TRUE(m_view->lastInit.force);
  EXPECT_FALSE(m_view->lastInit.open);

  KySBitmapFormat unset = Format(0, 0);
  EXPECT_EQ(m_display.Init(unset, false), KyIImageDisplay::eR_Success);
  EXPECT_FALSE(m_view->lastInit.force);
  EXPECT_EQ(m_view->lastInit.width, 4);
  EXPECT_EQ(m_display.GetWidth(), 4);
  EXPECT_EQ(m_display.GetHeight(), 3);

  // With force the given format replaces the stored one whole.
  EXPECT_EQ(m_display.Init(unset, true), KyIImageDisplay::eR_Success);
  EXPECT_TRUE(m_view->lastInit.force);
  EXPECT_TRUE(m_view->lastInit.open);
  EXPECT_EQ(m_display.GetWidth(), 0);
}

TEST_F(ImageDisplayImplTest, ResolutionOfNoneReachesTheViewAs96AndStaysStored) {
  KySBitmapFormat format = Format(2, 2, 0.0);
  format.m_dDpiY = -5.0;
  m_display.Init(format, true);
  EXPECT_EQ(m_view->lastInit.dpiX, 96.0);
  EXPECT_EQ(m_view->lastInit.dpiY, 96.0);
  EXPECT_EQ(m_display.GetFormat().m_dDpiX, 0.0);
  EXPECT_EQ(m_display.GetFormat().m_dDpiY, -5.0);
}

TEST_F(ImageDisplayImplTest, PaletteReachesTheViewAsColoursAndAnEmptyOneAsNone) {
  const RGBQUAD entries[] = {{1, 2, 3, 0}, {10, 20, 30, 99}};
  KySBitmapFormat format = Format(2, 2, 0.0, KyEPixelFormat::Indexed8);
  format.m_palette = {entries, 2};
  m_display.Init(format, true);
  ASSERT_NE(m_view->lastInit.palette, nullptr);
  ASSERT_EQ(m_view->lastInit.palette->Colors().size(), 2u);
  EXPECT_EQ(m_view->lastInit.palette->Colors()[1], fe::Media::Color::FromRgb(30, 20, 10));

  format.m_palette = {entries, 0};
  m_display.Init(format, true);
  EXPECT_EQ(m_view->lastInit.palette, nullptr);
}

TEST_F(ImageDisplayImplTest, LockBitBufferGivesTheViewsAddressOrFailure) {
  KySBitmapFormat format = Format(3, 2, 0.0, KyEPixelFormat::Bgr24);
  m_display.Init(format, true);

  void* pBuffer = nullptr;
  EXPECT_EQ(m_display.LockBitBuffer(&pBuffer, 25), KyIImageDisplay::eR_Success);
  EXPECT_EQ(pBuffer, m_view->buffer.data());
  EXPECT_EQ(m_display.GetBitBufferStride(), 9u);

  m_view->lockFails = true;
  EXPECT_EQ(m_display.LockBitBuffer(&pBuffer, 25), KyIImageDisplay::eR_Failed);
  EXPECT_EQ(pBuffer, nullptr);

  m_view->journal.Clear();
  EXPECT_EQ(m_display.LockBitBuffer(nullptr, 25), KyIImageDisplay::eR_Failed);
  EXPECT_THAT(m_view->journal.Lines(), IsEmpty());

  m_view->unlockAnswer = false;
  EXPECT_EQ(m_display.UnlockBitBuffer(true), KyIImageDisplay::eR_Failed);
  m_view->unlockAnswer = true;
  EXPECT_EQ(m_display.UnlockBitBuffer(false), KyIImageDisplay::eR_Success);
  EXPECT_FALSE(m_view->lastUnlockValid);
}

TEST_F(ImageDisplayImplTest, VisibilityIsTheViewsAndAViewFailureComesBackUnchanged) {
  EXPECT_EQ(m_display.SetVisible(true), KyIImageDisplay::eR_Success);
  EXPECT_TRUE(m_display.GetVisible());
  m_view->failNext = "Init";
  KySBitmapFormat format = Format(1, 1);
  EXPECT_THROW(m_display.Init(format, true), ViewFailure);
}

} // namespace
