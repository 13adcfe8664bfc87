#pragma once
#include "frontend/Object.h"
#include "frontend/Type.h"
#include "frontend/Value.h"
#include "script/KyCAPILuaEventArgs.h"

namespace KyCommonAPI {

// The "dotnet" script functions: create objects, find and build types,
// register type descriptors and call methods by name. Static members only;
// the type carries KyCLuaAutoRegisterAttribute("dotnet") and each function
// its KyCLuaFunctionAttribute.
class KyCLuaClrFunctions final : public fe::Object {
public:
  FE_DECLARE_TYPE()
  KyCLuaClrFunctions() = delete;

  using Sender = const fe::Ref<fe::Object>&;
  using Args = const fe::Ref<KyCAPILuaEventArgs>&;
  static void LuaNew(Sender sender, Args args);
  static void LuaTypeOf(Sender sender, Args args);
  static void LuaMakeGenericType(Sender sender, Args args);
  static void LuaGetType(Sender sender, Args args);
  static void LuaRegisterType(Sender sender, Args args);
  static void LuaUnregisterType(Sender sender, Args args);
  static void LuaInvoke(Sender sender, Args args);
  static void LuaInvokeStatic(Sender sender, Args args);

  // A text is looked up by name (null when not found), a type object is
  // itself; anything else raises "Argument 0 is not a string or Type".
  static const fe::Type* GetTypeByLuaArg(const fe::Value& arg);
};

} // namespace KyCommonAPI
