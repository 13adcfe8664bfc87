#include "runtime/KyCAcquireDisplayBase.h"

#include <gmock/gmock.h>

#include <vector>

using ::testing::ElementsAre;

namespace {

// An image display over a buffer in memory.
class MemoryImageDisplay final : public KyIImageDisplay {
public:
  EResult Open() override { return eR_Success; }
  EResult Close() override {
    ++iCloses;
    return eR_Success;
  }
  EResult Init(KySBitmapFormat& bitmapFormat, bool force) override {
    aInitForce.push_back(force);
    format.Merge(bitmapFormat);
    stride = static_cast<unsigned int>(format.m_iWidth) *
             KyCAcquireDisplayBase::BytesPerPixel(format.m_ePixelFormat);
    buffer.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(format.m_iHeight), 0);
    return eR_Success;
  }
  bool IsOpen() override { return true; }
  bool GetVisible() override { return bVisible; }
  EResult SetVisible(bool value) override {
    bVisible = value;
    return eR_Success;
  }
  EResult LockBitBuffer(void** ppBuffer, int) override {
    if (bLockFails)
      return eR_Failed;
    *ppBuffer = buffer.data();
    return eR_Success;
  }
  EResult UnlockBitBuffer(bool isValid) override {
    aUnlocks.push_back(isValid);
    return eR_Success;
  }
  unsigned int GetBitBufferStride() override { return stride; }
  int GetHeight() override { return format.m_iHeight; }
  int GetWidth() override { return format.m_iWidth; }

  KySBitmapFormat format;
  std::vector<unsigned char> buffer;
  unsigned int stride = 0;
  std::vector<bool> aInitForce, aUnlocks;
  bool bVisible = false, bLockFails = false;
  int iCloses = 0;
};

class TestDisplay final : public KyCAcquireDisplayBase {
public:
  explicit TestDisplay(KyIImageDisplay* pImage) : KyCAcquireDisplayBase(true), m_pImage(pImage) {}
  void OnNewImageAvailable(bool) override {}
  void SetGetImageCallback(KyCGetImageFunctor&) override {}
  void ShowInfo(EInfoDlg, EInfoType, unsigned int, ESoundType) override {}
  void HideInfo(EInfoDlg) override {}
  void HideInfos() override {}
  KyIImageDisplay* GetImageDisplay() override { return m_pImage; }

private:
  KyIImageDisplay* m_pImage;
};

TEST(KyCAcquireDisplayBaseTest, KeepsItsStateAndAnswersNeutrallyWithoutImageDisplay) {
  TestDisplay display(nullptr);
  EXPECT_TRUE(display.IsLiveView());
  EXPECT_EQ(display.GetCrossHair(), ECrossHair::ECHNone);
  display.SetCrossHair(ECrossHair::ECHAutoMeasureRunning);
  display.SetInfoState(6);
  display.SetPaletteType(EPaletteType::ePT_Grey, EAreaType::eAT_Focus);
  display.SetBitmapSize(CSize(3, 4));
  EXPECT_EQ(display.GetCrossHair(), ECrossHair::ECHAutoMeasureRunning);
  EXPECT_EQ(display.GetInfoState(), 6u);
  EXPECT_EQ(display.GetPaletteType(), EPaletteType::ePT_Grey);
  EXPECT_EQ(display.GetAreaType(), EAreaType::eAT_Focus);
  EXPECT_EQ(display.GetBitmapSize(), CSize(3, 4));

  ULONG stride = 99;
  EXPECT_EQ(display.LockBitBuffer(CSize(2, 2), &stride, 10), nullptr);
  EXPECT_EQ(stride, 99u);
  EXPECT_FALSE(display.GetVisible());
  EXPECT_FALSE(display.GetCanUseBufferDirect());
  EXPECT_EQ(display.GetCurrentBitmapSize(), CSize());
  display.UnlockBitBuffer(true);
  display.Close();
}

TEST(KyCAcquireDisplayBaseTest, WritesASmallImageIntoTheLockedBufferOfItsImageDisplay) {
  MemoryImageDisplay image;
  TestDisplay display(&image);
  display.SetPixelFormat(KyEPixelFormat::Bgr24);

  ULONG stride = 0;
  unsigned char* pBuffer = display.LockBitBuffer(CSize(2, 2), &stride, 10);
  ASSERT_NE(pBuffer, nullptr);
  EXPECT_EQ(stride, 6u);
  EXPECT_THAT(image.aInitForce, ElementsAre(false));
  EXPECT_EQ(display.GetCurrentBitmapSize(), CSize(2, 2));
  EXPECT_TRUE(display.GetCanUseBufferDirect());

  unsigned char pixel[3] = {1, 2, 3};
  display.WritePixel(pixel, 1, 0);
  const unsigned char row[9] = {4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE};
  display.WritePixels(pBuffer, 1, row, 3); // at most the locked width
  // Outside the locked picture nothing is written.
  display.WritePixel(pixel, 2, 0);
  display.WritePixel(pixel, 0, 2);
  display.WritePixels(pBuffer, 2, row, 1);
  display.UnlockBitBuffer(true);

  EXPECT_THAT(image.buffer, ElementsAre(0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
  EXPECT_THAT(image.aUnlocks, ElementsAre(true));
  // Once unlocked, writes go nowhere.
  display.WritePixel(pixel, 0, 0);
  EXPECT_EQ(image.buffer[0], 0);
}

TEST(KyCAcquireDisplayBaseTest, VisibilityAndCloseReachTheImageDisplay) {
  MemoryImageDisplay image;
  TestDisplay display(&image);
  display.SetVisible(true);
  EXPECT_TRUE(image.bVisible);
  EXPECT_TRUE(display.GetVisible());
  display.Close();
  EXPECT_EQ(image.iCloses, 1);

  image.bLockFails = true;
  ULONG stride = 0;
  EXPECT_EQ(display.LockBitBuffer(CSize(1, 1), &stride, 0), nullptr);
}

TEST(KyCAcquireDisplayBaseTest, NativeLongsStay32Bits) {
  static_assert(sizeof(CSize::cx) == 4 && sizeof(ULONG) == 4);
  static_assert(std::is_same_v<decltype(&KyIBitmapWriter::LockBitBuffer),
                               unsigned char* (KyIBitmapWriter::*)(CSize, ULONG*, int)>);
  SUCCEED();
}

} // namespace
