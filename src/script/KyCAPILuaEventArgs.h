#pragma once
#include "frontend/Array.h"
#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/Object.h"
#include "frontend/Parse.h"
#include "frontend/Type.h"
#include "frontend/Value.h"
#include "script/KyCLuaException.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace KyCommonAPI {

// One call of a script function as its glue function sees it: the arguments
// (read only), the results the glue appends, and the handler's context.
class KyCAPILuaEventArgs : public fe::Object {
public:
  FE_DECLARE_TYPE()

  KyCAPILuaEventArgs(std::span<const fe::Value> parameters, fe::Value context);

  std::span<const fe::Value> Parameters() const noexcept { return m_parameters; }
  // Created empty on first access; glue functions append their results in order.
  std::vector<fe::Value>& Results() noexcept {
    m_hasResultList = true;
    return m_results;
  }
  bool HasResults() const noexcept { return m_hasResultList && !m_results.empty(); }
  const fe::Value& Context() const noexcept { return m_context; }

  // The arguments from startIndex on as a new array; null when there are
  // fewer than startIndex arguments. A negative index raises
  // ArgumentOutOfRangeException ("startIndex").
  fe::Ref<fe::Array<fe::Value>> GetParameters(int startIndex) const;

  // An argument as a value of the 32-bit enumeration TEnum: a text names
  // members or a number, a double must hold a whole 32-bit number, a TEnum
  // passes; anything else raises KyCLuaException (null: NullReferenceException).
  template <class TEnum> static TEnum ConvertToEnum(const fe::Value& obj, const fe::String& errorText = {}) {
    static_assert(std::is_enum_v<TEnum> && sizeof(TEnum) == 4, "a 32-bit enumeration");
    const fe::Type& target = fe::TypeOf<TEnum>();
    if (obj.Is<fe::String>())
      return static_cast<TEnum>(fe::ParseEnum(target, obj.Get<fe::String>()));
    if (obj.Is<double>()) {
      const double d = obj.Get<double>();
      // Checked before the cut: a double outside 32 bits has no integer to compare.
      if (!(d >= -2147483648.0 && d < 2147483648.0) || std::trunc(d) != d)
        throw KyCLuaException(WithErrorText({L"Wrong Format for ", target.FullName().View()}, errorText));
      return static_cast<TEnum>(static_cast<std::int32_t>(d));
    }
    if (obj.IsNull())
      throw fe::NullReferenceException();
    if (obj.GetType() == &target)
      return fe::FromValue<TEnum>(obj);
    throw KyCLuaException(WithErrorText(
        {L"Cannot Convert Type ", obj.GetType()->FullName().View(), L" to ", target.FullName().View()},
        errorText));
  }

  // Used by the bridge, which reuses the objects of finished calls.
  std::vector<fe::Value>& ParameterStorage() noexcept { return m_parameters; }
  // Empties the result list, keeping its capacity (HasResults() is false
  // again), and drops the context; the arguments stay for the next call to
  // write into.
  void Clear() noexcept {
    m_results.clear();
    if (!m_context.IsNull())
      m_context = fe::Value();
  }
  void SetContext(const fe::Value& context) {
    if (!(context.IsNull() && m_context.IsNull()))
      m_context = context;
  }

private:
  // The parts, and "\n" and the error text when it is neither absent nor blank.
  static fe::String WithErrorText(std::initializer_list<std::wstring_view> parts,
                                  const fe::String& errorText);

  std::vector<fe::Value> m_parameters;
  std::vector<fe::Value> m_results;
  bool m_hasResultList = false;
  fe::Value m_context;
};

} // namespace KyCommonAPI
