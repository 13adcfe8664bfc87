#pragma once
#include "frontend/String.h"
#include "frontend/Type.h"

#include <mutex>
#include <span>
#include <string_view>
#include <vector>

namespace fe {

// A unit of types (a library or the host application). Types are found by
// full name; a module lists the modules it references. A module is usually a
// function-local static behind a ModuleGetter, given the TypeOf functions of
// its types, so that a lookup by name finds types nobody has touched yet.
class Module {
public:
  explicit Module(String name, std::span<const TypeGetter> types = {},
                  std::span<const ModuleGetter> references = {});
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  const String& Name() const noexcept { return m_name; }
  // The type of exactly that full name, or null.
  const Type* GetType(std::wstring_view fullName) const;
  std::vector<const Type*> GetTypes() const;
  std::vector<const Module*> GetReferencedModules() const;
  // The references one at a time, so that a search loads a module only when
  // it reaches it; loading one that is missing raises the platform's error.
  std::size_t GetReferenceCount() const noexcept { return m_references.size(); }
  const Module& LoadReference(std::size_t index) const { return m_references[index](); }

  // The host application's module; null until the host sets it.
  static const Module* GetEntryModule() noexcept;
  static void SetEntryModule(const Module* module) noexcept;

private:
  friend class TypeBuilder;
  void AddType(const Type& type) const;
  void LoadDeclaredTypes() const;

  String m_name;
  std::span<const TypeGetter> m_declared;
  std::span<const ModuleGetter> m_references;
  mutable std::once_flag m_loaded;
  mutable std::mutex m_mutex;
  mutable std::vector<const Type*> m_types;
};

// The module of the platform's own types (Object, String, the primitives...).
const Module& PlatformModule();

} // namespace fe
