#pragma once
#include "bridge/KyCAPIMessageBase.h"
#include "bridge/KyCAPIMessageHandlerBase.h"
#include "frontend/Object.h"
#include "frontend/Type.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace KyCommonAPI {

// The process-wide registry of message handlers, one object per handler
// class, and a dispatcher of outgoing messages and workflow-map values.
// Handlers are only ever added; they live as long as the manager, which lives
// to the end of the process. Meant for the front end's calling thread: the
// map is not synchronised.
class KyCAPIMessageManager final : public fe::Object {
public:
  FE_DECLARE_TYPE()

  static KyCAPIMessageManager& Instance();

  KyCAPIMessageManager(const KyCAPIMessageManager&) = delete;
  KyCAPIMessageManager& operator=(const KyCAPIMessageManager&) = delete;

  // Sets the flag; false when it was set already. Registers nothing.
  bool InitInstance();
  bool IsInited() const noexcept { return m_bInited; }
  // Every handler held drops its subscribers and unregisters; the handlers
  // stay, and the flag stays set.
  void ExitInstance();
  // Test support: every handler drops its subscribers and the flag is
  // cleared, as in a process that never started.
  void ResetForTests();

  // Creates an object of type with its default constructor and keeps it.
  bool AddHandler(const fe::Type& type);
  // The one handler of type, created on first request.
  fe::Ref<KyCAPIMessageHandlerBase> GetHandler(const fe::Type& type);
  template <class THandler> fe::Ref<THandler> GetHandler() {
    return fe::StaticCast<THandler>(GetHandler(THandler::TypeOf()));
  }

  // Nothing for null; else the message's own Post() resp. Send().
  void Post(const fe::Ref<KyCAPIMessageBase>& msg);
  void Send(const fe::Ref<KyCAPIMessageBase>& msg);
  // A reference to a concrete message class picks the message forms.
  template <class TMessage>
  requires std::is_base_of_v<KyCAPIMessageBase, TMessage>
  void Post(const fe::Ref<TMessage>& msg) { Post(fe::Ref<KyCAPIMessageBase>(msg)); }
  template <class TMessage>
  requires std::is_base_of_v<KyCAPIMessageBase, TMessage>
  void Send(const fe::Ref<TMessage>& msg) { Send(fe::Ref<KyCAPIMessageBase>(msg)); }
  // A message object is posted; a boxed EWorkflowMessageMapCAD,
  // EWorkflowMessageMapLevel2Mill or EWorkflowMessageMapLevel3Restoration
  // (exactly that type) goes to KyCCommonRT whatever the product; anything
  // else is ignored.
  void Post(const fe::Ref<fe::Object>& actionObject);
  // A message object is sent; anything else is ignored.
  void Send(const fe::Ref<fe::Object>& actionObject);

  // Releases nothing.
  void Dispose() noexcept {}

protected:
  void UnregisterHandlers();

  bool m_bInited = false;
  // Handler class and handler, in the order of creation.
  std::vector<std::pair<const fe::Type*, fe::Ref<KyCAPIMessageHandlerBase>>> m_dictHandlers;

private:
  KyCAPIMessageManager() = default;
  ~KyCAPIMessageManager() override = default;

  fe::Ref<KyCAPIMessageHandlerBase> FindHandler(const fe::Type& type) const;
};

} // namespace KyCommonAPI
