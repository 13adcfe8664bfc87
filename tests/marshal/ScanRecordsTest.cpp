/*
 * Checks how thumbnails, acquisition areas, scan objects and device and live-view records cross
 * between native structs and their front-end twins. A test fills one side, converts it with
 * ToFrontEnd, ToNative or the list functions of Marshal, and compares values, defaults and
 * failures on the other. Native results are entries of a ConversionContext, so the pointers are
 * used only while that context lives. Native thumbnails draw an id when they are constructed; the
 * draws can be scripted and are counted through one shared journal, which a counting test has to
 * clear first.
 */
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/scan.h"
#include "marshal/ConversionContext.h"
#include "model/KyCGenerateViewModelAttribute.h"
#include "model/KyCommonAPIModule.h"
#include "runtime/StandInJournal.h"
#include "runtime/TzUniqueIdT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KyCommonAPI;

namespace {

// Prints the twin enumeration's own text, so -1 shows as the member that carries it and a number
// without a member, such as 77, shows as digits.
template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

// Adds no data to its base, only a type of its own. It exists to show that the device conversion
// compares the exact class and does not accept whatever derives from it.
class DerivedAcqDeviceInfo : public Consts::KySAcqDeviceInfo {
public:
  // Without its own declaration the name TypeOf would resolve to the base's, and there would be no
  // separate type to tell apart.
  FE_DECLARE_TYPE()
};
const fe::Type& DerivedAcqDeviceInfo::TypeOf() {
  // Built once, on the first call, and the same type is returned afterwards. Base links it to the
  // device twin, so it is a real subclass to the type system and not merely an unrelated type.
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"DerivedAcqDeviceInfo")
                                    .Base<Consts::KySAcqDeviceInfo>()
                                    .Build();
  return type;
}

// Counts the id draws journalled since the last Clear. Draws of earlier tests count too unless the
// caller clears the journal first.
size_t UniqueIdCalls() {
  return StandInJournal::Instance().GetEntriesOf(L"TzUniqueIdT").size();
}

// --- thumbnails --------------------------------------------------------------

TEST(ScanRecordsTest, EveryDefaultThumbnailDrawsANewIdAndACopyKeepsIt) {
  // Has to come before the declarations: the next default thumbnail takes the scripted id, which
  // is the first one declared. The second finds nothing scripted, so only its being filled and
  // different can be checked.
  TzUniqueIdT<CString>::ScriptNextID(L"{first}");
  ::KySThumbnailInfo a;
  ::KySThumbnailInfo b;
  EXPECT_EQ(a.m_sGUID, CString(L"{first}"));
  EXPECT_FALSE(b.m_sGUID.IsEmpty());
  EXPECT_NE(a.m_sGUID, b.m_sGUID);
  ::KySThumbnailInfo copy(a);
  EXPECT_EQ(copy.m_sGUID, a.m_sGUID);
  // Assignment takes the id over like a copy does, and the id that this thumbnail drew for itself
  // is lost. Two records may thus share one id.
  b = a;
  EXPECT_EQ(b.m_sGUID, CString(L"{first}"));
  // An area's thumbnail is a default thumbnail as well.
  ::KySAcqAreaInfo area;
  EXPECT_FALSE(area.m_thumbnail.m_sGUID.IsEmpty());
  // The area builds its thumbnail as a member, so creating an area draws an id as a side effect.
  EXPECT_NE(area.m_thumbnail.m_sGUID, a.m_sGUID);
}

TEST(ScanRecordsTest, ConversionTemporaryDrawsAnIdThatTheFrontEndValueReplaces) {
  auto twin = fe::New<Consts::KySThumbnailInfo>();
  // A new twin draws nothing; ids are generated on the native side only.
  EXPECT_TRUE(twin->m_sGUID.IsNull());
  StandInJournal::Instance().Clear();
  ConversionContext ctx;
  auto* absentId = ToNative<::KySThumbnailInfo>(twin, ctx);
  ASSERT_NE(absentId, nullptr);
  // The one draw comes from constructing the native record. The twin's null id is then written
  // over it, so an absent id ends as empty text and not as a generated id.
  EXPECT_EQ(UniqueIdCalls(), 1u);
  EXPECT_TRUE(absentId->m_sGUID.IsEmpty());

  twin->m_sGUID = L"{from-front-end}";
  auto* withId = ToNative<::KySThumbnailInfo>(twin, ctx);
  // The second conversion draws again although the twin brings its own id. Code that scripts ids
  // must reckon with these discarded draws.
  EXPECT_EQ(UniqueIdCalls(), 2u);
  EXPECT_EQ(withId->m_sGUID, CString(L"{from-front-end}"));
}

