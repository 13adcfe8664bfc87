#include "script/KyCLuaGlue.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

#include <algorithm>

namespace KyCommonAPI {

const fe::Type& KyCLuaGlue::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCLuaGlue").Base<KyCLuaGlueBase>().Build();
  return type;
}

const fe::Type& KyCLuaHandlerCollection::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCLuaHandlerCollection")
          .Base<KyCLuaGlueBase>()
          .Build();
  return type;
}

const fe::Type& KyCLuaGlueForStatics::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCLuaGlueForStatics")
                                    .Base<KyCLuaGlueBase>()
                                    .Build();
  return type;
}

KyCLuaGlue::KyCLuaGlue(const fe::String& ns) : nameSpace(ns.IsNull() ? fe::String::Empty : ns.Trim()) {}

KyCLuaGlue::KyCLuaGlue() : nameSpace(fe::String::Empty) {}

void KyCLuaGlue::RegisterLuaFunctions(fe::ISynchronizeInvoke*) {}
void KyCLuaGlue::UnregisterLuaFunctions() {}

void KyCLuaHandlerCollection::RegisterLuaFunctions(fe::ISynchronizeInvoke*) {}
void KyCLuaHandlerCollection::UnregisterLuaFunctions() {}

bool KyCLuaHandlerCollection::AddHandler(const fe::Ref<KyCAPILuaHandler>& handler) {
  if (auto held = GetHandler(handler->FunctionName()))
    return held == handler;
  HandlerList().push_back(handler);
  return true;
}

bool KyCLuaHandlerCollection::RemoveHandler(const fe::String& functionName) {
  auto handler = GetHandler(functionName);
  if (handler == nullptr)
    return false;
  return RemoveHandler(handler);
}

bool KyCLuaHandlerCollection::RemoveHandler(const fe::Ref<KyCAPILuaHandler>& handler) {
  auto& list = HandlerList();
  auto it = std::find(list.begin(), list.end(), handler);
  if (it == list.end())
    return false;
  fe::Ref<KyCAPILuaHandler> held = *it; // the argument may be the list's own entry
  held->Unregister();
  list.erase(std::find(list.begin(), list.end(), held));
  return true;
}

KyCLuaGlueForStatics::KyCLuaGlueForStatics(const fe::Module&) {}
void KyCLuaGlueForStatics::RegisterLuaFunctions(fe::ISynchronizeInvoke*) {}
void KyCLuaGlueForStatics::UnregisterLuaFunctions() {}

} // namespace KyCommonAPI
