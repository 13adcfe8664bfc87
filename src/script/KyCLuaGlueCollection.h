#pragma once
#include "frontend/ISynchronizeInvoke.h"
#include "frontend/Module.h"
#include "frontend/Object.h"
#include "script/KyCAPILuaHandler.h"
#include "script/KyCLuaGlue.h"
#include "script/KyILuaGlue.h"

#include <memory>
#include <vector>

namespace KyCommonAPI {

// The glues of one script host, in the order they were added: each is
// registered when added and unregistered when removed, last added first on
// RemoveAll and disposal. Also holds single handlers added one by one. Used
// from one thread, the thread that builds the script host.
class KyCLuaGlueCollection : public fe::Object {
public:
  FE_DECLARE_TYPE()
  // The synchronisation object is borrowed and handed to every glue and handler.
  explicit KyCLuaGlueCollection(fe::ISynchronizeInvoke* synchronizeInvoke);
  KyCLuaGlueCollection();
  ~KyCLuaGlueCollection() override;

  void AddAll(const fe::Module& module);
  void RemoveAll();

  // A new handler held as a single handler, or null when another handler of
  // that name is held.
  fe::Ref<KyCAPILuaHandler> AddHandler(const fe::String& name,
                                       fe::Ref<KyCAPILuaHandler::GlueFunctionDelegate> glue,
                                       const fe::String& help);
  bool RemoveHandler(const fe::String& functionName);

  // Library-internal.
  void Add(const std::shared_ptr<KyILuaGlue>& glue);
  bool Remove(const std::shared_ptr<KyILuaGlue>& glue);
  const std::vector<std::shared_ptr<KyILuaGlue>>& GlueList() const noexcept { return glueList; }

  void Dispose() { RemoveAll(); }

private:
  bool AddHandler(const fe::Ref<KyCAPILuaHandler>& handler);
  bool RemoveHandler(const fe::Ref<KyCAPILuaHandler>& handler);

  std::vector<std::shared_ptr<KyILuaGlue>> glueList;
  fe::ISynchronizeInvoke* synchronizeInvoke = nullptr;
  std::shared_ptr<KyCLuaHandlerCollection> singleHandlers;
};

} // namespace KyCommonAPI
