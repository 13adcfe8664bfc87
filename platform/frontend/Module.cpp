#include "frontend/Module.h"

#include "frontend/TypeRegistry.h"

#include <atomic>

namespace fe {

namespace {
std::atomic<const Module*> g_entryModule{nullptr};
}

Module::Module(String name, std::span<const TypeGetter> types, std::span<const ModuleGetter> references)
    : m_name(std::move(name)), m_declared(types), m_references(references) {
  TypeRegistry::Instance().Add(*this);
}

void Module::AddType(const Type& type) const {
  // Constructed generic types share their name with every other construction;
  // they are reached through their C++ type, not by name.
  if (type.IsGenericType())
    return;
  std::lock_guard lock(m_mutex);
  m_types.push_back(&type);
}

void Module::LoadDeclaredTypes() const {
  // Building a type adds it through AddType; the lock is not held meanwhile.
  std::call_once(m_loaded, [this] {
    for (TypeGetter g : m_declared)
      g();
  });
}

const Type* Module::GetType(std::wstring_view fullName) const {
  LoadDeclaredTypes();
  std::lock_guard lock(m_mutex);
  for (const Type* t : m_types)
    if (t->FullName().View() == fullName)
      return t;
  return nullptr;
}

std::vector<const Type*> Module::GetTypes() const {
  LoadDeclaredTypes();
  std::lock_guard lock(m_mutex);
  return m_types;
}

std::vector<const Module*> Module::GetReferencedModules() const {
  std::vector<const Module*> result;
  for (ModuleGetter g : m_references)
    result.push_back(&g());
  return result;
}

const Module* Module::GetEntryModule() noexcept {
  return g_entryModule.load(std::memory_order_acquire);
}

void Module::SetEntryModule(const Module* module) noexcept {
  g_entryModule.store(module, std::memory_order_release);
}

} // namespace fe
