#include "frontend/CultureInfo.h"

#include <algorithm>
#include <cwctype>

#include "frontend/Module.h"
#include "frontend/TypeBuilder.h"

#include <mutex>

namespace fe {

namespace {
std::mutex g_defaultMutex;
Ref<const CultureInfo> g_default;
thread_local Ref<const CultureInfo> t_current;
} // namespace

const Type& CultureInfo::TypeOf() {
  static const Type& type =
      TypeBuilder(&PlatformModule, L"System.Globalization", L"CultureInfo", TypeFlags::Sealed)
          .Base<Object>()
          .Constructor<CultureInfo, String, std::int32_t>()
          .Method<&CultureInfo::Name>(L"get_Name")
          .Method<&CultureInfo::LCID>(L"get_LCID")
          .Build();
  return type;
}

bool CultureInfo::Equals(const Object* other) const {
  auto* c = dynamic_cast<const CultureInfo*>(other);
  return c != nullptr && c->m_name == m_name && c->m_lcid == m_lcid;
}

const Ref<const CultureInfo>& CultureInfo::InvariantCulture() {
  static const Ref<const CultureInfo> invariant = New<CultureInfo>(String::Empty, 127);
  return invariant;
}

Ref<const CultureInfo> CultureInfo::CurrentUICulture() {
  if (t_current != nullptr)
    return t_current;
  {
    std::lock_guard lock(g_defaultMutex);
    if (g_default != nullptr)
      return g_default;
  }
  return InvariantCulture();
}

void CultureInfo::SetCurrentUICulture(Ref<const CultureInfo> culture) {
  t_current = std::move(culture);
}

void CultureInfo::SetDefaultUICulture(Ref<const CultureInfo> culture) {
  std::lock_guard lock(g_defaultMutex);
  g_default = std::move(culture);
}

int CultureInfo::CompareInvariant(const String& a, const String& b) noexcept {
  std::wstring_view x = a.View(), y = b.View();
  const std::size_t n = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto fx = std::towlower(x[i]), fy = std::towlower(y[i]);
    if (fx != fy)
      return fx < fy ? -1 : 1;
  }
  if (x.size() != y.size())
    return x.size() < y.size() ? -1 : 1;
  for (std::size_t i = 0; i < n; ++i)
    if (x[i] != y[i])
      return std::iswlower(x[i]) ? -1 : std::iswlower(y[i]) ? 1 : (x[i] < y[i] ? -1 : 1);
  return 0;
}

} // namespace fe
