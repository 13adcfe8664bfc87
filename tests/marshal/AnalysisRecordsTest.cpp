/*
 * Converts the analysis records in both directions between the native structs and their Consts
 * twins and compares the results. ToFrontEnd builds a twin from a native record, while ToNative
 * builds a native record from a twin with the help of a ConversionContext. The two sides do not
 * share the same defaults for every record, so the tests check what a new object holds on each
 * side as well as what survives a round trip. They also check what happens to the caller's twin
 * when an embedded record is absent: in one record it is filled in, in another it stays null.
 */
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "generated/marshal/records/analysis.h"
#include "marshal/ConversionContext.h"
#include "model/KyCGenerateViewModelAttribute.h"

#include <gtest/gtest.h>

#include <string>

using namespace KyCommonAPI;

namespace {

// Boxing hands the value to the front end's own ToString, so the test sees the member name the
// front end would show and not just a number.
template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

TEST(AnalysisRecordsTest, DartboardTwinStartsWithTheNativeDefaults) {
  ::KySDartboardInfo native;
  Consts::KySDartboardInfo twin;
  // The native default is checked as a number and the twin's as a member name, so a renumbered
  // enum and a changed default would both be noticed.
  EXPECT_EQ(static_cast<int32_t>(native.m_eMouseEvent), -1);
  EXPECT_EQ(Text(twin.m_eMouseEvent), L"eRM_Unknown");
  // A pointer to a double member converts to a pointer to a const double member, so one loop can
  // read all six coordinates.
  const double Consts::KySDartboardInfo::*twinFields[] = {
      &Consts::KySDartboardInfo::m_dCenterXOfValidArea, &Consts::KySDartboardInfo::m_dCenterYOfValidArea,
      &Consts::KySDartboardInfo::m_dRadiusXOfValidArea, &Consts::KySDartboardInfo::m_dRadiusYOfValidArea,
      &Consts::KySDartboardInfo::m_dCursorPositionX,    &Consts::KySDartboardInfo::m_dCursorPositionY};
  for (auto field : twinFields)
    EXPECT_EQ(twin.*field, -1000.0);

  ConversionContext ctx;
  // An untouched twin must give the same record as the native constructor. This holds only because
  // both sides set the same defaults here; other records in these tests differ.
  auto* n = ToNative<::KySDartboardInfo>(fe::New<Consts::KySDartboardInfo>(), ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(*n, native);

  // Two fields are changed and the rest left alone, so the centre still reading -1000.0 below
  // shows that untouched defaults travel with the changed values.
  native.m_eMouseEvent = ::KyERangeManipulation::eRM_Completed;
  native.m_dCursorPositionY = 12.5;
  auto t = ToFrontEnd(native);
  EXPECT_EQ(t->m_eMouseEvent, Consts::KyERangeManipulation::eRM_Completed);
  EXPECT_EQ(t->m_dCursorPositionY, 12.5);
  EXPECT_EQ(t->m_dCenterXOfValidArea, -1000.0);
  // A null record at the top is an error; there is no default record to fall back on.
  EXPECT_THROW(ToNative<::KySDartboardInfo>(nullptr, ctx), fe::NullReferenceException);
}

// The twin starts without a range. ToNative creates one, stores it in the twin and converts from
// it, so the caller's object is changed by the call.
TEST(AnalysisRecordsTest, AbsentInterocularDistanceIsStoredIntoTheCallersRecordFirst) {
  auto twin = fe::New<Consts::KySFeaturePointInfo>();
  twin->m_eFeaturePoint = Consts::KyEFeaturePoint::eFP_InterocularDistance;
  twin->m_tsShowInterocularDistance = true;
  ConversionContext ctx;
  auto* n = ToNative<::KySFeaturePointInfo>(twin, ctx);
  ASSERT_NE(n, nullptr);
  ASSERT_NE(twin->m_InterocularDistance, nullptr);
  // IsExactly also rules out a derived class, which a plain null check would let through.
  EXPECT_TRUE(fe::IsExactly<Consts::KySRangeInfo>(twin->m_InterocularDistance.get()));
  // The native range carries the twin defaults, the twin's zero item state included.
  const ::KySRangeInfo& range = n->m_InterocularDistance;
  EXPECT_EQ(range.m_iPrecision, -1);
  EXPECT_EQ(range.m_sUnit, CString(L"##ignore##"));
  EXPECT_EQ(range.m_dSlidebarSlideFactor, 1.0);
  EXPECT_EQ(range.m_dTickFrequency, 0.001);
  EXPECT_EQ(range.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(static_cast<int>(range.isVisible), 0);
  // A native range built by its own constructor has the highlight set, so false here shows that
  // the values came through a new twin.
  EXPECT_FALSE(range.m_bHighlight);
  // Pins the number behind eFP_InterocularDistance, which must stay the same on both sides.
  EXPECT_EQ(static_cast<int32_t>(n->m_eFeaturePoint), 17);

  // A present range is converted as it is and stays the caller's object.
  auto own = twin->m_InterocularDistance;
  own->m_dMaximum = 70.0;
  // The same twin goes through the same context a second time. The new maximum of 70.0 must
  // arrive, so an earlier result for this twin may not be handed out again.
  n = ToNative<::KySFeaturePointInfo>(twin, ctx);
  EXPECT_EQ(twin->m_InterocularDistance, own);
  EXPECT_EQ(n->m_InterocularDistance.m_dMaximum, 70.0);
}

TEST(AnalysisRecordsTest, TreatmentStepJawStatesAreFilledInPlaceAndWrittenFromTheFrontEndDefault) {
  ::KySTreatmentStepInfo n;
  EXPECT_EQ(n.m_eTreatmentStepType, ::KyETreatmentStepType::eTST_Ignore);
  EXPECT_EQ(n.m_eAddon, ::KyEAddonIconType::eAIT_Ignore);
  EXPECT_EQ(n.m_sToolTip, CString(L"##ignore##"));
  // Only the upper jaw is selected, so the two checks after the loop would fail if the jaws were
  // swapped.
  n.m_upperJaw.isSelected = KyCTristate(1);
  auto t = ToFrontEnd(n);
  for (const auto& jaw : {t->m_lowerJaw, t->m_upperJaw}) {
    ASSERT_NE(jaw, nullptr);
    EXPECT_EQ(jaw->eMsgAction, Consts::KyEMessageAction::eMA_Create);
    EXPECT_EQ(jaw->isVisible, std::optional<bool>(true));
    EXPECT_EQ(jaw->isEnabled, std::optional<bool>(true));
    EXPECT_TRUE(jaw->m_bHighlight);
  }
  EXPECT_EQ(t->m_lowerJaw->isSelected, std::optional<bool>(false));
  EXPECT_EQ(t->m_upperJaw->isSelected, std::optional<bool>(true));

  // From here the lower jaw is absent and the upper one present but altered, so one conversion
  // covers both cases.
  t->m_lowerJaw = nullptr;
  t->m_upperJaw->eMsgAction = Consts::KyEMessageAction::eMA_Delete;
  t->m_iStepNumber = 4;
  ConversionContext ctx;
  auto* back = ToNative<::KySTreatmentStepInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  // The absent jaw gets the state of a new twin: eMA_None, 0 and no highlight. The native
  // constructor would have left eMA_Create, visible and highlighted, as the loop above shows.
  EXPECT_EQ(back->m_lowerJaw.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(static_cast<int>(back->m_lowerJaw.isVisible), 0);
  EXPECT_FALSE(back->m_lowerJaw.m_bHighlight);
  // Unlike the interocular range, the default used for the jaw is not stored into the caller's
  // twin.
  EXPECT_EQ(t->m_lowerJaw, nullptr);
  EXPECT_EQ(back->m_upperJaw.eMsgAction, ::KyEMessageAction::eMA_Delete);
  EXPECT_EQ(back->m_iStepNumber, 4);
}

TEST(AnalysisRecordsTest, ListItemsRoundTripWithTheirDefaults) {
  ::KySPickPointInfo pick;
  EXPECT_TRUE(pick.m_sManufacturer.IsEmpty());
  pick.m_uiID = 9;
  pick.m_sRestorationLabel = L"A2";
  pick.m_dPositionY = -3.5;
  ::KySVolumeInfo volume;
  EXPECT_TRUE(volume.m_sDataSetPath.IsEmpty());
  volume.m_sDataSetPath = L"/data/set";
  volume.m_eVolumeImportAction = ::KyEVolumeImportAction::eVIA_OpenRecord;
  ::KySOrthoExportInfo ortho;
  EXPECT_EQ(ortho.m_eItemGroup, ::KyEOrthoExportItemGroup::eOE_IG_Portal);
  ortho.m_eItemFunction = ::KyEOrthoExportItemFunction::eOE_IF_STLFileClosedGeometry;
  ::KySModelAnalysisItemInfo model;
  EXPECT_EQ(model.m_sTitle, CString(L"##ignore##"));
  ::KySFilterOptionsItemInfo filter;
  filter.m_eFilterOption = ::KyEFilterOption::eFO_ShowLast24h;
  filter.m_tsChecked = KyCTristate(1);

  ConversionContext ctx;
  // Equality covers the whole record, so a changed field that was lost on the way, such as the
  // -3.5 position, makes the comparison fail.
  EXPECT_EQ(*ToNative<::KySPickPointInfo>(ToFrontEnd(pick), ctx), pick);
  EXPECT_EQ(*ToNative<::KySVolumeInfo>(ToFrontEnd(volume), ctx), volume);
  EXPECT_EQ(*ToNative<::KySOrthoExportInfo>(ToFrontEnd(ortho), ctx), ortho);
  EXPECT_EQ(*ToNative<::KySModelAnalysisItemInfo>(ToFrontEnd(model), ctx), model);
  EXPECT_EQ(*ToNative<::KySFilterOptionsItemInfo>(ToFrontEnd(filter), ctx), filter);

  NqList<::KySPickPointInfo> points;
  points.AddTail(pick);
  // The second element differs only by its ID, 10 instead of 9, so a list converted in reverse
  // order would show 9 at index 1.
  pick.m_uiID = 10;
  points.AddTail(pick);
  auto list = Marshal<::KySPickPointInfo>::ListToFrontEnd(points);
  ASSERT_EQ(list->Count(), 2u);
  EXPECT_EQ((*list)[1]->m_uiID, 10u);
  EXPECT_EQ(Marshal<::KySPickPointInfo>::ListToNative(list.get(), ctx)->GetCount(), 2u);

  EXPECT_NE(Consts::KySPickPointInfo::TypeOf().GetCustomAttribute<KyCGenerateViewModelAttribute>(), nullptr);
  // A missing attribute is reported as null, and this record must not carry the mark that the pick
  // point has.
  EXPECT_EQ(Consts::KySVolumeInfo::TypeOf().GetCustomAttribute<KyCGenerateViewModelAttribute>(), nullptr);
}

} // namespace
