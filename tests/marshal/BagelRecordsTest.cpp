/*
 * Converts the bagel item record, which nests entries of its own type and embeds a range in each
 * of them. ToNative refuses a tree with a cycle before it changes anything, then gives a range to
 * each entry that has none, in the caller's own objects, and fails as a whole when a range or
 * sub-entry is of a derived class. Other tests send native trees to the front end and back and
 * check their shape, order and enum numbers. The small derived classes and NewEntry build the
 * input for these cases.
 */
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/bagel.h"
#include "marshal/ConversionContext.h"
#include "model/KyCIgnoreValueAttribute.h"
#include "model/KyCommonAPIModule.h"

#include <gtest/gtest.h>

#include <string>

using namespace KyCommonAPI;

namespace {

using Entry = Consts::KySBagelItemInfo;
using Entries = fe::List<fe::Ref<Entry>>;

// A value that names no member comes out as its digits, which the tool tip test below relies on.
template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

// Adds no data; it differs from its base only by its registered type. To C++ it is still a
// KySRangeInfo, so it can be assigned to m_rangeInfo and only the conversion can refuse it.
class DerivedRange : public Consts::KySRangeInfo {
public:
  FE_DECLARE_TYPE()
};
const fe::Type& DerivedRange::TypeOf() {
  // The static local is set on the first call, so the type is built once and later calls return
  // the same object.
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"DerivedRange").Base<Consts::KySRangeInfo>().Build();
  return type;
}

// Serves the same purpose for the entries of a list: a list of Entry references accepts it.
class DerivedEntry : public Entry {
public:
  FE_DECLARE_TYPE()
};
const fe::Type& DerivedEntry::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"DerivedEntry").Base<Entry>().Build();
  return type;
}

// Sets the text alone. The range and the sub-entry list stay null, which the tests on filled-in
// ranges and on cycles depend on.
fe::Ref<Entry> NewEntry(const wchar_t* text) {
  auto entry = fe::New<Entry>();
  entry->m_sBagelItemText = fe::String(text);
  return entry;
}

TEST(BagelRecordsTest, AddonIconIsNoneNativelyAndZeroInANewTwin) {
  ::KySBagelItemInfo n;
  EXPECT_EQ(n.m_eAddonIcon, ::KyEAddonIconType::eAIT_None);
  EXPECT_EQ(n.m_eBagelItemType, ::KyEBagelItemType::eBIT_Unknown);
  EXPECT_EQ(n.m_sBagelItemText, CString(L"##ignore##"));
  auto t = ToFrontEnd(n);
  EXPECT_EQ(Text(t->m_eAddonIcon), L"eAIT_None");
  // An empty native sub-entry list arrives present and empty.
  ASSERT_NE(t->m_aBagelItemList, nullptr);
  EXPECT_EQ(t->m_aBagelItemList->Count(), 0u);
  ASSERT_NE(t->m_rangeInfo, nullptr);

  ConversionContext ctx;
  // A new twin has neither text nor list. Both arrive as empty, so the text is not the ##ignore##
  // that the native constructor would set.
  auto* fromNew = ToNative<::KySBagelItemInfo>(fe::New<Entry>(), ctx);
  ASSERT_NE(fromNew, nullptr);
  EXPECT_EQ(static_cast<int32_t>(fromNew->m_eAddonIcon), 0);
  EXPECT_TRUE(fromNew->m_sBagelItemText.IsEmpty());
  EXPECT_EQ(fromNew->m_aBagelItemList.GetCount(), 0u);
}

