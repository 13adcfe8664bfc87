#include "support/DerivedTwin.h"

#include "frontend/Exception.h"
#include "generated/marshal/keys/keys.h"
#include "generated/marshal/records/menu.h"
#include "generated/marshal/records/milling.h"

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

// A key field of a record takes what the key's own conversion gives: the
// twin's values; where an absent key fails, a key of a derived class leaves
// the member as the record's constructor built it; for the other keys,
// absent or derived, the key's default 0, 0, "" (not the member's default).
TEST(KeyConversionTest, KeyFieldsOfRecordsTakeWhatTheKeysConversionGives) {
  ConversionContext ctx;
  auto selected = fe::New<Consts::KySMessageWFAMenuSelectedData>();
  selected->menuKey =
      fe::New<Consts::KyCMenuKey>(Consts::KyEMenuTarget::eMT_Design, Consts::KyEMenuTargetKind::eMTK_Case,
                                  fe::String(L"a step of the design menu"));
  const auto* menu = ToNative<::KySMessageWFAMenuSelectedData>(selected, ctx);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->menuKey.m_iTarget, 41);
  EXPECT_EQ(menu->menuKey.m_iTargetKind, 3);
  EXPECT_EQ(menu->menuKey.m_sTargetID, L"a step of the design menu");
  selected->menuKey = fe::New<DerivedTwin<Consts::KyCMenuKey>>();
  menu = ToNative<::KySMessageWFAMenuSelectedData>(selected, ctx);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->menuKey == ::KySMessageWFAMenuSelectedData().menuKey);
  selected->menuKey = nullptr;
  EXPECT_THROW(ToNative<::KySMessageWFAMenuSelectedData>(selected, ctx), fe::NullReferenceException);

  auto response = fe::New<Consts::KySInstrumentsChangeResponseData>();
  response->keyContext =
      fe::New<Consts::KyCNewMillContextKey>(Consts::KyENewMillContextTarget::eNMCT_Calibration,
                                            Consts::KyENewMillContextTargetKind{}, fe::String(L"9"));
  const auto* change = ToNative<::KySInstrumentsChangeResponseData>(response, ctx);
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->keyContext.m_iTarget, 3);
  EXPECT_EQ(change->keyContext.m_sTargetID, L"9");
  ASSERT_EQ(::KySInstrumentsChangeResponseData().keyContext.m_iTarget, 2);
  for (fe::Ref<Consts::KyCNewMillContextKey> key :
       {fe::Ref<Consts::KyCNewMillContextKey>(),
        fe::Ref<Consts::KyCNewMillContextKey>(fe::New<DerivedTwin<Consts::KyCNewMillContextKey>>())}) {
    response->keyContext = key;
    change = ToNative<::KySInstrumentsChangeResponseData>(response, ctx);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->keyContext.m_iTarget, 0);
    EXPECT_EQ(change->keyContext.m_iTargetKind, 0);
    EXPECT_TRUE(change->keyContext.m_sTargetID.IsEmpty());
  }
}

} // namespace
