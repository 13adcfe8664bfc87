#pragma once
#include "frontend/Module.h"
#include "script/KyCLuaGlueBase.h"

namespace KyCommonAPI {

// The base of a host's glues: script functions under one namespace. A glue
// class marks its methods and collects them with AddLuaFunctions.
class KyCLuaGlue : public KyCLuaGlueBase {
public:
  FE_DECLARE_TYPE()
  // A null namespace gives the empty one; any other is trimmed.
  explicit KyCLuaGlue(const fe::String& nameSpace);
  KyCLuaGlue();

  const fe::String& NameSpace() const noexcept { return nameSpace; }

  // The hand-over to the engine: nothing here (no engine stands behind
  // this library); a subclass that connects one overrides them.
  void RegisterLuaFunctions(fe::ISynchronizeInvoke* synchronizeInvoke) override;
  void UnregisterLuaFunctions() override;

private:
  fe::String nameSpace;
};

// A glue of single handlers whose names are unique within it.
class KyCLuaHandlerCollection : public KyCLuaGlueBase {
public:
  FE_DECLARE_TYPE()
  KyCLuaHandlerCollection() = default;

  void RegisterLuaFunctions(fe::ISynchronizeInvoke* synchronizeInvoke) override;
  void UnregisterLuaFunctions() override;

  // True when this very handler is held under its name or was appended;
  // false when another handler holds the name.
  bool AddHandler(const fe::Ref<KyCAPILuaHandler>& handler);
  // Unregisters and removes the handler of that name; false when there is none.
  bool RemoveHandler(const fe::String& functionName);
  // Unregisters and removes the handler; false when it was not held.
  bool RemoveHandler(const fe::Ref<KyCAPILuaHandler>& handler);
};

// The auto-registered static script functions of one front-end module. This
// library collects none, so the glue is always empty.
class KyCLuaGlueForStatics : public KyCLuaGlueBase {
public:
  FE_DECLARE_TYPE()
  explicit KyCLuaGlueForStatics(const fe::Module& module);

  void RegisterLuaFunctions(fe::ISynchronizeInvoke* synchronizeInvoke) override;
  void UnregisterLuaFunctions() override;
};

} // namespace KyCommonAPI
