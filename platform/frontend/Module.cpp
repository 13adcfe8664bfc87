#include "frontend/Module.h"

#include "frontend/Exception.h"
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
  if (type.IsGenericType() || type.IsArray())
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

namespace {
// "Ns.Pair`2[[Ns.Foo, Module],[Ns.Bar, Module]]": the definition's name and the
// module-qualified names of the arguments, or false for any other name.
bool SplitGenericName(std::wstring_view name, std::wstring_view& definition,
                      std::vector<std::wstring_view>& arguments) {
  const std::size_t tick = name.find(L'`');
  const std::size_t open = name.find(L'[');
  if (tick == std::wstring_view::npos || open == std::wstring_view::npos || open < tick ||
      name.back() != L']')
    return false;
  definition = name.substr(0, open);
  std::wstring_view rest = name.substr(open + 1, name.size() - open - 2);
  while (!rest.empty()) {
    if (rest.front() != L'[')
      return false;
    // Arguments may be generic themselves: find the bracket that closes this one.
    std::size_t depth = 0, end = 0;
    for (; end < rest.size(); ++end) {
      if (rest[end] == L'[')
        ++depth;
      else if (rest[end] == L']' && --depth == 0)
        break;
    }
    if (end == rest.size())
      return false;
    arguments.push_back(rest.substr(1, end - 1));
    rest.remove_prefix(end + 1);
    if (!rest.empty()) {
      if (rest.front() != L',')
        return false;
      rest.remove_prefix(1);
    }
  }
  return !arguments.empty();
}
} // namespace

const Type* Module::GetType(std::wstring_view fullName) const {
  std::wstring_view definitionName;
  std::vector<std::wstring_view> argumentNames;
  if (SplitGenericName(fullName, definitionName, argumentNames)) {
    const Type* definition = GetType(definitionName);
    if (definition == nullptr || !definition->IsGenericTypeDefinition())
      return nullptr;
    std::vector<const Type*> arguments;
    for (std::wstring_view a : argumentNames) {
      const Type* t = TypeRegistry::Instance().Find(a);
      if (t == nullptr)
        return nullptr;
      arguments.push_back(t);
    }
    try {
      return &definition->MakeGenericType(arguments);
    } catch (const ArgumentException&) {
      return nullptr;
    }
  }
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
