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

// The event arguments of this thread's calls: one object per depth of nested
// calls (a glue function may run a script that calls again), kept from call
// to call with its lists' capacity and its argument texts, whose buffers the
// next call writes its texts into. An object that a glue function still
// holds when its call ends is left to the glue and not kept, and a text that
// a glue keeps is shared, so never written to: no glue sees a call's
// arguments change afterwards. Deeper calls have objects of their own.
class PooledEventArgs {
public:
  explicit PooledEventArgs(const fe::Value& context)
      : m_rThread(ThisThread()),
        m_pArgs(__builtin_expect(m_rThread.uiDepth < kKept, 1) ? &m_rThread.aKept[m_rThread.uiDepth]
                                                               : DeepSlot()) {
    ++m_rThread.uiDepth;
    // A kept object is held by this thread's pool alone (see below).
    if (*m_pArgs == nullptr) [[unlikely]]
      MakeArgs(m_rThread, m_pArgs, context);
    else
      (*m_pArgs)->SetContext(context);
  }
  ~PooledEventArgs() {
    const unsigned int uiDepth = --m_rThread.uiDepth;
    if (uiDepth >= kKept) [[unlikely]] {
      delete m_pArgs; // a deeper call's object is never kept
      return;
    }
    fe::Ref<KyCAPILuaEventArgs>& rArgs = *m_pArgs;
    if (rArgs.use_count() != 1) [[unlikely]] {
      rArgs = nullptr; // the glue holds the object and keeps what it saw; the next call makes another
      return;
    }
    rArgs->Clear();
    if (m_bLongText) [[unlikely]]
      DropLongTexts(*rArgs);
  }
  PooledEventArgs(const PooledEventArgs&) = delete;
  PooledEventArgs& operator=(const PooledEventArgs&) = delete;

  const fe::Ref<KyCAPILuaEventArgs>& Get() const noexcept { return *m_pArgs; }

  // The arguments of the engine's variants, in order, those without a
  // front-end value dropped. Always inline, as the rest of the call's usual
  // path.
  [[gnu::always_inline]] inline void SetArguments(const NqArray<KyCRTVariant>& params);

private:
  static constexpr unsigned int kKept = 8;
  static constexpr std::size_t kKeptTextLength = 256;
  struct ThreadCalls {
    unsigned int uiDepth = 0;
    std::array<fe::Ref<KyCAPILuaEventArgs>, kKept> aKept;
  };
  static ThreadCalls& ThisThread() noexcept {
    thread_local ThreadCalls tls_calls;
    return tls_calls;
  }

  // The slot of a call below the kept depths, for its object alone. The
  // helpers below are static and take what they change: the pool's own
  // state then stays in registers.
  [[gnu::noinline]] static fe::Ref<KyCAPILuaEventArgs>* DeepSlot() {
    return new fe::Ref<KyCAPILuaEventArgs>();
  }

  // The object of the first call at this depth, or of a call after one whose
  // object a glue kept. A call whose object cannot be made never began: its
  // depth is counted back (and a deeper call's slot freed) before the
  // failure goes on to the caller.
  [[gnu::noinline]] static void MakeArgs(ThreadCalls& rThread, fe::Ref<KyCAPILuaEventArgs>* pArgs,
                                         const fe::Value& context) {
    try {
      *pArgs = fe::New<KyCAPILuaEventArgs>(std::span<const fe::Value>(), context);
    } catch (...) {
      if (--rThread.uiDepth >= kKept)
        delete pArgs;
      throw;
    }
  }

  // Long texts are not kept between calls.
  [[gnu::noinline]] static void DropLongTexts(KyCAPILuaEventArgs& rArgs) noexcept {
    for (fe::Value& argument : rArgs.ParameterStorage())
      if (argument.Is<fe::String>() && argument.Get<fe::String>().Length() > kKeptTextLength)
        argument = fe::Value();
  }

