#include "base/NqSingleton.h"

#include <gtest/gtest.h>

#include "base/NqCheckReturn.h"

namespace {

class Manager {
public:
  static inline int s_iCreated = 0;
  int m_iValue = 0;

private:
  friend class NqSingleton<Manager>;
  Manager() { ++s_iCreated; }
};

TEST(NqSingletonTest, HasInstanceNeverCreatesAndGetInstanceCreatesOnce) {
  EXPECT_FALSE(NqSingleton<Manager>::HasInstance());
  EXPECT_EQ(Manager::s_iCreated, 0);
  Manager& rFirst = NqSingleton<Manager>::GetInstance();
  rFirst.m_iValue = 5;
  EXPECT_TRUE(NqSingleton<Manager>::HasInstance());
  EXPECT_EQ(&NqSingleton<Manager>::GetInstance(), &rFirst);
  EXPECT_EQ(Manager::s_iCreated, 1);

  NqSingleton<Manager>::DestroyInstance();
  EXPECT_FALSE(NqSingleton<Manager>::HasInstance());
  EXPECT_EQ(NqSingleton<Manager>::GetInstance().m_iValue, 0);
  EXPECT_EQ(Manager::s_iCreated, 2);
  NqSingleton<Manager>::DestroyInstance();
}

TEST(NqCheckReturnTest, ReadingTheValueMarksItChecked) {
  using Result = NqCheckReturn<bool, NqCheckReturnPolicyAssert>;
  for (bool bValue : {true, false}) {
    Result result(bValue);
    EXPECT_FALSE(result.IsChecked());
    const bool bRead = result;
    EXPECT_EQ(bRead, bValue);
    EXPECT_TRUE(result.IsChecked());
  }
  { Result unread(true); } // destroying an unread result has no effect
}

} // namespace
