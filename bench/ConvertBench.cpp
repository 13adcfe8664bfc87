// Record conversion, generated against hand-written code with the same
// contract, in the same run: native to front end builds new front-end
// objects; front end to native converts into a conversion context that is
// released after each round. Both are set against a plain member-wise copy
// of the same native record, in two forms: into a record that already holds
// one (the strings and list blocks it has are reused) and into a new record
// (what a conversion has to build: everything the record owns). The table at
// the end gives generated / hand-written and conversion / copy, with the
// allocations per conversion; the largest record of the schema, the
// selection-list message with its 102 lists, is measured the same way.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "frontend/Exception.h"
#include "frontend/Value.h"
#include "generated/marshal/bench/convert.h"
#include "generated/marshal/records/itemstate.h"
#include "generated/marshal/records/selection.h"
#include "marshal/MarshalRules.h"
#include "model/native/KyNativeHooks.h"
#include "support/AllocationCounter.h"

using namespace KyCommonAPI;

namespace {

// --- the same conversions written by hand -----------------------------------

fe::String Text(const CString& s) {
  // The length goes along with the pointer, so the new string does not depend on finding a
  // terminator.
  return fe::String(s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

// Zero is the unset state and becomes an empty optional; otherwise the sign decides: 1 gives true,
// -1 gives false.
std::optional<bool> Tri(KyCTristate v) {
  if (v == 0)
    return std::nullopt;
  return v > 0;
}

// The way back writes 1, -1 or 0 and nothing else, so a native value of 5 would go out as true and
// return as 1.
KyCTristate Tri(const std::optional<bool>& v) {
  return v ? (*v ? 1 : -1) : 0;
}

// A null text and an empty text both end as an empty native string, so the difference is lost on
// this side. Other text passes through the context's copy before it is set, and its length must
// fit an int, because the native string counts in int.
void Text(const fe::String& s, CString& out, ConversionContext& ctx) {
  if (s.IsNull())
    out.Empty();
  else
    out.SetString(ctx.CopyText(s.Data(), s.Length()), static_cast<int>(s.Length()));
}

// Builds a new twin per call and copies the three fields into it. It serves both the nested member
// and the elements of the child list.
fe::Ref<Consts::KyBenchChild> HandChildToFrontEnd(const ::KyBenchChild& n) {
  auto t = fe::New<Consts::KyBenchChild>();
  t->m_sLabel = Text(n.m_sLabel);
  t->m_iValue = n.m_iValue;
  t->m_tsOn = Tri(n.m_tsOn);
  return t;
}

// Builds the twin and everything below it anew. The nested child and the child list are set even
// when the native list is empty, so the result of this direction has neither of them absent.
fe::Ref<Consts::KyBenchRecord> HandToFrontEnd(const ::KyBenchRecord& n) {
  auto t = fe::New<Consts::KyBenchRecord>();
  // Enumerations cross by number, so the native and the front-end enumeration must keep equal
  // values for equal meanings. The same holds for the casts further down and for those in
  // HandFieldsToNative.
  t->eMsgAction = static_cast<Consts::KyEMessageAction>(n.eMsgAction);
  t->isVisible = Tri(n.isVisible);
  t->isEnabled = Tri(n.isEnabled);
  t->isSelected = Tri(n.isSelected);
  t->m_bHighlight = n.m_bHighlight;
  t->m_sName = Text(n.m_sName);
  t->m_sDescription = Text(n.m_sDescription);
  t->m_sGroup = Text(n.m_sGroup);
  t->m_sTooltip = Text(n.m_sTooltip);
  t->m_sResourceId = Text(n.m_sResourceId);
  t->m_sPath = Text(n.m_sPath);
  t->m_sUnit = Text(n.m_sUnit);
  t->m_sComment = Text(n.m_sComment);
  t->m_tsVisible = Tri(n.m_tsVisible);
  t->m_tsEnabled = Tri(n.m_tsEnabled);
  t->m_tsChecked = Tri(n.m_tsChecked);
  t->m_tsLocked = Tri(n.m_tsLocked);
  t->m_eGroupMode = static_cast<Consts::KyEGroupMode>(n.m_eGroupMode);
  t->m_eAction = static_cast<Consts::KyEMessageAction>(n.m_eAction);
  t->m_eProduct = static_cast<Consts::EProduct>(n.m_eProduct);
  t->m_iIndex = n.m_iIndex;
  t->m_uiCount = n.m_uiCount;
  t->m_uiSort = n.m_uiSort;
  t->m_iOffset = n.m_iOffset;
  t->m_bSelected = n.m_bSelected;
  t->m_bDirty = n.m_bDirty;
  t->m_dValue = n.m_dValue;
  // The nested record becomes an object of its own, so converting this twin back takes the branch
  // in HandFieldsToNative that writes the child.
  t->m_child = HandChildToFrontEnd(n.m_child);
  auto children = fe::New<fe::List<fe::Ref<Consts::KyBenchChild>>>();
  // Reserving the known count up front keeps the additions below from growing the storage step by
  // step.
  children->Reserve(n.m_aChildren.GetCount());
  // Walking the nodes directly keeps the native order and reads each element in place, without
  // copying it first.
  for (auto* node = n.m_aChildren.GetHeadNode(); node != nullptr; node = node->m_pNext)
    children->Add(HandChildToFrontEnd(node->m_Element));
  // An empty native list arrives here as an empty front-end list, not as an absent one.
  t->m_aChildren = children;
  return t;
}

// Same pattern one level up: with the 1000 records of the benchmark data it builds 1000 record
// twins and 4000 child twins, since a record has one nested child and three in its list.
fe::Ref<fe::List<fe::Ref<Consts::KyBenchRecord>>> HandListToFrontEnd(const NqList<::KyBenchRecord>& n) {
  auto list = fe::New<fe::List<fe::Ref<Consts::KyBenchRecord>>>();
  list->Reserve(n.GetCount());
  for (auto* node = n.GetHeadNode(); node != nullptr; node = node->m_pNext)
    list->Add(HandToFrontEnd(node->m_Element));
  return list;
}

// The child written in place, into the member (reset to the defaults first)
// or the new list node that takes it, with an entry that owns nothing:
// absent fails, another class is the type error.
void HandChildIntoNative(fe::Object* object, ::KyBenchChild& n, ConversionContext& ctx, bool reset) {
  // The null test has to come first, because the type test below reads through the pointer.
  if (object == nullptr)
    throw fe::NullReferenceException();
  // Types are compared by address, so the match is exact: an object of a derived class is refused
  // as well. After this test the static cast below is valid.
  if (&object->GetType() != &Consts::KyBenchChild::TypeOf())
    throw fe::InvalidCastException(fe::String(L"KyBenchRecord.m_aChildren"));
  auto& t = static_cast<Consts::KyBenchChild&>(*object);
  // The defaults are built once, on the first call, so a reset costs an assignment and not the
  // construction of a temporary record.
  static const ::KyBenchChild defaults{};
  ctx.AddInPlace(&n);
  // A node fresh from AddTailDefault already holds the defaults, so the list path passes false and
  // skips this assignment.
  if (reset)
    n = defaults;
  Text(t.m_sLabel, n.m_sLabel, ctx);
  n.m_iValue = t.m_iValue;
  n.m_tsOn = Tri(t.m_tsOn);
}

// Writes into a record the caller has just created with its defaults. An absent child or list is
// skipped, so those members keep what the new record holds. An exception from a child leaves n
// partly written; the callers then leave without reaching Commit.
void HandFieldsToNative(const Consts::KyBenchRecord& t, ::KyBenchRecord& n, ConversionContext& ctx) {
  n.eMsgAction = static_cast<::KyEMessageAction>(t.eMsgAction);
  n.isVisible = Tri(t.isVisible);
  n.isEnabled = Tri(t.isEnabled);
  n.isSelected = Tri(t.isSelected);
  n.m_bHighlight = t.m_bHighlight;
  // Each text is written into the string the record already has, through the Text overload that
  // takes the context.
  Text(t.m_sName, n.m_sName, ctx);
  Text(t.m_sDescription, n.m_sDescription, ctx);
  Text(t.m_sGroup, n.m_sGroup, ctx);
  Text(t.m_sTooltip, n.m_sTooltip, ctx);
  Text(t.m_sResourceId, n.m_sResourceId, ctx);
  Text(t.m_sPath, n.m_sPath, ctx);
  Text(t.m_sUnit, n.m_sUnit, ctx);
  Text(t.m_sComment, n.m_sComment, ctx);
  n.m_tsVisible = Tri(t.m_tsVisible);
  n.m_tsEnabled = Tri(t.m_tsEnabled);
  n.m_tsChecked = Tri(t.m_tsChecked);
  n.m_tsLocked = Tri(t.m_tsLocked);
  n.m_eGroupMode = static_cast<::KyEGroupMode>(t.m_eGroupMode);
  n.m_eAction = static_cast<::KyEMessageAction>(t.m_eAction);
  n.m_eProduct = static_cast<::EProduct>(t.m_eProduct);
  n.m_iIndex = t.m_iIndex;
  n.m_uiCount = t.m_uiCount;
  n.m_uiSort = t.m_uiSort;
  n.m_iOffset = t.m_iOffset;
  n.m_bSelected = t.m_bSelected;
  n.m_bDirty = t.m_bDirty;
  n.m_dValue = t.m_dValue;
  // The member already exists inside n, so it is reset and refilled where it stands.
  if (t.m_child)
    HandChildIntoNative(t.m_child.get(), n.m_child, ctx, true);
  if (t.m_aChildren) {
    ctx.AddInPlace(&n.m_aChildren);
    // Emptied first, so that the list ends up with just the twin's elements, in their order,
    // whatever the new record's defaults held.
    n.m_aChildren.RemoveAll();
    // A list object of another class is no error here: the native list stays empty. A wrong or
    // absent element inside a matching list does throw, from HandChildIntoNative.
    if (&t.m_aChildren->GetType() == &fe::List<fe::Ref<Consts::KyBenchChild>>::TypeOf())
      for (const auto& element : *t.m_aChildren)
        HandChildIntoNative(element.get(), n.m_aChildren.AddTailDefault(), ctx, false);
  }
}

::KyBenchRecord* HandToNative(fe::Object* object, ConversionContext& ctx) {
  // Absent input throws, while an object of another class gives a null result just below. Callers
  // have to tell these two outcomes apart.
  if (object == nullptr)
    throw fe::NullReferenceException();
  if (&object->GetType() != &Consts::KyBenchRecord::TypeOf())
    return nullptr;
  // The entry is opened after both checks, so refused input creates no record. Commit is reached
  // only when all fields were converted; the record it returns must not be used after the
  // context's ReleaseAll.
  ConversionEntry<::KyBenchRecord> entry(ctx);
  HandFieldsToNative(static_cast<Consts::KyBenchRecord&>(*object), entry.Create(), ctx);
  return entry.Commit();
}

NqList<::KyBenchRecord>* HandListToNative(fe::Object* object, ConversionContext& ctx) {
  // Here the entry and the empty list come before the null check, so absent input throws with the
  // entry still uncommitted. An object that is not the expected list type yields a committed,
  // empty list.
  ConversionEntry<NqList<::KyBenchRecord>> entry(ctx);
  auto& list = entry.Create();
  if (object == nullptr)
    throw fe::NullReferenceException();
  using TwinList = fe::List<fe::Ref<Consts::KyBenchRecord>>;
  // Each record written in place into its new node.
  if (&object->GetType() == &TwinList::TypeOf())
    for (const auto& element : static_cast<TwinList&>(*object)) {
      // Both element checks run before a node is added, so a refused element leaves no half-filled
      // node of its own behind. The exception still ends the whole conversion, including the
      // elements already written.
      if (element == nullptr)
        throw fe::NullReferenceException();
      if (&element->GetType() != &Consts::KyBenchRecord::TypeOf())
        throw fe::InvalidCastException(fe::String(L"A list of KyBenchRecord"));
      // The node is appended with default contents and then filled through the reference, which
      // avoids building a record elsewhere and copying it in.
      auto& n = list.AddTailDefault();
      ctx.AddInPlace(&n);
      HandFieldsToNative(*element, n, ctx);
    }
  return entry.Commit();
}

// --- data ---------------------------------------------------------------------

::KyBenchRecord MakeRecord(int i) {
  ::KyBenchRecord n;
  // Four of the eight texts get characters and m_sComment is set empty; the tooltip, resource id
  // and unit keep the record's defaults. The conversions thus see a mix of filled and unfilled
  // texts.
  n.m_sName = L"Restoration element 36";
  n.m_sDescription = L"Crown, full contour, monolithic";
  n.m_sGroup = L"Upper jaw restorations";
  n.m_sPath = L"C:\\Cases\\2024\\Patient 0815\\case.dxd";
  n.m_sComment = L"";
  // One state is set to true and one to false; m_tsEnabled and m_tsChecked keep their defaults.
  n.m_tsVisible = 1;
  n.m_tsLocked = -1;
  n.m_eGroupMode = ::KyEGroupMode::eGM_Groupable;
  n.m_eProduct = ::EProduct::ePROD_Quilo;
  n.m_iIndex = i;
  n.m_uiCount = 3;
  // Widened before the multiplication, so the product is computed in 64 bits. Record 999 gets 9990
  // here and 249.75 as m_dValue.
  n.m_uiSort = static_cast<uint64_t>(i) * 10;
  n.m_dValue = 0.25 * i;
  n.m_child.m_sLabel = L"Margin line";
  n.m_child.m_iValue = 7;
  for (int c = 0; c < 3; ++c) {
    ::KyBenchChild child;
    child.m_sLabel = L"Occlusal contact point";
    child.m_iValue = c;
    // Children 0 and 2 get -1 and child 1 gets 1, so both set states occur in the list.
    child.m_tsOn = c % 2 ? 1 : -1;
    n.m_aChildren.AddTail(child);
  }
  return n;
}

// Built on the first call and shared by the benchmarks and the breakdown, which read it and must
// not change it. With i = 1 it holds index 1, sort value 10 and value 0.25.
const ::KyBenchRecord& Record() {
  static const ::KyBenchRecord record = MakeRecord(1);
  return record;
}

// The signature matches the function pointer that the copy and conversion templates take as their
// source.
const NqList<::KyBenchRecord>& Records() {
  // The lambda runs once, which lets the list be const although it is filled in a loop. The
  // records carry the indices 0 to 999.
  static const NqList<::KyBenchRecord> list = [] {
    NqList<::KyBenchRecord> l;
    for (int i = 0; i < 1000; ++i)
      l.AddTail(MakeRecord(i));
    return l;
  }();
  return list;
}

// A few elements in each list of the selection-list message: each element is
// a default native record whose texts are set through its twin, so that every
// list holds records with texts to convert.
template <class E> void Fill(NqList<E>& list) {
  using M = Marshal<E>;
  // This element stays at its defaults until a filled one has been converted completely.
  E element{};
  // Converting the defaults to the twin first gives the fields that hold no text a value taken
  // from the native record, so the way back changes little besides the texts.
  auto twin = fe::New<typename M::Twin>();
  M::FieldsToFrontEnd(element, *twin);
  // The fields are found through the type description, which lets one template serve all element
  // types. Static, read-only and non-string fields are passed over, so texts inside nested records
  // and lists are not set here.
  for (const fe::FieldInfo* field : twin->GetType().GetFields())
    if (!field->IsStatic() && !field->IsReadOnly() && &field->FieldType() == &fe::TypeOf<fe::String>())
      field->SetValue(twin.get(), fe::Value(fe::String(L"Selection entry text")));
  // The result goes into a separate record and is assigned only at the end. If the conversion
  // throws halfway, element is still the untouched default.
  try {
    ConversionContext ctx;
    E filled{};
    M::FieldsToNative(*twin, filled, ctx);
    element = filled;
  } catch (const fe::Exception&) {
    // A text this record refuses: its default element is used.
  }
  // Three equal copies per list, which makes 306 elements over the 102 lists.
  for (int i = 0; i < 3; ++i)
    list.AddTail(element);
}

// The list fields of the selection-list message.
#define KY_SELECTION_LISTS(X) \
  X(optionalParameters) \
  X(aDeviceList) \
  X(aBlockList) \
  X(aPatientList) \
  X(aCaseList) \
  X(aRestorationTypeList) \
  X(aDesignModeList) \
  X(aMaterialList) \
  X(aMillModeList) \
  X(aMillOptionsList) \
  X(aBlockCompanyList) \
  X(aThumbnailList) \
  X(aToothList) \
  X(aBagelItemList) \
  X(aAcqAreaList) \
  X(aAcqAreaCalculationList) \
  X(aConfigList) \
  X(aParametersList) \
  X(aConfigOptionsList) \
  X(aConfigGenericMachinesList) \
  X(aGenericMachineList) \
  X(aConfigDeviceList) \
  X(aConfigVeskorList) \
  X(aConfigTravoQList) \
  X(aConfigTPVCamList) \
  X(aConfigWMJCamList) \
  X(aConfigTravo2List) \
  X(aConfigTravo2MList) \
  X(aConfigLanguageList) \
  X(aBlockColorList) \
  X(aBridgeElementList) \
  X(aAcqLiveViewOptionList) \
  X(aRestorationElementSelectorList) \
  X(aGenericSelectorList) \
  X(aSidePanelItemList) \
  X(aViewOptionsItemList) \
  X(aAddDeviceInfoList) \
  X(aDeviceConfigurationRVL) \
  X(aDeviceConfigurationRVXL) \
  X(aToolAidItemList) \
  X(aToolAidAdminItemList) \
  X(aParameterGroup) \
  X(aTiBaseCompanyList) \
  X(aTiBaseList) \
  X(aTiBaseConnectionList) \
  X(aConfigOption) \
  X(aThumbnailOptionsList) \
  X(aThumbnailModifyList) \
  X(aThumbnailFilterList) \
  X(aThumbnailSelectList) \
  X(aAddAreaList) \
  X(aMaterialClassList) \
  X(aShadeGroupList) \
  X(aShadeGuideList) \
  X(aShadeColorList) \
  X(aRecentFilesList) \
  X(aToothSelectorList) \
  X(aDragDropResponseList) \
  X(aStackOrderList) \
  X(aStackJobList) \
  X(aStackLegendList) \
  X(aOrthoExportList) \
  X(aModelGenLegendList) \
  X(aModelGenBasePlateList) \
  X(aMillStackExportList) \
  X(aDockIconPresenterList) \
  X(aFeaturePointList) \
  X(aModelAnalysisItemList) \
  X(aDentineBlockList) \
  X(aConfigPlugin) \
  X(aConfigPluginList) \
  X(aScanbodyTypeList) \
  X(aTiScanList) \
  X(aMaterialProcessingList) \
  X(aScanbodyOnePieceList) \
  X(aFilterOptionItemList) \
  X(aQuiloGuideTypeList) \
  X(aStackAdditionalList) \
  X(aStackBlockList) \
  X(aMultiblockAdapterItemList) \
  X(aImplantConnectionTypeInfoList) \
  X(aDeviceServiceList) \
  X(aCaseDetailsRestorationList) \
  X(aSystemMenuItemInfo) \
  X(aParameterSetDTOList) \
  X(aImplantList) \
  X(aMultiUnitAbutmentList) \
  X(aAdhesiveCapList) \
  X(aPickPointInfoList) \
  X(aListInfoList) \
  X(aDetailLevel) \
  X(aLabelValueInfoList) \
  X(aScanObjectInfoList) \
  X(aCaseDetailsCompactRestorationList) \
  X(aCaseDetailsRestorationOptionsList) \
  X(aVolumeInfoList) \
  X(aCaseDetailsOptionInfoList) \
  X(aMainSceneHintInfoList) \
  X(aActionItemInfoList) \
  X(aConfigArchiveList) \
  X(aConfigNBZCamList) \
  X(aTreatmentStepInfoList)

::KySMessageGUISelectionListData MakeSelection() {
  ::KySMessageGUISelectionListData n;
// Expands to one call per field, and the element type is deduced from the list. KY_ROW further
// down is driven by the same field list, so a field added there is both filled and reported; the
// count in the printed label is literal text and has to be adjusted by hand.
#define KY_FILL(field) Fill(n.field);
  KY_SELECTION_LISTS(KY_FILL)
#undef KY_FILL
  return n;
}

// Also built once on first use. Both the conversions and the plain copies start from this one
// object.
const ::KySMessageGUISelectionListData& Selection() {
  static const ::KySMessageGUISelectionListData record = MakeSelection();
  return record;
}

// --- benchmarks -----------------------------------------------------------------
// Each benchmark times the generated and the hand-written conversion in
// alternating rounds (the order swapped every round), so that both see the
// same heap and the same load; the ratio comes from those paired times.

using Clock = std::chrono::steady_clock;

// Mean nanoseconds per round for the two sides of one paired benchmark.
struct Pair {
  double generated = 0;
  double hand = 0;
};
// Filled by Paired and read by PrintRatios, which builds the same keys, such as "Record/ToNative".
// The library may call a benchmark function several times while it looks for a suitable iteration
// count; the assignment lets the last call win.
std::map<std::string, Pair> g_pairs;

// Both callables must do the same work, including any release, because whatever runs inside them
// is charged to their side.
template <class G, class H> void Paired(benchmark::State& state, const char* name, G generated, H hand) {
  double tGenerated = 0;
  double tHand = 0;
  bool generatedFirst = true;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      // With generatedFirst true, side 0 gives true and runs the generated code, and side 1 gives
      // false and runs the hand-written code. With it false, side 0 runs the hand-written code and
      // side 1 the generated one.
      const bool runGenerated = (side == 0) == generatedFirst;
      // The clock is read around each side alone. The time the library reports for this benchmark
      // covers both sides plus the clock reads, so the counters below are the figures to compare.
      const auto start = Clock::now();
      if (runGenerated)
        generated();
      else
        hand();
      const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
      (runGenerated ? tGenerated : tHand) += ns;
    }
    generatedFirst = !generatedFirst;
  }
  // The iteration count is read after the loop, when it stands for the rounds actually run.
  const double n = static_cast<double>(state.iterations());
  state.counters["generated_ns"] = tGenerated / n;
  state.counters["hand_ns"] = tHand / n;
  state.counters["gen/hand"] = tGenerated / tHand;
  g_pairs[name] = Pair{tGenerated / n, tHand / n};
}

// The temporary twin dies at the end of the full expression inside the lambda, so the time
// includes freeing it, on both sides alike.
void RecordToFrontEnd(benchmark::State& state) {
  Paired(
      state, "Record/ToFrontEnd", [] { benchmark::DoNotOptimize(ToFrontEnd(Record()).get()); },
      [] { benchmark::DoNotOptimize(HandToFrontEnd(Record()).get()); });
}

void ListToFrontEnd(benchmark::State& state) {
  Paired(
      state, "List1000/ToFrontEnd",
      [] { benchmark::DoNotOptimize(Marshal<::KyBenchRecord>::ListToFrontEnd(Records()).get()); },
      [] { benchmark::DoNotOptimize(HandListToFrontEnd(Records()).get()); });
}

void RecordToNative(benchmark::State& state) {
  // The twin is made before the timing starts, so only the way to native is measured.
  auto twin = ToFrontEnd(Record());
  // One context serves both sides, so neither has an advantage from storage the context already
  // holds.
  ConversionContext ctx;
  Paired(
      state, "Record/ToNative",
      [&] {
        benchmark::DoNotOptimize(ToNative<::KyBenchRecord>(twin, ctx));
        // Releasing inside the timed call charges each side for freeing its result and gives the
        // next conversion an emptied context. Without it the results would pile up over the
        // rounds.
        ctx.ReleaseAll();
      },
      [&] {
        benchmark::DoNotOptimize(HandToNative(twin.get(), ctx));
        ctx.ReleaseAll();
      });
}

void ListToNative(benchmark::State& state) {
  // The 1000 twins are built once and only read by both sides.
  auto twins = Marshal<::KyBenchRecord>::ListToFrontEnd(Records());
  ConversionContext ctx;
  Paired(
      state, "List1000/ToNative",
      [&] {
        benchmark::DoNotOptimize(Marshal<::KyBenchRecord>::ListToNative(twins.get(), ctx));
        ctx.ReleaseAll();
      },
      [&] {
        benchmark::DoNotOptimize(HandListToNative(twins.get(), ctx));
        ctx.ReleaseAll();
      });
}

// What one conversion or copy costs on its own, and how many allocations it
// makes.
struct Single {
  double ns = 0;
  double allocations = 0;
};
// Keyed without the last part of the benchmark's name: "Record/CopyNew" here belongs to the time
// stored under "Record/CopyNew/Native".
std::map<std::string, Single> g_singles;

// Runs f once per iteration and averages the allocations over the run. Callers do their setup
// before calling, so that it is counted neither as time nor as allocations.
template <class F> void Measure(benchmark::State& state, const char* name, F f) {
  const bench::AllocationScope scope;
  for (auto _ : state)
    f();
  const double allocations = static_cast<double>(scope.Allocations()) / static_cast<double>(state.iterations());
  state.counters["allocs"] = allocations;
  g_singles[name].allocations = allocations;
}

template <class N> void WarmCopy(benchmark::State& state, const char* name, const N& (*get)()) {
  const N& source = get();
  // This first copy gives the target its strings and list blocks before the measurement, so the
  // assignments below find them in place.
  N copy = source;
  Measure(state, name, [&] {
    copy = source;
    benchmark::DoNotOptimize(&copy);
  });
}

template <class N> void FreshCopy(benchmark::State& state, const char* name, const N& (*get)()) {
  const N& source = get();
  Measure(state, name, [&] {
    // The copy is destroyed within the same iteration, so its cost includes freeing what it owned,
    // as a conversion's cost includes its release.
    N copy(source);
    benchmark::DoNotOptimize(&copy);
  });
}

// The direction is chosen once, outside the measured loop. Towards native, the twin and the
// context are prepared first, and each iteration ends with a release.
template <class N> void Generated(benchmark::State& state, const char* name, const N& (*get)(), bool toNative) {
  const N& source = get();
  if (!toNative) {
    Measure(state, name, [&] { benchmark::DoNotOptimize(Marshal<N>::ToFrontEnd(source).get()); });
    return;
  }
  auto twin = Marshal<N>::ToFrontEnd(source);
  ConversionContext ctx;
  Measure(state, name, [&] {
    benchmark::DoNotOptimize(Marshal<N>::ToNative(twin.get(), ctx));
    ctx.ReleaseAll();
  });
}

template <class N>
void GeneratedList(benchmark::State& state, const char* name, const NqList<N>& (*get)(), bool toNative) {
  // The list form of the function above: N is the element type, and the list conversions of its
  // marshalling class are measured.
  const NqList<N>& source = get();
  if (!toNative) {
    Measure(state, name, [&] { benchmark::DoNotOptimize(Marshal<N>::ListToFrontEnd(source).get()); });
    return;
  }
  auto twins = Marshal<N>::ListToFrontEnd(source);
  ConversionContext ctx;
  Measure(state, name, [&] {
    benchmark::DoNotOptimize(Marshal<N>::ListToNative(twins.get(), ctx));
    ctx.ReleaseAll();
  });
}

// These names end in GeneratedVsHand, which keeps their times apart from the single conversions
// that PrintRatios looks up.
BENCHMARK(RecordToFrontEnd)->Name("Record/ToFrontEnd/GeneratedVsHand");
BENCHMARK(RecordToNative)->Name("Record/ToNative/GeneratedVsHand");
BENCHMARK(ListToFrontEnd)->Name("List1000/ToFrontEnd/GeneratedVsHand");
BENCHMARK(ListToNative)->Name("List1000/ToNative/GeneratedVsHand");
// The names are part of the report: PrintRatios looks for "what/direction/Generated",
// "what/CopyNew/Native" and "what/CopyInto/Native". The string argument is the key for the
// allocation count and must equal the name without its last part. Changing one without the other
// loses a column or a whole row.
BENCHMARK_CAPTURE(Generated, RecordFE, "Record/ToFrontEnd", &Record, false)->Name("Record/ToFrontEnd/Generated");
BENCHMARK_CAPTURE(Generated, RecordN, "Record/ToNative", &Record, true)->Name("Record/ToNative/Generated");
BENCHMARK_CAPTURE(WarmCopy, Record, "Record/CopyInto", &Record)->Name("Record/CopyInto/Native");
BENCHMARK_CAPTURE(FreshCopy, Record, "Record/CopyNew", &Record)->Name("Record/CopyNew/Native");
BENCHMARK_CAPTURE(GeneratedList, ListFE, "List1000/ToFrontEnd", &Records, false)->Name("List1000/ToFrontEnd/Generated");
BENCHMARK_CAPTURE(GeneratedList, ListN, "List1000/ToNative", &Records, true)->Name("List1000/ToNative/Generated");
BENCHMARK_CAPTURE(WarmCopy, List, "List1000/CopyInto", &Records)->Name("List1000/CopyInto/Native");
BENCHMARK_CAPTURE(FreshCopy, List, "List1000/CopyNew", &Records)->Name("List1000/CopyNew/Native");
BENCHMARK_CAPTURE(Generated, SelectionFE, "Selection/ToFrontEnd", &Selection, false)->Name("Selection/ToFrontEnd/Generated");
BENCHMARK_CAPTURE(Generated, SelectionN, "Selection/ToNative", &Selection, true)->Name("Selection/ToNative/Generated");
BENCHMARK_CAPTURE(WarmCopy, Selection, "Selection/CopyInto", &Selection)->Name("Selection/CopyInto/Native");
BENCHMARK_CAPTURE(FreshCopy, Selection, "Selection/CopyNew", &Selection)->Name("Selection/CopyNew/Native");

// Prints the usual console output and keeps each plain copy's time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  // Called by the library while the benchmarks run; the base class prints first, so the console
  // output stays as usual.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Single runs and medians share one key, and a later entry replaces an earlier one. With
    // repetitions the median is reported after the single runs and so is the value that remains.
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
        m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
  }

  // Needs the finished benchmarks, since it reads the times gathered by ReportRuns and the two
  // global maps.
  void PrintRatios() const {
    std::printf("\n%-10s %-10s %12s %12s %9s %7s\n", "what", "direction", "generated ns", "hand ns", "gen/hand",
                "goal");
    for (const char* what : {"Record", "List1000"})
      for (const char* direction : {"ToFrontEnd", "ToNative"}) {
        auto it = g_pairs.find(std::string(what) + "/" + direction);
        // A benchmark left out by a filter has no entry, and its row is dropped.
        if (it == g_pairs.end())
          continue;
        // 130 ns against 100 ns gives 1.30 and still meets the goal.
        const double ratio = it->second.generated / it->second.hand;
        std::printf("%-10s %-10s %12.1f %12.1f %9.2f %7s\n", what, direction, it->second.generated,
                    it->second.hand, ratio, ratio <= 1.3 ? "met" : "MISSED");
      }
    // Conversion against the copy into a new record (what a conversion
    // builds) and into a record that already holds one.
    std::printf("\n%-10s %-10s %12s %7s %12s %7s %9s %6s %12s %7s %9s\n", "what", "direction", "convert ns",
                "allocs", "new copy ns", "allocs", "conv/new", "goal", "into copy ns", "allocs", "conv/into");
    // The selection message appears only in this table, because it has no hand-written
    // counterpart.
    for (const char* what : {"Record", "List1000", "Selection"})
      for (const char* direction : {"ToFrontEnd", "ToNative"}) {
        const std::string w(what);
        const double conv = Time(w + "/" + direction + "/Generated");
        const double fresh = Time(w + "/CopyNew/Native");
        const double into = Time(w + "/CopyInto/Native");
        // Zero stands for "not run". Skipping here also protects the division by the copy's time
        // below.
        if (conv == 0 || fresh == 0)
          continue;
        // A record: 2x to native with at most 2 allocations more, 1.3x to
        // the front end; a list: 1.5x both ways.
        const bool record = w != "List1000";
        // Made a string first, because comparing two character pointers would compare addresses.
        const bool toNative = std::string(direction) == "ToNative";
        const double goal = record ? (toNative ? 2.0 : 1.3) : 1.5;
        const double allocs = Allocs(w + "/" + direction);
        const double freshAllocs = Allocs(w + "/CopyNew");
        // Both conditions count for a record going to native: if the new copy makes 20
        // allocations, 22 pass and 23 miss, even at a time ratio of 1.1. In the other cases the
        // time alone decides.
        const bool met = conv / fresh <= goal && (!record || !toNative || allocs <= freshAllocs + 2);
        // The copy into an existing record may be filtered out on its own; its ratio is then
        // printed as 0.00 instead of dividing by zero.
        std::printf("%-10s %-10s %12.1f %7.0f %12.1f %7.0f %9.2f %6s %12.1f %7.0f %9.2f\n", what, direction, conv,
                    allocs, fresh, freshAllocs, conv / fresh, met ? "met" : "MISSED", into, Allocs(w + "/CopyInto"),
                    into > 0 ? conv / into : 0.0);
      }
  }

