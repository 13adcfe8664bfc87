#include "native/NqException.h"

#include <gtest/gtest.h>

#include "base/NqRTTI.h"

namespace {

TEST(NqExceptionTest, NqExceptionIsCaughtAsObjectAndAsException) {
  const NqException thrown("sources\\a\\b", 12, "A::f");
  bool bAsObject = false;
  try {
    thrown.Throw();
  } catch (const IObject& rObject) {
    bAsObject = true;
    EXPECT_STREQ(rObject.GetRTTI().GetName(), L"NqException");
  }
  EXPECT_TRUE(bAsObject);
  try {
    throw NqException("sources\\a\\b", 12, "A::f");
  } catch (const IException& e) {
    EXPECT_STREQ(e.GetFile(), "sources\\a\\b");
    EXPECT_EQ(e.GetLine(), 12u);
    EXPECT_STREQ(e.GetFunction(), "A::f");
  }
}

TEST(NqExceptionTest, ContainerIsCaughtAsExceptionButNotAsObject) {
  bool bAsObject = false;
  bool bAsException = false;
  try {
    try {
      throw NqExceptionContainer("sources\\c", 313, "X::g");
    } catch (const IObject&) {
      bAsObject = true;
    }
  } catch (const IException& e) {
    bAsException = true;
    EXPECT_STREQ(e.GetFile(), "sources\\c");
    EXPECT_EQ(e.GetLine(), 313u);
    EXPECT_STREQ(e.GetFunction(), "X::g");
  }
  EXPECT_FALSE(bAsObject);
  EXPECT_TRUE(bAsException);
}

TEST(NqExceptionTest, KeepsItsOwnCopiesOfTheTexts) {
  char file[] = "sources\\tmp";
  char function[] = "T::h";
  const NqExceptionContainer e(file, 1, function);
  file[0] = 'X';
  function[0] = 'X';
  EXPECT_STREQ(e.GetFile(), "sources\\tmp");
  EXPECT_STREQ(e.GetFunction(), "T::h");
  const NqException fromNull(nullptr, 0, nullptr);
  EXPECT_STREQ(fromNull.GetFile(), "");
  EXPECT_STREQ(fromNull.GetFunction(), "");
}

} // namespace
