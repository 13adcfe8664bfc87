#include "runtime/KyCRTVariant.h"

#include <gtest/gtest.h>
#include <type_traits>
#include <utility>

namespace {

TEST(KyCRTVariantTest, AssignmentsGiveTheirTags) {
  KyCRTVariant v;
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_Empty);
  v = true;
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_Bool);
  v = static_cast<signed char>(-3);
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_Char);
  EXPECT_EQ(static_cast<signed char&>(v), -3);
  v = 2.5;
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_Double);
  v = nullptr;
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_Empty);
  v = static_cast<const char*>(nullptr);
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_Empty);
  static_assert(!std::is_assignable_v<KyCRTVariant&, char>, "a plain char's sign depends on the compiler");
}

TEST(KyCRTVariantTest, TextIsCopiedAndDecodedFromTheAnsiCodePage) {
  char buffer[] = "a\xfc\x80";
  KyCRTVariant v;
  v = static_cast<const char*>(buffer);
  buffer[0] = 'z';
  EXPECT_EQ(v.GetType(), KyCRTVariant::eVT_String);
  EXPECT_EQ(static_cast<CString&>(v), L"a\u00fc\u20ac");
}

TEST(KyCRTVariantTest, MoveLeavesTheSourceEmptyAndCopyKeepsIt) {
  KyCRTVariant text;
  text = "long enough to live on the heap";
  KyCRTVariant copy;
  copy = text;
  KyCRTVariant moved(std::move(text));
  EXPECT_EQ(text.GetType(), KyCRTVariant::eVT_Empty);
  EXPECT_EQ(static_cast<CString&>(moved), L"long enough to live on the heap");
  EXPECT_EQ(static_cast<CString&>(copy), L"long enough to live on the heap");
  KyCRTVariant any(static_cast<KyCRTVariant::EVariantType>(42));
  EXPECT_EQ(any.GetType(), 42) << "the run time makes any tag";
}

} // namespace
