// The platform's composite formatting with any format text and arguments of
// every kind. It gives a text or raises FormatException; a format without
// items is its own text after the brace escapes.
//
// Input: line 1 is the format; every further line one argument, written as
// a kind letter, a colon and the value:
//   i: int32   l: int64   u: uint64   d: double   f: float   m: decimal (digits[.digits])
//   b: bool    c: char    s: text     e: enumeration value    k: a key "target;kind;id"
//   n: null (any other line is a text argument as it stands)

#include "frontend/Exception.h"
#include "frontend/Format.h"
#include "generated/twin/enums/keys.h"
#include "model/KyCGuiElementKey.h"
#include "support/FuzzSupport.h"

#include <cwchar>

using namespace KyCommonAPI::Consts;

namespace {

fe::Value Argument(const std::wstring& line) {
  if (line.size() < 2 || line[1] != L':')
    return fe::Value(fe::String(line));
  const std::wstring v = line.substr(2);
  const wchar_t* p = v.c_str();
  switch (line[0]) {
  case L'i':
    return fe::Value(static_cast<std::int32_t>(std::wcstol(p, nullptr, 10)));
  case L'l':
    return fe::Value(static_cast<std::int64_t>(std::wcstoll(p, nullptr, 10)));
  case L'u':
    return fe::Value(static_cast<std::uint64_t>(std::wcstoull(p, nullptr, 10)));
  case L'd':
    return fe::Value(std::wcstod(p, nullptr));
  case L'f':
    return fe::Value(std::wcstof(p, nullptr));
  case L'm': {
    // Up to 18 digits with a point somewhere among them.
    std::int64_t coefficient = 0;
    std::uint8_t scale = 0;
    bool point = false;
    int digits = 0;
    for (wchar_t c : v) {
      if (c == L'.' && !point) {
        point = true;
      } else if (c >= L'0' && c <= L'9' && digits < 18) {
        coefficient = coefficient * 10 + (c - L'0');
        ++digits;
        if (point)
          ++scale;
      }
    }
    return fe::Value(fe::Decimal(v.starts_with(L"-") ? -coefficient : coefficient, scale));
  }
  case L'b':
    return fe::Value(v == L"true");
  case L'c':
    return fe::Value(v.empty() ? L'\0' : v[0]);
  case L's':
    return fe::Value(fe::String(v));
  case L'e':
    return fe::ToValue(static_cast<KyEGuiKeyFilter>(std::wcstol(p, nullptr, 10)));
  case L'k': {
    auto key = fe::New<KyCMenuKey>();
    try {
      key->Parse(fe::String(v), L';');
    } catch (const fe::Exception&) {
    }
    return fe::Value(fe::Ref<fe::Object>(key));
  }
  case L'n':
    return fe::Value();
  default:
    return fe::Value(fe::String(line));
  }
}

// The format's text with "{{" and "}}" read as braces; nothing when it has
// an item or a lone brace.
std::optional<std::wstring> WithoutItems(std::wstring_view format) {
  std::wstring out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const wchar_t c = format[i];
    if (c == L'{' || c == L'}') {
      if (i + 1 < format.size() && format[i + 1] == c) {
        out.push_back(c);
        ++i;
        continue;
      }
      return std::nullopt;
    }
    out.push_back(c);
  }
  return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::wstring> lines = fuzz::Lines(fuzz::Text(data, size));
  std::vector<fe::Value> args;
  for (std::size_t i = 1; i < lines.size(); ++i)
    args.push_back(Argument(lines[i]));
  const std::wstring& format = lines[0];
  fe::String text;
  try {
    text = fe::FormatArgs(nullptr, format, args);
  } catch (const fe::FormatException&) {
    FUZZ_CHECK(!WithoutItems(format).has_value(), "a format without items failed");
    return 0;
  }
  FUZZ_CHECK(!text.IsNull());
  if (auto plain = WithoutItems(format))
    FUZZ_CHECK(text.View() == *plain, fuzz::Narrow(text.View()));
  // The same call gives the same text.
  FUZZ_CHECK(fe::FormatArgs(nullptr, format, args) == text);
  return 0;
}
