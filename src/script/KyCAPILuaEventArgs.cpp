/*
 * Holds the out-of-line parts of a script call's arguments: the build of the type descriptor, the
 * copy of an argument tail, and the message text that ConvertToEnum puts into its KyCLuaException.
 */
#include "script/KyCAPILuaEventArgs.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

#include <string>

namespace KyCommonAPI {

const fe::Type& KyCAPILuaEventArgs::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPILuaEventArgs").Base<fe::Object>().Build();
  return type;
}

KyCLuaException::KyCLuaException()
    : fe::Exception(L"Exception of type 'KyCommonAPI.KyCLuaException' was thrown.") {}

KyCAPILuaEventArgs::KyCAPILuaEventArgs(std::span<const fe::Value> parameters, fe::Value context)
    : m_parameters(parameters.begin(), parameters.end()), m_context(std::move(context)) {}

fe::Ref<fe::Array<fe::Value>> KyCAPILuaEventArgs::GetParameters(int startIndex) const {
  // Tested before the cast to size_t, which would turn -1 into a huge index and give null instead
  // of raising.
  if (startIndex < 0)
    throw fe::ArgumentException(L"Index was out of range. Must be non-negative and less than the size of the "
                                L"collection.",
                                L"startIndex");
  const auto start = static_cast<std::size_t>(startIndex);
  // An index equal to the count passes: with 3 arguments, 3 gives an empty array and 4 gives null.
  if (m_parameters.size() < start)
    return nullptr;
  auto array = fe::New<fe::Array<fe::Value>>(m_parameters.size() - start);
  for (std::size_t i = start; i < m_parameters.size(); ++i)
    (*array)[i - start] = m_parameters[i];
  return array;
}

fe::String KyCAPILuaEventArgs::WithErrorText(std::initializer_list<std::wstring_view> parts,
                                             const fe::String& errorText) {
  std::wstring text;
  for (std::wstring_view p : parts)
    text += p;
  // Stays true for an empty error text, so that adds no line break either.
  bool blank = true;
  for (wchar_t c : errorText.View())
    blank = blank && fe::String::IsWhiteSpace(c);
  if (!blank) {
    text += L'\n';
    text += errorText.View();
  }
  return fe::String(std::wstring_view(text));
}

} // namespace KyCommonAPI
