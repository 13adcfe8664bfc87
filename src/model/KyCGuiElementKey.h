/*
 * Puts typed enumerations on top of a key that stores its target and kind as plain integers and
 * its id as text. The generic class casts between the two forms, writes and reads member names,
 * and overrides the base's virtual methods, so base code such as the formatted ToString picks up
 * the typed behaviour. The concrete classes add only constructors and a type of their own. All
 * their constructors with arguments end in Init, which sets the three members together.
 */
#pragma once
#include "frontend/Exception.h"
#include "frontend/Format.h"
#include "frontend/Parse.h"
#include "frontend/TypeBuilder.h"
#include "frontend/TypeConverter.h"
#include "generated/twin/enums/keys.h"
#include "model/KyCGuiElementKeyBase.h"
#include "model/KyCGuiElementKeyConverter.h"
#include "model/KyCommonAPIModule.h"

#include <cstdint>
#include <string>

namespace KyCommonAPI::Consts {

// A key over one pair of enumerations; adds no fields. Its text forms and its
// parse use the enumerations' member names. Its type carries the text
// converter, which every concrete key inherits.
template <class TTarget, class TTargetKind> class KyCGuiElementKey : public KyCGuiElementKeyBase {
public:
  FE_DECLARE_TYPE()

  TTarget GetTarget() const noexcept { return static_cast<TTarget>(GetTargetInt()); }
  // A plain cast without a check: an integer stored through the base that has no member comes back
  // as an unnamed enumeration value.
  TTargetKind GetTargetKind() const noexcept { return static_cast<TTargetKind>(GetTargetKindInt()); }

  using KyCGuiElementKeyBase::ToString;
  // "target;kind;id" with the member names (the number where a value has none).
  fe::String ToString() const override;
  fe::String ToStringWithSeparator(const fe::String& listSeparator) const override;
  // The target and kind as enumeration values; the rest as the base gives it.
  fe::Value GetMember(KyEGuiKeyFilter member) const override;
  // Target and kind by member name or number (an unknown name raises
  // ArgumentException); all three members are set, missing parts giving 0,
  // 0 and the empty id.
  void Parse(const fe::String& parseString, wchar_t listSeparator) override;

protected:
  // The constructors are protected, so a key is created through one of the derived classes.
  KyCGuiElementKey() = default;
  KyCGuiElementKey(TTarget eTarget, TTargetKind eTargetKind, uint32_t uiTargetID) {
    // The id is always held as text, so the number 7 is stored as "7" and equals a key built from
    // the text "7".
    Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), fe::String(std::to_wstring(uiTargetID)));
  }

private:
  // Takes the enumeration as a type parameter so that one helper serves both target and kind.
  template <class E> static fe::String NameOf(E value) {
    return fe::FormatEnum(fe::TypeOf<E>(), static_cast<int64_t>(value), L"");
  }
};

