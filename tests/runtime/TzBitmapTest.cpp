/*
 * Checks how a bitmap object copies pixels out of a GDI bitmap through an installable read
 * function. The fixture installs a fake reader for one made-up handle and removes it afterwards,
 * since the installed access is global. FromHBitmap then asks that reader, fills the
 * two-dimensional pixel data and leaves a journal entry.
 */
#include "runtime/TzBitmap.h"
#include "runtime/GdiBitmapAccess.h"
#include "runtime/StandInJournal.h"

#include <gmock/gmock.h>

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace {

// Makes a handle from a number; nothing dereferences it, the fake reader just compares it.
HBITMAP Bitmap(uintptr_t u) {
  return reinterpret_cast<HBITMAP>(u);
}

// A GDI layer that knows one 3 × 2 bitmap whose pixels carry the top bit, so
// that a narrowing or widening of the pixel word shows.
class TzBitmapTest : public ::testing::Test {
protected:
  void SetUp() override {
    StandInJournal::Instance().Clear();
    GdiBitmapAccess access;
    access.read = [](HBITMAP h, uint32_t& uWidth, uint32_t& uHeight, std::vector<uint32_t>& aPixels) {
      if (h != Bitmap(0x10)) {
        return false;
      }
      uWidth = 3;
      uHeight = 2;
      // Six words for 3 x 2 pixels, row after row: index 3 is the first pixel of the second row.
      aPixels = {0xFF000001u, 0xFF000002u, 0xFF000003u, 0x80000004u, 0x80000005u, 0x80000006u};
      return true;
    };
    GdiBitmapAccess::Install(access);
  }
  void TearDown() override { GdiBitmapAccess::Install({}); }
};

} // namespace

TEST_F(TzBitmapTest, PixelWordsAreThirtyTwoBitsWide) {
  static_assert(sizeof(TzUnsignedLong) == 4);
  static_assert(std::is_same_v<decltype(std::declval<TzBitmap&>().GetData()[0]), TzUnsignedLong*>);
  static_assert(std::has_virtual_destructor_v<TzBitmap>);
}

TEST_F(TzBitmapTest, ReadsTheGdiBitmapRowByRow) {
  auto pBitmap = std::make_unique<TzBitmap>();
  ASSERT_TRUE(pBitmap->FromHBitmap(Bitmap(0x10)));
  auto& data = pBitmap->GetData();
  EXPECT_EQ(data.GetWidth(), 3u);
  EXPECT_EQ(data.GetHeight(), 2u);
  EXPECT_EQ(data[0][0], 0xFF000001u);
  EXPECT_EQ(data[0][2], 0xFF000003u);
  EXPECT_EQ(data[1][0], 0x80000004u);
  EXPECT_EQ(data[0] + 3, data[1]) << "rows follow each other without gaps";
  EXPECT_THROW(data[2], std::out_of_range);

  const auto journal = StandInJournal::Instance().GetEntriesOf(L"TzBitmap");
  ASSERT_EQ(journal.size(), 1u);
  // Skips the text before the first space and compares the size alone.
  EXPECT_EQ(journal[0].sDetail.substr(journal[0].sDetail.find(L' ')), L" 3x2");
}

TEST_F(TzBitmapTest, UnreadableBitmapLeavesNoPixels) {
  TzBitmap bitmap;
  ASSERT_TRUE(bitmap.FromHBitmap(Bitmap(0x10)));
  // A failed read also discards the pixels of the earlier successful one, so the size drops from
  // 3x2 to 0x0.
  EXPECT_FALSE(bitmap.FromHBitmap(Bitmap(0x20)));
  EXPECT_EQ(bitmap.GetData().GetWidth(), 0u);
  EXPECT_EQ(bitmap.GetData().GetHeight(), 0u);
  EXPECT_FALSE(bitmap.FromHBitmap(nullptr));

  GdiBitmapAccess::Install({});
  EXPECT_FALSE(bitmap.FromHBitmap(Bitmap(0x10))) << "no GDI layer, nothing to read";
}
