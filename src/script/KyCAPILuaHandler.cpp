#include "script/KyCAPILuaHandler.h"

#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"
#include "script/KyCEncoding.h"

#include <array>
#include <climits>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace KyCommonAPI {

namespace {

// The event arguments of finished calls of this thread, kept for the next
// call with their lists' capacity. An object that a glue function still
// holds when its call ends is left to the glue and never reused, so no glue
// sees a call's arguments change afterwards.
class EventArgsPool {
public:
  static fe::Ref<KyCAPILuaEventArgs> Acquire(const fe::Value& context) {
    auto& free = Free();
    if (free.empty())
      return fe::New<KyCAPILuaEventArgs>(std::span<const fe::Value>(), context);
    fe::Ref<KyCAPILuaEventArgs> args = std::move(free.back());
    free.pop_back();
    args->SetContext(context); // released objects are cleared already
    return args;
  }
  static void Release(fe::Ref<KyCAPILuaEventArgs>&& args) noexcept {
    if (args.use_count() != 1)
      return;
    KeepTexts(args->ParameterStorage());
    args->Clear();
    auto& free = Free();
    // Nested calls on one thread take one object each; a few suffice.
    if (free.size() < 8)
      free.push_back(std::move(args));
  }

  // A text argument, written into the buffer of an earlier call's text
  // when that one fits and nobody kept it.
  static fe::String Text(std::wstring_view text) {
    SpareTexts& spare = Spare();
    if (spare.count > 0) {
      fe::String s = std::move(spare.texts[--spare.count]);
      if (s.TryOverwrite(text))
        return s;
    }
    return fe::String(text.data(), text.size());
  }

private:
  // The texts of a finished call, last argument first, so that the next call
  // takes its first text's buffer first. A text a glue function kept is
  // shared, so it is never written to; long texts are not kept.
  static void KeepTexts(const std::vector<fe::Value>& parameters) noexcept {
    SpareTexts& spare = Spare();
    for (auto it = parameters.rbegin(); it != parameters.rend() && spare.count < spare.texts.size(); ++it)
      if (it->Is<fe::String>() && it->Get<fe::String>().Length() <= kSpareTextLength)
        spare.texts[spare.count++] = it->Get<fe::String>();
  }
  static constexpr std::size_t kSpareTextLength = 256;
  struct SpareTexts {
    std::array<fe::String, 16> texts;
    std::size_t count = 0;
  };
  static SpareTexts& Spare() noexcept {
    thread_local SpareTexts tls_spare;
    return tls_spare;
  }