// Each pair of enumerations gets its own static and so its own type object. All of them carry the
// same name, whose suffix gives the two generic arguments, and differ in the arguments themselves.
// These are passed as functions and are not called here.
template <class TTarget, class TTargetKind> const fe::Type& KyCGuiElementKey<TTarget, TTargetKind>::TypeOf() {
  using K = KyCGuiElementKey<TTarget, TTargetKind>;
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Consts", L"KyCGuiElementKey`2",
                      fe::TypeFlags::Generic)
          .template Base<KyCGuiElementKeyBase>()
          .GenericArguments({&fe::TypeOf<TTarget>, &fe::TypeOf<TTargetKind>})
          .Attribute(fe::New<fe::TypeConverterAttribute>(KyCGuiElementKeyConverter::TypeOf()))
          .template Method<&K::GetTarget>(L"GetTarget")
          .template Method<&K::GetTargetKind>(L"GetTargetKind")
          .Build();
  return type;
}

// Defined outside the class so that they are not inline: the five keys of
// the library are instantiated once, in its source (see below).
template <class TTarget, class TTargetKind>
fe::String KyCGuiElementKey<TTarget, TTargetKind>::ToString() const {
  // Goes through the virtual ToStringWithSeparator, so both forms stay alike and a class that
  // overrides that method changes this one too.
  return ToStringWithSeparator(fe::String(L";"));
}

template <class TTarget, class TTargetKind>
fe::String
KyCGuiElementKey<TTarget, TTargetKind>::ToStringWithSeparator(const fe::String& listSeparator) const {
  // Differs from the base only in writing names for the two integers; the id is written as stored.
  // The separator may be longer than one character here, while Parse splits at a single one.
  return KeyText::Join(NameOf(GetTarget()), NameOf(GetTargetKind()), GetTargetID(), listSeparator.View());
}

template <class TTarget, class TTargetKind>
fe::Value KyCGuiElementKey<TTarget, TTargetKind>::GetMember(KyEGuiKeyFilter member) const {
  // The base's formatted ToString calls this for the letters 'T' and 'K', which therefore get
  // enumeration values, while 't' and 'k' read the integers directly.
  if (member == KyEGuiKeyFilter::eGKF_Target)
    return fe::ToValue(GetTarget());
  if (member == KyEGuiKeyFilter::eGKF_TargetKind)
    return fe::ToValue(GetTargetKind());
  // Leaves the whole key, the id and any combination of flags to the base.
  return KyCGuiElementKeyBase::GetMember(member);
}

template <class TTarget, class TTargetKind>
void KyCGuiElementKey<TTarget, TTargetKind>::Parse(const fe::String& parseString, wchar_t listSeparator) {
  // An absent text is refused before anything is read, so the key keeps its members.
  if (parseString.IsNull())
    throw fe::ArgumentNullException(L"parseString");
  // The parts are read into locals first and stored by Init at the end, so a name that fails to
  // parse leaves the key as it was.
  const KeyText::Parts parts = KeyText::Split(parseString, listSeparator);
  TTarget target{};
  TTargetKind kind{};
  // Target and kind arrive trimmed, so a part of blanks has length 0 and counts as missing. With
  // ';' the text "5" gives target 5, kind 0 and an empty id, whatever the key held before; the
  // base's Parse would keep the old kind and id.
  if (parts.target.Length() != 0)
    target = fe::ParseEnum<TTarget>(parts.target);
  if (parts.kind.Length() != 0)
    kind = fe::ParseEnum<TTargetKind>(parts.kind);
  // Without a second separator there is no id part, and the id becomes empty rather than absent.
  Init(static_cast<int>(target), static_cast<int>(kind), parts.hasId ? parts.id : fe::String::Empty);
}

// The five keys' generic bases are compiled once, in the library, not in
// every file that includes this header.
extern template class KyCGuiElementKey<KyEMenuTarget, KyEMenuTargetKind>;
// An extern line here needs its matching instantiation in KyCGuiElementKey.cpp; without it, uses
// of the non-inline members do not link.
extern template class KyCGuiElementKey<KyEControlTarget, KyEControlTargetKind>;
extern template class KyCGuiElementKey<KyESelectionTarget, KyESelectionTargetKind>;
extern template class KyCGuiElementKey<KyENewMillContextTarget, KyENewMillContextTargetKind>;
extern template class KyCGuiElementKey<KyENewMillSelectionTarget, KyENewMillSelectionTargetKind>;

// The five key classes. Each takes its id as a number (decimal text), as
// text, or leaves it empty; the parameterless constructor leaves it absent.
class KyCMenuKey : public KyCGuiElementKey<KyEMenuTarget, KyEMenuTargetKind> {
public:
  // Declares the TypeOf defined in the source file. Without a type of its own the class would
  // share its base's type and be compared as that base by Equals.
  FE_DECLARE_TYPE()
  KyCMenuKey() = default;
  KyCMenuKey(KyEMenuTarget eTarget, KyEMenuTargetKind eTargetKind, uint32_t uiTargetID)
      : KyCGuiElementKey(eTarget, eTargetKind, uiTargetID) {}
  // Kind 0 and an empty id act as wildcards in Match, so a key built from a nonzero target alone
  // matches every key with that target. Explicit, so that an enumeration value does not turn into
  // a key unnoticed.
  explicit KyCMenuKey(KyEMenuTarget eTarget) { Init(static_cast<int>(eTarget), 0, fe::String::Empty); }
  // Delegates to the constructor with a text id, so the id is empty and not absent.
  KyCMenuKey(KyEMenuTarget eTarget, KyEMenuTargetKind eTargetKind)
      : KyCMenuKey(eTarget, eTargetKind, fe::String::Empty) {}
  // The id is stored unchecked; it has to be a number only for callers of GetTargetIDInt and
  // GetTargetIDUInt.
  KyCMenuKey(KyEMenuTarget eTarget, KyEMenuTargetKind eTargetKind, fe::String sTargetID) {
    Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), std::move(sTargetID));
  }
};

// Built like KyCMenuKey over the control enumerations. Equals tells the two classes apart, but
// Match and MatchByFilter compare only the members and can accept a key of another class.
class KyCControlKey : public KyCGuiElementKey<KyEControlTarget, KyEControlTargetKind> {
public:
  FE_DECLARE_TYPE()
  KyCControlKey() = default;
  KyCControlKey(KyEControlTarget eTarget, KyEControlTargetKind eTargetKind, uint32_t uiTargetID)
      : KyCGuiElementKey(eTarget, eTargetKind, uiTargetID) {}
  explicit KyCControlKey(KyEControlTarget eTarget) { Init(static_cast<int>(eTarget), 0, fe::String::Empty); }
  KyCControlKey(KyEControlTarget eTarget, KyEControlTargetKind eTargetKind)
      : KyCControlKey(eTarget, eTargetKind, fe::String::Empty) {}
  KyCControlKey(KyEControlTarget eTarget, KyEControlTargetKind eTargetKind, fe::String sTargetID) {
    Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), std::move(sTargetID));
  }
};

// The enumerations differ from those of KyCControlKey, so the compiler refuses a control target
// where a selection target is expected.
class KyCSelectionListKey : public KyCGuiElementKey<KyESelectionTarget, KyESelectionTargetKind> {
public:
  FE_DECLARE_TYPE()
  KyCSelectionListKey() = default;
  KyCSelectionListKey(KyESelectionTarget eTarget, KyESelectionTargetKind eTargetKind, uint32_t uiTargetID)
      : KyCGuiElementKey(eTarget, eTargetKind, uiTargetID) {}
  explicit KyCSelectionListKey(KyESelectionTarget eTarget) {
    Init(static_cast<int>(eTarget), 0, fe::String::Empty);
  }
  KyCSelectionListKey(KyESelectionTarget eTarget, KyESelectionTargetKind eTargetKind)
      : KyCSelectionListKey(eTarget, eTargetKind, fe::String::Empty) {}
  KyCSelectionListKey(KyESelectionTarget eTarget, KyESelectionTargetKind eTargetKind, fe::String sTargetID) {
    Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), std::move(sTargetID));
  }
};

// Same constructor set as the other keys; BuildKeyType registers these five signatures, so a
// change to one must be made in both places.
class KyCNewMillContextKey : public KyCGuiElementKey<KyENewMillContextTarget, KyENewMillContextTargetKind> {
public:
  FE_DECLARE_TYPE()
  KyCNewMillContextKey() = default;
  KyCNewMillContextKey(KyENewMillContextTarget eTarget, KyENewMillContextTargetKind eTargetKind,
                       uint32_t uiTargetID)
      : KyCGuiElementKey(eTarget, eTargetKind, uiTargetID) {}
  explicit KyCNewMillContextKey(KyENewMillContextTarget eTarget) {
    Init(static_cast<int>(eTarget), 0, fe::String::Empty);
  }
  KyCNewMillContextKey(KyENewMillContextTarget eTarget, KyENewMillContextTargetKind eTargetKind)
      : KyCNewMillContextKey(eTarget, eTargetKind, fe::String::Empty) {}
  KyCNewMillContextKey(KyENewMillContextTarget eTarget, KyENewMillContextTargetKind eTargetKind,
                       fe::String sTargetID) {
    Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), std::move(sTargetID));
  }
};

// Its type name is longer than the target enumeration's, with "List" in it; the string given to
// BuildKeyType follows the class name.
class KyCNewMillSelectionListKey
    : public KyCGuiElementKey<KyENewMillSelectionTarget, KyENewMillSelectionTargetKind> {
public:
  FE_DECLARE_TYPE()
  KyCNewMillSelectionListKey() = default;
  KyCNewMillSelectionListKey(KyENewMillSelectionTarget eTarget, KyENewMillSelectionTargetKind eTargetKind,
                             uint32_t uiTargetID)
      : KyCGuiElementKey(eTarget, eTargetKind, uiTargetID) {}
  explicit KyCNewMillSelectionListKey(KyENewMillSelectionTarget eTarget) {
    Init(static_cast<int>(eTarget), 0, fe::String::Empty);
  }
  KyCNewMillSelectionListKey(KyENewMillSelectionTarget eTarget, KyENewMillSelectionTargetKind eTargetKind)
      : KyCNewMillSelectionListKey(eTarget, eTargetKind, fe::String::Empty) {}
  KyCNewMillSelectionListKey(KyENewMillSelectionTarget eTarget, KyENewMillSelectionTargetKind eTargetKind,
                             fe::String sTargetID) {
    Init(static_cast<int>(eTarget), static_cast<int>(eTargetKind), std::move(sTargetID));
  }
};

} // namespace KyCommonAPI::Consts
