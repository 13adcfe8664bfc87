#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The text by which a type appears in the base library's function texts
// ("int", "struct KySPatient", "enum EFoo", "class X<...>"). Every element
// type of a list specialises it with
//   static constexpr std::string_view text = "...";
template <class T> struct NqTypeName;

// A zero-terminated text of fixed length, built at compile time.
template <std::size_t N> struct NqFixedText {
  std::array<char, N + 1> data{};

  constexpr std::string_view view() const noexcept { return {data.data(), N}; }
  constexpr const char* c_str() const noexcept { return data.data(); }
};

namespace NqTypeNameDetail {

// Consecutive closing angle brackets are written with one blank between them.
constexpr bool NeedsBlank(std::string_view left, std::string_view right) noexcept {
  return !left.empty() && !right.empty() && left.back() == '>' && right.front() == '>';
}

template <std::size_t K> constexpr std::size_t JoinedSize(const std::array<std::string_view, K>& parts) {
  std::size_t size = 0;
  std::string_view joined;
  for (std::size_t i = 0; i < K; ++i) {
    if (!parts[i].empty()) {
      size += (NeedsBlank(joined, parts[i]) ? 1 : 0) + parts[i].size();
      joined = parts[i];
    }
  }
  return size;
}

template <std::size_t N, std::size_t K>
constexpr NqFixedText<N> Join(const std::array<std::string_view, K>& parts) {
  NqFixedText<N> text;
  std::size_t at = 0;
  std::string_view previous;
  for (std::size_t i = 0; i < K; ++i) {
    if (parts[i].empty()) {
      continue;
    }
    if (NeedsBlank(previous, parts[i])) {
      text.data[at++] = ' ';
    }
    for (char c : parts[i]) {
      text.data[at++] = c;
    }
    previous = parts[i];
  }
  text.data[at] = '\0';
  return text;
}

} // namespace NqTypeNameDetail

// Joins texts of static storage into one zero-terminated text, putting the
// blank between consecutive closing angle brackets. Use as
//   static constexpr std::array<std::string_view, K> parts{...};
//   static constexpr auto joined = NqJoinTypeText<parts>();
template <const auto& Parts> constexpr auto NqJoinTypeText() {
  return NqTypeNameDetail::Join<NqTypeNameDetail::JoinedSize(Parts)>(Parts);
}

class CString;

template <> struct NqTypeName<void> { static constexpr std::string_view text = "void"; };
template <> struct NqTypeName<int> { static constexpr std::string_view text = "int"; };
template <> struct NqTypeName<unsigned int> { static constexpr std::string_view text = "unsigned int"; };
template <> struct NqTypeName<CString> {
  static constexpr std::string_view text =
      "class ATL::CStringT<wchar_t,class StrTraitMFC_DLL<wchar_t,class ATL::ChTraitsCRT<wchar_t> > >";
};

// Pointers read "class X *".
template <class T> struct NqTypeName<T*> {
  static constexpr std::array<std::string_view, 2> parts{NqTypeName<T>::text, " *"};
  static constexpr auto joined = NqJoinTypeText<parts>();
  static constexpr std::string_view text = joined.view();
};
