/*
 * Converts the camera configuration pages. A typed suite runs the same two tests over seven page
 * records that embed one range each, and plain tests cover default values, key-value lists and
 * lists that are absent. The Page template gives the typed tests the native type and access to the
 * range on both sides, so their bodies need no field names. An absent range is treated differently
 * here than in the bagel entries: the native page keeps the range its constructor made.
 */
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/camera.h"
#include "marshal/ConversionContext.h"
#include "model/KyCommonAPIModule.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KyCommonAPI;

namespace {

// Differs from its base by its registered type alone, which is enough for the conversion to refuse
// it.
class DerivedRange : public Consts::KySRangeInfo {
public:
  FE_DECLARE_TYPE()
};
const fe::Type& DerivedRange::TypeOf() {
  // Registered in the same module and namespace as the DerivedRange of the bagel tests, but under
  // a name of its own.
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"CameraDerivedRange")
                                    .Base<Consts::KySRangeInfo>()
                                    .Build();
  return type;
}

// The camera pages that embed one range; an absent range twin gives the
// native default range, whatever the page.
template <class P> class CameraPageTest : public ::testing::Test {};
// Takes the native type and one pointer to member for each side. The twin's type is looked up
// through Marshal, so a pair of members from records that do not belong together does not compile.
template <class N, ::KySRangeInfo N::*range, fe::Ref<Consts::KySRangeInfo> Marshal<N>::Twin::*twinRange>
struct Page {
  using Native = N;
  static ::KySRangeInfo& Range(N& n) { return n.*range; }
  // Returns the reference itself and not the range behind it, so a test can put a range into an
  // empty twin.
  static fe::Ref<Consts::KySRangeInfo>& TwinRange(typename Marshal<N>::Twin& t) { return t.*twinRange; }
};
using VeskorPage = Page<::KySConfigVeskorInfo, &::KySConfigVeskorInfo::m_AcquisitionMode,
                        &Consts::KySConfigVeskorInfo::m_AcquisitionMode>;
using NBZPage = Page<::KySConfigNBZCamInfo, &::KySConfigNBZCamInfo::m_VolumeLevel,
                     &Consts::KySConfigNBZCamInfo::m_VolumeLevel>;
using TPVPage = Page<::KySConfigTPVCamInfo, &::KySConfigTPVCamInfo::m_VolumeLevel,
                     &Consts::KySConfigTPVCamInfo::m_VolumeLevel>;
using WMJPage = Page<::KySConfigWMJCamInfo, &::KySConfigWMJCamInfo::m_VolumeLevel,
                     &Consts::KySConfigWMJCamInfo::m_VolumeLevel>;
using TravoQPage = Page<::KySConfigTravoQInfo, &::KySConfigTravoQInfo::m_AcquisitionMode,
                        &Consts::KySConfigTravoQInfo::m_AcquisitionMode>;
using Travo2Page = Page<::KySConfigTravo2Info, &::KySConfigTravo2Info::m_AcquisitionMode,
                        &Consts::KySConfigTravo2Info::m_AcquisitionMode>;
using Travo2MPage = Page<::KySConfigTravo2MInfo, &::KySConfigTravo2MInfo::m_AcquisitionMode,
                         &Consts::KySConfigTravo2MInfo::m_AcquisitionMode>;
using Pages = ::testing::Types<VeskorPage, NBZPage, TPVPage, WMJPage, TravoQPage, Travo2Page, Travo2MPage>;
// Both typed tests run once for each type in Pages, 14 runs in all. A page added to that list gets
// both without further code.
TYPED_TEST_SUITE(CameraPageTest, Pages);

