/*
 * Pins the rules that decide how a record is converted between its native struct and its twin,
 * using small test records that stand for single policies. The tests go from the defaults of
 * either side through round trips, class checks, nested records and lists to move assignment, a
 * replaced conversion and self-referencing trees. What ToNative makes is entered in the
 * ConversionContext passed to it, which releases it again; the returned pointers depend on that
 * context. After a failed conversion the context is expected to be empty. Defaults such as
 * ##ignore## reveal whether a field was written or left alone.
 */
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/testing/policies.h"
#include "marshal/MarshalRules.h"
#include "model/KyCommonAPIModule.h"
#include "model/native/KyNativeHooks.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

using namespace KyCommonAPI;

namespace {

// Twin classes derived from a record's twin: not the exact class.
class DerivedLeaf : public Consts::KyTestLeaf {
public:
  FE_DECLARE_TYPE()
};
// The local static builds the description once, on the first call. Its two name parts reappear as
// Tests.DerivedLeaf in the type errors expected further down.
const fe::Type& DerivedLeaf::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"DerivedLeaf").Base<Consts::KyTestLeaf>().Build();
  return type;
}
class DerivedTyped : public Consts::KyTestTyped {
public:
  FE_DECLARE_TYPE()
};
const fe::Type& DerivedTyped::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"DerivedTyped").Base<Consts::KyTestTyped>().Build();
  return type;
}
class DerivedTypedExact : public Consts::KyTestTypedExact {
public:
  FE_DECLARE_TYPE()
};
// Counterpart for the exact schema: an instance of this class has to give a null pointer.
const fe::Type& DerivedTypedExact::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"Tests", L"DerivedTypedExact")
                                    .Base<Consts::KyTestTypedExact>()
                                    .Build();
  return type;
}

fe::Ref<Consts::KyTestLeaf> Leaf(const wchar_t* name, int32_t number) {
  auto leaf = fe::New<Consts::KyTestLeaf>();
  leaf->m_sName = fe::String(name);
  leaf->m_iNumber = number;
  return leaf;
}

