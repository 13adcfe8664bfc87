#include "model/KySStringTemplates.h"
#include "model/native/KySStringTemplates.h"

#include <gtest/gtest.h>

using FrontEnd = KyCommonAPI::Consts::KySStringTemplates;

namespace {

TEST(StringTemplatesTest, NativeInstanceHoldsTheThreeMarkers) {
  const ::KySStringTemplates& t = ::KySStringTemplates::Get();
  EXPECT_EQ(&t, &::KySStringTemplates::Get());
  EXPECT_EQ(t.ignore, L"##ignore##");
  EXPECT_EQ(t.controlSequence, L"##CTRL##");
  EXPECT_EQ(t.groupIdSeparator, L"##groupIdSeparator##");
  EXPECT_EQ(::KySStringTemplates::GetIgnore(), L"##ignore##");
}

TEST(StringTemplatesTest, FrontEndFieldsAndGetters) {
  FrontEnd t;
  EXPECT_EQ(t.ignore, L"##ignore##");
  EXPECT_EQ(t.controlSequence, L"##CTRL##");
  EXPECT_EQ(t.groupIdSeparator, L"##groupIdSeparator##");
  EXPECT_EQ(FrontEnd::GetIgnore(), L"##ignore##");
  EXPECT_EQ(FrontEnd::GetControlSequence(), L"##CTRL##");
  EXPECT_EQ(FrontEnd::GetGroupIdSeparator(), L"##groupIdSeparator##");
}

TEST(StringTemplatesTest, TestsAreOrdinalAndAbsentIsNoMarker) {
  struct Case {
    fe::String text;
    bool ignore, control, separator;
  };
  const Case cases[] = {
      {fe::String(L"##ignore##"), true, false, false},
      {fe::String(L"##IGNORE##"), false, false, false},
      {fe::String(L"##CTRL##"), false, true, false},
      {fe::String(L"##groupIdSeparator##"), false, false, true},
      {fe::String(L""), false, false, false},
      {fe::String(), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.IsNull() ? std::wstring(L"(absent)") : c.text.ToStdWString());
    EXPECT_EQ(FrontEnd::IsIgnore(c.text), c.ignore);
    EXPECT_EQ(FrontEnd::IsControlSequence(c.text), c.control);
    EXPECT_EQ(FrontEnd::IsGroupIdSeparator(c.text), c.separator);
  }
}

TEST(StringTemplatesTest, StripIgnore) {
  EXPECT_EQ(FrontEnd::StripIgnore(fe::String(L"##ignore##")), L"");
  EXPECT_FALSE(FrontEnd::StripIgnore(fe::String(L"##ignore##")).IsNull());
  EXPECT_EQ(FrontEnd::StripIgnore(fe::String(L"##IGNORE##")), L"##IGNORE##");
  EXPECT_EQ(FrontEnd::StripIgnore(fe::String(L"x")), L"x");
  EXPECT_TRUE(FrontEnd::StripIgnore(fe::String()).IsNull());
}

} // namespace