private:
  // Looks up without inserting and gives 0 for a name that has not run, which PrintRatios tests
  // for.
  double Time(const std::string& name) const {
    auto it = m_times.find(name);
    return it == m_times.end() ? 0.0 : it->second;
  }
  static double Allocs(const std::string& name) {
    auto it = g_singles.find(name);
    return it == g_singles.end() ? 0.0 : it->second.allocations;
  }
  std::map<std::string, double> m_times;
};

// Where the allocations of one conversion of the record go, step by step,
// the context's block already grown by an earlier conversion.
template <class F> std::uint64_t Count(F f) {
  // The scope opens right before the call, so objects the callable merely refers to must exist
  // already if their allocations are not to be counted.
  const bench::AllocationScope scope;
  f();
  return scope.Allocations();
}

void PrintBreakdown() {
  const auto twin = ToFrontEnd(Record());
  const Consts::KyBenchRecord& t = *twin;
  ConversionContext ctx;
  // A complete conversion and release as warm-up; otherwise growth of the context's storage would
  // show up in the first rows.
  ToNative<::KyBenchRecord>(twin, ctx);
  ctx.ReleaseAll();

  std::printf("\nallocations of one Record conversion, by step\n");
  std::uint64_t total = 0;
  // Prints a step and adds it to total, which is why total is set back to zero before the second
  // direction.
  const auto row = [&](const char* step, std::uint64_t n) {
    std::printf("  %-58s %4llu\n", step, static_cast<unsigned long long>(n));
    total += n;
  };
  {
    ::KyBenchRecord* n = nullptr;
    ConversionEntry<::KyBenchRecord> entry(ctx);
    row("to native: context slots, in-place entries, text copies", Count([&] {
          // Create is not called on this entry, so it shows the cost of an entry without that of a
          // record.
          ConversionEntry<::KyBenchChild> probe(ctx);
          // Five in-place entries as in the real conversion: the nested child, the child list and
          // its three elements.
          for (int i = 0; i < 5; ++i)
            ctx.AddInPlace(&t);
          // Twelve copies stand for the record's eight texts, the nested child's label and the
          // three labels in the list. The literal has 22 characters.
          for (int i = 0; i < 12; ++i)
            ctx.CopyText(L"Occlusal contact point", 22);
        }));
    // This step must come before those below, since they write through the pointer it sets.
    row("to native: the record with its native defaults", Count([&] { n = &entry.Create(); }));
    row("to native: its 8 texts (into native strings)", Count([&] {
          Rules::TextToNative(t.m_sName, n->m_sName, ctx);
          Rules::TextToNative(t.m_sDescription, n->m_sDescription, ctx);
          Rules::TextToNative(t.m_sGroup, n->m_sGroup, ctx);
          Rules::TextToNative(t.m_sTooltip, n->m_sTooltip, ctx);
          Rules::TextToNative(t.m_sResourceId, n->m_sResourceId, ctx);
          Rules::TextToNative(t.m_sPath, n->m_sPath, ctx);
          Rules::TextToNative(t.m_sUnit, n->m_sUnit, ctx);
          Rules::TextToNative(t.m_sComment, n->m_sComment, ctx);
        }));
    const Rules::FieldName field{L"KyBenchRecord", L"m_child"};
    row("to native: nested record, its defaults", Count([&] { n->m_child = Rules::DefaultRecord<::KyBenchChild>(); }));
    row("to native: nested record, its text",
        Count([&] { Rules::NestedIntoNative<::KyBenchChild>(t.m_child.get(), n->m_child, ctx, field); }) - 0);
    {
      ::KyBenchRecord first;
      ::KyBenchRecord second;
      // Adding three default nodes to an untouched record gives the cost of the nodes alone. The
      // list conversion then runs on a second untouched record, and the difference is left for the
      // texts: 7 in total with 4 for the nodes would leave 3.
      const std::uint64_t nodes = Count([&] {
        for (int i = 0; i < 3; ++i)
          first.m_aChildren.AddTailDefault();
      });
      row("to native: list of 3, node block and node defaults", nodes);
      row("to native: list of 3, element texts", Count([&] {
                                                   Rules::ListIntoNative<::KyBenchChild>(
                                                       t.m_aChildren.get(), second.m_aChildren, ctx, &field);
                                                 }) - nodes);
    }
    // Committed before the release is counted, so the release meets the context in the state a
    // finished conversion leaves.
    entry.Commit();
    row("to native: release", Count([&] { ctx.ReleaseAll(); }));
  }
  std::printf("  %-58s %4llu\n", "to native, sum of the steps", static_cast<unsigned long long>(total));
  // Starts the sum for the other direction.
  total = 0;
  const ::KyBenchRecord& n = Record();
  // Declared outside the steps, so the twin lives on from one row to the next and is filled piece
  // by piece.
  fe::Ref<Consts::KyBenchRecord> built;
  row("to front end: the twin", Count([&] { built = fe::New<Consts::KyBenchRecord>(); }));
  row("to front end: its 8 texts", Count([&] {
        built->m_sName = Rules::TextToFrontEnd(n.m_sName);
        built->m_sDescription = Rules::TextToFrontEnd(n.m_sDescription);
        built->m_sGroup = Rules::TextToFrontEnd(n.m_sGroup);
        built->m_sTooltip = Rules::TextToFrontEnd(n.m_sTooltip);
        built->m_sResourceId = Rules::TextToFrontEnd(n.m_sResourceId);
        built->m_sPath = Rules::TextToFrontEnd(n.m_sPath);
        built->m_sUnit = Rules::TextToFrontEnd(n.m_sUnit);
        built->m_sComment = Rules::TextToFrontEnd(n.m_sComment);
      }));
  row("to front end: nested twin with its text", Count([&] { built->m_child = ToFrontEnd(n.m_child); }));
  row("to front end: list of 3 (list, its storage, twins, texts)",
      Count([&] { built->m_aChildren = Marshal<::KyBenchChild>::ListToFrontEnd(n.m_aChildren); }));
  std::printf("  %-58s %4llu\n", "to front end, sum of the steps", static_cast<unsigned long long>(total));
}