TEST(RecordRulesTest, NativeDefaultsOfEveryKind) {
  ::KyTestKinds n;
  // Base built without item defaults.
  EXPECT_EQ(n.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(n.isVisible, 0);
  EXPECT_FALSE(n.m_bHighlight);
  EXPECT_EQ(n.m_sText, L"text");
  EXPECT_EQ(n.m_eColour, ::ETestColour::eTC_Blue);
  EXPECT_EQ(static_cast<int32_t>(n.m_eRaw), 5);
  EXPECT_EQ(n.m_tsFlag, 1);
  EXPECT_TRUE(n.m_bFlag);
  EXPECT_EQ(n.m_iInt16, -2);
  EXPECT_EQ(n.m_uiInt16, 65535);
  EXPECT_EQ(n.m_uiInt32, 0xFFFFFFFFu);
  EXPECT_EQ(n.m_uiInt64, 0x8000000000000000ull);
  EXPECT_EQ(n.m_fFloat, 1.5f);
  EXPECT_EQ(n.m_dDouble, 0.001);
  // The bit pattern is compared since NaN equals nothing; it also pins the sign bit, which isnan
  // would ignore.
  EXPECT_EQ(std::bit_cast<uint64_t>(n.m_dNegNaN), 0xFFF8000000000000ull);
  EXPECT_EQ(n.m_hHandle, nullptr);
  // The item state is the member's own default.
  EXPECT_EQ(n.m_item.eMsgAction, ::KyEMessageAction::eMA_Create);
  // Three ways to build a key member.
  EXPECT_EQ(n.m_menuKey.m_iTarget, 0);
  EXPECT_TRUE(n.m_menuKey.m_sTargetID.IsEmpty());
  EXPECT_EQ(n.m_contextKey.m_iTarget, 3);
  EXPECT_EQ(n.m_contextKey.m_iTargetKind, 0);
  EXPECT_EQ(n.m_contextKey.m_sTargetID, L"0");
  EXPECT_TRUE(n.m_selectionKey.m_sTargetID.IsEmpty());
  EXPECT_EQ(n.m_aLeaves.GetCount(), 0u);
  // The default is the thread that constructs the record, so the check holds only while
  // construction and comparison run on the same thread.
  EXPECT_EQ(n.m_uiThreadID, KyNativeHooks::CurrentThreadId());
  for (uint16_t w : n.m_awReserved)
    EXPECT_EQ(w, 0);
  EXPECT_EQ(n.m_sNotCarried, L"##ignore##");
}

// Hardly matches the native side: the text is the marker instead of "text", the colour eTC_Red
// instead of eTC_Blue, the flag false instead of 1. Code that creates a twin can't rely on native
// defaults.
TEST(RecordRulesTest, TwinDefaultsAreOnlyThoseTheSchemaNames) {
  Consts::KyTestKinds t;
  EXPECT_EQ(t.eMsgAction, Consts::KyEMessageAction::eMA_None);
  EXPECT_EQ(t.m_sText, L"##ignore##");
  EXPECT_EQ(t.m_eColour, Consts::ETestColour::eTC_Red);
  EXPECT_EQ(t.m_tsFlag, false);
  EXPECT_FALSE(t.m_bFlag);
  EXPECT_EQ(t.m_iInt32, 0);
  EXPECT_TRUE(std::isnan(t.m_dDouble));
  // Zero here but NaN natively, the reverse of m_dDouble, which is NaN here and 0.001 natively.
  EXPECT_TRUE(t.m_dNegNaN == 0.0);
  ASSERT_NE(t.m_item, nullptr);
  EXPECT_EQ(t.m_item->eMsgAction, Consts::KyEMessageAction::eMA_None);
  // Some nested members start absent and others as objects or empty lists, so a null test is
  // needed per member.
  EXPECT_EQ(t.m_menuKey, nullptr);
  ASSERT_NE(t.m_selectionKey, nullptr);
  ASSERT_NE(t.m_aLeaves, nullptr);
  EXPECT_EQ(t.m_aLeaves->Count(), 0u);
  EXPECT_EQ(t.m_aMaybe, nullptr);
  EXPECT_TRUE(t.m_sNotCarried.IsNull());
  EXPECT_EQ(t.m_sFrontEndOnly, L"fe");
  Consts::KyTestFrontEndOnly feOnly;
  EXPECT_EQ(feOnly.m_sText, L"x");
}

TEST(RecordRulesTest, TwinConstructorsWithArgumentsAndTextForm) {
  // Two arguments leave m_iInt32 at 0, while the constructor with a third one also sets it to 5.
  Consts::KyTestKinds t(fe::String(L"a"), Consts::ETestColour::eTC_Blue);
  EXPECT_EQ(t.m_sText, L"a");
  EXPECT_EQ(t.m_iInt32, 0);
  Consts::KyTestKinds u(fe::String(L"b"), Consts::ETestColour::eTC_Red, true);
  EXPECT_EQ(u.m_tsFlag, true);
  EXPECT_EQ(u.m_iInt32, 5);
  // The text form names aliases by their first member and absent keys as nothing.
  t.m_tsFlag = std::nullopt;
  // Five parts separated by slashes: text, colour, flag, menu key and number of leaves. Flag and
  // key are absent, hence three slashes in a row. The colour was set as eTC_Blue, which shares its
  // value with eTC_Green.
  EXPECT_EQ(t.ToString(), L"a/eTC_Green///0");
  t.m_menuKey = fe::New<Consts::KyCMenuKey>();
  t.m_aLeaves->Add(Leaf(L"x", 1));
  t.m_tsFlag = true;
  EXPECT_EQ(t.ToString().ToStdWString(),
            std::wstring(L"a/eTC_Green/True/") + t.m_menuKey->ToString().ToStdWString() + L"/1");
}

TEST(RecordRulesTest, RoundTripKeepsEveryCarriedField) {
  ::KyTestKinds n;
  n.eMsgAction = ::KyEMessageAction::eMA_Update;
  n.isVisible = 9;
  n.m_sText = L"";
  n.m_eRaw = static_cast<::ETestColour>(77);
  // -4 becomes false on the twin and returns as -1; isVisible goes from 9 to true and back as 1.
  n.m_tsFlag = -4;
  n.m_iInt64 = -(1ll << 40);
  n.m_uiInt64 = 1ull << 63;
  n.m_dDouble = -0.25;
  n.m_hHandle = reinterpret_cast<void*>(0x1234);
  n.m_lParam = -17;
  n.m_item.isSelected = 1;
  n.m_menuKey.Init(41, 3, CString(L"m"));
  // The numeric target 12 is read back from the twin as the text "12".
  n.m_controlKey.Init(4, 0, 12u);
  n.m_aLeaves.AddTail(::KyTestLeaf());
  n.m_sNotCarried = L"native only";
  n.m_sToFrontEnd = L"out";
  n.m_sToNative = L"in";
  n.m_uiThreadID = 4711;
  n.m_awReserved[3] = 5;

  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->isVisible, true);
  EXPECT_EQ(t->m_sText, L"");
  // Empty and absent are different states on the twin, and native texts arrive as the former.
  EXPECT_FALSE(t->m_sText.IsNull());
  EXPECT_EQ(static_cast<int32_t>(t->m_eRaw), 77);
  EXPECT_EQ(t->m_tsFlag, false);
  EXPECT_EQ(t->m_lParam, -17);
  EXPECT_EQ(t->m_hHandle, 0x1234);
  EXPECT_EQ(t->m_item->isSelected, true);
  EXPECT_EQ(t->m_menuKey->GetTargetID(), L"m");
  EXPECT_EQ(t->m_controlKey->GetTargetID(), L"12");
  EXPECT_EQ(t->m_aLeaves->Count(), 1u);
  EXPECT_EQ((*t->m_aLeaves)[0]->m_sName, L"##ignore##");
  EXPECT_TRUE(t->m_sNotCarried.IsNull());
  EXPECT_EQ(t->m_sToFrontEnd, L"out");
  EXPECT_TRUE(t->m_sToNative.IsNull());
  EXPECT_EQ(t->m_uiThreadID, 4711u);
  // Fills both one-way fields: m_sToNative is taken over below, while the text put in
  // m_sToFrontEnd must not arrive.
  t->m_sToNative = fe::String(L"back");
  t->m_sToFrontEnd = fe::String(L"ignored");

  ConversionContext ctx;
  ::KyTestKinds* back = ToNative<::KyTestKinds>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->eMsgAction, ::KyEMessageAction::eMA_Update);
  EXPECT_EQ(back->isVisible, 1);
  EXPECT_EQ(back->m_tsFlag, -1);
  EXPECT_EQ(static_cast<int32_t>(back->m_eRaw), 77);
  EXPECT_EQ(back->m_iInt64, -(1ll << 40));
  EXPECT_EQ(back->m_uiInt64, 1ull << 63);
  EXPECT_EQ(back->m_dDouble, -0.25);
  EXPECT_EQ(back->m_hHandle, reinterpret_cast<void*>(0x1234));
  EXPECT_EQ(back->m_item.isSelected, 1);
  EXPECT_TRUE(back->m_menuKey == n.m_menuKey);
  EXPECT_EQ(back->m_aLeaves.GetCount(), 1u);
  // Not carried back: the native defaults stay.
  EXPECT_EQ(back->m_sNotCarried, L"##ignore##");
  EXPECT_EQ(back->m_sToFrontEnd, L"##ignore##");
  EXPECT_EQ(back->m_sToNative, L"back");
  // The number of the source record overrides the thread that constructed this one.
  EXPECT_EQ(back->m_uiThreadID, 4711u);
  // Element 3 was 5 in the source; the reserved words are not carried, so the copy has 0.
  EXPECT_EQ(back->m_awReserved[3], 0);
}

