#pragma once
#include "frontend/IFormattable.h"
#include "frontend/Object.h"
#include "frontend/String.h"

#include <cstdint>

namespace fe {

// A culture: its name ("de-DE"; "" for the invariant culture) and its Windows
// locale identifier. Formatting in this platform is the same in every culture;
// cultures travel as providers and as the user-interface language.
class CultureInfo final : public Object, public IFormatProvider {
public:
  FE_DECLARE_TYPE()
  CultureInfo(String name, std::int32_t lcid) : m_name(std::move(name)), m_lcid(lcid) {}

  const String& Name() const noexcept { return m_name; }
  std::int32_t LCID() const noexcept { return m_lcid; }
  String ToString() const override { return m_name; }
  bool Equals(const Object* other) const override;
  std::int32_t GetHashCode() const override { return m_name.GetHashCode(); }
  Ref<Object> GetFormat(const Type&) const override { return nullptr; }

  // The invariant culture's comparison of texts, for sorting names: letters
  // compare without case first ("add" < "Bar"), then lower case before upper
  // case ("add" < "Add"), then by code unit. Negative, zero or positive.
  static int CompareInvariant(const String& a, const String& b) noexcept;

  // Name "" and identifier 127 (0x007F).
  static const Ref<const CultureInfo>& InvariantCulture();

  // The user-interface culture of the calling thread: the one set on this
  // thread, else the process default, else the invariant culture.
  static Ref<const CultureInfo> CurrentUICulture();
  // For the calling thread only; null goes back to the process default.
  static void SetCurrentUICulture(Ref<const CultureInfo> culture);
  // For every thread that has not set its own; null goes back to invariant.
  static void SetDefaultUICulture(Ref<const CultureInfo> culture);

private:
  String m_name;
  std::int32_t m_lcid;
};

} // namespace fe