  static std::vector<fe::Ref<KyCAPILuaEventArgs>>& Free() noexcept {
    thread_local std::vector<fe::Ref<KyCAPILuaEventArgs>> tls_free;
    return tls_free;
  }
};

// Gives the event arguments back to the pool however the call ends.
struct PooledEventArgs {
  fe::Ref<KyCAPILuaEventArgs> args;
  ~PooledEventArgs() { EventArgsPool::Release(std::move(args)); }
};

fe::Value FromVariant(const KyCRTVariant& v) {
  switch (v.GetType()) {
  case KyCRTVariant::eVT_Bool:
    return fe::Value(static_cast<const bool&>(v));
  case KyCRTVariant::eVT_Int:
    return fe::Value(static_cast<std::int32_t>(static_cast<const int&>(v)));
  case KyCRTVariant::eVT_Int64:
    return fe::Value(static_cast<const std::int64_t&>(v));
  case KyCRTVariant::eVT_UInt:
    return fe::Value(static_cast<std::uint32_t>(static_cast<const unsigned int&>(v)));
  case KyCRTVariant::eVT_Float:
    return fe::Value(static_cast<const float&>(v));
  case KyCRTVariant::eVT_Double:
    return fe::Value(static_cast<const double&>(v));
  case KyCRTVariant::eVT_Char:
  case KyCRTVariant::eVT_SignedByte:
    return fe::Value(static_cast<std::int8_t>(static_cast<const signed char&>(v)));
  case KyCRTVariant::eVT_String: {
    const CString& text = static_cast<const CString&>(v);
    return fe::Value(EventArgsPool::Text({text.GetString(), static_cast<std::size_t>(text.GetLength())}));
  }
  case KyCRTVariant::eVT_Byte:
    return fe::Value(static_cast<std::uint8_t>(static_cast<const unsigned char&>(v)));
  case KyCRTVariant::eVT_Short:
    return fe::Value(static_cast<std::int16_t>(static_cast<const short&>(v)));
  case KyCRTVariant::eVT_UShort:
    return fe::Value(static_cast<std::uint16_t>(static_cast<const unsigned short&>(v)));
  case KyCRTVariant::eVT_UInt64:
    return fe::Value(static_cast<const std::uint64_t&>(v));
  default:
    return fe::Value(); // no value: never appended
  }
}

bool Carries(KyCRTVariant::EVariantType tag) noexcept {
  return tag >= KyCRTVariant::eVT_Bool && tag <= KyCRTVariant::eVT_UInt64 && tag != KyCRTVariant::eVT_Table &&
         tag != KyCRTVariant::eVT_Function && tag != KyCRTVariant::eVT_UserData;
}

bool IsAscii(std::wstring_view text) noexcept {
  std::uint32_t bits = 0;
  for (wchar_t c : text)
    bits |= static_cast<std::uint32_t>(c);
  return bits < 0x80;
}

// The double nearest to the decimal: its exact digits, rounded once.
double NearestDouble(const fe::Decimal& d) {
  return std::wcstod(d.ToString().Data(), nullptr);
}

// Appends the variant of one result; characters and objects give none.
void AppendResult(const fe::Value& result, NqArray<KyCRTVariant>& rResults) {
  KyCRTVariant v;
  switch (result.Kind()) {
  case fe::ValueKind::Null:
    v = nullptr;
    break;
  case fe::ValueKind::Boolean:
    v = result.Get<bool>();
    break;
  case fe::ValueKind::String: {
    const std::wstring_view text = result.Get<fe::String>().View();
    if (IsAscii(text) && text.size() <= static_cast<std::size_t>(INT_MAX)) {
      // ASCII comes back from the code page unchanged, so the round trip
      // through bytes is skipped (the text still ends at its first zero).
      v = CString(text.data(), static_cast<int>(text.size()));
      break;
    }
    // The variant copies the text, so one buffer per thread serves every call.
    thread_local std::string tls_sText;
    KyCEncoding::Default().GetBytes(text, tls_sText);
    v = static_cast<const char*>(tls_sText.data());
    break;
  }
  case fe::ValueKind::SByte:
    v = static_cast<signed char>(result.Get<std::int8_t>());
    break;
  case fe::ValueKind::Byte:
    v = static_cast<unsigned char>(result.Get<std::uint8_t>());
    break;
  case fe::ValueKind::Int16:
    v = static_cast<short>(result.Get<std::int16_t>());
    break;
  case fe::ValueKind::UInt16:
    v = static_cast<unsigned short>(result.Get<std::uint16_t>());
    break;
  case fe::ValueKind::Int32:
    v = static_cast<int>(result.Get<std::int32_t>());
    break;
  case fe::ValueKind::UInt32:
    v = static_cast<unsigned int>(result.Get<std::uint32_t>());
    break;
  case fe::ValueKind::Int64:
    v = result.Get<std::int64_t>();
    break;
  case fe::ValueKind::UInt64:
    v = result.Get<std::uint64_t>();
    break;
  case fe::ValueKind::Single:
    v = result.Get<float>();
    break;
  case fe::ValueKind::Double:
    v = result.Get<double>();
    break;
  case fe::ValueKind::Decimal:
    v = NearestDouble(result.Get<fe::Decimal>());
    break;
  case fe::ValueKind::Char:
  case fe::ValueKind::Object:
    return;
  }
  rResults.addTail(std::move(v));
}

NqArray<KyCRTVariant> EmptyResults(NqArray<KyCRTVariant>&) {
  return NqArray<KyCRTVariant>();
}

} // namespace

const fe::Type& KyCAPILuaHandler::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPILuaHandler").Base<fe::Object>().Build();
  return type;
}

KyCAPILuaHandler::KyCAPILuaHandler(fe::ISynchronizeInvoke* sync, fe::String name,
                                   fe::Ref<GlueFunctionDelegate> glue, fe::String help, fe::Value context)
    : m_name(std::move(name)), m_help(std::move(help)), m_delegate(std::move(glue)),
      m_synchronizeInvoke(sync), m_context(std::move(context)) {}

KyCAPILuaHandler::KyCAPILuaHandler(fe::ISynchronizeInvoke* sync, fe::String name,
                                   fe::Ref<GlueFunctionDelegate> glue, fe::String help)
    : KyCAPILuaHandler(sync, std::move(name), std::move(glue), std::move(help), fe::Value()) {}

KyCAPILuaHandler::KyCAPILuaHandler(fe::ISynchronizeInvoke* sync) : m_synchronizeInvoke(sync) {}

KyCAPILuaHandler::KyCAPILuaHandler(fe::String name, fe::Ref<GlueFunctionDelegate> glue, fe::String help,
                                   fe::Value context)
    : KyCAPILuaHandler(nullptr, std::move(name), std::move(glue), std::move(help), std::move(context)) {}

KyCAPILuaHandler::KyCAPILuaHandler(fe::String name, fe::Ref<GlueFunctionDelegate> glue, fe::String help)
    : KyCAPILuaHandler(nullptr, std::move(name), std::move(glue), std::move(help), fe::Value()) {}

KyCAPILuaHandler::KyCAPILuaHandler() = default;

KyCAPILuaHandler::KyCAPILuaHandler(fe::String name, fe::Ref<LuaCallbackCDecl> cdeclCallback)
    : m_name(std::move(name)), m_luaCallbackCDecl(std::move(cdeclCallback)) {}

