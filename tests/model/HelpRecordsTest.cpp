/*
 * Checks the help, media player and feature hint records on both sides and the conversions between
 * them. The first tests pin the starting values, which differ between a native record and its
 * twin. The later ones send records through ToFrontEnd and ToNative, including the lists nested in
 * them, and show what absent twins, lists and texts turn into. Compile-time checks hold down which
 * records can be converted in one direction only.
 */
#include "frontend/Exception.h"
#include "generated/marshal/records/help.h"
#include "marshal/ConversionContext.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace KyCommonAPI;

namespace {

// True when the call to Marshal<N>::ToFrontEnd compiles for a native record. A conversion that
// does not exist makes the concept false instead of stopping the build, which is what lets the
// asserts below test for its absence.
template <class N>
concept ConvertsToFrontEnd = requires(const N& native) {
  Marshal<N>::ToFrontEnd(native);
};

// The front end's answers travel one way only.
static_assert(!ConvertsToFrontEnd<::KySMessageWFAHelpData>);
static_assert(!ConvertsToFrontEnd<::KySMessageWFAMediaPlayerData>);
// This positive case guards the concept itself: if it were false for every type, the two negated
// asserts above would still pass.
static_assert(ConvertsToFrontEnd<::KySFeatureHintInfo>);

TEST(HelpRecordsTest, FeatureHintDefaultsDifferBetweenTheTwoSides) {
  ::KySFeatureHintInfo n;
  // The native hint starts with the text 0, disabled and with the create action, whereas the twin
  // starts with an absent id, enabled and with no action.
  EXPECT_EQ(n.m_sID, L"0");
  EXPECT_TRUE(n.m_bDisable);
  EXPECT_EQ(n.eMsgAction, ::KyEMessageAction::eMA_Create);
  Consts::KySFeatureHintInfo t;
  EXPECT_TRUE(t.m_sID.IsNull());
  EXPECT_FALSE(t.m_bDisable);
  EXPECT_EQ(t.eMsgAction, Consts::KyEMessageAction::eMA_None);
  // The id stands in parentheses before the action name, and an absent id leaves the parentheses
  // empty.
  EXPECT_EQ(t.ToString(), L"(), eMA_None");
  t.m_sID = L"hint-7";
  t.eMsgAction = Consts::KyEMessageAction::eMA_Update;
  EXPECT_EQ(t.ToString(), L"(hint-7), eMA_Update");
}

TEST(HelpRecordsTest, MediaIndexOfNoMediumIsAllOnesOnBothSides) {
  ::KySMessageGUIMediaPlayerData n;
  // 4294967295 is UINT32_MAX, the value with all 32 bits set. Index 0 cannot mean "no medium",
  // because the list test below uses it with a list of one.
  EXPECT_EQ(n.m_uiMediaIndex, 4294967295u);
  EXPECT_EQ(n.m_sID, L"##ignore##");
  EXPECT_EQ(n.m_sMediaPath, L"##ignore##");
  EXPECT_EQ(n.m_uiMediaCount, 0u);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->m_uiMediaIndex, UINT32_MAX);
  EXPECT_EQ(t->m_sID, L"##ignore##");
}

TEST(HelpRecordsTest, NativeDefaultsOfHelpAndMediaEntries) {
  EXPECT_EQ(::KySHelpBarItemInfo().m_nHelpInfoID, -1);
  EXPECT_EQ(::KySHelpBarItemInfo().m_eHelpItemContext, ::KyEHelpContext::eHC_Undefined);
  EXPECT_EQ(::KySMessageGUIMediaData().m_sMediaPath, L"##ignore##");
  ::KySMessageGUIHelpData help;
  EXPECT_EQ(help.m_aHelpBarItemInfoList.GetCount(), 0u);
  EXPECT_EQ(help.m_tsIsOpen, 0);
  // -1 is a tristate set to false, while the 0 expected for m_tsIsOpen is one that is not set at
  // all.
  EXPECT_EQ(help.isSelected, -1);
  ::KySMessageWFAMediaPlayerData request;
  // The request starts with empty texts, unlike the player record, whose id and path start as
  // ##ignore##.
  EXPECT_TRUE(request.m_sID.IsEmpty());
  EXPECT_TRUE(request.m_sMediaPath.IsEmpty());
  EXPECT_EQ(request.m_eActionRequest, ::KyEMediaPlayerAction::eMPA_Ignore);
  EXPECT_EQ(request.eMsgAction, ::KyEMessageAction::eMA_Create);
}

