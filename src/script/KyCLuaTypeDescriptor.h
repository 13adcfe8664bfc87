#pragma once
#include "frontend/Type.h"
#include "script/KyCAPILuaHandler.h"
#include "script/KyCLuaGlueBase.h"
#include "script/KyCLuaGlueCollection.h"

#include <memory>

namespace KyCommonAPI {

// Exposes one front-end type to scripts as the library "dotnet.types." plus
// its namespace and name: a handler per field accessor, per group of
// methods of one name (operators as metamethods), for "new", "__tostring"
// and "__gc". The process-wide registry of descriptors is meant for the
// script host's thread and takes no lock.
class KyCLuaTypeDescriptor : public KyCLuaGlueBase {
public:
  FE_DECLARE_TYPE()

  // A null type raises ArgumentNullException ("type").
  explicit KyCLuaTypeDescriptor(const fe::Type* type);

  // Collects the handlers on the first registration; nothing afterwards.
  void RegisterLuaFunctions(fe::ISynchronizeInvoke* sync) override;
  void UnregisterLuaFunctions() override;

  const fe::String& LibraryName() const noexcept { return m_libraryName; }
  // InvalidOperationException for a different name on a registered descriptor.
  void LibraryName(const fe::String& name);
  bool Registered() const noexcept { return m_bRegistered; }
  const fe::Type& DescribedType() const noexcept { return *m_type; }
  // The handlers, for the engine's side of the registration.
  const std::vector<fe::Ref<KyCAPILuaHandler>>& Handlers() noexcept { return HandlerList(); }

  // Library-internal registry.
  static std::shared_ptr<KyCLuaTypeDescriptor> GetDescriptor(const fe::Type& type);
  static int AddDescriptor(const fe::Type& type, bool baseTypesToo);
  static int RemoveDescriptor(const fe::Type& type, bool baseTypesToo);
  static fe::String GetLibraryName(const fe::Type& type, bool acceptBaseTypes);
  // Searches the host application's entry module and the modules it
  // references; null when not found or without an entry module. A null name
  // raises ArgumentNullException ("typeName").
  static const fe::Type* GetType(const fe::String& typeName);
  // Forgets the registry and the shared glue functions, as a new process has
  // them; descriptors still held elsewhere keep working.
  static void ResetForTests();

  // The shared glue functions.
  static void LuaToString(const fe::Ref<fe::Object>& sender, const fe::Ref<KyCAPILuaEventArgs>& args);
  static void LuaMethod(const fe::Ref<fe::Object>& sender, const fe::Ref<KyCAPILuaEventArgs>& args);
  static void LuaGetField(const fe::Ref<fe::Object>& sender, const fe::Ref<KyCAPILuaEventArgs>& args);
  static void LuaSetField(const fe::Ref<fe::Object>& sender, const fe::Ref<KyCAPILuaEventArgs>& args);

private:
  void CollectHandlers(fe::ISynchronizeInvoke* sync);

  static inline fe::Ref<KyCAPILuaHandler::GlueFunctionDelegate> m_luaToString;
  static inline fe::Ref<KyCAPILuaHandler::GlueFunctionDelegate> m_luaMethod;
  static inline fe::Ref<KyCAPILuaHandler::GlueFunctionDelegate> m_luaGetField;
  static inline fe::Ref<KyCAPILuaHandler::GlueFunctionDelegate> m_luaSetField;

  fe::String m_libraryName;
  const fe::Type* m_type;
  bool m_bRegistered = false;
  static inline fe::Ref<KyCLuaGlueCollection> m_descriptors;
};

// Finds a type by full name in a module and, recursively, in the modules it
// references, depth first; each module is searched once per lookup.
class KyCLuaTypeSearcher {
public:
  KyCLuaTypeSearcher() = default;
  // A module that cannot be loaded raises the platform's error.
  const fe::Type* GetType(const fe::String& typeName, const fe::Module* module, bool recursive);

private:
  std::vector<const fe::Module*> assemblies;
};

} // namespace KyCommonAPI
