#pragma once
#include <string_view>

#include "base/NqTypeName.h"

// A record and an enumeration as the generated code declares them. They live
// in a namespace of their own, so that they never stand for the generated
// types of the same names that the library links.
namespace basetest {
struct KySPatient {
  int m_iAge = 0;
};
enum EInterfaceRestorationType { eIRTNone, eIRTCrown };
} // namespace basetest
using basetest::EInterfaceRestorationType;
using basetest::KySPatient;

template <> struct NqTypeName<KySPatient> { static constexpr std::string_view text = "struct KySPatient"; };
template <> struct NqTypeName<EInterfaceRestorationType> {
  static constexpr std::string_view text = "enum EInterfaceRestorationType";
};