TEST(ScanRecordsTest, ThumbnailDefaultsAndEveryFieldBothWays) {
  ::KySThumbnailInfo n;
  EXPECT_EQ(n.m_sThumbnailNumber, CString(L"##ignore##"));
  EXPECT_EQ(static_cast<int32_t>(n.m_eAcqArea), -1);
  EXPECT_EQ(static_cast<int32_t>(n.m_eThumbnailArea), -1);
  EXPECT_EQ(static_cast<int32_t>(n.m_eThumbnailStatus), -1);
  EXPECT_EQ(static_cast<int32_t>(n.m_eThumbnailType), -1);
  EXPECT_EQ(n.m_sGroupID, CString(L"##ignore##"));
  n.m_sThumbnailDate = L"2026-12-29";
  n.m_eThumbnailStatus = ::ECAIThumbnailStatus::eCAI_TS_CorrelationError;
  // A positive number other than 1 still reads as true. It goes out as an optional true and comes
  // back as 1, so the round trip keeps the meaning but not the number 3.
  n.m_isReference = KyCTristate(3);
  n.m_bNewThumbnailAvailable = true;
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->m_sGUID, n.m_sGUID.GetString());
  EXPECT_EQ(t->m_sThumbnailTime, L"##ignore##");
  // The default -1 is a declared member on the twin's side, so it prints a name and not digits.
  EXPECT_EQ(Text(t->m_eThumbnailType), L"eCAI_TT_Undefined");
  EXPECT_EQ(t->m_isReference, std::optional<bool>(true));
  ConversionContext ctx;
  auto* back = ToNative<::KySThumbnailInfo>(t, ctx);
  EXPECT_EQ(back->m_sGUID, n.m_sGUID);
  EXPECT_EQ(back->m_sThumbnailDate, CString(L"2026-12-29"));
  EXPECT_EQ(back->m_eThumbnailStatus, ::ECAIThumbnailStatus::eCAI_TS_CorrelationError);
  EXPECT_EQ(static_cast<int>(back->m_isReference), 1);
  EXPECT_TRUE(back->m_bNewThumbnailAvailable);
  EXPECT_NE(Consts::KySThumbnailInfo::TypeOf().GetCustomAttribute<KyCGenerateViewModelAttribute>(), nullptr);
}