KyCAPILuaHandler::~KyCAPILuaHandler() = default;

bool KyCAPILuaHandler::Register() {
  return false;
}

void KyCAPILuaHandler::Unregister() {}

bool KyCAPILuaHandler::Register(fe::ISynchronizeInvoke* sync) {
  if (m_delegate == nullptr || m_pCallback != nullptr)
    return false;
  m_synchronizeInvoke = sync;
  return Register();
}

fe::Ref<KyCAPILuaHandler> KyCAPILuaHandler::Register(fe::ISynchronizeInvoke* sync, fe::String name,
                                                     fe::Ref<GlueFunctionDelegate> glue, fe::String help) {
  auto handler = fe::New<KyCAPILuaHandler>(sync, name, std::move(glue), std::move(help));
  if (!handler->Register())
    throw fe::InvalidOperationException(fe::String::Concat({L"Cannot register '", name.View(), L"'"}));
  return handler;
}

fe::Ref<KyCAPILuaHandler> KyCAPILuaHandler::Register(fe::String name, fe::Ref<GlueFunctionDelegate> glue,
                                                     fe::String help) {
  return Register(nullptr, std::move(name), std::move(glue), std::move(help));
}

KyCAPILuaHandler::FunctionPointer
KyCAPILuaHandler::MakeEntryPoint(fe::Ref<fe::Delegate<LuaCallbackSignature>>& rCallback,
                                 EntryTrampoline& rEntry, FunctionPointer& rPointer) {
  if (rPointer != nullptr || m_delegate == nullptr)
    return rPointer;
  auto callback = rCallback != nullptr ? rCallback
                                       : fe::MakeDelegate<LuaCallbackSignature>(
                                             [this](NqArray<KyCRTVariant>& params) { return Call(params); });
  EntryTrampoline entry(callback);
  if (!entry)
    return nullptr; // the pool is exhausted; nothing is kept, so a later request may succeed
  rCallback = std::move(callback);
  rEntry = std::move(entry);
  rPointer = rEntry.Get();
  return rPointer;
}

KyCAPILuaHandler::FunctionPointer KyCAPILuaHandler::GetLuaCallbackStdCallPointer() {
  return MakeEntryPoint(m_luaCallbackStdCall, m_entryStdCall, m_FunctionPointerStdCall);
}

KyCAPILuaHandler::FunctionPointer KyCAPILuaHandler::GetLuaCallbackCDeclPointer() {
  return MakeEntryPoint(m_luaCallbackCDecl, m_entryCDecl, m_FunctionPointerCDecl);
}

const fe::Ref<KyCAPILuaHandler>& KyCAPILuaHandler::LuaGcHandler() {
  static const fe::Ref<KyCAPILuaHandler> s_gc =
      fe::New<KyCAPILuaHandler>(fe::String(L"__gc"), fe::MakeDelegate<LuaCallbackSignature>(&EmptyResults));
  return s_gc;
}

void KyCAPILuaHandler::Dispose(bool) {}

NqArray<KyCRTVariant> KyCAPILuaHandler::Call(NqArray<KyCRTVariant>& params) {
  NqArray<KyCRTVariant> results;
  if (m_delegate == nullptr)
    return results;

  PooledEventArgs pooled{EventArgsPool::Acquire(m_context)};
  std::vector<fe::Value>& arguments = pooled.args->ParameterStorage();
  const unsigned int uiCount = params.GetCount();
  arguments.reserve(uiCount);
  for (unsigned int i = 0; i < uiCount; ++i) {
    // Read in place: the engine's array is never changed.
    const KyCRTVariant& v = params[i];
    if (Carries(v.GetType()))
      arguments.push_back(FromVariant(v));
  }

  // The sender is the handler, referenced without ownership (the handler
  // outlives every call of its entry points), so a call counts no reference.
  const fe::Ref<fe::Object> sender(fe::Ref<fe::Object>(), this);

  fe::ISynchronizeInvoke* sync =
      m_synchronizeInvoke != nullptr ? m_synchronizeInvoke : s_defaultSynchronizeInvoke;
  if (sync != nullptr && sync->InvokeRequired()) {
    struct Frame {
      const GlueFunctionDelegate& glue;
      const fe::Ref<fe::Object>& sender;
      const fe::Ref<KyCAPILuaEventArgs>& args;
    } frame{*m_delegate, sender, pooled.args};
    // One pointer of capture keeps the call inside std::function's own storage.
    sync->Invoke([pFrame = &frame] { pFrame->glue(pFrame->sender, pFrame->args); });
  } else {
    (*m_delegate)(sender, pooled.args);
  }

  if (pooled.args->HasResults()) {
    const std::vector<fe::Value>& values = pooled.args->Results();
    // One buffer for every result, instead of one per doubling.
    results.enlarge(static_cast<unsigned int>(values.size()));
    for (const fe::Value& result : values)
      AppendResult(result, results);
  }
  return results;
}

} // namespace KyCommonAPI
