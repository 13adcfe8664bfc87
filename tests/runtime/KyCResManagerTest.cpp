#include "support/SiblingFixture.h"

#include "native/NqException.h"
#include "runtime/GdiBitmapAccess.h"
#include "runtime/KyCResManager.h"

#include <gmock/gmock.h>

#include <map>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

HBITMAP Bitmap(uintptr_t u) {
  return reinterpret_cast<HBITMAP>(u);
}

} // namespace

// The GDI layer is faked: a copy of bitmap n is bitmap n + 0x1000, and every
// release is recorded.
class KyCResManagerTest : public SiblingFixture<KyCResManager> {
protected:
  void SetUp() override {
    GdiBitmapAccess access;
    access.copy = [](HBITMAP h) { return Bitmap(reinterpret_cast<uintptr_t>(h) + 0x1000); };
    access.release = [this](HBITMAP h) { m_aReleased.push_back(h); };
    GdiBitmapAccess::Install(access);
    SiblingFixture::SetUp();
    m_aReleased.clear();
  }
  void TearDown() override {
    SiblingFixture::TearDown();
    GdiBitmapAccess::Install({});
  }

  std::vector<HBITMAP> m_aReleased;
};

TEST_F(KyCResManagerTest, StringsAreFoundByTheDecimalTextOfTheirNumber) {
  StandIn().SetString(L"4614", L"The 3D scene could not be created.");
  StandIn().PutString(7, L"seven");
  StandIn().SetString(L"logo", L"not a number");

  EXPECT_STREQ(StandIn().GetString(4614).GetString(), L"The 3D scene could not be created.");
  EXPECT_STREQ(StandIn().GetString(7).GetString(), L"seven");
  EXPECT_TRUE(StandIn().GetString(8).IsEmpty()) << "a missing string is empty";

  StandIn().SetString(L"7", L"replaced");
  EXPECT_STREQ(StandIn().GetString(7).GetString(), L"replaced");
  EXPECT_THAT(JournalOperations(), ElementsAre(L"SetString", L"SetString", L"GetString", L"GetString",
                                               L"GetString", L"SetString", L"GetString"));
}

TEST_F(KyCResManagerTest, BitmapsByNumberAndByNameAreSeparateTables) {
  StandIn().SetBitmap(17u, Bitmap(0x10));
  StandIn().SetBitmap(CString(L"17"), Bitmap(0x20));

  HBITMAP h = Bitmap(0x99);
  EXPECT_TRUE(StandIn().GetBitmap(17u, h, false));
  EXPECT_EQ(h, Bitmap(0x10));
  EXPECT_TRUE(StandIn().GetBitmap(CString(L"17"), h, false));
  EXPECT_EQ(h, Bitmap(0x20));
  EXPECT_FALSE(StandIn().GetBitmap(18u, h, false));
  EXPECT_EQ(h, nullptr) << "nothing found gives a null handle";
  EXPECT_FALSE(StandIn().GetBitmap(CString(L"logo"), h, true));
  EXPECT_EQ(h, nullptr);
}

TEST_F(KyCResManagerTest, CloneHandsOutACopyAndLendingHandsOutTheManagersOwn) {
  StandIn().SetBitmap(CString(L"logo"), Bitmap(0x10));
  HBITMAP h = nullptr;
  EXPECT_TRUE(StandIn().GetBitmap(CString(L"logo"), h, true));
  EXPECT_EQ(h, Bitmap(0x1010));
  EXPECT_TRUE(StandIn().GetBitmap(CString(L"logo"), h, false));
  EXPECT_EQ(h, Bitmap(0x10));

  GdiBitmapAccess::Install({}); // no GDI layer: no copy can be made
  EXPECT_FALSE(StandIn().GetBitmap(CString(L"logo"), h, true));
  EXPECT_EQ(h, nullptr);
}

TEST_F(KyCResManagerTest, HeldBitmapsAreReleasedOnceNoKeyHoldsThem) {
  StandIn().SetBitmap(1u, Bitmap(0x10));
  StandIn().SetBitmap(CString(L"a"), Bitmap(0x10)); // the same bitmap under a second key
  StandIn().SetBitmap(1u, Bitmap(0x20));
  EXPECT_THAT(m_aReleased, IsEmpty()) << "still held under a";
  StandIn().SetBitmap(1u, Bitmap(0x20));
  EXPECT_THAT(m_aReleased, IsEmpty()) << "storing the held bitmap again keeps it";

  StandIn().ReleaseBitmap(L"a");
  EXPECT_THAT(m_aReleased, ElementsAre(Bitmap(0x10)));
  EXPECT_THAT(StandIn().GetBitmapsByName(), IsEmpty());
  StandIn().ReleaseBitmap(L"a"); // nothing left under a
  EXPECT_EQ(m_aReleased.size(), 1u);

  StandIn().SetBitmap(CString(L"b"), nullptr);
  EXPECT_THAT(StandIn().GetBitmapsByName(), IsEmpty()) << "a null handle is ignored";

  StandIn().SetBitmap(CString(L"c"), Bitmap(0x30));
  StandIn().ResetForTests();
  EXPECT_THAT(m_aReleased, UnorderedElementsAre(Bitmap(0x10), Bitmap(0x20), Bitmap(0x30)));
}

TEST_F(KyCResManagerTest, StartStopAnswersAndFailureOnDemand) {
  EXPECT_TRUE(bool(StandIn().InitInstance()));
  StandIn().SetAnswers({false, false});
  EXPECT_FALSE(bool(StandIn().InitInstance()));
  EXPECT_FALSE(bool(StandIn().ExitInstance()));

  StandIn().FailNextCall(L"ExitInstance");
  try {
    StandIn().ExitInstance();
    ADD_FAILURE() << "no failure";
  } catch (const NqException& e) {
    EXPECT_STREQ(e.GetFunction(), "KyCResManager::ExitInstance");
  }
  StandIn().FailNextCall(L"SetBitmap");
  EXPECT_THROW(StandIn().SetBitmap(3u, Bitmap(0x40)), NqException);
  EXPECT_THAT(StandIn().GetBitmapsById(), IsEmpty()) << "the failing call kept nothing";
  StandIn().FailNextCall(L"GetString");
  EXPECT_THROW(StandIn().GetString(4614), NqException);
}
