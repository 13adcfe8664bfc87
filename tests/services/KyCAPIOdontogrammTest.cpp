#include "services/KyCAPIOdontogramm.h"

#include <gtest/gtest.h>

using namespace KyCommonAPI;

namespace {

TEST(KyCAPIOdontogrammTest, KnownPairsBothWays) {
  struct Pair {
    int international;
    int american;
  };
  for (const Pair& p : {Pair{11, 8}, Pair{18, 1}, Pair{21, 9}, Pair{28, 16}, Pair{31, 24}, Pair{38, 17},
                        Pair{41, 25}, Pair{48, 32}}) {
    EXPECT_EQ(KyCAPIOdontogramm::InternationalToAmerican(p.international), p.american) << p.international;
    EXPECT_EQ(KyCAPIOdontogramm::AmericanToInternational(p.american), p.international) << p.american;
  }
}

TEST(KyCAPIOdontogrammTest, TheConversionsAreInverseOnExactlyThe32Teeth) {
  int teeth = 0;
  for (int international = -1; international <= 100; ++international) {
    const int american = KyCAPIOdontogramm::InternationalToAmerican(international);
    if (american == 0)
      continue;
    ++teeth;
    EXPECT_GE(american, 1);
    EXPECT_LE(american, 32);
    EXPECT_EQ(KyCAPIOdontogramm::AmericanToInternational(american), international);
  }
  EXPECT_EQ(teeth, 32);
  for (int american = 1; american <= 32; ++american)
    EXPECT_EQ(
        KyCAPIOdontogramm::InternationalToAmerican(KyCAPIOdontogramm::AmericanToInternational(american)),
        american);
}

TEST(KyCAPIOdontogrammTest, NumbersOutsideTheTableGiveZero) {
  for (int international : {0, 10, 19, 20, 49, 51, 85, -11})
    EXPECT_EQ(KyCAPIOdontogramm::InternationalToAmerican(international), 0) << international;
  for (int american : {0, 33, -1, 100})
    EXPECT_EQ(KyCAPIOdontogramm::AmericanToInternational(american), 0) << american;
}

} // namespace