// The tree has four entries: root, first, second and nested. Only second brings its own range, so
// the other three must be given one.
TEST(BagelRecordsTest, EveryEntryWithoutARangeIsGivenOneInTheCallersTree) {
  auto root = NewEntry(L"root");
  root->m_aBagelItemList = fe::New<Entries>();
  root->m_aBagelItemList->Add(NewEntry(L"first"));
  auto second = NewEntry(L"second");
  second->m_aBagelItemList = fe::New<Entries>();
  second->m_aBagelItemList->Add(NewEntry(L"nested"));
  auto ownRange = fe::New<Consts::KySRangeInfo>();
  ownRange->m_dMaximum = 4.0;
  second->m_rangeInfo = ownRange;
  root->m_aBagelItemList->Add(second);

  ConversionContext ctx;
  auto* n = ToNative<::KySBagelItemInfo>(root, ctx);
  ASSERT_NE(n, nullptr);
  ASSERT_NE(root->m_rangeInfo, nullptr);
  ASSERT_NE((*root->m_aBagelItemList)[0]->m_rangeInfo, nullptr);
  // The same object must still be there; an equal copy would not pass.
  EXPECT_EQ(second->m_rangeInfo, ownRange);
  ASSERT_NE((*second->m_aBagelItemList)[0]->m_rangeInfo, nullptr);

  ASSERT_EQ(n->m_aBagelItemList.GetCount(), 2u);
  // Walks the nodes by hand to show that the entries keep the order in which they were added.
  const ::KySBagelItemInfo& first = n->m_aBagelItemList.GetHeadNode()->m_Element;
  const ::KySBagelItemInfo& secondNative = n->m_aBagelItemList.GetHeadNode()->m_pNext->m_Element;
  EXPECT_EQ(first.m_sBagelItemText, CString(L"first"));
  // The new ranges carry the twin defaults: zero item state, precision -1.
  EXPECT_EQ(first.m_rangeInfo.m_iPrecision, -1);
  EXPECT_EQ(static_cast<int>(first.m_rangeInfo.isVisible), 0);
  EXPECT_EQ(secondNative.m_rangeInfo.m_dMaximum, 4.0);
  ASSERT_EQ(secondNative.m_aBagelItemList.GetCount(), 1u);
  EXPECT_EQ(secondNative.m_aBagelItemList.GetHeadNode()->m_Element.m_sBagelItemText, CString(L"nested"));
  // The root itself was given a range too, here seen through the default tick frequency.
  EXPECT_EQ(n->m_rangeInfo.m_dTickFrequency, 0.001);
}

TEST(BagelRecordsTest, NativeTreeKeepsItsShapeAndValuesWithoutMember) {
  ::KySBagelItemInfo leaf;
  leaf.m_eBagelItemType = ::KyEBagelItemType::eBIT_OrthoMarkTooth_MarkWithItemText;
  // This number names no member, so it must be carried as a plain number in both directions and
  // show up as the text 37.
  leaf.m_eToolTip = static_cast<::KyEToolTip>(37);
  ::KySBagelItemInfo middle;
  middle.m_eBagelItemType = ::KyEBagelItemType::eBIT_ToolSlider;
  // The list holds its elements by value, so the leaf must be added before middle is added to
  // root; a later change to middle would not reach the copy.
  middle.m_aBagelItemList.AddTail(leaf);
  ::KySBagelItemInfo root;
  root.m_aBagelItemList.AddTail(middle);
  root.m_aBagelItemList.AddTail(leaf);
  auto t = ToFrontEnd(root);
  ASSERT_EQ(t->m_aBagelItemList->Count(), 2u);
  auto& m = (*t->m_aBagelItemList)[0];
  // The numbers 209 and 215 tie the front-end enum to the native members set above.
  EXPECT_EQ(static_cast<int32_t>(m->m_eBagelItemType), 209);
  ASSERT_EQ(m->m_aBagelItemList->Count(), 1u);
  EXPECT_EQ(static_cast<int32_t>((*m->m_aBagelItemList)[0]->m_eBagelItemType), 215);
  EXPECT_EQ(Text((*m->m_aBagelItemList)[0]->m_eToolTip), L"37");
  // The second leaf is an entry of its own without sub-entries, not shared with the one below
  // middle.
  EXPECT_EQ((*t->m_aBagelItemList)[1]->m_aBagelItemList->Count(), 0u);
  ConversionContext ctx;
  auto* back = ToNative<::KySBagelItemInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, root);
}

