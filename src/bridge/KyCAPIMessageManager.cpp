/*
 * Keeps one handler object per handler class and routes outgoing messages and boxed workflow
 * values. A handler request searches a list by type object, creates the handler when it is missing
 * and searches again. Messages leave through their own Post or Send without touching that list,
 * and boxed workflow values are cast to the native enumeration and given to the main run time.
 * Shutdown tells the handlers to unregister but keeps the list, so later requests get the same
 * objects.
 */
#include "bridge/KyCAPIMessageManager.h"

#include "base/NqSingleton.h"
#include "bridge/KyCAPIWorkflowMaps.h"
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/native/enums/workflow.h"
#include "generated/twin/enums/workflow.h"
#include "model/KyCommonAPIModule.h"
#include "runtime/KyCCommonRT.h"

namespace KyCommonAPI {

const fe::Type& KyCAPIMessageManager::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageManager", fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Build();
  return type;
}

KyCAPIMessageManager& KyCAPIMessageManager::Instance() {
  // Never destroyed: its handlers may be registered with run times that live
  // to the end of the process, and must not unregister from them during
  // static destruction.
  static KyCAPIMessageManager* const instance = new KyCAPIMessageManager();
  return *instance;
}

bool KyCAPIMessageManager::InitInstance() {
  // A call after ExitInstance also answers false, because the flag stays set; only ResetForTests
  // makes the next call answer true again.
  if (m_bInited)
    return false;
  m_bInited = true;
  return true;
}

void KyCAPIMessageManager::ExitInstance() {
  UnregisterHandlers();
}

fe::Ref<KyCAPIMessageHandlerBase> KyCAPIMessageManager::FindHandler(const fe::Type& type) const {
  // Types are compared by address, so a handler is found only through the same type object it was
  // added with.
  for (const auto& [pType, handler] : m_dictHandlers)
    if (pType == &type)
      return handler;
  return nullptr;
}

bool KyCAPIMessageManager::AddHandler(const fe::Type& type) {
  // Duplicates are refused before anything is created, which keeps the list at one entry per type
  // object.
  if (FindHandler(type) != nullptr)
    throw fe::ArgumentException(L"KyCAPIMessageManager::AddHandler() Handler already added !",
                                type.FullName());
  fe::Ref<fe::Object> created = type.CreateInstance();
  // The class is checked only once its object exists: an object that is no handler is rejected
  // here and never stored.
  auto handler = fe::As<KyCAPIMessageHandlerBase>(created);
  if (handler == nullptr)
    throw fe::InvalidCastException();
  // The list holds the bare address of the type, so the type object must live as long as the
  // manager.
  m_dictHandlers.emplace_back(&type, std::move(handler));
  return true;
}

fe::Ref<KyCAPIMessageHandlerBase> KyCAPIMessageManager::GetHandler(const fe::Type& type) {
  // Only a proper subclass: the base itself is no handler.
  if (!type.IsSubclassOf(KyCAPIMessageHandlerBase::TypeOf()))
    throw fe::ArgumentException(L"KyCAPIMessageManager::GetHandler() Invalid type !", type.FullName());
  if (FindHandler(type) == nullptr)
    AddHandler(type);
  // Searched again because AddHandler answers a bool, not the handler it stored.
  auto handler = FindHandler(type);
  if (handler == nullptr)
    throw fe::ArgumentException(L"KyCAPIMessageManager::GetHandler() Handler not found !", type.FullName());
  return handler;
}

void KyCAPIMessageManager::Post(const fe::Ref<KyCAPIMessageBase>& msg) {
  if (msg != nullptr)
    msg->Post();
}

void KyCAPIMessageManager::Send(const fe::Ref<KyCAPIMessageBase>& msg) {
  if (msg != nullptr)
    msg->Send();
}

namespace {
// A boxed value of exactly the twin enumeration TTwin (boxes are final, so
// the cast is an exact-type test), posted as the native TNative.
template <class TTwin, class TNative>
bool PostWorkflowMap(const fe::Object& object, void (KyCCommonRT::*pfnPost)(const TNative&)) {
  const auto* box = dynamic_cast<const fe::Box<TTwin>*>(&object);
  if (box == nullptr)
    return false;
  // The two enumerations are unrelated types with shared values, so the cast goes through int32_t:
  // a twin holding 7 becomes the native value 7.
  const TNative eValue = static_cast<TNative>(static_cast<int32_t>(box->Get()));
  (NqSingleton<KyCCommonRT>::GetInstance().*pfnPost)(eValue);
  // True ends the caller's chain of || tests, so one boxed value is posted at most once.
  return true;
}
} // namespace

void KyCAPIMessageManager::Post(const fe::Ref<fe::Object>& actionObject) {
  // Needed because the box tests below dereference the object.
  if (actionObject == nullptr)
    return;
  if (auto msg = fe::As<KyCAPIMessageBase>(actionObject)) {
    msg->Post();
    return;
  }
  // Always the main run time, whatever the product.
  if (PostWorkflowMap<Consts::EWorkflowMessageMapCAD>(*actionObject,
                                                      &KyCCommonRT::PostWorkflowMessageMapCAD) ||
      PostWorkflowMap<Consts::EWorkflowMessageMapLevel2Mill>(
          *actionObject, &KyCCommonRT::PostWorkflowMessageMapLevel2Mill) ||
      PostWorkflowMap<Consts::EWorkflowMessageMapLevel3Restoration>(
          *actionObject, &KyCCommonRT::PostWorkflowMessageMapLevel3Restoration))
    return;
}

void KyCAPIMessageManager::Send(const fe::Ref<fe::Object>& actionObject) {
  if (auto msg = fe::As<KyCAPIMessageBase>(actionObject))
    msg->Send();
}

void KyCAPIMessageManager::ResetForTests() {
  // The list is not emptied, so GetHandler gives the same handler objects after a reset.
  UnregisterHandlers();
  m_bInited = false;
}

void KyCAPIMessageManager::UnregisterHandlers() {
  for (auto& entry : m_dictHandlers)
    entry.second->UnregisterAll();
}

} // namespace KyCommonAPI
