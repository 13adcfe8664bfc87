/*
 * Tests the value-data records, whose string reaches the native side only when bit 2 of
 * uiDataTypes is set. Typed tests repeat the shared rules for four record types; separate tests
 * cover the extra fields of KySCAIValueData and the refusal of a wrong or null twin.
 */
#include "frontend/Exception.h"
#include "generated/marshal/records/guiframe.h"
#include "generated/marshal/records/range.h"
#include "generated/marshal/records/toolaid.h"

#include <gtest/gtest.h>

using namespace KyCommonAPI;

namespace {

// The string travels front end to native only with the string flag 2.
template <class N> class ValueDataTest : public ::testing::Test {};
using ValueRecords = ::testing::Types<::KySUIValueData, ::KySValueData, ::KySCAMValueData, ::KySCAIValueData>;
TYPED_TEST_SUITE(ValueDataTest, ValueRecords);

TYPED_TEST(ValueDataTest, NativeRecordStartsAllZero) {
  // The record is declared without an initialiser, so the zeros must come from its own constructor
  // or member defaults.
  TypeParam n;
  EXPECT_EQ(n.uiDataTypes, 0u);
  EXPECT_EQ(n.iVal, 0);
  EXPECT_TRUE(n.sVal.IsEmpty());
  EXPECT_FALSE(n.bVal);
}

TYPED_TEST(ValueDataTest, StringTravelsOnlyWithItsFlag) {
  struct Case {
    uint32_t flags;
    fe::String text;
    const wchar_t* expected;
  };
  // Flags are tested as bits: 3 is 1 + 2, so "abc" travels, while 1 and 4 lack bit 2 and give an
  // empty string. A null string with the flag set also arrives empty.
  const Case cases[] = {
      {1, fe::String(L"abc"), L""}, {3, fe::String(L"abc"), L"abc"},      {2, fe::String(), L""},
      {4, fe::String(L"x"), L""},   {0xFFFFFFFF, fe::String(L"y"), L"y"}, {2, fe::String(L""), L""},
  };
  for (const Case& c : cases) {
    auto twin = fe::New<typename Marshal<TypeParam>::Twin>();
    twin->uiDataTypes = c.flags;
    twin->iVal = -5;
    twin->sVal = c.text;
    twin->bVal = true;
    ConversionContext ctx;
    TypeParam* n = ToNative<TypeParam>(twin, ctx);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->uiDataTypes, c.flags);
    EXPECT_EQ(n->iVal, -5);
    EXPECT_EQ(n->sVal, c.expected) << c.flags;
    EXPECT_TRUE(n->bVal);
  }
}

TYPED_TEST(ValueDataTest, NativeToFrontEndCopiesEveryField) {
  TypeParam n;
  // Flags 1 lacks the string bit, yet the text arrives: this direction does not depend on it.
  n.uiDataTypes = 1;
  n.iVal = 9;
  n.sVal = L"carried";
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->uiDataTypes, 1u);
  EXPECT_EQ(t->iVal, 9);
  EXPECT_EQ(t->sVal, L"carried");
  EXPECT_FALSE(t->bVal);
}

TEST(CAIValueDataTest, TristateAndDoubleDoNotDependOnTheFlags) {
  auto twin = fe::New<Consts::KySCAIValueData>();
  twin->uiDataTypes = 0;
  twin->tsVal = false;
  twin->dVal = 2.5;
  ConversionContext ctx;
  auto* n = ToNative<::KySCAIValueData>(twin, ctx);
  EXPECT_EQ(n->tsVal, -1);
  EXPECT_EQ(n->dVal, 2.5);
  ::KySCAIValueData copy(*n);
  EXPECT_EQ(copy.tsVal, -1);
  EXPECT_EQ(copy.dVal, 2.5);
  n->tsVal = 7;
  EXPECT_EQ(ToFrontEnd(*n)->tsVal, true);
}

// A twin of another class yields a null pointer, but a null reference throws.
TEST(ValueDataClassTest, OnlyTheExactClassConverts) {
  ConversionContext ctx;
  auto other = fe::New<Consts::KySValueData>();
  EXPECT_EQ(ToNative<::KySUIValueData>(other, ctx), nullptr);
  EXPECT_THROW(ToNative<::KySUIValueData>(fe::Ref<fe::Object>(), ctx), fe::NullReferenceException);
}

} // namespace