TYPED_TEST(CameraPageTest, AbsentRangeGivesTheNativeDefaultRange) {
  using N = typename TypeParam::Native;
  auto twin = fe::New<typename Marshal<N>::Twin>();
  ConversionContext ctx;
  N* n = ToNative<N>(twin, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(TypeParam::Range(*n), ::KySRangeInfo());
  EXPECT_EQ(TypeParam::Range(*n).eMsgAction, ::KyEMessageAction::eMA_None);
  // This tells the two kinds of default apart: the native constructor sets the highlight, while a
  // range converted from a new twin has none.
  EXPECT_TRUE(TypeParam::Range(*n).m_bHighlight);
  // The page itself may not be null, although its range may.
  EXPECT_THROW(ToNative<N>(nullptr, ctx), fe::NullReferenceException);
  // A range of a derived class fails the page instead of leaving the default.
  TypeParam::TwinRange(*twin) = fe::New<DerivedRange>();
  // The context has already been used for the first conversion, so the test looks for an unchanged
  // size and not for zero.
  const size_t before = ctx.Size();
  EXPECT_THROW(ToNative<N>(twin, ctx), fe::InvalidCastException);
  EXPECT_EQ(ctx.Size(), before);
}

TYPED_TEST(CameraPageTest, RangeAndListsRoundTrip) {
  using N = typename TypeParam::Native;
  N native;
  // Two values away from their defaults, a number and a text, so a page that kept its default
  // range would fail the comparison.
  TypeParam::Range(native).m_dMaximum = 8.0;
  TypeParam::Range(native).m_sUnit = L"dB";
  auto twin = ToFrontEnd(native);
  ConversionContext ctx;
  N* back = ToNative<N>(twin, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, native);
  NqList<N> pages;
  pages.AddTail(native);
  pages.AddTail(native);
  // The temporary twin list lives until the end of the full expression, so the plain pointer from
  // get() stays valid while ListToNative runs.
  EXPECT_EQ(Marshal<N>::ListToNative(Marshal<N>::ListToFrontEnd(pages).get(), ctx)->GetCount(), 2u);
}

TEST(CameraRecordsTest, DefaultCameraPageReachesTheFrontEnd) {
  ::KySConfigTPVCamInfo n;
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->m_sDescription, L"##ignore##");
  EXPECT_EQ(t->m_tsAcquisitionHints, std::optional<bool>(false));
  EXPECT_FALSE(t->m_bShadeDetectionEnabled);
  for (const fe::String& text : {t->m_sNewCustomSoundPath, t->m_sCustomSoundText, t->m_sCustomSoundFilename,
                                 t->m_sCustomSoundDirectory, t->m_sNextCalibrationDate}) {
    // Null and empty are separate states of a front-end string. An empty native text must arrive
    // as a present, empty one, so both are checked.
    EXPECT_FALSE(text.IsNull());
    EXPECT_EQ(text, L"");
  }
  ASSERT_NE(t->m_VolumeLevel, nullptr);
  EXPECT_EQ(t->m_VolumeLevel->m_iPrecision, -1);
  EXPECT_EQ(t->m_VolumeLevel->m_dTickFrequency, 0.001);
  ASSERT_NE(t->m_SoundList, nullptr);
  // An empty native list arrives as a list with no elements, not as null.
  EXPECT_EQ(t->m_SoundList->Count(), 0u);

  ::KySConfigWMJCamInfo wmj;
  // In the native tristate -1 is false, 0 is unset and 1 is true; the twins hold the same three
  // states as an optional bool.
  EXPECT_EQ(static_cast<int>(wmj.m_tsAcquisitionHints), -1);
  EXPECT_TRUE(wmj.m_sNextCalibrationDate.IsEmpty());
  ::KySConfigNBZCamInfo nbz;
  EXPECT_EQ(static_cast<int>(nbz.m_tsAcquisitionHints), -1);
  EXPECT_TRUE(nbz.m_sLastCalibration.IsEmpty());
  // The twins set no defaults of their own.
  Consts::KySConfigNBZCamInfo twin;
  EXPECT_FALSE(twin.m_tsAcquisitionHints.has_value());
  EXPECT_EQ(twin.m_VolumeLevel, nullptr);
  EXPECT_TRUE(twin.m_sDescription.IsNull());
}

