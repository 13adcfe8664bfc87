#pragma once
#include "frontend/ISynchronizeInvoke.h"

namespace KyCommonAPI {

// A group of script functions that registers its handlers with the script
// engine and takes them back.
class KyILuaGlue {
public:
  virtual ~KyILuaGlue() = default;
  virtual void RegisterLuaFunctions(fe::ISynchronizeInvoke* synchronizeInvoke) = 0;
  virtual void UnregisterLuaFunctions() = 0;
};

} // namespace KyCommonAPI