// The four thumbnail actions: an absent twin is the default action (-2).
TEST(ScanRecordsTest, AbsentThumbnailActionsAndAddAreaGiveTheirDefaultRecords) {
  ConversionContext ctx;
  // A null object and the bare nullptr used below have the same effect: the result is a complete
  // default record, never a null pointer.
  auto* select = ToNative<::KySThumbnailSelectInfo>(static_cast<fe::Object*>(nullptr), ctx);
  ASSERT_NE(select, nullptr);
  // Compared by number, because the point is the value -2 that native code receives.
  EXPECT_EQ(static_cast<int32_t>(select->m_eThumbnailSelect), -2);
  EXPECT_EQ(select->eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(select->m_sGroupID, CString(L"##ignore##"));
  // The rest of the record has its defaults as well, so a caller can read each field without
  // checking whether the twin was there.
  EXPECT_EQ(select->m_eGroupMode, ::KyEGroupMode::eGM_Ignore);
  EXPECT_EQ(static_cast<int32_t>(ToNative<::KySThumbnailFilterInfo>(nullptr, ctx)->m_eThumbnailFilter), -2);
  EXPECT_EQ(static_cast<int32_t>(ToNative<::KySThumbnailModifyInfo>(nullptr, ctx)->m_eThumbnailModify), -2);
  EXPECT_EQ(static_cast<int32_t>(ToNative<::KySThumbnailOptionsInfo>(nullptr, ctx)->m_eThumbnailOptions), -2);
  auto* add = ToNative<::KySAcqAddAreaInfo>(nullptr, ctx);
  ASSERT_NE(add, nullptr);
  // Adding an area follows the same rule with another number: its type starts at -1, not at -2.
  EXPECT_EQ(static_cast<int32_t>(add->m_eAreaType), -1);
  EXPECT_EQ(static_cast<int>(add->m_hasContent), 0);

  // The records without that rule fail on an absent twin.
  EXPECT_THROW(ToNative<::KySThumbnailInfo>(nullptr, ctx), fe::NullReferenceException);
  // The area itself has to be present, although the thumbnail inside it may be absent, as the next
  // test shows.
  EXPECT_THROW(ToNative<::KySAcqAreaInfo>(nullptr, ctx), fe::NullReferenceException);
  EXPECT_THROW(ToNative<::KySScanObjectInfo>(nullptr, ctx), fe::NullReferenceException);
  EXPECT_THROW(ToNative<::KySAcqLiveViewOptionInfo>(nullptr, ctx), fe::NullReferenceException);
  EXPECT_THROW(ToNative<::KySThumbnailResponseInfo>(nullptr, ctx), fe::NullReferenceException);
  EXPECT_THROW(ToNative<::KySShowLiveImageParams>(nullptr, ctx), fe::NullReferenceException);
}

// --- acquisition areas --------------------------------------------------------

TEST(ScanRecordsTest, AreaKeepsItsNativeThumbnailWhenTheTwinHasNone) {
  // Sets only the area type. The absent thumbnail is skipped in the conversion, so the native
  // member keeps what its constructor gave it.
  auto twin = fe::New<Consts::KySAcqAreaInfo>();
  twin->m_eAreaType = Consts::ECAIAreaType::eCAI_AT_UpperJaw;
  ConversionContext ctx;
  auto* n = ToNative<::KySAcqAreaInfo>(twin, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_eAreaType, ::ECAIAreaType::eCAI_AT_UpperJaw);
  // The native default thumbnail, with an id of its own; the twin stays as it was.
  EXPECT_FALSE(n->m_thumbnail.m_sGUID.IsEmpty());
  EXPECT_EQ(n->m_thumbnail.m_sThumbnailNumber, CString(L"##ignore##"));
  // Converting must not fill in the twin: the generated id stays on the native side and the front
  // end does not see it.
  EXPECT_EQ(twin->m_thumbnail, nullptr);

  twin->m_thumbnail = fe::New<Consts::KySThumbnailInfo>();
  twin->m_thumbnail->m_sGUID = L"{t}";
  // Converts the same twin again into the same context. The pointer now names a new record, and
  // the first one remains an entry of the context.
  n = ToNative<::KySAcqAreaInfo>(twin, ctx);
  EXPECT_EQ(n->m_thumbnail.m_sGUID, CString(L"{t}"));
  // A thumbnail that is present replaces each field, so its unset number turns the marker into
  // empty text. An absent thumbnail keeps the marker, and the two cases must stay distinct.
  EXPECT_TRUE(n->m_thumbnail.m_sThumbnailNumber.IsEmpty());
}

// A list element is what its own conversion's record, copied into a default
// node, would be: the record's thumbnail id is drawn first and kept, the
// node's is drawn second, a twin thumbnail draws one more and gives its own
// id. The same holds on every later conversion of the process.
TEST(ScanRecordsTest, AreaListElementsDrawTheIdsOfTheirRecordAndNodeAndKeepTheFirst) {
  auto areas = fe::New<fe::List<fe::Ref<Consts::KySAcqAreaInfo>>>();
  areas->Add(fe::New<Consts::KySAcqAreaInfo>());
  auto withThumbnail = fe::New<Consts::KySAcqAreaInfo>();
  // Only the middle area has a thumbnail, so the elements before and after it show that its extra
  // draw shifts the later ids without leaking into its neighbours.
  withThumbnail->m_thumbnail = fe::New<Consts::KySThumbnailInfo>();
  withThumbnail->m_thumbnail->m_sGUID = L"{twin}";
  withThumbnail->m_thumbnail->m_sThumbnailNumber = L"7";
  areas->Add(withThumbnail);
  areas->Add(fe::New<Consts::KySAcqAreaInfo>());
  // The second round uses another prefix. An id kept from the first round would show up as one
  // beginning with {a where {b is expected.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const std::wstring prefix = round == 0 ? L"{a" : L"{b";
    // Exactly as many ids as the three elements draw, so none is left over for the next round or
    // for another test.
    for (int i = 1; i <= 7; ++i)
      TzUniqueIdT<CString>::ScriptNextID(CString((prefix + std::to_wstring(i) + L"}").c_str()));
    // Cleared in each round; otherwise the second count would include the seven draws of the
    // first.
    StandInJournal::Instance().Clear();
    ConversionContext ctx;
    const NqList<::KySAcqAreaInfo>* list = Marshal<::KySAcqAreaInfo>::ListToNative(areas.get(), ctx);
    ASSERT_NE(list, nullptr);
    // Two draws for the first area, three for the second because of its thumbnail, and two for the
    // third.
    EXPECT_EQ(UniqueIdCalls(), 7u);
    std::vector<std::wstring> ids;
    for (auto* node = list->GetHeadNode(); node != nullptr; node = node->m_pNext)
      ids.push_back(node->m_Element.m_thumbnail.m_sGUID.GetString());
    // In the first round, area one draws {a1} and {a2} and keeps {a1}. Area two uses up {a3} to
    // {a5} but ends with {twin}. Area three draws {a6} and {a7} and keeps {a6}. Constructing the
    // node before the record, or saving a temporary, would change this list.
    EXPECT_EQ(ids, (std::vector<std::wstring>{prefix + L"1}", L"{twin}", prefix + L"6}"}));
    const ::KySThumbnailInfo& converted = list->GetHeadNode()->m_pNext->m_Element.m_thumbnail;
    EXPECT_EQ(converted.m_sThumbnailNumber, CString(L"7"));
    // The twin's other texts are absent: they give empty texts, not defaults.
    EXPECT_TRUE(converted.m_sThumbnailDate.IsEmpty());
    // No twin thumbnail was there to overwrite the first element, so its number is still the
    // marker.
    EXPECT_EQ(list->GetHeadNode()->m_Element.m_thumbnail.m_sThumbnailNumber, CString(L"##ignore##"));
  }
}