TEST(CameraRecordsTest, SoundListsOfKeyValuePairsKeepTheirOrderAndAbsentOnesStayEmpty) {
  ::KySKeyValuePair pair;
  EXPECT_EQ(pair.m_iKey, -1);
  EXPECT_EQ(pair.m_sValue, CString(L"##ignore##"));
  EXPECT_EQ(pair.eMsgAction, ::KyEMessageAction::eMA_Create);
  Consts::KySKeyValuePair twinPair;
  // The new twin pair differs from the native one: key 0 instead of -1, a null text instead of
  // ##ignore##, and eMA_None instead of eMA_Create.
  EXPECT_EQ(twinPair.m_iKey, 0);
  EXPECT_TRUE(twinPair.m_sValue.IsNull());
  EXPECT_EQ(twinPair.eMsgAction, Consts::KyEMessageAction::eMA_None);
  EXPECT_FALSE(twinPair.isVisible.has_value());

  ::KySConfigTPVCamInfo n;
  // Each sound lives for one turn of the loop only, so the list must hold its own copy. The keys
  // 1, 2, 3 and the matching texts make the order visible.
  for (int i = 1; i <= 3; ++i) {
    ::KySKeyValuePair sound;
    sound.m_iKey = i;
    sound.m_sValue.Format(L"sound %d", i);
    n.m_SoundList.AddTail(sound);
  }
  auto t = ToFrontEnd(n);
  ASSERT_EQ(t->m_SoundList->Count(), 3u);
  EXPECT_EQ((*t->m_SoundList)[2]->m_sValue, L"sound 3");
  EXPECT_EQ(t->m_ShadeGuideList->Count(), 0u);
  // Replaces a present, empty list by an absent one; the native side must end up with an empty
  // list either way.
  t->m_ShadeGuideList = nullptr;
  ConversionContext ctx;
  auto* back = ToNative<::KySConfigTPVCamInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  std::vector<int32_t> keys;
  // Collects the keys first, so a single comparison checks their number and their order.
  for (auto* node = back->m_SoundList.GetHeadNode(); node != nullptr; node = node->m_pNext)
    keys.push_back(node->m_Element.m_iKey);
  EXPECT_EQ(keys, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(back->m_ShadeGuideList.GetCount(), 0u);
}

TEST(CameraRecordsTest, TravoQListsConvertAlsoWhenAbsent) {
  auto twin = fe::New<Consts::KySConfigTravoQInfo>();
  ConversionContext ctx;
  auto* n = ToNative<::KySConfigTravoQInfo>(twin, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_aBaudrateList.GetCount(), 0u);
  EXPECT_EQ(n->m_aCOMPortList.GetCount(), 0u);
  // The absent text arrives empty and replaces the ##ignore## that the native constructor sets, as
  // the end of this test shows.
  EXPECT_TRUE(n->m_sCOMPort.IsEmpty());

  twin->m_aBaudrateList = fe::New<fe::List<uint32_t>>();
  twin->m_aBaudrateList->Add(115200);
  twin->m_aBaudrateList->Add(9600);
  twin->m_aCOMPortList = fe::New<fe::List<fe::String>>();
  twin->m_aCOMPortList->Add(fe::String(L"COM3"));
  // A null string inside a list keeps its place and arrives as an empty text, so the count stays 2
  // and the port before it does not move.
  twin->m_aCOMPortList->Add(fe::String());
  // Converts the same twin again; the lists added since the first call must be seen.
  n = ToNative<::KySConfigTravoQInfo>(twin, ctx);
  ASSERT_EQ(n->m_aBaudrateList.GetCount(), 2u);
  EXPECT_EQ(n->m_aBaudrateList.GetHeadNode()->m_Element, 115200u);
  EXPECT_EQ(n->m_aBaudrateList.GetHeadNode()->m_pNext->m_Element, 9600u);
  ASSERT_EQ(n->m_aCOMPortList.GetCount(), 2u);
  EXPECT_EQ(n->m_aCOMPortList.GetHeadNode()->m_Element, CString(L"COM3"));
  EXPECT_TRUE(n->m_aCOMPortList.GetHeadNode()->m_pNext->m_Element.IsEmpty());

  ::KySConfigTravoQInfo defaults;
  EXPECT_EQ(defaults.m_sCOMPort, CString(L"##ignore##"));
  EXPECT_EQ(defaults.m_uBaudrate, 0u);
}

} // namespace
