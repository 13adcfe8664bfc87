/*
 * Exercises the conversion of range records, tool lists and message data between their native form
 * and the front-end twins. ToFrontEnd turns a native record into a twin and ToNative goes back
 * through a ConversionContext; lists take the same two ways through Marshal. The tests pin where
 * the two sides start from different defaults, then change fields and compare what comes back.
 * Tristates deserve attention throughout: a native integer below zero, zero or above zero stands
 * for false, no value or true on the twin.
 */
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "generated/marshal/records/range.h"
#include "marshal/ConversionContext.h"
#include "model/KyCGuiModelAttribute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace KyCommonAPI;

namespace {

// Boxes the enumerator to reach its ToString; a value with no member prints as its number, for
// instance 17 as "17".
template <class E> std::wstring Text(E value) {
  return fe::Box<E>::Of(value)->ToString().ToStdWString();
}

// The defaults every range has natively: the item-state default with eMA_None.
void ExpectNativeDefaultRange(const ::KySRangeInfo& n) {
  EXPECT_EQ(n.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(static_cast<int>(n.isVisible), 1);
  EXPECT_EQ(static_cast<int>(n.isEnabled), 1);
  // Tristates are compared as integers: 1 is true, -1 is false and 0 would be no value.
  EXPECT_EQ(static_cast<int>(n.isSelected), -1);
  EXPECT_TRUE(n.m_bHighlight);
  EXPECT_EQ(n.m_eRangeManipulation, ::KyERangeManipulation::eRM_Unknown);
  EXPECT_EQ(n.m_dMaximum, 0.0);
  EXPECT_EQ(n.m_dMinimum, 0.0);
  EXPECT_EQ(n.m_dValue, 0.0);
  EXPECT_EQ(n.m_dInitValue, 0.0);
  EXPECT_EQ(n.m_iPrecision, -1);
  EXPECT_EQ(n.m_sUnit, CString(L"##ignore##"));
  EXPECT_EQ(n.m_dSlidebarSlideFactor, 1.0);
  EXPECT_EQ(n.m_dTickFrequency, 0.001);
  EXPECT_EQ(static_cast<int>(n.m_bIsSnapToTickEnabled), 1);
  EXPECT_EQ(static_cast<int>(n.m_tsHasValueChanges), -1);
  EXPECT_EQ(static_cast<int>(n.m_tsIsMinMaxGUIValidationActive), 1);
}

TEST(RangeRecordsTest, DefaultNativeRangeReachesTheFrontEndWithItsItemState) {
  ::KySRangeInfo n;
  ExpectNativeDefaultRange(n);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(t->eMsgAction, Consts::KyEMessageAction::eMA_None);
  EXPECT_EQ(t->isVisible, std::optional<bool>(true));
  EXPECT_EQ(t->isEnabled, std::optional<bool>(true));
  // Native -1 arrives as a present false, not as an empty optional.
  EXPECT_EQ(t->isSelected, std::optional<bool>(false));
  EXPECT_EQ(t->m_iPrecision, -1);
  EXPECT_EQ(t->m_sUnit, L"##ignore##");
  EXPECT_EQ(t->m_dSlidebarSlideFactor, 1.0);
  EXPECT_EQ(t->m_dTickFrequency, 0.001);
  EXPECT_EQ(t->m_bIsSnapToTickEnabled, std::optional<bool>(true));
  EXPECT_EQ(t->m_tsHasValueChanges, std::optional<bool>(false));
  EXPECT_EQ(t->m_tsIsMinMaxGUIValidationActive, std::optional<bool>(true));
  // Both bounds and the value are 0.0 by default, so the untouched range counts as invalid.
  EXPECT_FALSE(t->IsValid());
  EXPECT_TRUE(t->IsPrecisionIgnore());
}

// A twin that is constructed and a native default that is converted differ: here the item state is
// empty and the highlight is off, whereas the native record starts visible, enabled and
// highlighted.
TEST(RangeRecordsTest, TwinStartsWithZeroItemStateAndItsOwnDefaults) {
  Consts::KySRangeInfo t;
  EXPECT_EQ(t.eMsgAction, Consts::KyEMessageAction::eMA_None);
  EXPECT_FALSE(t.isVisible.has_value());
  EXPECT_FALSE(t.isEnabled.has_value());
  EXPECT_FALSE(t.isSelected.has_value());
  EXPECT_FALSE(t.m_bHighlight);
  EXPECT_EQ(Text(t.m_eRangeManipulation), L"eRM_Unknown");
  EXPECT_EQ(t.m_iPrecision, -1);
  EXPECT_EQ(t.m_sUnit, L"##ignore##");
  EXPECT_EQ(t.m_dSlidebarSlideFactor, 1.0);
  EXPECT_EQ(t.m_dTickFrequency, 0.001);
  EXPECT_EQ(t.m_bIsSnapToTickEnabled, std::optional<bool>(true));
  EXPECT_EQ(t.m_tsHasValueChanges, std::optional<bool>(false));
  EXPECT_EQ(t.m_tsIsMinMaxGUIValidationActive, std::optional<bool>(true));

  // Converted, the twin's zero item state replaces the native one.
  ConversionContext ctx;
  // The unset optionals become native 0, overwriting the 1 and -1 which the native constructor
  // puts there; precision and tick frequency agree on both sides and show no difference.
  auto* n = ToNative<::KySRangeInfo>(fe::New<Consts::KySRangeInfo>(), ctx);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(static_cast<int>(n->isVisible), 0);
  EXPECT_EQ(static_cast<int>(n->isSelected), 0);
  EXPECT_FALSE(n->m_bHighlight);
  EXPECT_EQ(n->m_iPrecision, -1);
  EXPECT_EQ(n->m_dTickFrequency, 0.001);
}

TEST(RangeRecordsTest, TwinNamesTheSliderModel) {
  auto attribute = Consts::KySRangeInfo::TypeOf().GetCustomAttribute<KyCGuiModelAttribute>();
  ASSERT_NE(attribute, nullptr);
  EXPECT_EQ(attribute->TypeOrName().Get<fe::String>(), L"KyCommonGUI.Controls.KyCSliderModel, KyCommonGUI");
  EXPECT_TRUE(attribute->Parameter().IsNull());
}

TEST(RangeRecordsTest, AbsentTwinIsTheDefaultRangeAndAnotherClassGivesNone) {
  ConversionContext ctx;
  auto* n = ToNative<::KySRangeInfo>(static_cast<fe::Object*>(nullptr), ctx);
  ASSERT_NE(n, nullptr);
  ExpectNativeDefaultRange(*n);
  // An object of a different class yields a null pointer, so callers have to tell that apart from
  // the absent twin above, which yields a usable record.
  EXPECT_EQ(ToNative<::KySRangeInfo>(fe::New<Consts::KySItemInfoBase>(), ctx), nullptr);
}

TEST(RangeRecordsTest, EveryFieldRoundTripsAndValuesWithoutMemberStay) {
  ::KySRangeInfo n;
  n.eMsgAction = ::KyEMessageAction::eMA_Update;
  // 4 is a legal native true but not the canonical one: the twin stores true, and the way back
  // writes 1. The 9 below is reduced in the same way.
  n.isSelected = KyCTristate(4);
  // 17 has no member in the enumeration; it must survive as a number in both directions.
  n.m_eRangeManipulation = static_cast<::KyERangeManipulation>(17);
  n.m_dMaximum = 10.5;
  n.m_dMinimum = -2.25;
  // NaN is checked with isnan later because it compares unequal even to itself.
  n.m_dValue = std::numeric_limits<double>::quiet_NaN();
  n.m_dSmallChange = 0.1;
  n.m_dLargeChange = 1.0;
  n.m_dInitValue = 3.0;
  n.m_iPrecision = 2;
  n.m_sUnit = L"mm";
  n.m_dSlidebarSlideFactor = 0.5;
  n.m_dTickFrequency = 0.25;
  // False and no value have to stay distinct: this -1 returns as -1, and the 0 given to the
  // min-max flag below returns as 0.
  n.m_bIsSnapToTickEnabled = KyCTristate(-1);
  n.m_tsHasValueChanges = KyCTristate(9);
  n.m_tsIsMinMaxGUIValidationActive = KyCTristate(0);
  auto t = ToFrontEnd(n);
  EXPECT_EQ(Text(t->m_eRangeManipulation), L"17");
  ConversionContext ctx;
  auto* back = ToNative<::KySRangeInfo>(t, ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->eMsgAction, ::KyEMessageAction::eMA_Update);
  EXPECT_EQ(static_cast<int>(back->isSelected), 1);
  EXPECT_EQ(static_cast<int32_t>(back->m_eRangeManipulation), 17);
  EXPECT_EQ(back->m_dMaximum, 10.5);
  EXPECT_EQ(back->m_dMinimum, -2.25);
  EXPECT_TRUE(std::isnan(back->m_dValue));
  EXPECT_EQ(back->m_dSmallChange, 0.1);
  EXPECT_EQ(back->m_dLargeChange, 1.0);
  EXPECT_EQ(back->m_dInitValue, 3.0);
  EXPECT_EQ(back->m_iPrecision, 2);
  EXPECT_EQ(back->m_sUnit, CString(L"mm"));
  EXPECT_EQ(back->m_dSlidebarSlideFactor, 0.5);
  EXPECT_EQ(back->m_dTickFrequency, 0.25);
  EXPECT_EQ(static_cast<int>(back->m_bIsSnapToTickEnabled), -1);
  EXPECT_EQ(static_cast<int>(back->m_tsHasValueChanges), 1);
  EXPECT_EQ(static_cast<int>(back->m_tsIsMinMaxGUIValidationActive), 0);

  // An absent unit gives the empty string, not the marker.
  t->m_sUnit = fe::String();
  auto* cleared = ToNative<::KySRangeInfo>(t, ctx);
  ASSERT_NE(cleared, nullptr);
  EXPECT_TRUE(cleared->m_sUnit.IsEmpty());
}

TEST(RangeRecordsTest, ValidUnlessBoundsAndValueAreAllExactlyZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double minimum, maximum, value;
    bool valid;
  };
  // The row with minimum 1.0 and maximum 0.0 shows that the order of the bounds plays no part in
  // validity.
  const Case cases[] = {
      {0.0, 0.0, 0.0, false}, {-0.0, 0.0, -0.0, false}, {0.0, 0.0, 0.5, true}, {1.0, 0.0, 0.0, true},
      {0.0, 2.0, 0.0, true},  {nan, 0.0, 0.0, true},    {0.0, 0.0, nan, true}, {1e-300, 0.0, 0.0, true},
  };
  for (const Case& c : cases) {
    Consts::KySRangeInfo t;
    t.m_dMinimum = c.minimum;
    t.m_dMaximum = c.maximum;
    t.m_dValue = c.value;
    EXPECT_EQ(t.IsValid(), c.valid) << c.minimum << " " << c.maximum << " " << c.value;
  }
}

TEST(RangeRecordsTest, PrecisionIgnoreIsExactlyMinusOne) {
  const std::pair<int32_t, bool> cases[] = {{-1, true}, {0, false}, {-2, false}, {3, false}};
  for (auto [precision, ignore] : cases) {
    Consts::KySRangeInfo t;
    t.m_iPrecision = precision;
    EXPECT_EQ(t.IsPrecisionIgnore(), ignore) << precision;
  }
}

TEST(RangeRecordsTest, ListsKeepOrderBothWaysAndAbsentElementsAreDefaultRanges) {
  NqList<::KySRangeInfo> native;
  for (int i = 0; i < 3; ++i) {
    ::KySRangeInfo r;
    r.m_iPrecision = i;
    native.AddTail(r);
  }
  auto list = Marshal<::KySRangeInfo>::ListToFrontEnd(native);
  ASSERT_EQ(list->Count(), 3u);
  EXPECT_EQ((*list)[2]->m_iPrecision, 2);
  // A null element is kept as a position and not skipped: the native list has four entries, the
  // last a default range.
  list->Add(nullptr);
  ConversionContext ctx;
  auto* back = Marshal<::KySRangeInfo>::ListToNative(list.get(), ctx);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetCount(), 4u);
  // Precisions 0, 1 and 2 identify the converted elements in order; the fourth shows -1, the
  // native default.
  int expected = 0;
  for (auto* node = back->GetHeadNode(); node != nullptr; node = node->m_pNext, ++expected)
    EXPECT_EQ(node->m_Element.m_iPrecision, expected < 3 ? expected : -1);
}

} // namespace