// Where the selection-list message's conversion to native allocates more than
// a copy into a new record: each list converted on its own into a new list
// against a copy of the native list, then the rest of the record.
template <class E>
void SelectionListRow(const char* name, const NqList<E>& source, fe::Object* twins, ConversionContext& ctx,
                      std::uint64_t& converted, std::uint64_t& copied) {
  // One fixed field name serves all lists; the report takes its label from name instead.
  const Rules::FieldName field{L"KySMessageGUISelectionListData", L"list"};
  // An absent twin list leaves the native list at its default, as the
  // record's conversion does.
  const std::uint64_t c = Count([&] {
    // A new local list per call, so the count covers building all its nodes and texts, just as the
    // copy below does.
    NqList<E> into;
    if (twins != nullptr)
      Rules::ListIntoNative<E>(twins, into, ctx, &field);
    benchmark::DoNotOptimize(&into);
  });
  const std::uint64_t k = Count([&] {
    NqList<E> copy(source);
    benchmark::DoNotOptimize(&copy);
  });
  // Added before the comparison, so lists with equal counts enter the totals although no row is
  // printed for them.
  converted += c;
  copied += k;
  // Counts of 12 and 9 print +3. The difference is taken in signed numbers, because a conversion
  // may also need fewer allocations than the copy.
  if (c != k)
    std::printf("  %-40s %8llu %8llu %+6lld\n", name, static_cast<unsigned long long>(c),
                static_cast<unsigned long long>(k), static_cast<long long>(c) - static_cast<long long>(k));
}

