#include "frontend/TypeRegistry.h"

namespace fe {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(const Module& module) {
  std::lock_guard lock(m_mutex);
  m_modules.push_back(&module);
}

std::vector<const Module*> TypeRegistry::GetModules() const {
  std::lock_guard lock(m_mutex);
  return m_modules;
}

const Type* TypeRegistry::Find(std::wstring_view name) const {
  std::wstring_view moduleName;
  if (auto comma = name.find(L','); comma != std::wstring_view::npos) {
    moduleName = name.substr(comma + 1);
    name = name.substr(0, comma);
    while (!moduleName.empty() && String::IsWhiteSpace(moduleName.front()))
      moduleName.remove_prefix(1);
    while (!moduleName.empty() && String::IsWhiteSpace(moduleName.back()))
      moduleName.remove_suffix(1);
  }
  // Modules are asked outside the lock: a lookup may build types, and a type
  // may create a module.
  for (const Module* m : GetModules()) {
    if (!moduleName.empty() && m->Name().View() != moduleName)
      continue;
    if (const Type* t = m->GetType(name))
      return t;
  }
  return nullptr;
}

} // namespace fe
