#pragma once

#include "frontend/String.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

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