namespace {

// Works for both tool structs since they share the three member names; the message is an int32_t
// on the native side.
template <class T> T Tool(int32_t message, bool visible, bool enabled) {
  T tool;
  tool.eMessage = message;
  tool.bVisible = visible;
  tool.bEnabled = enabled;
  return tool;
}

// The tool lists convert as lists only; a message value with two names
// passes unchanged and prints its first name.
TEST(RangeRecordsTest, ToolListsKeepOrderValuesAndFlags) {
  NqList<::SToolInfo> tools;
  // 12 is the value with two names and 99 has none. Visibility and enablement are derived from
  // being 12 or not, so element 1 is hidden but enabled, and swapped flags would show.
  const int32_t messages[] = {1, 12, 99};
  for (int32_t message : messages)
    tools.AddTail(Tool<::SToolInfo>(message, message != 12, message == 12));
  auto list = Marshal<::SToolInfo>::ListToFrontEnd(tools);
  ASSERT_EQ(list->Count(), 3u);
  EXPECT_EQ((*list)[0]->eMessage, Consts::EWorkflowMessageMapLevel3Restoration::eWMML3R_Back);
  EXPECT_EQ(Text((*list)[1]->eMessage), L"eWMML3R_NumMessages");
  EXPECT_EQ(Text((*list)[2]->eMessage), L"99");
  EXPECT_FALSE((*list)[1]->bVisible);
  EXPECT_TRUE((*list)[1]->bEnabled);
  ConversionContext ctx;
  auto* back = Marshal<::SToolInfo>::ListToNative(list.get(), ctx);
  ASSERT_NE(back, nullptr);
  int i = 0;
  for (auto* node = back->GetHeadNode(); node != nullptr; node = node->m_pNext, ++i) {
    // Fails at compile time if the native message field becomes an enumeration, which the plain
    // comparison beneath might not reveal.
    static_assert(std::is_same_v<decltype(node->m_Element.eMessage), int32_t>);
    EXPECT_EQ(node->m_Element.eMessage, messages[i]);
    EXPECT_EQ(node->m_Element.bVisible, messages[i] != 12);
  }
  EXPECT_EQ(i, 3);

  NqList<::SMarginToolInfo> margin;
  margin.AddTail(Tool<::SMarginToolInfo>(20, true, false));
  auto marginList = Marshal<::SMarginToolInfo>::ListToFrontEnd(margin);
  EXPECT_EQ(Text((*marginList)[0]->eMessage), L"eWMML3M_FirstTool");
  // First name and tool name are the same value 20, so this comparison holds although the text
  // printed is the other name.
  EXPECT_EQ((*marginList)[0]->eMessage, Consts::EWorkflowMessageMapLevel3Margin::eWMML3M_ToolCut);
  EXPECT_EQ(
      Marshal<::SMarginToolInfo>::ListToNative(marginList.get(), ctx)->GetHeadNode()->m_Element.eMessage, 20);
}

TEST(RangeRecordsTest, MessageDataRecordsStartAtTheirDefaults) {
  ::SToolInfo tool{};
  EXPECT_EQ(tool.eMessage, 0);
  EXPECT_FALSE(tool.bVisible);
  ::SToolListMsgData tools;
  EXPECT_EQ(tools.toolList.GetCount(), 0u);
  EXPECT_EQ(tools.sliderInfo, ::KySRangeInfo());
  ::KySSetValueMsgData cad;
  static_assert(std::is_same_v<decltype(cad.eDataObject), int32_t>);
  EXPECT_EQ(cad.eDataObject, 0);
  EXPECT_EQ(cad.ValueData.uiDataTypes, 0u);
  ::KySCAISetValueMsgData cai;
  static_assert(std::is_same_v<decltype(cai.eDataObject), int32_t>);
  EXPECT_EQ(cai.ValueData.dVal, 0.0);
  Consts::KySCAISetValueResponse response;
  EXPECT_EQ(response.eDataObject, Consts::ECAIValueDataObject::eCAIVDO_Undefined);
  EXPECT_EQ(response.ValueData, nullptr);
  EXPECT_EQ(static_cast<int32_t>(Consts::ECAIValueDataObject::eCAIVDO_WMJCamConnected), 30);
  EXPECT_EQ(Text(static_cast<Consts::ECAIValueDataObject>(7)), L"7");

  // The margin jaw: the item-state default and no jaw.
  ::KySMessageGUIMarginJawData jaw;
  EXPECT_EQ(jaw.eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_TRUE(jaw.m_bHighlight);
  EXPECT_EQ(jaw.m_eMarginJawType, ::KyEMarginJawType::eMJT_Ignore);
  jaw.m_eMarginJawType = ::KyEMarginJawType::eMJT_NymJaw;
  ConversionContext ctx;
  auto* back = ToNative<::KySMessageGUIMarginJawData>(ToFrontEnd(jaw), ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, jaw);
  // An absent twin fails here, whereas an absent range twin gives the default range; the rule
  // depends on the record.
  EXPECT_THROW(ToNative<::KySMessageGUIMarginJawData>(nullptr, ctx), fe::NullReferenceException);
}

} // namespace
