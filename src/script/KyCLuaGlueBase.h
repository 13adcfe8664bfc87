#pragma once
#include "frontend/Object.h"
#include "frontend/String.h"
#include "frontend/Type.h"
#include "script/KyCAPILuaHandler.h"
#include "script/KyILuaGlue.h"

#include <vector>

namespace KyCommonAPI {

// A glue that holds its handlers in a list, and turns the marked methods of a
// type into handlers.
class KyCLuaGlueBase : public fe::Object, public KyILuaGlue {
public:
  FE_DECLARE_TYPE()

  bool HasHandlers() const noexcept { return !handlerList.empty(); }

protected:
  // The first handler of exactly that name, or null.
  fe::Ref<KyCAPILuaHandler> GetHandler(const fe::String& function) const;
  std::vector<fe::Ref<KyCAPILuaHandler>>& HandlerList() noexcept { return handlerList; }

  // -1 for a valid function name, else the position of the first character
  // that makes it invalid (0 for an absent or empty name). Segments between
  // points start with a letter or "_" and hold letters, decimal digits and "_"
  // of any script.
  static int CheckName(const fe::String& name);

  // Turns the public methods of type that carry a KyCLuaFunctionAttribute
  // (static ones when forStatic, else instance ones, which are bound to this
  // glue) into handlers under nameSpace; rejected methods get a diagnostic
  // line. Returns the number of handlers added. A null nameSpace raises
  // ArgumentNullException; an instance method of a type this glue is not
  // raises the platform's binding error.
  int AddLuaFunctions(const fe::Type& type, const fe::String& nameSpace, bool forStatic);

private:
  // The list exists from the start; empty is the state of "not yet created".
  std::vector<fe::Ref<KyCAPILuaHandler>> handlerList;
};

} // namespace KyCommonAPI
