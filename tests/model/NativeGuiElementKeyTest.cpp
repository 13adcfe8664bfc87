#include "model/native/KyCControlKey.h"
#include "model/native/KyCMenuKey.h"
#include "model/native/KyCNewMillSelectionListKey.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(NativeGuiElementKeyTest, InitWithNumberWritesDecimalId) {
  KyCMenuKey key;
  key.Init(1, 2, 42u);
  EXPECT_EQ(key.m_iTarget, 1);
  EXPECT_EQ(key.m_iTargetKind, 2);
  EXPECT_EQ(key.GetTargetID(), L"42");
  key.Init(3, 4, 4294967295u);
  EXPECT_EQ(key.GetTargetID(), L"4294967295");
}

TEST(NativeGuiElementKeyTest, TargetIdReadsAsTheCRunTimeDoes) {
  struct Case {
    const wchar_t* id;
    int value;
  };
  // Beyond int the number stops at its bounds, however long it is.
  const Case cases[] = {{L"12ab", 12},
                        {L"", 0},
                        {L"  -7", -7},
                        {L"+5x", 5},
                        {L"abc", 0},
                        {L"0012", 12},
                        {L"2147483647", INT_MAX},
                        {L"2147483648", INT_MAX},
                        {L"4294967296", INT_MAX},
                        {L"99999999999999999999999", INT_MAX},
                        {L"-2147483648", INT_MIN},
                        {L"-2147483649", INT_MIN},
                        {L"-99999999999999999999999x", INT_MIN}};
  for (const Case& c : cases) {
    KyCControlKey key(KyEControlTarget::eCT_ApplicationLogo, KyEControlTargetKind::eCTK_MillDevice, c.id);
    EXPECT_EQ(key.GetTargetIDInt(), c.value) << c.id;
    EXPECT_EQ(key.GetTargetIDUInt(), static_cast<unsigned>(c.value)) << c.id;
  }
}

TEST(NativeGuiElementKeyTest, EqualityComparesAllThreeCaseSensitively) {
  KyCMenuKey a(KyEMenuTarget::eMT_Design, KyEMenuTargetKind::eMTK_Case, L"id");
  KyCMenuKey same(KyEMenuTarget::eMT_Design, KyEMenuTargetKind::eMTK_Case, L"id");
  KyCMenuKey otherCase(KyEMenuTarget::eMT_Design, KyEMenuTargetKind::eMTK_Case, L"ID");
  KyCMenuKey otherKind(KyEMenuTarget::eMT_Design, KyEMenuTargetKind::eMTK_Patient, L"id");
  EXPECT_TRUE(a == same);
  EXPECT_FALSE(a != same);
  EXPECT_FALSE(a == otherCase);
  EXPECT_TRUE(a != otherKind);
  // The class does not take part natively.
  KyCControlKey control;
  control.Init(static_cast<int>(KyEMenuTarget::eMT_Design), static_cast<int>(KyEMenuTargetKind::eMTK_Case),
               CString(L"id"));
  EXPECT_TRUE(a == control);
}

TEST(NativeGuiElementKeyTest, ConstructorsOfTheConcreteKeys) {
  KyCMenuKey plain;
  EXPECT_EQ(plain.m_iTarget, 0);
  EXPECT_EQ(plain.m_iTargetKind, 0);
  EXPECT_TRUE(plain.m_sTargetID.IsEmpty());
  KyCNewMillSelectionListKey noId(KyENewMillSelectionTarget::eNMST_DMUMagazines,
                                  KyENewMillSelectionTargetKind::eNMSTK_MillDevice);
  EXPECT_EQ(noId.m_iTarget, 6);
  EXPECT_EQ(noId.m_iTargetKind, 1);
  EXPECT_TRUE(noId.m_sTargetID.IsEmpty());
}

TEST(NativeGuiElementKeyTest, CopyIntoMemberKeepsItsClass) {
  KyCMenuKey from(KyEMenuTarget::eMT_Mill, KyEMenuTargetKind::eMTK_Device, L"9");
  KyCMenuKey to;
  to = from;
  EXPECT_TRUE(to == from);
  EXPECT_EQ(to.GetTargetID(), L"9");
}

} // namespace
