/*
 * Implements the untyped key of target, kind and id: comparing, matching, formatting and parsing.
 * KeyText holds the split and join that the generic keys use as well, so both write and read the
 * same three-part layout. Formatting goes through the virtual GetMember and ToString, which lets
 * derived keys supply names instead of numbers. Equality demands the same type and members, Match
 * treats unset members as wildcards, and MatchByFilter compares chosen members exactly.
 */
#include "model/KyCGuiElementKeyBase.h"

#include "frontend/Exception.h"
#include "frontend/Format.h"
#include "frontend/Parse.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

#include <span>
#include <string>

namespace KyCommonAPI::Consts {

namespace {

// The letters that start a new item in a format. None of them can appear inside a format
// specification, because the scan would end the item there.
bool IsMemberLetter(wchar_t c) {
  switch (c) {
  case L't':
  case L'k':
  case L'T':
  case L'K':
  case L'i':
  case L'I':
    return true;
  default:
    return false;
  }
}

// Tests a flag bit. MatchByFilter checks eGKF_All separately, so that value need not contain the
// bits of the others.
bool Selects(KyEGuiKeyFilter filter, KyEGuiKeyFilter member) {
  return (static_cast<int32_t>(filter) & static_cast<int32_t>(member)) != 0;
}

fe::String NumberText(int32_t value) {
  return fe::String(std::to_wstring(value));
}

} // namespace

namespace KeyText {

// Splits at the first two separators only. With ';' the text "a; b ;c;d" has them at 1 and 5,
// giving target "a", kind "b" and id "c;d". So Split can take apart what Join wrote even when the
// id contains the separator.
Parts Split(const fe::String& parseString, wchar_t listSeparator) {
  std::wstring_view text = parseString.View();
  Parts parts;
  size_t first = text.find(listSeparator);
  // With no separator, first is npos and substr takes the whole text as the target.
  parts.target = fe::String(text.substr(0, first)).Trim();
  if (first == std::wstring_view::npos)
    return parts;
  parts.hasKind = true;
  size_t second = text.find(listSeparator, first + 1);
  // With a second separator the length leaves both separators out; otherwise npos takes the rest
  // of the text.
  parts.kind =
      fe::String(text.substr(first + 1, second == std::wstring_view::npos ? second : second - first - 1))
          .Trim();
  if (second == std::wstring_view::npos)
    return parts;
  // Exactly three parts give the third one; more give everything after the
  // second separator, separators included. Either way the id is not trimmed.
  parts.hasId = true;
  // For a text that ends in the second separator, the start equals the length, which substr
  // allows, and the id is present but empty.
  parts.id = fe::String(text.substr(second + 1));
  return parts;
}

fe::String Join(const fe::String& a, const fe::String& b, const fe::String& c, std::wstring_view separator) {
  return fe::String::Concat({a.View(), separator, b.View(), separator, c.View()});
}

} // namespace KeyText

// Stores the three values without checking them, replacing all of them at once.
void KyCGuiElementKeyBase::Init(int iTarget, int iTargetKind, fe::String sTargetID) {
  m_iTarget = iTarget;
  m_iTargetKind = iTargetKind;
  m_sTargetID = std::move(sTargetID);
}

// Such a key, used as the pattern in Match, accepts every key that is not null.
bool KyCGuiElementKeyBase::IsEmpty() const noexcept {
  return m_iTarget == 0 && m_iTargetKind == 0 && m_sTargetID == fe::String::Empty;
}

// Only an absent id gives 0 directly. An empty id, as stored by the constructors that take no id,
// goes to the parser like any other text.
int32_t KyCGuiElementKeyBase::GetTargetIDInt() const {
  return m_sTargetID.IsNull() ? 0 : fe::ParseInt32(m_sTargetID);
}

uint32_t KyCGuiElementKeyBase::GetTargetIDUInt() const {
  return m_sTargetID.IsNull() ? 0u : fe::ParseUInt32(m_sTargetID);
}

// Exact types are compared, so a derived key and a key of its base class are not equal even with
// the same members.
bool KyCGuiElementKeyBase::Equals(const fe::Object* other) const {
  if (other == nullptr || &other->GetType() != &GetType())
    return false;
  // The same type object is the same class, so this cast cannot fail for a
  // class that declares its type; a class that does not shares its base's
  // type and is compared as that base.
  const auto* key = dynamic_cast<const KyCGuiElementKeyBase*>(other);
  return key != nullptr && key->m_iTarget == m_iTarget && key->m_iTargetKind == m_iTargetKind &&
         key->m_sTargetID == m_sTargetID;
}

// Uses the members that Equals compares, so equal keys hash alike. The sum is unsigned because it
// may wrap. Swapped values collide: target 1 with kind 2 hashes like target 2 with kind 1 for the
// same id. The hash changes when a member does, so a key used in a hashed container must not be
// altered there.
int32_t KyCGuiElementKeyBase::GetHashCode() const {
  uint32_t hash = static_cast<uint32_t>(m_sTargetID.GetHashCode()) + static_cast<uint32_t>(m_iTargetKind) +
                  static_cast<uint32_t>(m_iTarget);
  return static_cast<int32_t>(hash);
}

bool KyCGuiElementKeyBase::op_Equality(const fe::Ref<KyCGuiElementKeyBase>& a,
                                       const fe::Ref<KyCGuiElementKeyBase>& b) {
  // If either reference is null, the result is true only when both are; past this point Equals can
  // be called on a.
  if (a == nullptr || b == nullptr)
    return a == b;
  return a->Equals(b.get());
}

bool KyCGuiElementKeyBase::op_Inequality(const fe::Ref<KyCGuiElementKeyBase>& a,
                                         const fe::Ref<KyCGuiElementKeyBase>& b) {
  return !op_Equality(a, b);
}

// Keeps to the numbers even in a typed key, whose ToString writes names: target 1, kind 2 and id
// "7" give "1;2;7".
fe::String KyCGuiElementKeyBase::ValuesToString() const {
  return KeyText::Join(NumberText(m_iTarget), NumberText(m_iTargetKind), m_sTargetID, L";");
}

fe::String KyCGuiElementKeyBase::ToString() const {
  return ValuesToString();
}

fe::String KyCGuiElementKeyBase::ToString(const fe::String& format,
                                          const fe::IFormatProvider* formatProvider) const {
  // Calls the virtual ToString, so a typed key answers an empty format with its names.
  if (fe::String::IsNullOrEmpty(format))
    return ToString();
  std::wstring_view f = format.View();
  if (!IsMemberLetter(f[0]))
    throw fe::FormatException(L"Undefined Format");

  // Lower-case 't' and 'k' read the stored integers, upper-case 'T' and 'K' ask the virtual
  // GetMember. Both 'i' and 'I' fall to the default and give the id.
  auto member = [this](wchar_t letter) -> fe::Value {
    switch (letter) {
    case L't':
      return fe::Value(m_iTarget);
    case L'k':
      return fe::Value(m_iTargetKind);
    case L'T':
      return GetMember(KyEGuiKeyFilter::eGKF_Target);
    case L'K':
      return GetMember(KyEGuiKeyFilter::eGKF_TargetKind);
    default:
      return fe::Value(m_sTargetID);
    }
  };

  std::wstring result;
  std::wstring item;
  size_t selected = 0;
  // Runs one step past the end so that the last item is written too; the size test comes first and
  // keeps f[i] within the text. For "t000K" the loop stops at 4 and 5 and formats the target with
  // "{0:000}", then the kind value with "{0}".
  for (size_t i = 1; i <= f.size(); ++i) {
    if (i < f.size() && !IsMemberLetter(f[i]))
      continue;
    // Everything between two member letters formats the member selected first.
    std::wstring_view spec = f.substr(selected + 1, i - selected - 1);
    item.assign(L"{0");
    if (!spec.empty())
      item.append(L":").append(spec);
    item.append(L"}");
    const fe::Value value = member(f[selected]);
    // The items are joined without a separator. Other characters in the format are not copied but
    // passed on as the specification of the letter before them.
    result.append(fe::FormatArgs(formatProvider, item, std::span<const fe::Value>(&value, 1)).View());
    selected = i;
  }
  return fe::String(result);
}

fe::Value KyCGuiElementKeyBase::GetMember(KyEGuiKeyFilter member) const {
  switch (member) {
  case KyEGuiKeyFilter::eGKF_All:
    // Returns the key itself, not a copy.
    return fe::Value(SelfReference());
  case KyEGuiKeyFilter::eGKF_Target:
    return fe::Value(m_iTarget);
  case KyEGuiKeyFilter::eGKF_TargetKind:
    return fe::Value(m_iTargetKind);
  case KyEGuiKeyFilter::eGKF_TargetID:
    return fe::Value(m_sTargetID);
  }
  // A combination of flags matches no case and gives an empty value.
  return fe::Value();
}

fe::String KyCGuiElementKeyBase::ToStringWithSeparator(const fe::String& listSeparator) const {
  return KeyText::Join(NumberText(m_iTarget), NumberText(m_iTargetKind), m_sTargetID, listSeparator.View());
}

// This key is the pattern, so the test is one-sided: target 1 with kind 0 and no id accepts target
// 1, kind 2, id "7", but not the other way round.
bool KyCGuiElementKeyBase::Match(const fe::Ref<KyCGuiElementKeyBase>& key) const {
  if (key == nullptr)
    return false;
  return (m_iTarget == 0 || m_iTarget == key->m_iTarget) &&
         (m_iTargetKind == 0 || m_iTargetKind == key->m_iTargetKind) &&
         (fe::String::IsNullOrEmpty(m_sTargetID) || m_sTargetID == key->m_sTargetID);
}

// Has no wildcards: kind 0 here matches only kind 0. A filter other than eGKF_All with none of the
// three bits accepts every key that is not null.
bool KyCGuiElementKeyBase::MatchByFilter(const fe::Ref<KyCGuiElementKeyBase>& key,
                                         KyEGuiKeyFilter filter) const {
  if (key == nullptr)
    return false;
  const bool all = filter == KyEGuiKeyFilter::eGKF_All;
  if ((all || Selects(filter, KyEGuiKeyFilter::eGKF_Target)) && m_iTarget != key->m_iTarget)
    return false;
  if ((all || Selects(filter, KyEGuiKeyFilter::eGKF_TargetKind)) && m_iTargetKind != key->m_iTargetKind)
    return false;
  if ((all || Selects(filter, KyEGuiKeyFilter::eGKF_TargetID)) && !(m_sTargetID == key->m_sTargetID))
    return false;
  return true;
}

// Missing parts keep the present members, unlike in the typed keys: "5" read into target 1, kind
// 2, id "7" gives target 5, kind 2, id "7".
void KyCGuiElementKeyBase::Parse(const fe::String& parseString, wchar_t listSeparator) {
  if (parseString.IsNull())
    throw fe::ArgumentNullException(L"parseString");
  const KeyText::Parts parts = KeyText::Split(parseString, listSeparator);
  // Read everything before storing anything, so that a bad number leaves the key as it was.
  const int32_t target = parts.target.Length() != 0 ? fe::ParseInt32(parts.target) : m_iTarget;
  const int32_t kind = parts.kind.Length() != 0 ? fe::ParseInt32(parts.kind) : m_iTargetKind;
  m_iTarget = target;
  m_iTargetKind = kind;
  // An empty id after the second separator also keeps the old one, so this method cannot clear the
  // id.
  if (parts.id.Length() != 0)
    m_sTargetID = parts.id;
}

// A key owned by a reference gives out a share in that ownership. Otherwise the result has no
// owner and must not be used after the key is gone. The const_cast is needed because
// fe::Ref<fe::Object> refers to a non-const object.
fe::Ref<fe::Object> KyCGuiElementKeyBase::SelfReference() const {
  auto* self = const_cast<KyCGuiElementKeyBase*>(this);
  if (auto owned = self->weak_from_this().lock())
    return owned;
  return fe::Ref<fe::Object>(fe::Ref<fe::Object>(), self);
}

const fe::Type& KyCGuiElementKeyBase::TypeOf() {
  using K = KyCGuiElementKeyBase;
  using Key = fe::Ref<K>;
  // The casts pick one overload where a name has several; ToString is registered twice under the
  // same name, told apart by its parameters.
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Consts", L"KyCGuiElementKeyBase")
          .Base<fe::Object>()
          .Constructor<K>()
          .Method<&K::Init>(L"Init")
          .Method<&K::GetTargetInt>(L"GetTargetInt")
          .Method<&K::GetTargetKindInt>(L"GetTargetKindInt")
          .Method<&K::GetTargetID>(L"GetTargetID")
          .Method<&K::SetTargetInt>(L"SetTargetInt")
          .Method<&K::SetTargettKindInt>(L"SetTargettKindInt")
          .Method<&K::SetTargetID>(L"SetTargetID")
          .Method<&K::IsEmpty>(L"IsEmpty")
          .Method<&K::GetTargetIDInt>(L"GetTargetIDInt")
          .Method<&K::GetTargetIDUInt>(L"GetTargetIDUInt")
          .Method<&K::GetHashCode>(L"GetHashCode")
          .Method<&K::ValuesToString>(L"ValuesToString")
          .Method<static_cast<fe::String (K::*)() const>(&K::ToString)>(L"ToString")
          .Method<static_cast<fe::String (K::*)(const fe::String&) const>(&K::ToString)>(L"ToString")
          .Method<&K::GetMember>(L"GetMember")
          .Method<&K::ToStringWithSeparator>(L"ToStringWithSeparator")
          .Method<&K::Match>(L"Match")
          .Method<&K::MatchByFilter>(L"MatchByFilter")
          .Method<static_cast<bool (*)(const Key&, const Key&)>(&K::op_Equality)>(L"op_Equality")
          .Method<static_cast<bool (*)(const Key&, const Key&)>(&K::op_Inequality)>(L"op_Inequality")
          .Build();
  return type;
}

} // namespace KyCommonAPI::Consts
