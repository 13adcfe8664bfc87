#pragma once

namespace KyCommonAPI {

// The markup of the front ends names the records, keys and enumerations of
// this library through this namespace, with this recommended prefix.
struct MarkupNamespace {
  static constexpr const wchar_t* XmlNamespace = L"VtqDevelopmentVersion";
  static constexpr const wchar_t* ClrNamespace = L"KyCommonAPI";
  static constexpr const wchar_t* Prefix = L"kydev";
};

} // namespace KyCommonAPI