TEST(ScanRecordsTest, AreaDefaultsReachTheFrontEnd) {
  ::KySAcqAreaInfo n;
  EXPECT_EQ(static_cast<int32_t>(n.m_eAreaType), -1);
  EXPECT_EQ(n.m_eSelectionType, ::KyEAreaSelectionType::eACT_Select);
  // The destination starts at 0 while the area type itself starts at -1, although both are area
  // types.
  EXPECT_EQ(static_cast<int32_t>(n.m_eDestinationAreaType), 0);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(Text(t->m_eAreaType), L"eCAI_AT_Undefined");
  ASSERT_NE(t->m_thumbnail, nullptr);
  EXPECT_EQ(t->m_thumbnail->m_sGUID, n.m_thumbnail.m_sGUID.GetString());
  // An untouched native lock state crosses as an optional without a value, which is not the same
  // as false.
  EXPECT_FALSE(t->m_isLocked.has_value());

  ::KySAcqAreaCalculationInfo calc;
  // This id starts as the marker and is not drawn, unlike that of a thumbnail.
  EXPECT_EQ(calc.m_sGUID, CString(L"##ignore##"));
  calc.m_iCalculationProgress = 55;
  ConversionContext ctx;
  // The twin is a temporary that is gone when the checks run, so the native record must not depend
  // on it.
  auto* back = ToNative<::KySAcqAreaCalculationInfo>(ToFrontEnd(calc), ctx);
  EXPECT_EQ(back->m_iCalculationProgress, 55);
  EXPECT_EQ(back->m_sGUID, CString(L"##ignore##"));
}