void PrintSelectionBreakdown() {
  const ::KySMessageGUISelectionListData& n = Selection();
  const auto twin = Marshal<::KySMessageGUISelectionListData>::ToFrontEnd(n);
  ConversionContext ctx;
  // Warm-up again: the counted conversion that follows finds the context already used and released
  // once.
  Marshal<::KySMessageGUISelectionListData>::ToNative(twin.get(), ctx);
  ctx.ReleaseAll();
  // The release comes after the count, so this figure is the conversion alone.
  const std::uint64_t whole = Count([&] { Marshal<::KySMessageGUISelectionListData>::ToNative(twin.get(), ctx); });
  ctx.ReleaseAll();
  const std::uint64_t wholeCopy = Count([&] {
    ::KySMessageGUISelectionListData copy(n);
    benchmark::DoNotOptimize(&copy);
  });
  std::printf("\nallocations of one Selection conversion to native against a new copy\n");
  std::printf("  %-40s %8s %8s %6s\n", "lists that differ", "convert", "copy", "more");
  std::uint64_t converted = 0;
  std::uint64_t copied = 0;
// The field name becomes the row's label and also selects the native list and its twin, so the two
// cannot get mixed up. The context is released only after the last list, which lets its entries
// add up as they do within one whole conversion.
#define KY_ROW(field) SelectionListRow(#field, n.field, twin->field.get(), ctx, converted, copied);
  KY_SELECTION_LISTS(KY_ROW)
#undef KY_ROW
  ctx.ReleaseAll();
  const auto row = [](const char* what, std::uint64_t c, std::uint64_t k) {
    std::printf("  %-40s %8llu %8llu %+6lld\n", what, static_cast<unsigned long long>(c),
                static_cast<unsigned long long>(k), static_cast<long long>(c) - static_cast<long long>(k));
  };
  row("all 102 lists", converted, copied);
  // Derived by subtraction: 500 allocations in all with 470 in the lists would leave 30 for the
  // remaining fields.
  row("the rest of the record", whole - converted, wholeCopy - copied);
  row("the whole record", whole, wholeCopy);
  // Counts a single call of the hook, as a unit to hold against the differences above.
  const std::uint64_t id = Count([] { benchmark::DoNotOptimize(KyNativeHooks::NewThumbnailGUID()); });
  std::printf("  %-40s %8llu\n", "one id drawn through the hook", static_cast<unsigned long long>(id));
}
} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The library has already taken its own options out of argv; anything left over ends the program
  // before a benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  // The same object has to be passed to the run and asked for the ratios, because it holds the
  // collected times.
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  // The breakdowns do their own conversions and count them directly, so they are printed whatever
  // filter was given.
  PrintBreakdown();
  PrintSelectionBreakdown();
  benchmark::Shutdown();
  return 0;
}
