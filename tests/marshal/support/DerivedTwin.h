#pragma once

#include "frontend/Exception.h"
#include "frontend/String.h"
#include "frontend/TypeBuilder.h"
#include "marshal/ConversionContext.h"
#include "model/KyCommonAPIModule.h"

#include <functional>
#include <string>

// A twin class derived from a record's twin: not the exact class, so the
// conversions that want the exact class give no native record for it.
template <class TTwin> class DerivedTwin final : public TTwin {
public:
  static const fe::Type& TypeOf() {
    static const fe::Type& type =
        fe::TypeBuilder(&KyCommonAPI::KyCommonAPIModule, L"Tests",
                        fe::String::Concat(L"Derived", TTwin::TypeOf().Name().View()))
            .template Base<TTwin>()
            .Build();
    return type;
  }
  const fe::Type& GetType() const override { return TypeOf(); }
};

// The text of the type error that convert raises, or "no type error".
inline std::wstring TypeErrorOf(const std::function<void(KyCommonAPI::ConversionContext&)>& convert) {
  KyCommonAPI::ConversionContext ctx;
  try {
    convert(ctx);
  } catch (const fe::InvalidCastException& e) {
    return e.Message().ToStdWString();
  }
  return L"no type error";
}