TEST(RecordRulesTest, TextsAbsentAgainstEmptyAgainstMarker) {
  ::KyTestLeaf n;
  EXPECT_EQ(ToFrontEnd(n)->m_sName, L"##ignore##");
  struct Case {
    fe::String text;
    const wchar_t* native;
  };
  const wchar_t withZero[] = {L'a', L'\0', L'b'};
  // The native side has no absent text: null and empty both become "", and the marker passes like
  // other text. Of the three characters a, zero, b just "a" survives, because the native string
  // ends at the first zero.
  const Case cases[] = {
      {fe::String(), L""},
      {fe::String(L""), L""},
      {fe::String(L"##ignore##"), L"##ignore##"},
      {fe::String(withZero, 3), L"a"},
  };
  for (const Case& c : cases) {
    ConversionContext ctx;
    auto twin = Leaf(L"", 0);
    twin->m_sName = c.text;
    EXPECT_EQ(ToNative<::KyTestLeaf>(twin, ctx)->m_sName, c.native);
  }
}

// Two outcomes must be kept apart: a twin of an unacceptable class gives a null pointer, while an
// absent twin throws unless the record has a default to stand in.
TEST(RecordRulesTest, ExactClassTests) {
  ConversionContext ctx;
  auto derived = fe::New<DerivedLeaf>();
  EXPECT_EQ(ToNative<::KyTestLeaf>(derived, ctx), nullptr);
  EXPECT_THROW(ToNative<::KyTestLeaf>(fe::Ref<fe::Object>(), ctx), fe::NullReferenceException);
  // Typed: derived classes pass where the schema says derived, not where it says exact.
  EXPECT_NE(ToNative<::KyTestTyped>(fe::New<DerivedTyped>(), ctx), nullptr);
  EXPECT_EQ(ToNative<::KyTestTypedExact>(fe::New<DerivedTypedExact>(), ctx), nullptr);
  EXPECT_NE(Marshal<::KyTestTypedExact>::ToNativeTyped(fe::New<Consts::KyTestTypedExact>().get(), ctx),
            nullptr);
  EXPECT_EQ(ToNative<::KyTestTyped>(fe::New<Consts::KyTestLeaf>(), ctx), nullptr);
  // An absent typed record fails at its first own field.
  EXPECT_THROW(Marshal<::KyTestTyped>::ToNativeTyped(nullptr, ctx), fe::NullReferenceException);
  // A record whose absent twin stands for its default.
  auto* byDefault = ToNative<::KyTestDefaulting>(fe::Ref<fe::Object>(), ctx);
  ASSERT_NE(byDefault, nullptr);
  EXPECT_EQ(byDefault->m_iNumber, 7);
}

