#pragma once
#include "frontend/Module.h"
#include "frontend/Type.h"

#include <mutex>
#include <string_view>
#include <vector>

namespace fe {

// Every module of the process, each registered when it is created; finds a
// type by its full name across them.
class TypeRegistry {
public:
  static TypeRegistry& Instance();

  // A full name ("KyCommonAPI.Consts.KySPatient") or a module-qualified one
  // ("KyCommonAPI.Consts.KySPatient, KyCommonAPI"); null when unknown.
  const Type* Find(std::wstring_view name) const;
  std::vector<const Module*> GetModules() const;

private:
  friend class Module;
  TypeRegistry() = default;
  void Add(const Module& module);

  mutable std::mutex m_mutex;
  std::vector<const Module*> m_modules;
};

} // namespace fe
