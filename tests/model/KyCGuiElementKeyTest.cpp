/*
 * Exercises the front-end keys that address a GUI element by target, target kind and id, and their
 * exchange with the native keys. The base key holds plain numbers; the concrete keys add
 * enumerations, whose names appear in text forms and parsing. The tests move from construction
 * through equality, hashing and the two kinds of matching to formatting and parsing, on which the
 * converter builds. Most tests run a table of cases with SCOPED_TRACE naming the failing row. An
 * absent id and an empty id are kept apart throughout, because several operations treat them
 * differently.
 */
#include "model/KyCGuiElementKey.h"
#include "frontend/Exception.h"
#include "frontend/TypeConverter.h"
#include "generated/marshal/keys/keys.h"
#include "model/KyCGuiElementKeyConverter.h"
#include "model/KyCommonAPIModule.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

using namespace KyCommonAPI;

namespace {

// The front-end keys; the native keys of the same names are reached as ::KyCMenuKey and so on.
using Consts::KyCControlKey;
using Consts::KyCGuiElementKeyBase;
using Consts::KyCGuiElementKeyConverter;
using Consts::KyCMenuKey;
using Consts::KyCNewMillContextKey;
using Consts::KyCNewMillSelectionListKey;
using Consts::KyCSelectionListKey;
using Consts::KyEControlTarget;
using Consts::KyEControlTargetKind;
using Consts::KyEGuiKeyFilter;
using Consts::KyEMenuTarget;
using Consts::KyEMenuTargetKind;
using Consts::KyENewMillContextTarget;
using Consts::KyENewMillContextTargetKind;
using Consts::KyENewMillSelectionTarget;
using Consts::KyENewMillSelectionTargetKind;
using Consts::KyESelectionTarget;
using Consts::KyESelectionTargetKind;

using MT = KyEMenuTarget;
using MTK = KyEMenuTargetKind;
using Filter = KyEGuiKeyFilter;

// Goes through Init with plain numbers, so tests can use values that no enumerator has. A null id
// gives a key whose id is absent, which differs from the empty text.
fe::Ref<KyCMenuKey> Menu(int target, int kind, const wchar_t* id) {
  auto key = fe::New<KyCMenuKey>();
  key->Init(target, kind, fe::String(id));
  return key;
}

std::wstring Text(const fe::String& s) {
  return s.ToStdWString();
}

// A class derived from a key that declares its own type: a different class.
class DerivedMenuKey : public KyCMenuKey {
public:
  FE_DECLARE_TYPE()
  using KyCMenuKey::KyCMenuKey;
};
const fe::Type& DerivedMenuKey::TypeOf() {
  // The registered constructor belongs to this type alone. The type's own identity is what makes a
  // DerivedMenuKey unequal to a KyCMenuKey with the same values.
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Tests", L"DerivedMenuKey")
                                    .Base<KyCMenuKey>()
                                    .Constructor<DerivedMenuKey>()
                                    .Build();
  return type;
}

TEST(KyCGuiElementKeyTest, AbsentIdIsNeitherEmptyNorEqualToEmptyIdButHashesAlike) {
  KyCMenuKey absent;
  KyCMenuKey empty(MT::eMT_None, MTK::eMTK_None, fe::String(L""));
  EXPECT_TRUE(absent.GetTargetID().IsNull());
  // IsEmpty asks for an id that is present and empty, so a key made without arguments does not
  // count as empty although its target and kind are 0.
  EXPECT_FALSE(absent.IsEmpty());
  EXPECT_TRUE(empty.IsEmpty());
  // Equal hashes for unequal keys are allowed. Only the reverse is required: equal keys must hash
  // alike.
  EXPECT_EQ(absent.GetHashCode(), empty.GetHashCode());
  EXPECT_FALSE(absent.Equals(&empty));
  EXPECT_TRUE(absent.Equals(&absent));
  // Two separately made keys with absent ids are equal, so absence compares as a value like any
  // other.
  EXPECT_TRUE(absent == KyCMenuKey());
  // An absent id reads as 0 and prints as nothing.
  EXPECT_EQ(absent.GetTargetIDInt(), 0);
  EXPECT_EQ(absent.GetTargetIDUInt(), 0u);
  EXPECT_EQ(Text(absent.ValuesToString()), L"0;0;");
}

TEST(KyCGuiElementKeyTest, ConstructorsSetTargetKindAndId) {
  struct Case {
    const char* name;
    fe::Ref<KyCGuiElementKeyBase> key;
    int target, kind;
    const wchar_t* id; // null: absent
  };
  // Only the constructor without arguments leaves the id absent; those with a target but no id
  // store the empty text. An unsigned id is stored as decimal text, so 4294967295u becomes
  // "4294967295" and not "-1".
  const Case cases[] = {
      {"()", fe::New<KyCControlKey>(), 0, 0, nullptr},
      {"(t)", fe::New<KyCMenuKey>(MT::eMT_Design), 41, 0, L""},
      {"(t,k)",
       fe::New<KyCSelectionListKey>(KyESelectionTarget::eST_Patient, KyESelectionTargetKind::eSTK_Case), 3, 3,
       L""},
      {"(t,k,uint)",
       fe::New<KyCNewMillContextKey>(KyENewMillContextTarget::eNMCT_Calibration,
                                     KyENewMillContextTargetKind::eNMCTK_MillDevice, 4294967295u),
       3, 0, L"4294967295"},
      {"(t,k,text)",
       fe::New<KyCNewMillSelectionListKey>(KyENewMillSelectionTarget::eNMST_DMUMagazines,
                                           KyENewMillSelectionTargetKind::eNMSTK_MillDevice,
                                           fe::String(L"m")),
       6, 1, L"m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.key->GetTargetInt(), c.target);
    EXPECT_EQ(c.key->GetTargetKindInt(), c.kind);
    // A null c.id stands for the absent id, so this check tells the first row from those that
    // expect an empty text.
    EXPECT_TRUE(c.key->GetTargetID() == c.id);
  }
}

TEST(KyCGuiElementKeyTest, TextFormsUseMemberNamesOrNumbers) {
  KyCMenuKey design(MT::eMT_Design);
  EXPECT_EQ(design.GetTarget(), MT::eMT_Design);
  EXPECT_EQ(design.GetTargetKind(), MTK::eMTK_None);
  // The separator follows both the target and the kind even when the id after them is empty, hence
  // the trailing semicolon.
  EXPECT_EQ(Text(design.ToString()), L"eMT_Design;eMTK_None;");
  EXPECT_EQ(Text(design.ValuesToString()), L"41;0;");
  EXPECT_EQ(Text(design.ToStringWithSeparator(fe::String(L" | "))), L"eMT_Design | eMTK_None | ");
  // Values without a member print as their numbers.
  design.SetTargetInt(500);
  // The doubled t belongs to the member's real name. Scripts call it by that name, as the type
  // information test shows, so renaming it would break them.
  design.SetTargettKindInt(-3);
  // The id contains the separator itself and is printed without escaping. Such a text can still be
  // read back, because parsing splits only at the first two separators.
  design.SetTargetID(fe::String(L"x;y"));
  EXPECT_EQ(Text(design.ToString()), L"500;-3;x;y");
  // The base key knows no names.
  KyCGuiElementKeyBase base;
  // Init takes the same numbers as a menu key would, but the result prints as 41 and 3 because the
  // base has no enumerations to look names up in.
  base.Init(41, 3, fe::String(L"7"));
  EXPECT_EQ(Text(base.ToString()), L"41;3;7");
  EXPECT_EQ(Text(base.ToStringWithSeparator(fe::String(L","))), L"41,3,7");
  // The object's own text form is the key's.
  const fe::Object& asObject = design;
  EXPECT_EQ(Text(asObject.ToString()), L"500;-3;x;y");
}

TEST(KyCGuiElementKeyTest, EqualityNeedsTheExactClassAndEqualValues) {
  // The reference key that the rows below vary one member at a time: target 41, kind 3, id "id".
  auto key = fe::New<KyCMenuKey>(MT::eMT_Design, MTK::eMTK_Case, fe::String(L"id"));
  struct Case {
    const char* name;
    fe::Ref<KyCGuiElementKeyBase> other;
    bool equal;
  };
  // The selection-list row has the same numbers and id and fails only because its class differs.
  // The base class row is still a KyCMenuKey, merely held through a base reference, and it is
  // equal: the class of the object counts, not that of the reference.
  const Case cases[] = {
      {"same values", fe::New<KyCMenuKey>(MT::eMT_Design, MTK::eMTK_Case, fe::String(L"id")), true},
      {"id in other case", fe::New<KyCMenuKey>(MT::eMT_Design, MTK::eMTK_Case, fe::String(L"ID")), false},
      {"other kind", fe::New<KyCMenuKey>(MT::eMT_Design, MTK::eMTK_Patient, fe::String(L"id")), false},
      {"other target", fe::New<KyCMenuKey>(MT::eMT_Mill, MTK::eMTK_Case, fe::String(L"id")), false},
      {"selection-list key",
       fe::New<KyCSelectionListKey>(static_cast<KyESelectionTarget>(41), KyESelectionTargetKind::eSTK_Case,
                                    fe::String(L"id")),
       false},
      {"derived class", fe::New<DerivedMenuKey>(MT::eMT_Design, MTK::eMTK_Case, fe::String(L"id")), false},
      {"base class", Menu(41, 3, L"id"), true},
      {"absent", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(key->Equals(c.other.get()), c.equal);
    // The static operators, fe::Equals and the member function must agree on every row; a change
    // to one of them alone would show up here.
    EXPECT_EQ(KyCGuiElementKeyBase::op_Equality(key, c.other), c.equal);
    EXPECT_EQ(KyCGuiElementKeyBase::op_Inequality(key, c.other), !c.equal);
    EXPECT_EQ(fe::Equals(key.get(), c.other.get()), c.equal);
    if (c.equal) {
      // The hash is compared only for equal keys, since unequal keys may share one.
      EXPECT_EQ(key->GetHashCode(), c.other->GetHashCode());
    }
  }
  // The operators are static and take references that may be absent, so they can answer where a
  // call on an absent key could not: two absent keys are equal, and one absent key equals no
  // present one.
  EXPECT_TRUE(KyCGuiElementKeyBase::op_Equality(nullptr, nullptr));
  EXPECT_FALSE(KyCGuiElementKeyBase::op_Equality(nullptr, key));
  EXPECT_TRUE(KyCGuiElementKeyBase::op_Inequality(nullptr, key));
}

TEST(KyCGuiElementKeyTest, HashIsIdHashPlusKindPlusTargetAndWraps) {
  auto low = Menu(1, 2, L"abc");
  const int32_t idHash = fe::String(L"abc").GetHashCode();
  // Target 1 plus kind 2 gives the 3 added to the id's hash. The sum is formed in uint32_t because
  // unsigned arithmetic wraps by definition, whereas signed overflow is undefined in C++.
  EXPECT_EQ(low->GetHashCode(), static_cast<int32_t>(static_cast<uint32_t>(idHash) + 3u));
  // Moving one unit from the target to the kind keeps the hash: it is a sum.
  EXPECT_EQ(Menu(2, 1, L"abc")->GetHashCode(), low->GetHashCode());
  // Extreme members wrap instead of overflowing.
  auto high = Menu(INT_MAX, INT_MAX, L"");
  // INT_MAX + INT_MAX is 0xFFFFFFFE in 32 bits, which is added to the hash of the empty text.
  EXPECT_EQ(high->GetHashCode(),
            static_cast<int32_t>(static_cast<uint32_t>(fe::String::Empty.GetHashCode()) + 0xFFFFFFFEu));
}

TEST(KyCGuiElementKeyTest, TargetIdReadsAsDecimalWithErrors) {
  // Separates text that is no number from a number that does not fit the requested type, because
  // the two raise different exceptions.
  enum class Outcome { Value, Format, Overflow };
  // Each id is read as a signed and as an unsigned number, with an outcome for either. The value
  // beside an outcome other than Value is only a filler and is not compared.
  struct Case {
    const wchar_t* id;
    Outcome asInt;
    int32_t intValue;
    Outcome asUInt;
    uint32_t uintValue;
  };
  // A well-formed number outside the range is an overflow and not a format error: -7 fails that
  // way as unsigned, and 2147483648, one above INT_MAX, as signed. -0 is accepted by both. Spaces
  // and the control characters from tab to carriage return are skipped at the ends, but U+00A0,
  // U+0085 and U+2028 are not. An empty id is a format error, although an absent one reads as 0.
  const Case cases[] = {
      {L"42", Outcome::Value, 42, Outcome::Value, 42u},
      {L"  -7 ", Outcome::Value, -7, Outcome::Overflow, 0},
      {L"+5", Outcome::Value, 5, Outcome::Value, 5u},
      {L"-0", Outcome::Value, 0, Outcome::Value, 0u},
      {L"12ab", Outcome::Format, 0, Outcome::Format, 0},
      {L"", Outcome::Format, 0, Outcome::Format, 0},
      {L"  ", Outcome::Format, 0, Outcome::Format, 0},
      {L"2147483648", Outcome::Overflow, 0, Outcome::Value, 2147483648u},
      {L"-2147483648", Outcome::Value, INT_MIN, Outcome::Overflow, 0},
      {L"4294967296", Outcome::Overflow, 0, Outcome::Overflow, 0},
      {L"\t\n\v\f\r 9 ", Outcome::Value, 9, Outcome::Value, 9u},
      {L"\u00A09", Outcome::Format, 0, Outcome::Format, 0},
      {L"9\u0085", Outcome::Format, 0, Outcome::Format, 0},
      {L"\u20289", Outcome::Format, 0, Outcome::Format, 0},
  };
  for (const Case& c : cases) {
    // Copies each wide character into a char only to label the row, so characters outside ASCII
    // may look wrong in the label without affecting the test.
    SCOPED_TRACE(testing::Message() << "id '" << std::string(c.id, c.id + wcslen(c.id)) << "'");
    auto key = Menu(0, 0, c.id);
    switch (c.asInt) {
    case Outcome::Value:
      EXPECT_EQ(key->GetTargetIDInt(), c.intValue);
      break;
    case Outcome::Format:
      EXPECT_THROW(key->GetTargetIDInt(), fe::FormatException);
      break;
    case Outcome::Overflow:
      EXPECT_THROW(key->GetTargetIDInt(), fe::OverflowException);
      break;
    }
    switch (c.asUInt) {
    case Outcome::Value:
      EXPECT_EQ(key->GetTargetIDUInt(), c.uintValue);
      break;
    case Outcome::Format:
      EXPECT_THROW(key->GetTargetIDUInt(), fe::FormatException);
      break;
    case Outcome::Overflow:
      EXPECT_THROW(key->GetTargetIDUInt(), fe::OverflowException);
      break;
    }
  }
}

TEST(KyCGuiElementKeyTest, PatternMatchTreatsZeroAndEmptyAsWildcards) {
  // The key on which Match is called is the pattern. The roles are not interchangeable, because
  // wildcards count on the pattern's side only.
  struct Case {
    fe::Ref<KyCGuiElementKeyBase> pattern;
    fe::Ref<KyCGuiElementKeyBase> key;
    bool match;
  };
  // A pattern member that is 0, or an id that is empty or absent, accepts anything. So (0, 3, "")
  // matches (9, 3, "q"), where only the kind is compared, but not (9, 4, "q"). An id that is given
  // must match exactly, including case, and an absent id in the other key does not satisfy it.
  const Case cases[] = {
      {Menu(41, 0, L""), Menu(41, 3, L"x"), true},
      {Menu(41, 0, L""), Menu(41, 0, nullptr), true},
      {Menu(41, 0, L""), Menu(42, 3, L"x"), false},
      {Menu(0, 0, L""), Menu(71, 10, L"anything"), true},
      {Menu(0, 0, nullptr), Menu(5, 6, L"q"), true},
      {Menu(0, 3, L""), Menu(9, 3, L"q"), true},
      {Menu(0, 3, L""), Menu(9, 4, L"q"), false},
      {Menu(0, 0, L"q"), Menu(9, 4, L"q"), true},
      {Menu(0, 0, L"q"), Menu(9, 4, L"Q"), false},
      {Menu(0, 0, L"q"), Menu(9, 4, nullptr), false},
      // The other key's zeros are not wildcards.
      {Menu(41, 0, L""), Menu(0, 0, L""), false},
      // Classes do not take part.
      {Menu(41, 0, L""), fe::New<KyCSelectionListKey>(static_cast<KyESelectionTarget>(41)), true},
      {Menu(0, 0, L""), nullptr, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cases[i].pattern->Match(cases[i].key), cases[i].match);
  }
}

TEST(KyCGuiElementKeyTest, MatchByFilterComparesTheSelectedMembers) {
  // All rows are compared with this key, which has target 41, kind 3 and id x.
  auto key = Menu(41, 3, L"x");
  // The filter is kept as a number so that a row can combine members: 1 selects the target, 2 the
  // kind, 4 the id, and 5 = 1 + 4 the target and the id. 0 selects all three.
  struct Case {
    int filter;
    fe::Ref<KyCGuiElementKeyBase> other;
    bool match;
  };
  // Members that the filter leaves out may differ freely: with 2, the key (1, 3, "y") matches
  // because only the kind 3 is compared. Unlike in Match, nothing acts as a wildcard here, so an
  // absent id does not match x.
  const Case cases[] = {
      {2, Menu(1, 3, L"y"), true},
      {2, Menu(41, 4, L"x"), false},
      {1, Menu(41, 9, L"y"), true},
      {4, Menu(1, 2, L"x"), true},
      {4, Menu(41, 3, nullptr), false},
      {5, Menu(41, 0, L"x"), true},
      {5, Menu(40, 3, L"x"), false},
      // All three, but not the class.
      {0,
       fe::New<KyCSelectionListKey>(static_cast<KyESelectionTarget>(41), KyESelectionTargetKind::eSTK_Case,
                                    fe::String(L"x")),
       true},
      {0, Menu(41, 3, L"X"), false},
      // A pattern's zeros are compared like any value here.
      {0, Menu(41, 0, L"x"), false},
      {0, nullptr, false},
      {2, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(key->MatchByFilter(c.other, static_cast<Filter>(c.filter)), c.match);
  }
  // Two absent ids are equal.
  EXPECT_TRUE(Menu(1, 2, nullptr)->MatchByFilter(Menu(1, 2, nullptr), Filter::eGKF_All));
}

TEST(KyCGuiElementKeyTest, FormatLanguageSelectsMembersWithTheirSpecifications) {
  KyCMenuKey key(MT::eMT_Design, MTK::eMTK_Case, fe::String(L"x"));
  KyCGuiElementKeyBase base;
  // The base key gets the same values as the menu key, so that a difference between the two result
  // columns comes only from the missing enumerations.
  base.Init(41, 3, fe::String(L"x"));
  struct Case {
    const wchar_t* format; // null: absent
    const wchar_t* generic;
    const wchar_t* plain;
  };
  // Each letter selects a member, and what follows it, up to the next member letter, is its number
  // format. A small t or k gives the number, a capital one the name if the class has names. So
  // tD3kD2 gives 041 and 03, joined to 04103, and tX4 gives 0029 because 41 is 29 in hexadecimal.
  // Members appear in the order of the format, and no separator is added. An empty or absent
  // format falls back to the full form with semicolons.
  const Case cases[] = {
      {L"tki", L"413x", L"413x"},
      {L"tD3kD2", L"04103", L"04103"},
      {L"Ti", L"eMT_Designx", L"41x"},
      {L"KT", L"eMTK_CaseeMT_Design", L"341"},
      {L"TDKD", L"413", L"413"},
      {L"I", L"x", L"x"},
      {L"tX4", L"0029", L"0029"},
      {L"", L"eMT_Design;eMTK_Case;x", L"41;3;x"},
      {nullptr, L"eMT_Design;eMTK_Case;x", L"41;3;x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "format "
                                    << (c.format ? std::string(c.format, c.format + wcslen(c.format))
                                                 : std::string("(absent)")));
    // The key's overload takes the format alone, while the base is called with a provider as well,
    // here an absent one. Both must handle an absent format.
    EXPECT_EQ(Text(key.ToString(fe::String(c.format))), c.generic);
    EXPECT_EQ(Text(base.ToString(fe::String(c.format), nullptr)), c.plain);
  }
  // The culture is handed on as the provider.
  EXPECT_EQ(Text(key.ToString(fe::String(L"tk"), fe::CultureInfo::InvariantCulture().get())), L"413");
  // Through composite formatting, as a front end uses it.
  EXPECT_EQ(Text(fe::Format(L"[{0:tD3i}]", fe::Ref<KyCMenuKey>(fe::New<KyCMenuKey>(key)))), L"[041x]");
  // An absent id formats as nothing.
  EXPECT_EQ(Text(KyCMenuKey().ToString(fe::String(L"ti"))), L"0");
}

TEST(KyCGuiElementKeyTest, FormatMustBeginWithAMemberLetter) {
  KyCMenuKey key(MT::eMT_Design, MTK::eMTK_Case, fe::String(L"x"));
  // The first character decides: a number format without a member letter, as in D3, and a leading
  // space are both refused. Leading spaces are not skipped.
  for (const wchar_t* format : {L"-t", L"x", L"D3", L" t", L"{0}"}) {
    try {
      key.ToString(fe::String(format));
      // Reached only when ToString did not throw, so a format that is wrongly accepted fails the
      // test and does not pass unnoticed.
      ADD_FAILURE() << "no failure";
    } catch (const fe::FormatException& e) {
      EXPECT_EQ(Text(e.Message()), L"Undefined Format");
    }
  }
  // A specification the platform does not know fails there, with its own text.
  try {
    // The t is a valid member letter, so this format passes the first check, and Q is refused only
    // when the number is formatted.
    key.ToString(fe::String(L"tQ"));
    ADD_FAILURE() << "no failure";
  } catch (const fe::FormatException& e) {
    EXPECT_NE(Text(e.Message()), L"Undefined Format");
  }
}

TEST(KyCGuiElementKeyTest, GetMemberGivesTheKeyTheValuesOrNothing) {
  auto key = fe::New<KyCMenuKey>(MT::eMT_Design, MTK::eMTK_Case, fe::String(L"x"));
  // eGKF_All selects no single member, so GetMember answers with the key itself as an object
  // reference.
  fe::Value self = key->GetMember(Filter::eGKF_All);
  ASSERT_TRUE(self.Is<fe::Ref<fe::Object>>());
  EXPECT_EQ(self.Get<fe::Ref<fe::Object>>().get(), static_cast<fe::Object*>(key.get()));
  // The reference shares the key's ownership.
  EXPECT_GT(key.use_count(), 1);
  EXPECT_EQ(fe::FromValue<MT>(key->GetMember(Filter::eGKF_Target)), MT::eMT_Design);
  EXPECT_EQ(fe::FromValue<MTK>(key->GetMember(Filter::eGKF_TargetKind)), MTK::eMTK_Case);
  EXPECT_EQ(key->GetMember(Filter::eGKF_TargetID), fe::Value(fe::String(L"x")));
  // GetMember can return one member only. 3 would combine target and kind, which MatchByFilter
  // could express, but here it gives a null value, as does the unknown 8.
  EXPECT_TRUE(key->GetMember(static_cast<Filter>(3)).IsNull());
  EXPECT_TRUE(key->GetMember(static_cast<Filter>(8)).IsNull());

  // The base key gives numbers; a key outside a reference still gives itself.
  KyCGuiElementKeyBase base;
  // The absent id set here comes back from GetMember as a null value and not as an empty text.
  base.Init(41, 3, fe::String());
  EXPECT_EQ(base.GetMember(Filter::eGKF_Target), fe::Value(int32_t{41}));
  EXPECT_EQ(base.GetMember(Filter::eGKF_TargetKind), fe::Value(int32_t{3}));
  EXPECT_TRUE(base.GetMember(Filter::eGKF_TargetID).IsNull());
  // The returned reference points at a key on the stack, so it must not be used after base goes
  // out of scope.
  EXPECT_EQ(base.GetMember(Filter::eGKF_All).Get<fe::Ref<fe::Object>>().get(),
            static_cast<fe::Object*>(&base));
}

TEST(KyCGuiElementKeyTest, GenericParseReadsNamesOrNumbersAndSetsAllThree) {
  struct Case {
    const wchar_t* text;
    int target, kind;
    const wchar_t* id;
  };
  // The text is split at the first two separators only, so further ones belong to the id: the
  // first row yields "a,b". Spaces around target and kind are dropped, but those in the id are
  // kept, as in " x". Missing or empty parts become 0 or the empty text, and numbers without an
  // enumerator, such as 500, are accepted.
  const Case cases[] = {
      {L"eMT_Design,eMTK_Case,a,b", 41, 3, L"a,b"},
      {L"eMT_Design", 41, 0, L""},
      {L" 41 , 3 , x", 41, 3, L" x"},
      {L"eMT_Mill,,", 42, 0, L""},
      {L",eMTK_Patient,,", 0, 2, L","},
      {L"", 0, 0, L""},
      {L"500,-1,z", 500, -1, L"z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
    // Starting from a full key shows that every member is set.
    KyCMenuKey key(MT::eMT_Config, MTK::eMTK_Device, fe::String(L"old"));
    key.Parse(fe::String(c.text), L',');
    EXPECT_EQ(key.GetTargetInt(), c.target);
    EXPECT_EQ(key.GetTargetKindInt(), c.kind);
    EXPECT_TRUE(key.GetTargetID() == c.id);
  }
  KyCMenuKey key;
  // Names are matched with their case, so eMT_design is unknown although eMT_Design exists.
  EXPECT_THROW(key.Parse(fe::String(L"eMT_design"), L','), fe::ArgumentException);
  // The name must come from the key's own enumeration: eCTK_MillDevice is a kind of control keys
  // and not of menu keys.
  EXPECT_THROW(key.Parse(fe::String(L"eMT_Design,eCTK_MillDevice"), L','), fe::ArgumentException);
  try {
    // An absent text is an error naming the argument, whereas the empty text in the table above is
    // valid and resets all three members.
    key.Parse(fe::String(), L',');
    ADD_FAILURE() << "no failure";
  } catch (const fe::ArgumentNullException& e) {
    EXPECT_EQ(Text(e.ParamName()), L"parseString");
  }
}

TEST(KyCGuiElementKeyTest, BaseParseKeepsMembersWhosePartIsEmpty) {
  struct Case {
    const wchar_t* text;
    int target, kind;
    const wchar_t* id;
  };
  // Each row starts from (5, 6, "q"), and an empty or missing part leaves that member alone: "7"
  // changes only the target and gives (7, 6, "q"). The generic key would set the other two to 0
  // and the empty text, so the two Parse versions are not interchangeable.
  const Case cases[] = {
      {L",,z", 5, 6, L"z"},  {L"7", 7, 6, L"q"},           {L" 7 ; 8 ", 7, 8, L"q"}, {L"1;2; a", 1, 2, L" a"},
      {L"1;2;", 1, 2, L"q"}, {L"1;2;a;b;", 1, 2, L"a;b;"}, {L"", 5, 6, L"q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
    KyCGuiElementKeyBase key;
    key.Init(5, 6, fe::String(L"q"));
    // The rows use two separators. A text that begins with a comma is split at commas, the others
    // at semicolons.
    key.Parse(fe::String(c.text), c.text[0] == L',' ? L',' : L';');
    EXPECT_EQ(key.GetTargetInt(), c.target);
    EXPECT_EQ(key.GetTargetKindInt(), c.kind);
    EXPECT_TRUE(key.GetTargetID() == c.id);
  }
  KyCGuiElementKeyBase key;
  key.Init(5, 6, fe::String(L"q"));
  // The base key reads numbers only, so a name that a menu key would accept is a format error
  // here.
  EXPECT_THROW(key.Parse(fe::String(L"eMT_Design,1"), L','), fe::FormatException);
  // The target 1 is valid and only the kind overflows. That the key still prints 5;6;q afterwards
  // shows that nothing is stored until the numbers have been read.
  EXPECT_THROW(key.Parse(fe::String(L"1,99999999999"), L','), fe::OverflowException);
  // A failed read leaves the key as it was.
  EXPECT_EQ(Text(key.ValuesToString()), L"5;6;q");
  EXPECT_THROW(key.Parse(fe::String(), L','), fe::ArgumentNullException);
}

TEST(KyCGuiElementKeyTest, ConverterRoundTripsAKeyThroughText) {
  // The converter is found through type information, which is how a front end gets at it without
  // knowing the key class.
  auto converter = fe::TypeDescriptor::GetConverter(KyCControlKey::TypeOf());
  ASSERT_TRUE(fe::IsExactly<KyCGuiElementKeyConverter>(converter));
  auto key = fe::New<KyCControlKey>(KyEControlTarget::eCT_ApplicationLogo,
                                    KyEControlTargetKind::eCTK_MillDevice, fe::String(L"7"));
  fe::Value text = converter->ConvertTo(nullptr, nullptr, fe::Value(key), &fe::TypeOf<fe::String>());
  // The converter joins the members with commas, whereas ToString uses semicolons, so the two
  // texts cannot be exchanged.
  EXPECT_EQ(text, fe::Value(fe::String(L"eCT_ApplicationLogo,eCTK_MillDevice,7")));

  // The destination-type service names the class; else the described property does.
  fe::TypeDescriptorContext byService;
  byService.AddService(fe::New<fe::DestinationTypeProvider>(&KyCControlKey::TypeOf()));
  fe::PropertyDescriptor property(fe::String(L"m_controlKey"), KyCControlKey::TypeOf());
  fe::TypeDescriptorContext byProperty(&property);
  fe::TypeDescriptorContext serviceWithoutType(&property);
  // This service is present but names no type, so the converter must go on to the property and not
  // give up.
  serviceWithoutType.AddService(fe::New<fe::DestinationTypeProvider>(nullptr));
  const fe::TypeDescriptorContext* contexts[] = {&byService, &byProperty, &serviceWithoutType};
  for (const fe::TypeDescriptorContext* context : contexts) {
    fe::Value back = converter->ConvertFrom(context, nullptr, text);
    auto parsed = fe::FromValue<fe::Ref<KyCControlKey>>(back);
    // Checked before the next line calls a method on the parsed key.
    ASSERT_NE(parsed, nullptr);
    EXPECT_TRUE(parsed->Equals(key.get()));
  }
  // The service wins over the property.
  fe::TypeDescriptorContext both(&property);
  both.AddService(fe::New<fe::DestinationTypeProvider>(&KyCMenuKey::TypeOf()));
  // The text holds names of menu key enumerators, so it can be read only if the service's
  // KyCMenuKey is chosen over the property's KyCControlKey.
  fe::Value menu = converter->ConvertFrom(&both, nullptr, fe::Value(fe::String(L"eMT_Design,eMTK_Case,7")));
  EXPECT_TRUE(fe::IsExactly<KyCMenuKey>(menu.Get<fe::Ref<fe::Object>>()));
}

TEST(KyCGuiElementKeyTest, ConverterDescribesTheTextConstructor) {
  KyCGuiElementKeyConverter converter;
  // One key has an id and the other has an absent one, because an absent id has to survive being
  // described and rebuilt too.
  for (auto key : {fe::New<KyCControlKey>(KyEControlTarget::eCT_ApplicationLogo,
                                          KyEControlTargetKind::eCTK_MillDevice, fe::String(L"7")),
                   fe::New<KyCControlKey>()}) {
    // An instance descriptor records a constructor and its arguments, from which an equal object
    // can be made later without going through text.
    fe::Value described =
        converter.ConvertTo(nullptr, nullptr, fe::Value(key), &fe::InstanceDescriptor::TypeOf());
    auto descriptor = fe::FromValue<fe::Ref<fe::InstanceDescriptor>>(described);
    ASSERT_NE(descriptor, nullptr);
    auto parameters = descriptor->MemberInfo().GetParameters();
    ASSERT_EQ(parameters.size(), 3u);
    // Two of the five constructors take three arguments. The type of the last one shows that the
    // one with a text id is described and not the one with an unsigned number.
    EXPECT_EQ(&parameters[2].ParameterType(), &fe::TypeOf<fe::String>());
    EXPECT_EQ(&descriptor->MemberInfo().DeclaringType(), &KyCControlKey::TypeOf());
    // The arguments are target, kind and id; they rebuild an equal key, absent id included.
    ASSERT_EQ(descriptor->Arguments().size(), 3u);
    EXPECT_EQ(descriptor->Arguments()[2], fe::Value(key->GetTargetID()));
    // Invoke runs the described constructor with the stored arguments and so tests the description
    // as a whole.
    auto rebuilt = descriptor->Invoke();
    EXPECT_TRUE(key->Equals(rebuilt.get()));
  }
}

TEST(KyCGuiElementKeyTest, ConverterCapabilitiesAndErrors) {
  KyCGuiElementKeyConverter converter;
  EXPECT_TRUE(converter.CanConvertFrom(nullptr, fe::TypeOf<fe::String>()));
  EXPECT_FALSE(converter.CanConvertFrom(nullptr, fe::TypeOf<int32_t>()));
  // A key is not accepted as a source, not even one of the right class: the converter reads text
  // only.
  EXPECT_FALSE(converter.CanConvertFrom(nullptr, KyCMenuKey::TypeOf()));
  EXPECT_TRUE(converter.CanConvertTo(nullptr, &fe::TypeOf<fe::String>()));
  EXPECT_TRUE(converter.CanConvertTo(nullptr, &fe::InstanceDescriptor::TypeOf()));
  EXPECT_FALSE(converter.CanConvertTo(nullptr, &fe::TypeOf<int32_t>()));
  // Asking about an absent destination type is allowed and answered with false, while converting
  // to one, as below, raises ArgumentNullException.
  EXPECT_FALSE(converter.CanConvertTo(nullptr, nullptr));

  auto key = fe::New<KyCMenuKey>(MT::eMT_Design);
  try {
    converter.ConvertTo(nullptr, nullptr, fe::Value(key), nullptr);
    ADD_FAILURE() << "no failure";
  } catch (const fe::ArgumentNullException& e) {
    EXPECT_EQ(Text(e.ParamName()), L"destinationType");
  }
  // Three contexts feed the failures below: one whose property is a key, one whose property is a
  // text and so names no key class, and one that names no type at all.
  fe::PropertyDescriptor keyProperty(fe::String(L"m_key"), KyCMenuKey::TypeOf());
  fe::TypeDescriptorContext keyContext(&keyProperty);
  fe::PropertyDescriptor textProperty(fe::String(L"m_text"), fe::TypeOf<fe::String>());
  fe::TypeDescriptorContext textContext(&textProperty);
  fe::TypeDescriptorContext noType;
  // The entries capture the contexts, the key and the converter by reference, so they must run
  // while these are in scope, as the loop below does.
  const std::function<void()> failures[] = {
      // To anything but text and descriptions, and anything that is not a key.
      [&] { converter.ConvertTo(nullptr, nullptr, fe::Value(key), &fe::TypeOf<int32_t>()); },
      [&] { converter.ConvertTo(nullptr, nullptr, fe::Value(int32_t{3}), &fe::TypeOf<fe::String>()); },
      [&] { converter.ConvertTo(nullptr, nullptr, fe::Value(), &fe::TypeOf<fe::String>()); },
      // A base key has no constructor to describe.
      [&] {
        converter.ConvertTo(nullptr, nullptr, fe::Value(fe::New<KyCGuiElementKeyBase>()),
                            &fe::InstanceDescriptor::TypeOf());
      },
      // From anything but a present text, and to no key class.
      [&] { converter.ConvertFrom(&keyContext, nullptr, fe::Value(int32_t{3})); },
      [&] { converter.ConvertFrom(&keyContext, nullptr, fe::Value()); },
      [&] { converter.ConvertFrom(&textContext, nullptr, fe::Value(fe::String(L"1,2,3"))); },
      [&] { converter.ConvertFrom(&noType, nullptr, fe::Value(fe::String(L"1,2,3"))); },
      [&] { converter.ConvertFrom(nullptr, nullptr, fe::Value(fe::String(L"1,2,3"))); },
  };
  for (size_t i = 0; i < std::size(failures); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THROW(failures[i](), fe::NotSupportedException);
  }
  // Reading errors pass through.
  EXPECT_THROW(converter.ConvertFrom(&keyContext, nullptr, fe::Value(fe::String(L"eMT_Nothing"))),
               fe::ArgumentException);
}

TEST(KyCGuiElementKeyTest, FromStringNeedsTextAndAKeyClass) {
  const fe::String text(L"eMT_Design,eMTK_Case,7");
  // FromString reports a missing text or an unsuitable type with an absent key and does not throw.
  // It is ConvertFrom that turns such a result into NotSupportedException.
  EXPECT_EQ(KyCGuiElementKeyConverter::FromString(fe::String(), &KyCMenuKey::TypeOf(), nullptr), nullptr);
  EXPECT_EQ(KyCGuiElementKeyConverter::FromString(text, nullptr, nullptr), nullptr);
  EXPECT_EQ(KyCGuiElementKeyConverter::FromString(text, &fe::TypeOf<fe::String>(), nullptr), nullptr);
  // The generic key is a key class that cannot be made: no key, and the
  // converter answers with its own error.
  const fe::Type& generic = Consts::KyCGuiElementKey<MT, MTK>::TypeOf();
  // The text itself is valid, as the menu key read from it below shows, so the absent result comes
  // from the class alone.
  EXPECT_EQ(KyCGuiElementKeyConverter::FromString(text, &generic, nullptr), nullptr);
  fe::TypeDescriptorContext genericContext;
  genericContext.AddService(fe::New<fe::DestinationTypeProvider>(&generic));
  EXPECT_THROW(KyCGuiElementKeyConverter().ConvertFrom(&genericContext, nullptr, fe::Value(text)),
               fe::NotSupportedException);
  auto menu = KyCGuiElementKeyConverter::FromString(text, &KyCMenuKey::TypeOf(), nullptr);
  ASSERT_TRUE(fe::IsExactly<KyCMenuKey>(menu));
  // The names were turned into numbers on reading: eMT_Design is 41 and eMTK_Case is 3.
  EXPECT_EQ(Text(menu->ValuesToString()), L"41;3;7");
  // The base class reads numbers.
  auto base =
      KyCGuiElementKeyConverter::FromString(fe::String(L"4,5,6"), &KyCGuiElementKeyBase::TypeOf(), nullptr);
  ASSERT_TRUE(fe::IsExactly<KyCGuiElementKeyBase>(base));
  EXPECT_EQ(Text(base->ValuesToString()), L"4;5;6");
}

TEST(KyCGuiElementKeyTest, TypeInformationDescribesTheKeyClasses) {
  const fe::Type& menu = KyCMenuKey::TypeOf();
  EXPECT_EQ(Text(menu.FullName()), L"KyCommonAPI.Consts.KyCMenuKey");
  ASSERT_NE(menu.BaseType(), nullptr);
  // The assertion above makes this dereference valid. The class between the menu key and the base
  // key is the generic one with the two enumerations as arguments.
  const fe::Type& generic = *menu.BaseType();
  EXPECT_TRUE(generic.IsGenericType());
  // The suffix after the backtick is the number of generic arguments, here the target and kind
  // enumerations checked next.
  EXPECT_EQ(Text(generic.FullName()), L"KyCommonAPI.Consts.KyCGuiElementKey`2");
  EXPECT_EQ(generic.GetGenericArguments(),
            (std::vector<const fe::Type*>{&fe::TypeOf<MT>(), &fe::TypeOf<MTK>()}));
  EXPECT_EQ(generic.BaseType(), &KyCGuiElementKeyBase::TypeOf());
  // The five are the forms tried in the constructor test: no argument, target, target and kind,
  // and those two followed by an unsigned or a text id.
  EXPECT_EQ(menu.GetConstructors().size(), 5u);
  // Only the generic class carries the converter; the concrete keys inherit it.
  EXPECT_EQ(&generic.GetCustomAttribute<fe::TypeConverterAttribute>(false)->ConverterType(),
            &KyCGuiElementKeyConverter::TypeOf());
  // false leaves inherited attributes out of the search, so nothing is found on the menu key
  // itself. The loop below still gets the converter, because GetConverter does reach the base
  // class.
  EXPECT_EQ(menu.GetCustomAttribute<fe::TypeConverterAttribute>(false), nullptr);
  for (const fe::Type* t : {&KyCControlKey::TypeOf(), &KyCSelectionListKey::TypeOf(),
                            &KyCNewMillContextKey::TypeOf(), &KyCNewMillSelectionListKey::TypeOf()})
    EXPECT_TRUE(fe::IsExactly<KyCGuiElementKeyConverter>(fe::TypeDescriptor::GetConverter(*t)))
        << Text(t->Name());
  EXPECT_EQ(KyCommonAPIModule().GetType(L"KyCommonAPI.Consts.KyCGuiElementKeyConverter"),
            &KyCGuiElementKeyConverter::TypeOf());

  // Scripts reach the members by name, the misspelt setter included.
  auto key = menu.CreateInstance();
  // Arguments go by position and as boxed values, so the numbers must be int32_t to fit the
  // parameters of Init.
  std::vector<fe::Value> args{fe::Value(int32_t{41}), fe::Value(int32_t{3}), fe::Value(fe::String(L"7"))};
  menu.InvokeMethod(L"Init", key.get(), args);
  // This replaces the kind 3 set by Init with 2, which is why the text form below shows
  // eMTK_Patient and not eMTK_Case.
  std::vector<fe::Value> kind{fe::Value(int32_t{2})};
  menu.InvokeMethod(L"SetTargettKindInt", key.get(), kind);
  EXPECT_EQ(menu.InvokeMethod(L"ToString", key.get(), {}),
            fe::Value(fe::String(L"eMT_Design;eMTK_Patient;7")));
  EXPECT_EQ(fe::FromValue<MT>(menu.InvokeMethod(L"GetTarget", key.get(), {})), MT::eMT_Design);
  std::vector<fe::Value> pair{fe::Value(key), fe::Value(fe::Ref<fe::Object>(Menu(41, 2, L"7")))};
  // The operator is static, so no instance is passed. The pair holds two separate keys with the
  // values 41, 2 and 7, which must compare equal.
  EXPECT_EQ(KyCGuiElementKeyBase::TypeOf().InvokeMethod(L"op_Equality", nullptr, pair), fe::Value(true));
}

// Native keys and front-end keys carry the same three values both ways.
template <class NativeKey> void ExpectRoundTrip(int target, int kind, const wchar_t* id) {
  // The template expects a native key class with Init and operator== and a Marshal specialisation
  // that names its Twin. The values go in as plain numbers, so they need not belong to an
  // enumerator.
  NativeKey native;
  native.Init(target, kind, CString(id));
  auto twin = Marshal<NativeKey>::ToFrontEnd(native);
  // The twin must be exactly the matching front-end class, since equality between front-end keys
  // depends on the class as well as on the values.
  ASSERT_TRUE(fe::IsExactly<typename Marshal<NativeKey>::Twin>(twin));
  EXPECT_EQ(twin->GetTargetInt(), target);
  EXPECT_EQ(twin->GetTargetKindInt(), kind);
  EXPECT_TRUE(twin->GetTargetID() == id);
  ConversionContext ctx;
  // The native key is obtained as a raw pointer and compared while the context is in scope, and
  // the helper does not free it.
  const NativeKey* back = Marshal<NativeKey>::ToNative(twin.get(), ctx);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(*back == native);
}

TEST(KyCGuiElementKeyTest, KeysRoundTripBetweenTheSides) {
  ExpectRoundTrip<::KyCMenuKey>(41, 3, L"m");
  // A negative kind and an empty id must pass through unchanged; neither may be taken for a
  // missing value.
  ExpectRoundTrip<::KyCControlKey>(4, -1, L"");
  // The id contains a semicolon, which would be a separator in the text form. It arrives whole, as
  // conversion between the sides has to keep it.
  ExpectRoundTrip<::KyCSelectionListKey>(167, 15, L"a;b");
  ExpectRoundTrip<::KyCNewMillContextKey>(3, 0, L"0");
  ExpectRoundTrip<::KyCNewMillSelectionListKey>(8, 1, L"42");
}

} // namespace