// Kept means that a null nested twin leaves the native member as its constructor made it. The
// values ##ignore## and -1 come from the native leaf; a fresh twin leaf would give "" and 0.
TEST(RecordRulesTest, NestedKeptLeavesTheNativeDefault) {
  ConversionContext ctx;
  auto twin = fe::New<Consts::KyTestKept>();
  auto* n = ToNative<::KyTestKept>(twin, ctx);
  EXPECT_EQ(n->m_leaf.m_sName, L"##ignore##");
  EXPECT_EQ(n->m_leaf.m_iNumber, -1);
  twin->m_leaf = Leaf(L"n", 3);
  n = ToNative<::KyTestKept>(twin, ctx);
  EXPECT_EQ(n->m_leaf.m_sName, L"n");
  EXPECT_EQ(n->m_leaf.m_iNumber, 3);
}

// A nested record or list element of a class derived from the field's twin is
// neither kept at its default nor dropped: the whole conversion fails with the
// type error naming the enclosing record and the field, and keeps nothing.
TEST(RecordRulesTest, DerivedNestedRecordOrListElementIsATypeErrorNamingTheField) {
  struct Row {
    const char* name;
    void (*arrange)(Consts::KyTestKept&);
    const wchar_t* text;
  };
  const Row rows[] = {
      {"nested record", [](Consts::KyTestKept& t) { t.m_leaf = fe::New<DerivedLeaf>(); },
       L"KyTestKept.m_leaf takes exactly KyCommonAPI.Consts.KyTestLeaf, not Tests.DerivedLeaf."},
      {"list element",
       [](Consts::KyTestKept& t) {
         t.m_leaf = Leaf(L"first", 1);
         t.m_aLeaves = fe::New<fe::List<fe::Ref<Consts::KyTestLeaf>>>();
         t.m_aLeaves->Add(Leaf(L"first", 1));
         // The acceptable element comes first, so checking just the head of the list would not be
         // enough.
         t.m_aLeaves->Add(fe::New<DerivedLeaf>());
       },
       L"KyTestKept.m_aLeaves takes exactly KyCommonAPI.Consts.KyTestLeaf, not Tests.DerivedLeaf."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto twin = fe::New<Consts::KyTestKept>();
    row.arrange(*twin);
    ConversionContext ctx;
    try {
      ToNative<::KyTestKept>(twin, ctx);
      ADD_FAILURE() << "no type error";
    } catch (const fe::InvalidCastException& e) {
      EXPECT_EQ(e.Message(), row.text);
    }
    EXPECT_EQ(ctx.Size(), 0u);
  }
  // A list converted on its own names its element class.
  auto leaves = fe::New<fe::List<fe::Ref<Consts::KyTestLeaf>>>();
  leaves->Add(fe::New<DerivedLeaf>());
  ConversionContext ctx;
  try {
    Marshal<::KyTestLeaf>::ListToNative(leaves.get(), ctx);
    ADD_FAILURE() << "no type error";
  } catch (const fe::InvalidCastException& e) {
    EXPECT_EQ(e.Message(), L"A list of KyTestLeaf takes exactly KyCommonAPI.Consts.KyTestLeaf, not Tests.DerivedLeaf.");
  }
}

TEST(RecordRulesTest, NestedRequiredFailsUnlessTheRecordDefaults) {
  auto twin = fe::New<Consts::KyTestRequired>();
  // Absent lists of records or enumerations make this record fail too, so they are filled in with
  // empty ones; the missing m_leaf is then the single cause of the exception.
  twin->m_aLeaves = fe::New<fe::List<fe::Ref<Consts::KyTestLeaf>>>();
  twin->m_aColours = fe::New<fe::List<Consts::ETestColour>>();
  {
    ConversionContext ctx;
    EXPECT_THROW(ToNative<::KyTestRequired>(twin, ctx), fe::NullReferenceException);
    EXPECT_EQ(ctx.Size(), 0u);
  }
  twin->m_leaf = Leaf(L"r", 1);
  ConversionContext ctx;
  auto* n = ToNative<::KyTestRequired>(twin, ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->m_leaf.m_sName, L"r");
  // The absent defaulting record gave its default record.
  EXPECT_EQ(n->m_defaulting.m_iNumber, 7);
  // The default goes into the native record alone; the caller's twin is left unfilled, unlike
  // under the policy tested next.
  EXPECT_EQ(twin->m_defaulting, nullptr);
}

// A conversion with a side effect on its input: the caller's twin has no leaf before the call and
// refers to one afterwards, so code that reads the twin later sees a new object.
TEST(RecordRulesTest, NestedFilledStoresANewTwinIntoTheCallersObject) {
  ConversionContext ctx;
  auto twin = fe::New<Consts::KyTestFilled>();
  auto* n = ToNative<::KyTestFilled>(twin, ctx);
  ASSERT_NE(twin->m_leaf, nullptr);
  // The member receives the twin defaults, not the native ones.
  EXPECT_EQ(n->m_leaf.m_sName, L"");
  EXPECT_EQ(n->m_leaf.m_iNumber, 0);
}

// One row per list element kind: what an absent list, a list of another
// class and a present list give, under both list policies.
TEST(RecordRulesTest, ListPolicies) {
  auto texts = fe::New<fe::List<fe::String>>();
  texts->Add(fe::String(L"a"));
  // The absent text in the middle must keep its place: it becomes "" and "c" stays third.
  texts->Add(fe::String());
  texts->Add(fe::String(L"c"));
  auto colours = fe::New<fe::List<Consts::ETestColour>>();
  colours->Add(Consts::ETestColour::eTC_Blue);
  colours->Add(static_cast<Consts::ETestColour>(9));
  auto numbers = fe::New<fe::List<uint32_t>>();
  numbers->Add(4);
  numbers->Add(5);
  auto leaves = fe::New<fe::List<fe::Ref<Consts::KyTestLeaf>>>();
  leaves->Add(Leaf(L"first", 1));
  leaves->Add(Leaf(L"last", 2));
  auto wrongClass = fe::New<fe::List<int32_t>>();
  wrongClass->Add(1);

  // Kept: absent lists leave the member empty.
  {
    ConversionContext ctx;
    auto twin = fe::New<Consts::KyTestKept>();
    auto* n = ToNative<::KyTestKept>(twin, ctx);
    EXPECT_EQ(n->m_aLeaves.GetCount() + n->m_aTexts.GetCount() + n->m_aColours.GetCount() +
                  n->m_aNumbers.GetCount(),
              0u);
    twin->m_aLeaves = leaves;
    twin->m_aTexts = texts;
    twin->m_aColours = colours;
    twin->m_aNumbers = numbers;
    n = ToNative<::KyTestKept>(twin, ctx);
    ASSERT_EQ(n->m_aLeaves.GetCount(), 2u);
    EXPECT_EQ(n->m_aLeaves.GetHeadNode()->m_Element.m_sName, L"first");
    EXPECT_EQ(n->m_aLeaves.GetHeadNode()->m_pNext->m_Element.m_iNumber, 2);
    ASSERT_EQ(n->m_aTexts.GetCount(), 3u);
    EXPECT_EQ(n->m_aTexts.GetHeadNode()->m_pNext->m_Element, L"");
    EXPECT_EQ(n->m_aTexts.GetHeadNode()->m_pNext->m_pNext->m_Element, L"c");
    ASSERT_EQ(n->m_aColours.GetCount(), 2u);
    EXPECT_EQ(static_cast<int32_t>(n->m_aColours.GetHeadNode()->m_pNext->m_Element), 9);
    EXPECT_EQ(n->m_aNumbers.GetHeadNode()->m_Element, 4u);
  }
  // A list of another class gives an empty native list.
  {
    ConversionContext ctx;
    auto twin = fe::New<Consts::KyTestKept>();
    twin->m_aLeaves = fe::Ref<fe::List<fe::Ref<Consts::KyTestLeaf>>>();
    // wrongClass holds one element, so a count of 0 shows that the list was refused as a whole and
    // nothing was taken from it. This is milder than a derived element in a list of the right
    // class, which throws.
    EXPECT_EQ(Marshal<::KyTestLeaf>::ListToNative(wrongClass.get(), ctx)->GetCount(), 0u);
    EXPECT_EQ(Rules::TextListToNative(wrongClass.get(), ctx)->GetCount(), 0u);
    // The outer parentheses stop the macro from splitting its arguments at the comma between the
    // template arguments.
    EXPECT_EQ((Rules::ValueListToNative<uint32_t, uint32_t>(wrongClass.get(), ctx, false)->GetCount()), 0u);
    EXPECT_EQ((Rules::ValueListToNative<::ETestColour, Consts::ETestColour>(wrongClass.get(), ctx, true)
                   ->GetCount()),
              0u);
  }
  // Converted: an absent list of records or enumerations fails, of texts or numbers gives empty.
  struct Row {
    const char* name;
    bool leaves, colours;
    bool fails;
  };
  // Texts and numbers are absent in all three rows; the first row shows that this does not fail
  // the record, so the failures in the other two come from the missing list.
  const Row rows[] = {
      {"all present", true, true, false},
      {"records absent", false, true, true},
      {"enumerations absent", true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ConversionContext ctx;
    auto twin = fe::New<Consts::KyTestRequired>();
    twin->m_leaf = Leaf(L"x", 0);
    if (row.leaves)
      twin->m_aLeaves = leaves;
    if (row.colours)
      twin->m_aColours = colours;
    if (row.fails) {
      EXPECT_THROW(ToNative<::KyTestRequired>(twin, ctx), fe::NullReferenceException);
      continue;
    }
    auto* n = ToNative<::KyTestRequired>(twin, ctx);
    EXPECT_EQ(n->m_aTexts.GetCount(), 0u);
    EXPECT_EQ(n->m_aNumbers.GetCount(), 0u);
    EXPECT_EQ(n->m_aLeaves.GetCount(), 2u);
  }
}

TEST(RecordRulesTest, NativeListsArriveInOrderAndEmptyAsEmpty) {
  ::KyTestKept n;
  auto empty = ToFrontEnd(n);
  ASSERT_NE(empty->m_aLeaves, nullptr);
  EXPECT_EQ(empty->m_aLeaves->Count(), 0u);
  ASSERT_NE(empty->m_aTexts, nullptr);
  n.m_aTexts.AddTail(CString(L"one"));
  // A default-constructed native text arrives as an empty, present string, so the twin list holds
  // no null here.
  n.m_aTexts.AddTail(CString());
  n.m_aColours.AddTail(::ETestColour::eTC_Green);
  n.m_aNumbers.AddTail(8u);
  ::KyTestLeaf leaf;
  leaf.m_iNumber = 5;
  n.m_aLeaves.AddTail(leaf);
  auto t = ToFrontEnd(n);
  ASSERT_EQ(t->m_aTexts->Count(), 2u);
  EXPECT_EQ((*t->m_aTexts)[1], L"");
  EXPECT_FALSE((*t->m_aTexts)[1].IsNull());
  EXPECT_EQ((*t->m_aColours)[0], Consts::ETestColour::eTC_Green);
  EXPECT_EQ((*t->m_aNumbers)[0], 8u);
  EXPECT_EQ((*t->m_aLeaves)[0]->m_iNumber, 5);

  // A list marked absent-when-empty stays absent until it has an element.
  ::KyTestKinds kinds;
  EXPECT_EQ(ToFrontEnd(kinds)->m_aMaybe, nullptr);
  kinds.m_aMaybe.AddTail(CString(L"x"));
  ASSERT_NE(ToFrontEnd(kinds)->m_aMaybe, nullptr);
}

TEST(RecordRulesTest, EveryFieldIsWrittenFromTheTwin) {
  // Twin values replace native defaults, also the zero ones.
  auto twin = fe::New<Consts::KyTestKinds>();
  // No value is written as 0 and replaces the native default of 1.
  twin->m_tsFlag = std::nullopt;
  ConversionContext ctx;
  // An absent menu key fails the record; the other absent keys give 0, 0, "".
  EXPECT_THROW(ToNative<::KyTestKinds>(twin, ctx), fe::NullReferenceException);
  twin->m_menuKey = fe::New<Consts::KyCMenuKey>();
  auto* n = ToNative<::KyTestKinds>(twin, ctx);
  // The marker is the twin's own default; the native default "text" is gone.
  EXPECT_EQ(n->m_sText, L"##ignore##");
  EXPECT_EQ(n->m_eColour, ::ETestColour::eTC_Red);
  EXPECT_EQ(n->m_tsFlag, 0);
  EXPECT_FALSE(n->m_bFlag);
  EXPECT_EQ(n->m_iInt32, 0);
  // 0 replaces the thread number that the native constructor filled in.
  EXPECT_EQ(n->m_uiThreadID, 0u);
  // An absent item state writes the front-end default; the filled one is also
  // stored into the caller's twin.
  EXPECT_EQ(n->m_filledItem.eMsgAction, ::KyEMessageAction::eMA_None);
  ASSERT_NE(twin->m_filledItem, nullptr);
  EXPECT_EQ(twin->m_filledItem->eMsgAction, Consts::KyEMessageAction::eMA_None);
  // The native default of this key is 3 with the text "0"; both are overwritten although the
  // twin's key is absent.
  EXPECT_EQ(n->m_contextKey.m_iTarget, 0);
  EXPECT_EQ(n->m_contextKey.m_sTargetID, L"");
}

TEST(RecordRulesTest, ConversionEntriesAreReleasedInOrder) {
  auto twin = fe::New<Consts::KyTestKept>();
  twin->m_leaf = Leaf(L"l", 1);
  twin->m_aLeaves = fe::New<fe::List<fe::Ref<Consts::KyTestLeaf>>>();
  twin->m_aLeaves->Add(Leaf(L"e", 2));
  // Declared ahead of ctx so that it is destroyed after it: the observer writes here whenever the
  // context releases something.
  struct Seen {
    std::vector<bool> texts;
  } seen;
  ConversionContext ctx;
  ctx.SetReleaseObserver(
      [](void* cookie, const void*, bool isText) { static_cast<Seen*>(cookie)->texts.push_back(isText); },
      &seen);
  ToNative<::KyTestKept>(twin, ctx);
  ctx.ReleaseAll();
  // The record (its base copies the group texts directly), the nested leaf
  // with its name, then the list, its element and the element's name.
  EXPECT_EQ(seen.texts, (std::vector<bool>{false, false, true, false, false, true}));
}

// The source stays a readable record: its list is emptied into the target, while its text is
// copied and remains on both sides.
TEST(RecordRulesTest, MoveAssignmentMovesOnlyTheLists) {
  ::KyTestKinds from;
  from.m_aLeaves.AddTail(::KyTestLeaf());
  from.m_sText = L"kept";
  ::KyTestKinds to;
  to = std::move(from);
  EXPECT_EQ(to.m_aLeaves.GetCount(), 1u);
  EXPECT_EQ(from.m_aLeaves.GetCount(), 0u);
  EXPECT_EQ(from.m_sText, L"kept");
  EXPECT_EQ(to.m_sText, L"kept");
  ::KyTestKept keptFrom;
  keptFrom.m_aTexts.AddTail(CString(L"t"));
  ::KyTestKept keptTo;
  keptTo = std::move(keptFrom);
  // Without a move of its own a record is copied.
  EXPECT_EQ(keptFrom.m_aTexts.GetCount(), 1u);
  EXPECT_EQ(keptTo.m_aTexts.GetCount(), 1u);
}

} // namespace

namespace {

TEST(RecordRulesTest, HookReplacesOneConversionOnly) {
  ::KyTestHooked n;
  // The front-end direction gives 30 for an untouched native record, while the way back passes 4
  // through as 4; the hook is tied to one direction.
  EXPECT_EQ(ToFrontEnd(n)->m_iNumber, 30);
  auto twin = fe::New<Consts::KyTestHooked>();
  twin->m_iNumber = 4;
  ConversionContext ctx;
  EXPECT_EQ(ToNative<::KyTestHooked>(twin, ctx)->m_iNumber, 4);
}

} // namespace

namespace {

TEST(RecordRulesTest, SelfReferencingListArrivesAbsentWhenEmpty) {
  ::KyTestTree root;
  ::KyTestTree child;
  child.m_iDepth = 1;
  root.m_aChildren.AddTail(child);
  auto t = ToFrontEnd(root);
  ASSERT_NE(t->m_aChildren, nullptr);
  ASSERT_EQ(t->m_aChildren->Count(), 1u);
  EXPECT_EQ((*t->m_aChildren)[0]->m_iDepth, 1);
  // The recursion ends in null: the child has no children, and its list is left absent; on the way
  // back the absent list turns into an empty native one.
  EXPECT_EQ((*t->m_aChildren)[0]->m_aChildren, nullptr);
  ConversionContext ctx;
  auto* back = ToNative<::KyTestTree>(t, ctx);
  ASSERT_EQ(back->m_aChildren.GetCount(), 1u);
  EXPECT_EQ(back->m_aChildren.GetHeadNode()->m_Element.m_aChildren.GetCount(), 0u);
}

fe::Ref<Consts::KyTestTree> Item(int32_t depth, std::initializer_list<fe::Ref<Consts::KyTestTree>> children = {}) {
  auto item = fe::New<Consts::KyTestTree>();
  item->m_iDepth = depth;
  if (children.size() != 0) {
    item->m_aChildren = fe::New<fe::List<fe::Ref<Consts::KyTestTree>>>();
    for (const auto& child : children)
      item->m_aChildren->Add(child);
  }
  return item;
}

// A front-end tree that holds itself or an ancestor would convert without
// end: it is refused before anything of it converts. A twin shared by two
// branches is no cycle.
TEST(RecordRulesTest, TreeWithACycleIsRefusedBeforeAnythingConverts) {
  struct Row {
    const char* name;
    fe::Ref<Consts::KyTestTree> (*build)();
  };
  const Row cycles[] = {
      {"itself", [] {
         auto root = Item(0);
         root->m_aChildren = fe::New<fe::List<fe::Ref<Consts::KyTestTree>>>();
         root->m_aChildren->Add(root);
         return root;
       }},
      {"an ancestor two levels up, behind a sound branch", [] {
         // deep is built first and gets its children last: root must exist before deep can point
         // back to it. The path is root (0), the second depth-1 item, deep (2), then root again,
         // and Item(3) ahead of it gives the walk one more sound item.
         auto deep = Item(2);
         auto root = Item(0, {Item(1, {Item(2)}), Item(1, {deep})});
         deep->m_aChildren = fe::New<fe::List<fe::Ref<Consts::KyTestTree>>>();
         deep->m_aChildren->Add(Item(3));
         deep->m_aChildren->Add(root);
         return root;
       }},
  };
  for (const Row& row : cycles) {
    SCOPED_TRACE(row.name);
    auto root = row.build();
    // Counts releases through the observer's cookie; an unchanged 0 shows that the refusal came
    // before the first entry, not that entries were made and cleaned up.
    std::size_t released = 0;
    ConversionContext ctx;
    ctx.SetReleaseObserver([](void* count, const void*, bool) { ++*static_cast<std::size_t*>(count); }, &released);
    try {
      ToNative<::KyTestTree>(root, ctx);
      ADD_FAILURE() << "no error";
    } catch (const fe::InvalidOperationException& e) {
      EXPECT_EQ(e.Message(), L"KyTestTree: the tree holds an item among its own sub-items.");
    }
    // Nothing was made, so nothing was released either.
    EXPECT_EQ(released, 0u);
    EXPECT_EQ(ctx.Size(), 0u);
    root->m_aChildren.reset();  // break the cycle for the test's own clean-up
  }

  // One twin under two branches converts in both, each copy alike.
  auto shared = Item(2, {Item(3)});
  auto root = Item(0, {Item(1, {shared}), shared});
  ConversionContext ctx;
  auto* n = ToNative<::KyTestTree>(root, ctx);
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->m_aChildren.GetCount(), 2u);
  // The first follows root, depth-1 item, shared; the second takes root's second child. Both are
  // separate native copies of one twin.
  const ::KyTestTree& viaBranch = n->m_aChildren.GetHeadNode()->m_Element.m_aChildren.GetHeadNode()->m_Element;
  const ::KyTestTree& direct = n->m_aChildren.GetHeadNode()->m_pNext->m_Element;
  EXPECT_EQ(viaBranch.m_iDepth, 2);
  EXPECT_EQ(viaBranch, direct);
  EXPECT_EQ(direct.m_aChildren.GetHeadNode()->m_Element.m_iDepth, 3);
}

// The walk itself keeps no recursion of its own: a chain as long as the
// conversion can take is walked, and a cycle at its far end is still found.
TEST(RecordRulesTest, TreeWalkFindsACycleAtTheEndOfALongChain) {
  auto root = Item(0);
  auto tail = root;
  for (int32_t depth = 1; depth < 2000; ++depth) {
    auto next = Item(depth);
    tail->m_aChildren = fe::New<fe::List<fe::Ref<Consts::KyTestTree>>>();
    tail->m_aChildren->Add(next);
    tail = next;
  }
  {
    // Converts the chain while it is still sound, so the later exception can be put down to the
    // added link and not to the length. The block ends this context before the next one starts.
    ConversionContext ctx;
    auto* n = ToNative<::KyTestTree>(root, ctx);
    ASSERT_NE(n, nullptr);
  }
  tail->m_aChildren = fe::New<fe::List<fe::Ref<Consts::KyTestTree>>>();
  // Links the last item back to the first, which makes the cycle 2000 items long.
  tail->m_aChildren->Add(root);
  ConversionContext ctx;
  EXPECT_THROW(ToNative<::KyTestTree>(root, ctx), fe::InvalidOperationException);
  // Cuts the cycle again; without this the items would keep each other alive through their
  // references.
  tail->m_aChildren.reset();
}

} // namespace