  // Puts the front-end value of the variant into an argument of the last
  // call: a text into that argument's text buffer when it fits and nobody
  // else holds it. False for a variant without a front-end value, which
  // leaves the argument alone.
  [[gnu::always_inline]] inline bool Reuse(fe::Value& rArgument, const KyCRTVariant& v);
  // The arguments after those of the last call, or the last call's arguments
  // cut to this call's; true when a new argument is a long text.
  [[gnu::noinline]] static bool Resize(std::vector<fe::Value>& rArguments, fe::Value* pArgument,
                                       const KyCRTVariant* pVariant, const KyCRTVariant* pVariantsEnd);
  // The front-end value of a variant into an argument of the last call that
  // cannot take it in place; true for a long text.
  [[gnu::noinline]] static bool Replace(fe::Value& rArgument, const KyCRTVariant& v) {
    rArgument = FromVariant(v);
    return IsLongText(v);
  }
  static bool IsLongText(const KyCRTVariant& v) noexcept {
    return v.GetType() == KyCRTVariant::eVT_String &&
           static_cast<const CString&>(v).GetLength() > static_cast<int>(kKeptTextLength);
  }
  static fe::Value FromVariant(const KyCRTVariant& v);

  ThreadCalls& m_rThread;
  fe::Ref<KyCAPILuaEventArgs>* m_pArgs;
  bool m_bLongText = false;
};

fe::Value PooledEventArgs::FromVariant(const KyCRTVariant& v) {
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
    return fe::Value(fe::String(text.GetString(), static_cast<std::size_t>(text.GetLength())));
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

// The argument's own T, written in place when it already holds one.
template <class T> bool Overwrite(fe::Value& rArgument, T value) noexcept {
  if (!rArgument.Is<T>()) [[unlikely]]
    return false;
  // The argument belongs to the pooled object, which nobody else holds.
  const_cast<T&>(rArgument.Get<T>()) = value;
  return true;
}

// The tags with a front-end value: 1 to 8 and 12 to 16.
constexpr std::uint32_t kCarriedTags = 0x1F1FEu;

bool Carries(KyCRTVariant::EVariantType tag) noexcept {
  return static_cast<unsigned int>(tag) < 32 && ((kCarriedTags >> static_cast<unsigned int>(tag)) & 1u) != 0;
}

bool PooledEventArgs::Reuse(fe::Value& rArgument, const KyCRTVariant& v) {
  // The tag decides once: the usual kinds by plain branches, in line.
  const KyCRTVariant::EVariantType tag = v.GetType();
  if (tag == KyCRTVariant::eVT_Double) [[likely]] {
    if (Overwrite(rArgument, static_cast<const double&>(v)))
      return true;
  } else if (tag == KyCRTVariant::eVT_String) [[likely]] {
    if (rArgument.Is<fe::String>()) {
      const CString& text = static_cast<const CString&>(v);
      // TryOverwrite refuses a text that a glue function keeps.
      auto& rText = const_cast<fe::String&>(rArgument.Get<fe::String>());
      if (rText.TryOverwrite({text.GetString(), static_cast<std::size_t>(text.GetLength())})) [[likely]]
        return true;
    }
  } else if (tag == KyCRTVariant::eVT_Bool) {
    if (Overwrite(rArgument, static_cast<const bool&>(v)))
      return true;
  } else if (!Carries(tag)) {
    return false;
  }
  if (Replace(rArgument, v))
    m_bLongText = true;
  return true;
}

void PooledEventArgs::SetArguments(const NqArray<KyCRTVariant>& params) {
  std::vector<fe::Value>& arguments = (*m_pArgs)->ParameterStorage();
  // Read in place: the engine's array is never changed.
  const KyCRTVariant* pVariant = params.GetData();
  const KyCRTVariant* const pVariantsEnd = pVariant + params.GetCount();
  // The last call's arguments are written over first ...
  fe::Value* pArgument = arguments.data();
  fe::Value* const pKeptEnd = pArgument + arguments.size();
  for (; pVariant != pVariantsEnd && pArgument != pKeptEnd; ++pVariant)
    if (Reuse(*pArgument, *pVariant))
      ++pArgument;
  // ... then the list is cut or grows.
  if (pArgument != pKeptEnd || pVariant != pVariantsEnd) [[unlikely]]
    m_bLongText |= Resize(arguments, pArgument, pVariant, pVariantsEnd);
}

bool PooledEventArgs::Resize(std::vector<fe::Value>& rArguments, fe::Value* pArgument,
                             const KyCRTVariant* pVariant, const KyCRTVariant* pVariantsEnd) {
  if (pArgument != rArguments.data() + rArguments.size()) {
    rArguments.erase(rArguments.begin() + (pArgument - rArguments.data()), rArguments.end());
    return false;
  }
  bool bLongText = false;
  for (; pVariant != pVariantsEnd; ++pVariant) {
    if (!Carries(pVariant->GetType()))
      continue;
    rArguments.push_back(FromVariant(*pVariant));
    bLongText |= IsLongText(*pVariant);
  }
  return bLongText;
}

bool IsAscii(std::wstring_view text) noexcept {
  const wchar_t* p = text.data();
  const std::size_t uiLength = text.size();
  std::uint32_t bits = 0;
  std::size_t i = 0;
  for (; i + 4 <= uiLength; i += 4)
    bits |= static_cast<std::uint32_t>(p[i]) | static_cast<std::uint32_t>(p[i + 1]) |
            static_cast<std::uint32_t>(p[i + 2]) | static_cast<std::uint32_t>(p[i + 3]);
  for (; i < uiLength; ++i)
    bits |= static_cast<std::uint32_t>(p[i]);
  return bits < 0x80;
}

// The double nearest to the decimal: its exact digits, rounded once.
double NearestDouble(const fe::Decimal& d) {
  return std::wcstod(d.ToString().Data(), nullptr);
}

// c | (c - 1) of N characters from each of two windows, or-ed: below 0x80
// exactly when each is 1 to 0x7F. A fixed count, so that the loop unrolls
// into one vector reduction.
template <std::size_t N>
std::uint32_t AsciiWithoutZeroBits(const wchar_t* pFirst, const wchar_t* pLast) noexcept {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const auto u = static_cast<std::uint32_t>(pFirst[i]);
    const auto v = static_cast<std::uint32_t>(pLast[i]);
    bits |= u | (u - 1) | v | (v - 1);
  }
  return bits;
}

