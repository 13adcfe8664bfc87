#pragma once
#include "frontend/IFormattable.h"
#include "frontend/Object.h"
#include "frontend/String.h"
#include "frontend/Value.h"
#include "generated/twin/enums/keys.h"

#include <cstdint>
#include <memory>

namespace KyCommonAPI::Consts {

// A front-end GUI element key: target, target kind and target id. The id is
// absent after the parameterless constructor, which is not the same as empty:
// such a key is not IsEmpty() and not equal to the key 0, 0, "".
//
// Keys are compared by value and by exact class, hashed, matched against
// pattern keys, formatted with a small format language of their own and read
// back from text. The text converter for markup and property editors sits on
// KyCGuiElementKey<TTarget, TTargetKind> and so reaches every concrete key.
class KyCGuiElementKeyBase : public fe::Object,
                             public fe::IFormattable,
                             public std::enable_shared_from_this<KyCGuiElementKeyBase> {
public:
  FE_DECLARE_TYPE()

  KyCGuiElementKeyBase() = default;

  virtual void Init(int iTarget, int iTargetKind, fe::String sTargetID);

  int GetTargetInt() const noexcept { return m_iTarget; }
  int GetTargetKindInt() const noexcept { return m_iTargetKind; }
  const fe::String& GetTargetID() const noexcept { return m_sTargetID; }
  void SetTargetInt(int iTarget) noexcept { m_iTarget = iTarget; }
  // The name is the system's own; callers use it as spelled.
  void SetTargettKindInt(int iTargetKind) noexcept { m_iTargetKind = iTargetKind; }
  void SetTargetID(fe::String sTargetID) { m_sTargetID = std::move(sTargetID); }

  // Target 0, kind 0 and the empty id; an absent id is not empty.
  bool IsEmpty() const noexcept;

  // The id as decimal text (white space around it and a sign allowed); an
  // absent id gives 0. Other text raises FormatException, a value out of
  // range OverflowException.
  virtual int32_t GetTargetIDInt() const;
  virtual uint32_t GetTargetIDUInt() const;

  // Same exact class and equal target, kind and id (two absent ids are equal).
  bool Equals(const fe::Object* other) const override;
  // The id's text hash plus kind plus target, wrapping; an absent id hashes
  // like the empty one.
  int32_t GetHashCode() const override;
  // Value equality of two present keys; fe::Equals(a, b) or op_Equality take
  // absent keys as well.
  bool operator==(const KyCGuiElementKeyBase& other) const { return Equals(&other); }
  // Both absent: equal; one absent: unequal; otherwise a.Equals(b).
  static bool op_Equality(const fe::Ref<KyCGuiElementKeyBase>& a, const fe::Ref<KyCGuiElementKeyBase>& b);
  static bool op_Inequality(const fe::Ref<KyCGuiElementKeyBase>& a, const fe::Ref<KyCGuiElementKeyBase>& b);

  // "target;kind;id" with the numbers.
  virtual fe::String ValuesToString() const;
  fe::String ToString() const override;
  // The format language: a sequence of member letters, each followed by an
  // optional specification for the platform's standard formatting of that
  // member. t the target number, k the kind number, T and K the target and
  // kind as GetMember gives them, i and I the id. There are no literal
  // characters between members; a format that does not begin with a member
  // letter raises FormatException "Undefined Format". An absent or empty
  // format gives ToString().
  fe::String ToString(const fe::String& format, const fe::IFormatProvider* formatProvider) const override;
  fe::String ToString(const fe::String& format) const { return ToString(format, nullptr); }

  // eGKF_All: the key itself; eGKF_Target, eGKF_TargetKind: the numbers;
  // eGKF_TargetID: the id; anything else: null.
  virtual fe::Value GetMember(KyEGuiKeyFilter member) const;
  // target, separator, kind, separator, id.
  virtual fe::String ToStringWithSeparator(const fe::String& listSeparator) const;

  // This key is the pattern: a target or kind of 0 and an empty or absent id
  // match anything. No key matches an absent key.
  virtual bool Match(const fe::Ref<KyCGuiElementKeyBase>& key) const;
  // Compares the members the filter selects (eGKF_All: all three); the
  // classes of the two keys do not take part.
  virtual bool MatchByFilter(const fe::Ref<KyCGuiElementKeyBase>& key, KyEGuiKeyFilter filter) const;

  // Reads "target<sep>kind<sep>id" into this key, as the text converter does.
  // The base reads numbers and keeps every member whose part is missing or
  // empty; the generic keys read member names and set all three. The id is
  // the untrimmed third part, or with more parts all the text after the
  // second separator. An absent text raises ArgumentNullException
  // ("parseString").
  virtual void Parse(const fe::String& parseString, wchar_t listSeparator);

protected:
  // The key as a front-end reference: shared with its owner when it has one;
  // a key that lives outside a reference (on the stack, as a member) is
  // handed out without ownership, valid as long as the key itself.
  fe::Ref<fe::Object> SelfReference() const;

private:
  int32_t m_iTarget = 0;
  int32_t m_iTargetKind = 0;
  fe::String m_sTargetID;
};

namespace KeyText {
// Splits parseString at the separator and gives the trimmed first two parts
// and the id text (see KyCGuiElementKeyBase::Parse). hasId is false when the
// text has fewer than three parts.
struct Parts {
  fe::String target;
  fe::String kind;
  fe::String id;
  bool hasKind = false;
  bool hasId = false;
};
Parts Split(const fe::String& parseString, wchar_t listSeparator);
// "a<sep>b<sep>c"
fe::String Join(const fe::String& a, const fe::String& b, const fe::String& c, std::wstring_view separator);
} // namespace KeyText

} // namespace KyCommonAPI::Consts
