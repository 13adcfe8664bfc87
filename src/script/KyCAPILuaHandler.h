#pragma once
#include "base/NqArray.h"
#include "frontend/Delegate.h"
#include "frontend/ISynchronizeInvoke.h"
#include "frontend/Object.h"
#include "frontend/String.h"
#include "frontend/Trampoline.h"
#include "frontend/Value.h"
#include "runtime/KyCRTVariant.h"
#include "script/KyCAPILuaEventArgs.h"

#include <memory>

class KyCRTLuaGlueFunctionCallback;

namespace KyCommonAPI {

// One script function: a name (may be dotted, "ns.name"), a help text, the
// glue function that runs it, a context handed to every call and an optional
// synchronisation object. The engine calls it through a plain native entry
// point that takes and returns an array of variants.
//
// The entry points are not noexcept: what a glue function (or the
// synchronisation object) raises reaches the native caller unchanged, after
// the call's own variants and the partial result array are destroyed. An
// engine that cannot take a C++ exception catches it in its own adapter.
class KyCAPILuaHandler : public fe::Object {
public:
  FE_DECLARE_TYPE()

  // sender is always the handler that runs the call, referenced without
  // ownership: it is valid while the handler lives.
  using GlueFunctionDelegate =
      fe::Delegate<void(const fe::Ref<fe::Object>& sender, const fe::Ref<KyCAPILuaEventArgs>& args)>;
  using LuaCallbackSignature = NqArray<KyCRTVariant>(NqArray<KyCRTVariant>& params);
  // Both conventions are the platform's one convention here.
  using LuaCallbackStdCall = fe::Delegate<LuaCallbackSignature>;
  using LuaCallbackCDecl = fe::Delegate<LuaCallbackSignature>;
  using FunctionPointer = NqArray<KyCRTVariant> (*)(NqArray<KyCRTVariant>&);

  // The synchronisation objects are borrowed: they must outlive the handler.
  KyCAPILuaHandler(fe::ISynchronizeInvoke* sync, fe::String name, fe::Ref<GlueFunctionDelegate> glue,
                   fe::String help, fe::Value context);
  KyCAPILuaHandler(fe::ISynchronizeInvoke* sync, fe::String name, fe::Ref<GlueFunctionDelegate> glue,
                   fe::String help);
  explicit KyCAPILuaHandler(fe::ISynchronizeInvoke* sync);
  KyCAPILuaHandler(fe::String name, fe::Ref<GlueFunctionDelegate> glue, fe::String help, fe::Value context);
  KyCAPILuaHandler(fe::String name, fe::Ref<GlueFunctionDelegate> glue, fe::String help);
  KyCAPILuaHandler();
  // Library-internal: the shared "__gc" handler, with a ready cdecl entry and no glue.
  KyCAPILuaHandler(fe::String name, fe::Ref<LuaCallbackCDecl> cdeclCallback);
  ~KyCAPILuaHandler() override;

  const fe::String& FunctionName() const noexcept { return m_name; }
  const fe::String& FunctionHelp() const noexcept { return m_help; }
  const fe::Value& Context() const noexcept { return m_context; }

  static fe::ISynchronizeInvoke* DefaultSynchronizeInvoke() noexcept { return s_defaultSynchronizeInvoke; }
  static void DefaultSynchronizeInvoke(fe::ISynchronizeInvoke* sync) noexcept {
    s_defaultSynchronizeInvoke = sync;
  }

  // Hands the handler to the native script engine; true when the engine took
  // it. No engine stands behind this library, so it is false here; a
  // subclass that connects one overrides it.
  virtual bool Register();
  // Takes the handler back from the engine; nothing here.
  virtual void Unregister();
  // False without glue function or when the engine holds the handler already;
  // otherwise keeps sync as the handler's synchronisation object and answers Register().
  bool Register(fe::ISynchronizeInvoke* sync);

  // A new handler, registered; "Cannot register '<name>'" (InvalidOperationException)
  // when Register() refuses it, which it always does in this library.
  static fe::Ref<KyCAPILuaHandler> Register(fe::ISynchronizeInvoke* sync, fe::String name,
                                            fe::Ref<GlueFunctionDelegate> glue, fe::String help);
  static fe::Ref<KyCAPILuaHandler> Register(fe::String name, fe::Ref<GlueFunctionDelegate> glue,
                                            fe::String help);

  // Library-internal: the native entry points, made once and kept for the
  // handler's life; zero without glue function, and zero while the pool of
  // native entries is exhausted (nothing is kept, so a later request may
  // succeed).
  FunctionPointer GetLuaCallbackStdCallPointer();
  FunctionPointer GetLuaCallbackCDeclPointer();
  static const fe::Ref<KyCAPILuaHandler>& LuaGcHandler();

  // Releases nothing: the handler holds no native resource of its own.
  void Dispose() { Dispose(true); }

  // The call behind the entry points (what the engine's array of arguments gives).
  NqArray<KyCRTVariant> Call(NqArray<KyCRTVariant>& params);

protected:
  virtual void Dispose(bool disposing);

  fe::String m_name;
  fe::String m_help;
  fe::Ref<GlueFunctionDelegate> m_delegate;

private:
  // Call(), made in line into the entry points' callback.
  NqArray<KyCRTVariant> Run(NqArray<KyCRTVariant>& params);

  using EntryTrampoline = fe::Trampoline<LuaCallbackSignature, 256>;
  FunctionPointer MakeEntryPoint(fe::Ref<fe::Delegate<LuaCallbackSignature>>& rCallback,
                                 EntryTrampoline& rEntry, FunctionPointer& rPointer);

  fe::ISynchronizeInvoke* m_synchronizeInvoke = nullptr;
  static inline fe::ISynchronizeInvoke* s_defaultSynchronizeInvoke = nullptr;
  fe::Value m_context;
  // The sender of every call: this handler, referenced without ownership
  // (it outlives every call of its entry points), so a call counts no reference.
  const fe::Ref<fe::Object> m_sender{fe::Ref<fe::Object>(), this};
  fe::Ref<LuaCallbackStdCall> m_luaCallbackStdCall;
  fe::Ref<LuaCallbackCDecl> m_luaCallbackCDecl;
  EntryTrampoline m_entryStdCall;
  EntryTrampoline m_entryCDecl;
  FunctionPointer m_FunctionPointerStdCall = nullptr;
  FunctionPointer m_FunctionPointerCDecl = nullptr;
  // Never set in this library; non-null would mark a handler the engine holds.
  KyCRTLuaGlueFunctionCallback* m_pCallback = nullptr;
};

} // namespace KyCommonAPI
