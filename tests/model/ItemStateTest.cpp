/*
 * Checks the state fields that item, list item and portal item records share: the message action,
 * three tristates and the highlight flag. Native tristates are integers whose sign carries the
 * meaning, while the twins use an optional bool. The tests pin the constructors on both sides,
 * then the text forms, then the Marshal functions, which fill a record that the caller already
 * has. Read condenses a native record to a plain struct, so that one comparison covers all five
 * shared fields.
 */
#include "generated/marshal/records/itemstate.h"
#include "generated/native/records/itemstate.h"
#include "generated/twin/records/itemstate.h"

#include <gtest/gtest.h>

using namespace KyCommonAPI;

namespace {

// Holds the tristates as raw integers, so that comparisons are strict: 7 and 1 both mean true but
// count as different here.
struct NativeItemState {
  int32_t action;
  int32_t visible, enabled, selected;
  bool highlight;
};

// Takes the base record by reference, so list items can be passed too, and only their shared part
// is read. The values must follow the member order of NativeItemState, because the braces fill it
// by position.
NativeItemState Read(const ::KySItemInfoBase& n) {
  return {static_cast<int32_t>(n.eMsgAction), n.isVisible, n.isEnabled, n.isSelected, n.m_bHighlight};
}

// A field left out of this comparison would go unchecked in every test that compares through Read.
bool operator==(const NativeItemState& a, const NativeItemState& b) {
  return a.action == b.action && a.visible == b.visible && a.enabled == b.enabled &&
         a.selected == b.selected && a.highlight == b.highlight;
}

TEST(ItemStateTest, NativeConstructorsGiveTheDefaultsOrZero) {
  // In member order: action 1, visible and enabled set to true, selected set to false (-1),
  // highlight on.
  const NativeItemState defaults{1, 1, 1, -1, true};
  const NativeItemState zero{0, 0, 0, 0, false};
  EXPECT_TRUE(Read(::KySItemInfoBase()) == defaults);
  EXPECT_TRUE(Read(::KySItemInfoBase(true)) == defaults);
  // With false the tristates become 0, which is unset, and not -1, which would be false.
  EXPECT_TRUE(Read(::KySItemInfoBase(false)) == zero);
  EXPECT_TRUE(Read(::KySListItemInfoBase()) == defaults);
  EXPECT_TRUE(Read(::KySListItemInfoBase(false)) == zero);
}

TEST(ItemStateTest, ListItemKeepsItsOwnDefaultsWhateverTheFlag) {
  // The flag governs only the fields of the base record. The list item's own four fields get the
  // same defaults either way.
  for (bool flag : {true, false}) {
    ::KySListItemInfoBase item(flag);
    EXPECT_EQ(item.m_uiSortIndex, 0u);
    EXPECT_EQ(item.m_sGroupID, L"##ignore##");
    EXPECT_EQ(item.m_sGroupDescription, L"##ignore##");
    EXPECT_EQ(item.m_eGroupMode, ::KyEGroupMode::eGM_Ignore);
  }
}

TEST(ItemStateTest, PortalItemDefaults) {
  ::KySPortalItemInfoBase n;
  EXPECT_EQ(n.eMsgAction, ::KyEMessageAction::eMA_Create);
  EXPECT_EQ(n.isVisible, 1);
  EXPECT_EQ(n.isEnabled, 1);
  EXPECT_EQ(n.isSelected, -1);
  EXPECT_EQ(n.sPortalClientId, L"##ignore##");

  Consts::KySPortalItemInfoBase plain;
  EXPECT_EQ(plain.eMsgAction, Consts::KyEMessageAction::eMA_None);
  EXPECT_TRUE(plain.sPortalClientId.IsNull());
  Consts::KySPortalItemInfoBase withDefaults(true);
  EXPECT_EQ(withDefaults.eMsgAction, Consts::KyEMessageAction::eMA_Create);
  // Comparing an optional with a bool also proves that it is set: an unset optional equals neither
  // true nor false.
  EXPECT_EQ(withDefaults.isEnabled, true);
  EXPECT_EQ(withDefaults.isSelected, false);
  EXPECT_EQ(withDefaults.isVisible, true);
  EXPECT_EQ(withDefaults.sPortalClientId, L"##ignore##");
}

TEST(ItemStateTest, TwinConstructorsLeaveEverythingUnsetUnlessAsked) {
  // For the twins, no argument means the same as false. The native constructors work the other way
  // round: there, no argument means the same as true.
  Consts::KySItemInfoBase plain;
  Consts::KySItemInfoBase without(false);
  for (const auto* t : {&plain, &without}) {
    EXPECT_EQ(t->eMsgAction, Consts::KyEMessageAction::eMA_None);
    EXPECT_FALSE(t->isVisible.has_value());
    EXPECT_FALSE(t->isEnabled.has_value());
    EXPECT_FALSE(t->isSelected.has_value());
    EXPECT_FALSE(t->m_bHighlight);
  }
  Consts::KySItemInfoBase with(true);
  EXPECT_EQ(with.eMsgAction, Consts::KyEMessageAction::eMA_Create);
  EXPECT_EQ(with.isVisible, true);
  EXPECT_EQ(with.isEnabled, true);
  EXPECT_EQ(with.isSelected, false);
  EXPECT_TRUE(with.m_bHighlight);

  Consts::KySListItemInfoBase list;
  EXPECT_EQ(list.eMsgAction, Consts::KyEMessageAction::eMA_None);
  EXPECT_EQ(list.m_uiSortIndex, 0u);
  EXPECT_TRUE(list.m_sGroupID.IsNull());
  EXPECT_TRUE(list.m_sGroupDescription.IsNull());
  // The group mode is the exception in a plain list twin: it starts at eGM_Ignore, while the group
  // texts are absent.
  EXPECT_EQ(list.m_eGroupMode, Consts::KyEGroupMode::eGM_Ignore);
}

TEST(ItemStateTest, TextForms) {
  Consts::KySItemInfoBase plain;
  // An unset tristate prints nothing after its equals sign, and a set one prints True or False, as
  // the next case shows.
  EXPECT_EQ(plain.ToString(), L"eMA_None, Enabled=, Selected=, Visible=");
  Consts::KySItemInfoBase with(true);
  EXPECT_EQ(with.ToString(), L"eMA_Create, Enabled=True, Selected=False, Visible=True");
  Consts::KySPortalItemInfoBase portal;
  EXPECT_EQ(portal.ToString(), L"eMA_None, Enabled=, Selected=, Visible=, PortalClientId=");
  portal.sPortalClientId = fe::String(L"c7");
  // 9 is not a named action, so the text form prints the number in place of a name.
  portal.eMsgAction = static_cast<Consts::KyEMessageAction>(9);
  EXPECT_EQ(portal.ToString(), L"9, Enabled=, Selected=, Visible=, PortalClientId=c7");
}

TEST(ItemStateTest, SortIndexStatics) {
  // Sort index 0 is reserved to mean "ignore", so it cannot serve as a real position.
  EXPECT_EQ(Consts::KySListItemInfoBase::GetSortIndexIgnore(), 0u);
  EXPECT_TRUE(Consts::KySListItemInfoBase::IsSortindexIgnore(0));
  EXPECT_FALSE(Consts::KySListItemInfoBase::IsSortindexIgnore(3));
}

TEST(ItemStateTest, ToFrontEndCopiesAndMapsTristates) {
  ::KySListItemInfoBase n;
  n.eMsgAction = ::KyEMessageAction::eMA_Delete;
  // Only the sign counts on the way to the twin: 7 becomes true, -3 becomes false and 0 leaves the
  // optional unset.
  n.isVisible = 7;
  n.isEnabled = -3;
  n.isSelected = 0;
  n.m_bHighlight = false;
  n.m_uiSortIndex = 12;
  n.m_sGroupID = L"";
  n.m_eGroupMode = ::KyEGroupMode::eGM_Grouped;
  Consts::KySListItemInfoBase t;
  // The function writes into a twin supplied by the caller and makes no new one.
  MarshalKySListItemInfoBaseToFrontEnd(n, t);
  EXPECT_EQ(t.eMsgAction, Consts::KyEMessageAction::eMA_Delete);
  EXPECT_EQ(t.isVisible, true);
  EXPECT_EQ(t.isEnabled, false);
  EXPECT_FALSE(t.isSelected.has_value());
  EXPECT_FALSE(t.m_bHighlight);
  EXPECT_EQ(t.m_uiSortIndex, 12u);
  // An empty native string is a present, empty text.
  EXPECT_FALSE(t.m_sGroupID.IsNull());
  EXPECT_EQ(t.m_sGroupID, L"");
  EXPECT_EQ(t.m_sGroupDescription, L"##ignore##");
  EXPECT_EQ(t.m_eGroupMode, Consts::KyEGroupMode::eGM_Grouped);

  // An absent twin: nothing happens.
  MarshalKySItemInfoBaseToFrontEnd(n, nullptr);
}

TEST(ItemStateTest, ToNativeWritesOneMinusOneOrZero) {
  Consts::KySListItemInfoBase t;
  t.isVisible = true;
  t.isEnabled = false;
  ::KySListItemInfoBase n;
  MarshalKySListItemInfoBaseToNative(t, n);
  // The native record started with its defaults {1, 1, 1, -1, true}, so the zeros prove that unset
  // twin fields overwrite it: isSelected goes from -1 to 0.
  EXPECT_TRUE(Read(n) == (NativeItemState{0, 1, -1, 0, false}));
  // Absent group texts give empty strings, not the marker.
  EXPECT_EQ(n.m_sGroupID, L"");
  EXPECT_EQ(n.m_sGroupDescription, L"");
}

TEST(ItemStateTest, AbsentTwinReadsAsFrontEndDefaultAndAbsentTargetIsLeftAlone) {
  ::KySItemInfoBase n;
  // An absent twin does not leave the target alone: the defaults in n are replaced by zeros, as if
  // an unset twin had been given.
  MarshalKySItemInfoBaseToNative(nullptr, &n);
  EXPECT_TRUE(Read(n) == (NativeItemState{0, 0, 0, 0, false}));
  Consts::KySItemInfoBase t(true);
  // With no target there is nothing to compare; the call only has to return.
  MarshalKySItemInfoBaseToNative(&t, nullptr);

  ::KySPortalItemInfoBase p;
  MarshalKySPortalItemInfoBaseToNative(nullptr, &p);
  EXPECT_EQ(p.eMsgAction, ::KyEMessageAction::eMA_None);
  EXPECT_EQ(p.isVisible, 0);
  // The native default ##ignore## is replaced by the empty string here, so an absent twin does not
  // preserve the marker.
  EXPECT_EQ(p.sPortalClientId, L"");
}

TEST(ItemStateTest, SelfAssignmentKeepsTheRecord) {
  ::KySListItemInfoBase n;
  n.m_sGroupID = L"g";
  n.m_uiSortIndex = 4;
  auto& alias = n;
  // Source and target are the same object here. An assignment that emptied the target before
  // copying would lose the text g.
  n = alias;
  EXPECT_EQ(n.m_sGroupID, L"g");
  EXPECT_EQ(n.m_uiSortIndex, 4u);
}

} // namespace
