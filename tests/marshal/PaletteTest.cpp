/*
 * Pins down how a native colour table becomes a front-end palette, including channel order, alpha,
 * and null or empty input.
 */
#include "marshal/BitmapPalette.h"

#include <gtest/gtest.h>

using namespace KyCommonAPI;

namespace {

TEST(PaletteTest, EntriesBecomeOpaqueColoursInOrder) {
  // tagRGBQUAD holds blue, green, red and a reserved byte, so {1, 2, 3, 0} becomes alpha 255, red
  // 3, green 2, blue 1. The reserved 99 is dropped.
  const tagRGBQUAD entries[] = {{1, 2, 3, 0}, {4, 5, 6, 99}};
  auto palette = Rules::PaletteToFrontEnd(entries, 2);
  ASSERT_NE(palette, nullptr);
  ASSERT_EQ(palette->Colors().size(), 2u);
  EXPECT_EQ(palette->Colors()[0], (fe::Media::Color{255, 3, 2, 1}));
  EXPECT_EQ(palette->Colors()[1], (fe::Media::Color{255, 6, 5, 4}));
}

TEST(PaletteTest, NullPaletteGivesNoneAndEmptyGivesEmpty) {
  EXPECT_EQ(Rules::PaletteToFrontEnd(nullptr, 5), nullptr);
  const tagRGBQUAD one[] = {{0, 0, 0, 0}};
  // A valid pointer with count 0 gives a palette without colours, not null.
  auto empty = Rules::PaletteToFrontEnd(one, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->Colors().empty());
}

} // namespace