TEST(ScanRecordsTest, LiveViewOptionWithoutSliderGetsTheDefaultRange) {
  ::KySAcqLiveViewOptionInfo n;
  EXPECT_EQ(n.m_eOption, ::KyEAcqLiveViewOption::eALVO_IntensityView);
  EXPECT_EQ(n.m_sText, CString(L"##ignore##"));
  auto twin = fe::New<Consts::KySAcqLiveViewOptionInfo>();
  twin->m_eOption = Consts::KyEAcqLiveViewOption::eALVO_GuidedScanning;
  ConversionContext ctx;
  auto* back = ToNative<::KySAcqLiveViewOptionInfo>(twin, ctx);
  ASSERT_NE(back, nullptr);
  // Pins the number behind the member, since that is what native code receives.
  EXPECT_EQ(static_cast<int32_t>(back->m_eOption), 29);
  // The twin has no slider, so the checks down to the highlight flag read the native slider's own
  // defaults, including a precision of -1 and a tick frequency of 0.001.
  EXPECT_EQ(back->m_SliderInfo.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(back->m_SliderInfo.m_iPrecision, -1);
  EXPECT_EQ(back->m_SliderInfo.m_dTickFrequency, 0.001);
  EXPECT_TRUE(back->m_SliderInfo.m_bHighlight);
  EXPECT_EQ(twin->m_SliderInfo, nullptr);
  // The text is treated differently from the slider: an absent text overwrites the marker with
  // empty text, while an absent slider leaves the native member alone.
  EXPECT_TRUE(back->m_sText.IsEmpty());
}

// --- scan objects ---------------------------------------------------------------

::KySScanObjectInfo ScanObject(const wchar_t* id) {
  ::KySScanObjectInfo n;
  // Only the id is set, which is enough to recognise a node in the printed shape.
  n.m_sId = id;
  return n;
}

// The shape of a tree as text: "id(child,child(grandchild))"; an absent
// sub-object list prints nothing, an empty present one "()".
std::wstring Shape(const Consts::KySScanObjectInfo& t) {
  std::wstring text = t.m_sId.ToStdWString();
  // A twin can tell an absent list from an empty one, so the text does too: an absent list prints
  // "c" and an empty one "c()".
  if (t.m_aSubObjects) {
    text += L"(";
    // Follows each child without looking for cycles and without checking for null entries, so it
    // may be called only on a finished tree whose elements are all present.
    for (std::size_t i = 0; i < t.m_aSubObjects->Count(); ++i)
      text += (i ? L"," : L"") + Shape(*(*t.m_aSubObjects)[i]);
    text += L")";
  }
  return text;
}
std::wstring Shape(const ::KySScanObjectInfo& n) {
  std::wstring text = n.m_sId.GetString();
  // The native list is a member and cannot be absent. Only its count can be asked, so an empty one
  // prints nothing.
  if (n.m_aSubObjects.GetCount() != 0) {
    text += L"(";
    // Puts the comma before each child except the head, which gives "a,b" without one at the end.
    for (auto* node = n.m_aSubObjects.GetHeadNode(); node != nullptr; node = node->m_pNext)
      text += (node != n.m_aSubObjects.GetHeadNode() ? L"," : L"") + Shape(node->m_Element);
    text += L")";
  }
  return text;
}

TEST(ScanRecordsTest, ScanObjectTreesKeepTheirShapeBothWays) {
  ::KySScanObjectInfo leaf = ScanObject(L"leaf");
  // An empty native sub-object list becomes an absent list in the twin, so a leaf has no list to
  // walk and the front end must check for null.
  EXPECT_EQ(ToFrontEnd(leaf)->m_aSubObjects, nullptr);

  ::KySScanObjectInfo c = ScanObject(L"c");
  c.m_aSubObjects.AddTail(ScanObject(L"c1"));
  c.m_aSubObjects.AddTail(ScanObject(L"c2"));
  ::KySScanObjectInfo root = ScanObject(L"root");
  root.m_aSubObjects.AddTail(ScanObject(L"a"));
  // Added after its own children: the node holds an object of its own, so children given to c
  // later would not reach the tree.
  root.m_aSubObjects.AddTail(c);
  root.m_aSubObjects.AddTail(ScanObject(L"d"));
  auto t = ToFrontEnd(root);
  EXPECT_EQ(Shape(*t), L"root(a,c(c1,c2),d)");
  // The other lists arrive present and empty.
  ASSERT_NE(t->m_aDragAndDropTargets, nullptr);
  EXPECT_EQ(t->m_aDragAndDropTargets->Count(), 0u);

  ConversionContext ctx;
  auto* back = ToNative<::KySScanObjectInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Shape(*back), L"root(a,c(c1,c2),d)");

  // An absent list and an empty one both give an empty native list.
  (*t->m_aSubObjects)[1]->m_aSubObjects = fe::New<fe::List<fe::Ref<Consts::KySScanObjectInfo>>>();
  (*t->m_aSubObjects)[0]->m_aSubObjects = nullptr;
  // Index 1 is c, whose list was replaced by an empty one, so c1 and c2 disappear from the result.
  // Index 0 is a leaf whose list is absent.
  back = ToNative<::KySScanObjectInfo>(t, ctx);
  EXPECT_EQ(Shape(*back), L"root(a,c,d)");
}