// The attribute on a field names the enum member that means no value for it. The field is looked
// up by its text name, so renaming a member in the twin makes the lookup fail here.
TEST(BagelRecordsTest, TwinMarksTheNoValueOfItsToolTipsAndIcon) {
  const fe::Type& type = Entry::TypeOf();
  struct Case {
    const wchar_t* field;
    const wchar_t* noValue;
  };
  for (const Case& c : {Case{L"m_eDisabledToolTip", L"eDTT_Ignore"}, Case{L"m_eToolTip", L"eTT_Ignore"},
                        Case{L"m_eAddonIcon", L"eAIT_Ignore"}}) {
    const fe::FieldInfo* field = type.GetField(c.field);
    ASSERT_NE(field, nullptr) << c.field;
    auto attribute = field->GetCustomAttribute<KyCIgnoreValueAttribute>();
    ASSERT_NE(attribute, nullptr) << c.field;
    // The value is compared by member name, since ToString of the boxed enum gives that name.
    EXPECT_EQ(attribute->Value().ToObject()->ToString(), c.noValue);
  }
  // Three numbers spread over a long enum, so a member added or removed before one of them shows
  // up as a shift.
  EXPECT_EQ(static_cast<int32_t>(Consts::KyEBagelItemType::eBIT_ToolStackDesignConnector), 97);
  EXPECT_EQ(static_cast<int32_t>(Consts::KyEBagelItemType::eBIT_PickScanbody), 137);
  EXPECT_EQ(static_cast<int32_t>(Consts::KyEBagelItemType::eBIT_AnalyzingToolShadeAnalysis), 199);
}

// A tree that holds itself or an ancestor is refused before any range is
// stored into the caller's entries.
TEST(BagelRecordsTest, CycleIsRefusedBeforeAnyEntryIsGivenARange) {
  auto root = NewEntry(L"root");
  auto child = NewEntry(L"child");
  root->m_aBagelItemList = fe::New<Entries>();
  root->m_aBagelItemList->Add(child);
  child->m_aBagelItemList = fe::New<Entries>();
  // The leaf stands before root in the list. A converter that stored ranges while walking would
  // reach the leaf before it met the cycle.
  child->m_aBagelItemList->Add(NewEntry(L"leaf"));
  child->m_aBagelItemList->Add(root);
  ConversionContext ctx;
  EXPECT_THROW(ToNative<::KySBagelItemInfo>(root, ctx), fe::InvalidOperationException);
  // A refused conversion leaves nothing behind in the context.
  EXPECT_EQ(ctx.Size(), 0u);
  EXPECT_EQ(root->m_rangeInfo, nullptr);
  EXPECT_EQ(child->m_rangeInfo, nullptr);
  EXPECT_EQ((*child->m_aBagelItemList)[0]->m_rangeInfo, nullptr);
  // So is the list of entries converted on its own.
  EXPECT_THROW(Marshal<::KySBagelItemInfo>::ListToNative(root->m_aBagelItemList.get(), ctx),
               fe::InvalidOperationException);
  // Child is the first entry of that list, and still it is not touched.
  EXPECT_EQ(child->m_rangeInfo, nullptr);
  child->m_aBagelItemList.reset(); // break the cycle for the test's own clean-up
}

TEST(BagelRecordsTest, DerivedRangeOrSubEntryFailsTheWholeConversion) {
  auto root = NewEntry(L"root");
  root->m_rangeInfo = fe::New<DerivedRange>();
  ConversionContext ctx;
  EXPECT_THROW(ToNative<::KySBagelItemInfo>(root, ctx), fe::InvalidCastException);
  EXPECT_EQ(ctx.Size(), 0u);
  // The derived range is removed first, so the second failure can come only from the derived
  // sub-entry.
  root->m_rangeInfo = nullptr;
  root->m_aBagelItemList = fe::New<Entries>();
  root->m_aBagelItemList->Add(fe::New<DerivedEntry>());
  EXPECT_THROW(ToNative<::KySBagelItemInfo>(root, ctx), fe::InvalidCastException);
  // The context was used by a failed conversion before and is still empty after another one.
  EXPECT_EQ(ctx.Size(), 0u);
}

} // namespace
