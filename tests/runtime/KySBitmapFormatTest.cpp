/*
 * Checks how one bitmap format merges into another: a field of the argument replaces the
 * receiver's when it is set and differs, and Merge reports whether anything changed. The merge
 * cases form one table of lambdas, a change to make and a check to run. Each row starts from a
 * fresh Own() and a default-constructed other, so rows share no state and their order is free.
 */
#include "runtime/KySBitmapFormat.h"

#include <gtest/gtest.h>

namespace {

// The entries' contents play no part; the tests compare addresses and counts, so two separate
// arrays are enough to give two different palettes.
const RGBQUAD kPaletteA[2] = {};
const RGBQUAD kPaletteB[4] = {};

// Gives every field checked below a value that differs from its default, so a kept field can be
// told from one that was reset.
KySBitmapFormat Own() {
  KySBitmapFormat f;
  f.m_iWidth = 640;
  f.m_iHeight = 480;
  f.m_dDpiX = 72.0;
  f.m_dDpiY = 72.0;
  f.m_ePixelFormat = KyEPixelFormat::Bgr24;
  f.m_palette = {kPaletteA, 2};
  return f;
}

TEST(KySBitmapFormatTest, DefaultsAreNone) {
  const KySBitmapFormat f;
  EXPECT_EQ(f.m_iWidth, 0);
  EXPECT_EQ(f.m_dDpiY, 0.0);
  EXPECT_EQ(f.m_ePixelFormat, KyEPixelFormat::Unknown);
  EXPECT_EQ(f.m_palette.m_pData, nullptr);
  EXPECT_EQ(f.m_palette.m_uiCount, 0u);
}

TEST(KySBitmapFormatTest, MergeTakesOnlyFieldsThatAreSetAndDiffer) {
  struct Case {
    const char* name;
    void (*change)(KySBitmapFormat&);
    bool changed;
    void (*check)(const KySBitmapFormat&);
  };
  const Case cases[] = {
      {"nothing set", [](KySBitmapFormat&) {}, false,
       [](const KySBitmapFormat& f) { EXPECT_EQ(f.m_iWidth, 640); }},
      {"same values", [](KySBitmapFormat& o) { o = Own(); }, false, [](const KySBitmapFormat&) {}},
      {"width 0 keeps the own",
       [](KySBitmapFormat& o) {
         // Width and height are judged separately: 640x480 merged with 0x10 becomes 640x10 and
         // counts as changed.
         o.m_iWidth = 0;
         o.m_iHeight = 10;
       },
       true,
       [](const KySBitmapFormat& f) {
         EXPECT_EQ(f.m_iWidth, 640);
         EXPECT_EQ(f.m_iHeight, 10);
       }},
      {"negative size and resolution are unset",
       [](KySBitmapFormat& o) {
         o.m_iWidth = -1;
         o.m_dDpiX = -3.0;
         o.m_dDpiY = 0.0;
       },
       false, [](const KySBitmapFormat& f) { EXPECT_EQ(f.m_dDpiX, 72.0); }},
      {"pixel format", [](KySBitmapFormat& o) { o.m_ePixelFormat = KyEPixelFormat::Gray8; }, true,
       [](const KySBitmapFormat& f) { EXPECT_EQ(f.m_ePixelFormat, KyEPixelFormat::Gray8); }},
      {"resolution", [](KySBitmapFormat& o) { o.m_dDpiY = 300.0; }, true,
       [](const KySBitmapFormat& f) {
         EXPECT_EQ(f.m_dDpiX, 72.0);
         EXPECT_EQ(f.m_dDpiY, 300.0);
       }},
      {"same palette pointer, other count keeps the own",
       [](KySBitmapFormat& o) {
         // The pointer alone decides whether palettes differ, so count 7 is ignored and 2 stays.
         o.m_palette = {kPaletteA, 7};
       },
       false, [](const KySBitmapFormat& f) { EXPECT_EQ(f.m_palette.m_uiCount, 2u); }},
      {"palette without entries is unset",
       [](KySBitmapFormat& o) {
         o.m_palette = {kPaletteB, 0};
       },
       false, [](const KySBitmapFormat& f) { EXPECT_EQ(f.m_palette.m_pData, kPaletteA); }},
      {"other palette takes pointer and count",
       [](KySBitmapFormat& o) {
         o.m_palette = {kPaletteB, 4};
       },
       true,
       [](const KySBitmapFormat& f) {
         EXPECT_EQ(f.m_palette.m_pData, kPaletteB);
         EXPECT_EQ(f.m_palette.m_uiCount, 4u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KySBitmapFormat own = Own();
    KySBitmapFormat other;
    c.change(other);
    // Merge changes own in place, so check must run after it.
    EXPECT_EQ(own.Merge(other), c.changed);
    c.check(own);
  }
}

} // namespace
