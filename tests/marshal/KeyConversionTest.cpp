#include "frontend/Exception.h"
#include "generated/marshal/keys/keys.h"

#include <gtest/gtest.h>

using namespace KyCommonAPI;

namespace {

TEST(KeyConversionTest, NativeToFrontEndMakesTheMatchingClass) {
  KyCSelectionListKey n(KyESelectionTarget::eST_Patient, KyESelectionTargetKind::eSTK_Case, L"");
  auto t = Marshal<KyCSelectionListKey>::ToFrontEnd(n);
  EXPECT_TRUE(fe::IsExactly<Consts::KyCSelectionListKey>(t.get()));
  EXPECT_EQ(t->GetTarget(), Consts::KyESelectionTarget::eST_Patient);
  EXPECT_EQ(t->GetTargetKind(), Consts::KyESelectionTargetKind::eSTK_Case);
  // An empty native id gives the empty text.
  EXPECT_FALSE(t->GetTargetID().IsNull());
  EXPECT_EQ(t->GetTargetID(), L"");
}

TEST(KeyConversionTest, ExactClassConvertsWithItsValues) {
  ConversionContext ctx;
  auto t = fe::New<Consts::KyCMenuKey>(Consts::KyEMenuTarget::eMT_Design,
                                       Consts::KyEMenuTargetKind::eMTK_Case, fe::String(L"7"));
  KyCMenuKey* n = Marshal<KyCMenuKey>::ToNative(t.get(), ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_iTarget, 41);
  EXPECT_EQ(n->m_iTargetKind, 3);
  EXPECT_EQ(n->m_sTargetID, L"7");
  // The parameterless front-end key has an absent id: the empty string natively.
  auto plain = fe::New<Consts::KyCControlKey>();
  KyCControlKey* c = Marshal<KyCControlKey>::ToNative(plain.get(), ctx);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->m_sTargetID.IsEmpty());
}

// Absent or foreign: the menu key fails or gives none; the other four give 0, 0, "".
template <class N, class TwinForeign> void ExpectDefaultKeyFor(fe::Object* object) {
  ConversionContext ctx;
  N* n = Marshal<N>::ToNative(object, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_iTarget, 0);
  EXPECT_EQ(n->m_iTargetKind, 0);
  EXPECT_TRUE(n->m_sTargetID.IsEmpty());
}

TEST(KeyConversionTest, AbsentOrForeignKeys) {
  auto foreign = fe::New<Consts::KyCMenuKey>(Consts::KyEMenuTarget::eMT_Mill);
  auto foreignToMenu = fe::New<Consts::KyCControlKey>(Consts::KyEControlTarget::eCT_ApplicationLogo);
  for (fe::Object* object : {static_cast<fe::Object*>(nullptr), static_cast<fe::Object*>(foreign.get())}) {
    ExpectDefaultKeyFor<KyCControlKey, void>(object);
    ExpectDefaultKeyFor<KyCSelectionListKey, void>(object);
    ExpectDefaultKeyFor<KyCNewMillContextKey, void>(object);
    ExpectDefaultKeyFor<KyCNewMillSelectionListKey, void>(object);
  }
  ConversionContext ctx;
  EXPECT_THROW(Marshal<KyCMenuKey>::ToNative(nullptr, ctx), fe::NullReferenceException);
  EXPECT_EQ(Marshal<KyCMenuKey>::ToNative(foreignToMenu.get(), ctx), nullptr);
}

} // namespace
