#include "script/KyCLuaGlueCollection.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

#include <algorithm>

namespace KyCommonAPI {

const fe::Type& KyCLuaGlueCollection::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCLuaGlueCollection").Base<fe::Object>().Build();
  return type;
}

KyCLuaGlueCollection::KyCLuaGlueCollection(fe::ISynchronizeInvoke* sync) : synchronizeInvoke(sync) {}

KyCLuaGlueCollection::KyCLuaGlueCollection() = default;

KyCLuaGlueCollection::~KyCLuaGlueCollection() {
  RemoveAll();
}

void KyCLuaGlueCollection::AddAll(const fe::Module& module) {
  auto glue = std::make_shared<KyCLuaGlueForStatics>(module);
  if (glue->HasHandlers())
    Add(glue);
}

void KyCLuaGlueCollection::RemoveAll() {
  while (!glueList.empty())
    Remove(std::shared_ptr<KyILuaGlue>(glueList.back()));
}

void KyCLuaGlueCollection::Add(const std::shared_ptr<KyILuaGlue>& glue) {
  glue->RegisterLuaFunctions(synchronizeInvoke);
  glueList.push_back(glue);
}

bool KyCLuaGlueCollection::Remove(const std::shared_ptr<KyILuaGlue>& glue) {
  auto it = std::find(glueList.begin(), glueList.end(), glue);
  if (it == glueList.end())
    return false;
  glueList.erase(it);
  glue->UnregisterLuaFunctions();
  return true;
}

fe::Ref<KyCAPILuaHandler>
KyCLuaGlueCollection::AddHandler(const fe::String& name, fe::Ref<KyCAPILuaHandler::GlueFunctionDelegate> glue,
                                 const fe::String& help) {
  auto handler = fe::New<KyCAPILuaHandler>(name, std::move(glue), help);
  return AddHandler(handler) ? handler : nullptr;
}

bool KyCLuaGlueCollection::RemoveHandler(const fe::String& functionName) {
  if (singleHandlers == nullptr)
    return false;
  return singleHandlers->RemoveHandler(functionName);
}

bool KyCLuaGlueCollection::AddHandler(const fe::Ref<KyCAPILuaHandler>& handler) {
  if (singleHandlers == nullptr) {
    singleHandlers = std::make_shared<KyCLuaHandlerCollection>();
    Add(singleHandlers);
  }
  const bool added = singleHandlers->AddHandler(handler);
  if (added)
    handler->Register(synchronizeInvoke);
  return added;
}

bool KyCLuaGlueCollection::RemoveHandler(const fe::Ref<KyCAPILuaHandler>& handler) {
  return singleHandlers != nullptr && singleHandlers->RemoveHandler(handler);
}

} // namespace KyCommonAPI
