#pragma once
#include <string_view>

#include "base/NqTypeName.h"

// A record and an enumeration as the generated code declares them.
struct KySPatient {
  int m_iAge = 0;
};
enum EInterfaceRestorationType { eIRTNone, eIRTCrown };

template <> struct NqTypeName<KySPatient> { static constexpr std::string_view text = "struct KySPatient"; };
template <> struct NqTypeName<EInterfaceRestorationType> {
  static constexpr std::string_view text = "enum EInterfaceRestorationType";
};