// A text short enough for a variant's own characters, all of them ASCII
// and none zero; read as two overlapping windows of a fixed size.
[[gnu::always_inline]] inline bool IsShortAsciiWithoutZero(std::wstring_view text) noexcept {
  const std::size_t n = text.size();
  const wchar_t* p = text.data();
  if (n == 0 || n > static_cast<std::size_t>(CString::kInlineCapacity))
    return false;
  std::uint32_t bits;
  if (n >= 8)
    bits = AsciiWithoutZeroBits<8>(p, p + n - 8);
  else if (n >= 4)
    bits = AsciiWithoutZeroBits<4>(p, p + n - 4);
  else
    bits = AsciiWithoutZeroBits<1>(p, p + n - 1) | AsciiWithoutZeroBits<1>(p + n / 2, p + n / 2);
  return bits < 0x80;
}

// Appends the variant of a text result that is longer than a variant's own
// characters, or not plain ASCII, or holds a zero.
[[gnu::noinline]] void AppendOtherText(const fe::String& text, NqArray<KyCRTVariant>& rResults) {
  if (IsAscii(text.View())) {
    // ASCII comes back from the code page unchanged, so the round trip
    // through bytes is skipped: the element makes its text from the
    // characters. As through bytes, the text ends at its first zero.
    rResults.addTailInPlace() = text.View();
    return;
  }
  // The variant copies the text, so one buffer per thread serves every call.
  thread_local std::string tls_sText;
  KyCEncoding::Default().GetBytes(text.View(), tls_sText);
  rResults.addTailInPlace() = static_cast<const char*>(tls_sText.data());
}

// Appends the variant of a text result. Always inline: a text is the usual
// result.
[[gnu::always_inline]] inline void AppendText(const fe::String& text, NqArray<KyCRTVariant>& rResults) {
  if (!IsShortAsciiWithoutZero(text.View())) [[unlikely]]
    return AppendOtherText(text, rResults);
  // The usual result: its characters go straight into the element's text.
  rResults.addTailInPlace(CString::ShortText{text.Data(), static_cast<int>(text.Length())});
}

// Appends the variant of a number or null result.
template <class T> [[gnu::always_inline]] inline void AppendScalar(T value, NqArray<KyCRTVariant>& rResults) {
  rResults.addTailInPlace() = value;
}