TEST(ScanRecordsTest, ScanObjectTreeHoldingAnAncestorConvertsNothing) {
  using Objects = fe::List<fe::Ref<Consts::KySScanObjectInfo>>;
  auto root = ToFrontEnd(ScanObject(L"root"));
  auto child = ToFrontEnd(ScanObject(L"child"));
  root->m_aSubObjects = fe::New<Objects>();
  root->m_aSubObjects->Add(child);
  child->m_aSubObjects = fe::New<Objects>();
  // The child holds itself, one level below the root that is converted, so the cycle is met only
  // after the conversion has gone down a level.
  child->m_aSubObjects->Add(child);
  ConversionContext ctx;
  // Following the references would never end, so the conversion has to notice an object that is
  // already on its path. It throws and leaves the context empty, without a partly converted tree.
  EXPECT_THROW(ToNative<::KySScanObjectInfo>(root, ctx), fe::InvalidOperationException);
  EXPECT_EQ(ctx.Size(), 0u);
  // Removes the self-reference first, so that the next conversion can fail only because of the
  // longer cycle from child to root and back to child.
  child->m_aSubObjects->Clear();
  child->m_aSubObjects->Add(root);
  EXPECT_THROW(ToNative<::KySScanObjectInfo>(child, ctx), fe::InvalidOperationException);
  EXPECT_EQ(ctx.Size(), 0u);
  child->m_aSubObjects.reset(); // break the cycle for the test's own clean-up
}

TEST(ScanRecordsTest, ScanObjectDefaultsOnBothSides) {
  Consts::KySScanObjectInfo t;
  EXPECT_EQ(t.m_sId, L"##ignore##");
  EXPECT_EQ(t.m_sPreviewGUID, L"##ignore##");
  EXPECT_EQ(t.m_sDisplayName, L"##ignore##");
  EXPECT_EQ(t.m_sDragAndDropSourceId, L"##ignore##");
  EXPECT_EQ(Text(t.m_eObjectCaptureMode), L"eSOAM_Unknown");
  // The group id starts as null, while the four texts above start with the marker.
  EXPECT_TRUE(t.m_sGroupID.IsNull());
  // A new twin has no target list, whereas a twin converted from a native record has one that is
  // present and empty.
  EXPECT_EQ(t.m_aDragAndDropTargets, nullptr);

  ::KySScanObjectInfo n;
  EXPECT_EQ(n.m_sId, CString(L"##ignore##"));
  EXPECT_EQ(n.m_uiContextOperations, 0u);
  n.m_uiContextOperations = 0x5;
  n.m_aDragAndDropTargets.AddTail(CString(L"t1"));
  // An empty text is still an entry. It must arrive as one element and not be dropped, which the
  // count of the swap targets checks below.
  n.m_aDragAndDropSwapTargets.AddTail(CString(L""));
  n.m_eDragAndDropOperation = ::KyEScanObjectDragAndDropOperation::eSODDO_Swap;
  // A number without a member has to survive both ways. It prints as "77" on the front-end side
  // and is 77 again in native code.
  n.m_eScanBodyType = static_cast<::KyEScanBodyObjectType>(77);
  auto back_t = ToFrontEnd(n);
  EXPECT_EQ(Text(back_t->m_eScanBodyType), L"77");
  ConversionContext ctx;
  auto* back = ToNative<::KySScanObjectInfo>(back_t, ctx);
  EXPECT_EQ(back->m_uiContextOperations, 5u);
  ASSERT_EQ(back->m_aDragAndDropTargets.GetCount(), 1u);
  EXPECT_EQ(back->m_aDragAndDropTargets.GetHeadNode()->m_Element, CString(L"t1"));
  EXPECT_EQ(back->m_aDragAndDropSwapTargets.GetCount(), 1u);
  EXPECT_EQ(back->m_eDragAndDropOperation, ::KyEScanObjectDragAndDropOperation::eSODDO_Swap);
  EXPECT_EQ(static_cast<int32_t>(back->m_eScanBodyType), 77);
}

