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
  // The module follows the first comma outside the brackets of generic arguments.
  std::size_t comma = std::wstring_view::npos;
  for (std::size_t i = 0, depth = 0; i < name.size() && comma == std::wstring_view::npos; ++i) {
    if (name[i] == L'[')
      ++depth;
    else if (name[i] == L']' && depth > 0)
      --depth;
    else if (name[i] == L',' && depth == 0)
      comma = i;
  }
  if (comma != std::wstring_view::npos) {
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