TEST(HelpRecordsTest, TwinConstructors) {
  // The player's twin starts with a present, empty media list; the other
  // twins leave their lists absent.
  Consts::KySMessageGUIMediaPlayerData player;
  // The assertion stops the test before the next line would dereference a missing list.
  ASSERT_NE(player.m_MediaData, nullptr);
  EXPECT_EQ(player.m_MediaData->Count(), 0u);
  EXPECT_EQ(player.eMsgAction, Consts::KyEMessageAction::eMA_None);
  EXPECT_EQ(Consts::KySMessageGUIHelpData().m_aHelpBarItemInfoList, nullptr);

  EXPECT_EQ(Consts::KySMessageWFAHelpData().m_eHelpMenuFunction, Consts::KyEHelpMenuFunction::eHMF_Undefined);
  auto close = fe::New<Consts::KySMessageWFAHelpData>(Consts::KyEHelpMenuFunction::eHMF_Close);
  ConversionContext ctx;
  ::KySMessageWFAHelpData* n = ToNative<::KySMessageWFAHelpData>(close, ctx);
  ASSERT_NE(n, nullptr);
  // eHMF_Close must reach the native side as 1.
  EXPECT_EQ(static_cast<int32_t>(n->m_eHelpMenuFunction), 1);
  // Written from a plain twin base: no message action, tristates unset.
  EXPECT_EQ(n->eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(n->isVisible, 0);
}

TEST(HelpRecordsTest, HelpBarAndMediaListsConvertBothWays) {
  ::KySMessageGUIHelpData help;
  ::KySHelpBarItemInfo item;
  item.m_eHelpItemContext = ::KyEHelpContext::eHC_OrthoAcquisition;
  item.m_nHelpInfoID = 42;
  help.m_aHelpBarItemInfoList.AddTail(item);
  help.m_uiActiveStep = 3;
  // -2.5 has an exact binary form, so the comparison after the round trip can ask for equality and
  // needs no tolerance.
  help.m_dVerticalOffset = -2.5;
  auto t = ToFrontEnd(help);
  ASSERT_EQ(t->m_aHelpBarItemInfoList->Count(), 1u);
  EXPECT_EQ((*t->m_aHelpBarItemInfoList)[0]->m_nHelpInfoID, 42);
  EXPECT_EQ((*t->m_aHelpBarItemInfoList)[0]->m_eHelpItemContext,
            Consts::KyEHelpContext::eHC_OrthoAcquisition);

  // One context serves both conversions in this test, and the native pointers they return are read
  // while it is in scope.
  ConversionContext ctx;
  ::KySMessageGUIHelpData* back = ToNative<::KySMessageGUIHelpData>(t, ctx);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->m_aHelpBarItemInfoList.GetCount(), 1u);
  // The head node holds the first element, here the only one, so its id must be the 42 put in at
  // the start.
  EXPECT_EQ(back->m_aHelpBarItemInfoList.GetHeadNode()->m_Element.m_nHelpInfoID, 42);
  EXPECT_EQ(back->m_uiActiveStep, 3u);
  EXPECT_EQ(back->m_dVerticalOffset, -2.5);

  auto player = fe::New<Consts::KySMessageGUIMediaPlayerData>();
  auto medium = fe::New<Consts::KySMessageGUIMediaData>();
  medium->m_eMediaType = Consts::KyEMediaType::eMT_Panorama;
  player->m_MediaData->Add(medium);
  player->m_uiMediaIndex = 0;
  ::KySMessageGUIMediaPlayerData* native = ToNative<::KySMessageGUIMediaPlayerData>(player, ctx);
  ASSERT_NE(native, nullptr);
  ASSERT_EQ(native->m_MediaData.GetCount(), 1u);
  EXPECT_EQ(native->m_MediaData.GetHeadNode()->m_Element.m_eMediaType, ::KyEMediaType::eMT_Panorama);
  // An absent twin text becomes the empty native string, not the marker.
  EXPECT_TRUE(native->m_MediaData.GetHeadNode()->m_Element.m_sMediaPath.IsEmpty());
  EXPECT_EQ(native->m_uiMediaIndex, 0u);
}

TEST(HelpRecordsTest, AbsentTwinFailsAndAbsentListLeavesNativeListEmpty) {
  ConversionContext ctx;
  // An absent record is an error, in contrast to an absent list inside a present record, which the
  // second half of this test converts to an empty one.
  EXPECT_THROW(ToNative<::KySMessageWFAMediaPlayerData>(nullptr, ctx), fe::NullReferenceException);
  EXPECT_THROW(ToNative<::KySFeatureHintInfo>(nullptr, ctx), fe::NullReferenceException);
  auto player = fe::New<Consts::KySMessageGUIMediaPlayerData>();
  // The constructor makes an empty list, so the list has to be removed by hand to reach the absent
  // case.
  player->m_MediaData = nullptr;
  ::KySMessageGUIMediaPlayerData* native = ToNative<::KySMessageGUIMediaPlayerData>(player, ctx);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->m_MediaData.GetCount(), 0u);
}

} // namespace