// --- device, live view, live image -----------------------------------------------

TEST(ScanRecordsTest, AcquisitionDeviceConvertsOnlyItsExactClass) {
  auto twin = fe::New<Consts::KySAcqDeviceInfo>();
  twin->eAcqDevice = Consts::EGUIAcquireDevice::eGUI_AD_Travo2M;
  twin->eAcqDeviceStatus = Consts::EGUIAcquireDeviceStatus::eGUI_ADS_Sleeping;
  twin->tsIsStarted = true;
  twin->m_sDescription = L"Travo 2M";
  ConversionContext ctx;
  // Takes the typed twin directly instead of going through ToNative, and applies the same rule
  // about the exact class.
  auto* n = Marshal<::KySAcqDeviceInfo>::ToNativeTyped(twin.get(), ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->eAcqDevice, ::EGUIAcquireDevice::eGUI_AD_Travo2M);
  EXPECT_EQ(n->eAcqDeviceStatus, ::EGUIAcquireDeviceStatus::eGUI_ADS_Sleeping);
  EXPECT_EQ(static_cast<int>(n->tsIsStarted), 1);
  // Never set on the twin: an absent state arrives as 0, next to 1 for the true one above.
  EXPECT_EQ(static_cast<int>(n->tsShowInDockBar), 0);
  EXPECT_EQ(n->m_sDescription, CString(L"Travo 2M"));
  EXPECT_EQ(n->eMsgAction, ::KyEMessageAction::eMA_None);

  auto derived = fe::New<DerivedAcqDeviceInfo>();
  // A subclass gives a null pointer and no exception, so a caller has to check the result before
  // using it.
  EXPECT_EQ(ToNative<::KySAcqDeviceInfo>(derived, ctx), nullptr);
  EXPECT_EQ(Marshal<::KySAcqDeviceInfo>::ToNativeTyped(derived.get(), ctx), nullptr);
  // The context already holds the device converted above, so the failure is checked against the
  // earlier size and not against zero.
  const size_t before = ctx.Size();
  // An absent twin is an error, in contrast to the wrong class, which quietly gives null. The
  // failed call leaves no new entry.
  EXPECT_THROW(Marshal<::KySAcqDeviceInfo>::ToNativeTyped(nullptr, ctx), fe::NullReferenceException);
  EXPECT_EQ(ctx.Size(), before);

  ::KySAcqDeviceInfo defaults;
  EXPECT_EQ(static_cast<int32_t>(defaults.eAcqDevice), -1);
  EXPECT_EQ(static_cast<int32_t>(defaults.eAcqDeviceStatus), -1);
  EXPECT_EQ(Text(ToFrontEnd(defaults)->eAcqDevice), L"eGUI_AD_Undefined");
}