// Appends the variant of one result; characters and objects give none.
[[gnu::noinline]] void AppendAnyResult(const fe::Value& result, NqArray<KyCRTVariant>& rResults) {
  switch (result.Kind()) {
  case fe::ValueKind::Null:
    return AppendScalar(nullptr, rResults);
  case fe::ValueKind::Boolean:
    return AppendScalar(result.Get<bool>(), rResults);
  case fe::ValueKind::String:
    return AppendText(result.Get<fe::String>(), rResults);
  case fe::ValueKind::SByte:
    return AppendScalar(static_cast<signed char>(result.Get<std::int8_t>()), rResults);
  case fe::ValueKind::Byte:
    return AppendScalar(static_cast<unsigned char>(result.Get<std::uint8_t>()), rResults);
  case fe::ValueKind::Int16:
    return AppendScalar(static_cast<short>(result.Get<std::int16_t>()), rResults);
  case fe::ValueKind::UInt16:
    return AppendScalar(static_cast<unsigned short>(result.Get<std::uint16_t>()), rResults);
  case fe::ValueKind::Int32:
    return AppendScalar(static_cast<int>(result.Get<std::int32_t>()), rResults);
  case fe::ValueKind::UInt32:
    return AppendScalar(static_cast<unsigned int>(result.Get<std::uint32_t>()), rResults);
  case fe::ValueKind::Int64:
    return AppendScalar(result.Get<std::int64_t>(), rResults);
  case fe::ValueKind::UInt64:
    return AppendScalar(result.Get<std::uint64_t>(), rResults);
  case fe::ValueKind::Single:
    return AppendScalar(result.Get<float>(), rResults);
  case fe::ValueKind::Double:
    return AppendScalar(result.Get<double>(), rResults);
  case fe::ValueKind::Decimal:
    return AppendScalar(NearestDouble(result.Get<fe::Decimal>()), rResults);
  case fe::ValueKind::Char:
  case fe::ValueKind::Object:
    return;
  }
}

// The same, with the usual results (a text, a boolean) by plain branches in
// line and the rest out of line.
[[gnu::always_inline]] inline void AppendResult(const fe::Value& result, NqArray<KyCRTVariant>& rResults) {
  const fe::ValueKind kind = result.Kind();
  if (kind == fe::ValueKind::String) [[likely]]
    return AppendText(result.Get<fe::String>(), rResults);
  if (kind == fe::ValueKind::Boolean) [[likely]]
    return AppendScalar(result.Get<bool>(), rResults);
  AppendAnyResult(result, rResults);
}

// Runs the glue function on the synchronisation object's thread and waits.
[[gnu::noinline]] void InvokeGlue(fe::ISynchronizeInvoke& sync,
                                  const KyCAPILuaHandler::GlueFunctionDelegate& glue,
                                  const fe::Ref<fe::Object>& sender,
                                  const fe::Ref<KyCAPILuaEventArgs>& args) {
  struct Frame {
    const KyCAPILuaHandler::GlueFunctionDelegate& glue;
    const fe::Ref<fe::Object>& sender;
    const fe::Ref<KyCAPILuaEventArgs>& args;
  } frame{glue, sender, args};
  // One pointer of capture keeps the call inside std::function's own storage.
  sync.Invoke([pFrame = &frame] { pFrame->glue(pFrame->sender, pFrame->args); });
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
                                             [this](NqArray<KyCRTVariant>& params) { return Run(params); });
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
  return Run(params);
}

// In line into the entry points' callback: the engine's call reaches the
// glue function one call level sooner.
[[gnu::always_inline]] inline NqArray<KyCRTVariant> KyCAPILuaHandler::Run(NqArray<KyCRTVariant>& params) {
  NqArray<KyCRTVariant> results;
  if (m_delegate == nullptr) [[unlikely]]
    return results;

  PooledEventArgs pooled(m_context);
  const fe::Ref<KyCAPILuaEventArgs>& args = pooled.Get();
  pooled.SetArguments(params);

  fe::ISynchronizeInvoke* sync = m_synchronizeInvoke;
  if (sync == nullptr) [[likely]]
    sync = s_defaultSynchronizeInvoke;
  if (sync == nullptr || !sync->InvokeRequired()) [[likely]]
    (*m_delegate)(m_sender, args);
  else
    InvokeGlue(*sync, *m_delegate, m_sender, args);

  KyCAPILuaEventArgs& rArgs = *args;
  if (rArgs.HasResults()) [[likely]] {
    const std::vector<fe::Value>& values = rArgs.Results();
    // One buffer for every result, instead of one per doubling.
    results.enlarge(static_cast<unsigned int>(values.size()));
    for (const fe::Value& result : values)
      AppendResult(result, results);
  }
  return results;
}

} // namespace KyCommonAPI