TEST(ScanRecordsTest, LiveImageParamsStartAtShowAndNoLimits) {
  ::KySShowLiveImageParams n;
  EXPECT_EQ(static_cast<int>(n.m_bShow), 1);
  EXPECT_EQ(n.m_iMaxHeight, -1);
  EXPECT_EQ(n.m_iMaxWidth, -1);
  ::KySShowLiveImageParams valueInitialised{};
  // The braces give the same record as a plain declaration, so they do not zero the limits: both
  // stay at -1.
  EXPECT_EQ(valueInitialised, n);
  auto twin = fe::New<Consts::KySShowLiveImageParams>();
  // The twin starts without a value although the native record starts at show, so the two defaults
  // are not the same.
  EXPECT_FALSE(twin->m_bShow.has_value());
  twin->m_bShow = false;
  twin->m_iMaxWidth = 640;
  {
    ConversionContext ctx;
    auto* back = ToNative<::KySShowLiveImageParams>(twin, ctx);
    ASSERT_NE(back, nullptr);
    // False arrives as -1, because 0 stands for a state without a value. A test for non-zero would
    // take this false for true.
    EXPECT_EQ(static_cast<int>(back->m_bShow), -1);
    // The height was not set on the twin, yet it arrives as 0 and not as the native -1, since the
    // twin's integer replaces the default.
    EXPECT_EQ(back->m_iMaxHeight, 0);
    EXPECT_EQ(back->m_iMaxWidth, 640);
    EXPECT_EQ(ctx.Size(), 1u);
    // Ends the life of the converted record, so the pointer above must not be used after this
    // call.
    ctx.ReleaseAll();
    EXPECT_EQ(ctx.Size(), 0u);
  }
}

TEST(ScanRecordsTest, ScanLiveViewTristatesBothWays) {
  ::KySMessageScanLiveViewData n;
  // Any sign-only reading must hold here: -4 crosses as false and comes back as -1, so the exact
  // negative number is lost.
  n.m_tsHDRActive = KyCTristate(-4);
  n.m_tsShowLiveModeAndObjectList = KyCTristate(1);
  auto t = ToFrontEnd(n);
  // Not touched on the native side, so it reaches the front end without a value instead of as
  // false.
  EXPECT_FALSE(t->m_tsHDRVisible.has_value());
  EXPECT_EQ(t->m_tsHDRActive, std::optional<bool>(false));
  EXPECT_EQ(t->m_tsShowLiveModeAndObjectList, std::optional<bool>(true));
  ConversionContext ctx;
  auto* back = ToNative<::KySMessageScanLiveViewData>(t, ctx);
  EXPECT_EQ(static_cast<int>(back->m_tsHDRActive), -1);
  // An absent state ends as 0 again, so the round trip keeps it apart from false, which is -1.
  EXPECT_EQ(static_cast<int>(back->m_tsMultiDieActive), 0);
  EXPECT_EQ(back->eMsgAction, ::KyEMessageAction::eMA_Create);
}

TEST(ScanRecordsTest, ThumbnailResponseTravelsToNativeOnly) {
  ::KySThumbnailResponseInfo n;
  EXPECT_TRUE(n.m_sGUID.IsEmpty());
  EXPECT_EQ(n.m_eSelectionType, ::KyEThumbnailSelectionType::eTCT_Select);
  // The native destination starts at 0, while the twin below sends eCAI_AT_Default, which is -2;
  // the two are different values.
  EXPECT_EQ(static_cast<int32_t>(n.m_eDestinationArea), 0);
  auto twin = fe::New<Consts::KySThumbnailResponseInfo>();
  twin->m_sGUID = L"{id}";
  twin->m_eSelectionType = Consts::KyEThumbnailSelectionType::eTCT_SetAsReference;
  twin->m_eDestinationArea = Consts::ECAIAreaType::eCAI_AT_Default;
  ConversionContext ctx;
  auto* back = ToNative<::KySThumbnailResponseInfo>(twin, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_sGUID, CString(L"{id}"));
  EXPECT_EQ(static_cast<int32_t>(back->m_eSelectionType), 9);
  EXPECT_EQ(static_cast<int32_t>(back->m_eDestinationArea), -2);
}

TEST(ScanRecordsTest, ReconstructionPlanHoldsAValueWithoutMember) {
  Consts::KySReconstructionPlan plan;
  // The plan starts at zero although the enumeration has no member with that number, which is why
  // it prints as "0". Code that branches on the members has to expect a value that matches none of
  // them.
  EXPECT_EQ(static_cast<int32_t>(plan.m_eReconstructionPlan), 0);
  EXPECT_EQ(Text(plan.m_eReconstructionPlan), L"0");
  EXPECT_EQ(plan.m_fScaleTime, 0.0f);
  // Checked while compiling, so changing the field to double breaks the build and not just this
  // test.
  static_assert(std::is_same_v<decltype(plan.m_fScaleTime), float>);
}

} // namespace
