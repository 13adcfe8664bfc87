#include "HostArguments.h"

#include "frontend/Type.h"

#include <charconv>

namespace {

using KyCommonAPI::Consts::EProduct;

// A product by its member name ("ePROD_Verivo") or without the prefix
// ("Verivo"), in any case; ePROD_Unknown is no product to run as.
std::optional<std::pair<EProduct, std::wstring>> FindProduct(const std::string& sName) {
  auto equal = [](std::wstring_view a, const std::string& b) {
    if (a.size() != b.size())
      return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::towlower(a[i]) != std::towlower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  };
  for (const fe::EnumMember& member : fe::TypeOf<EProduct>().GetEnumMembers()) {
    std::wstring_view full(member.name);
    std::wstring_view shortName = full.substr(full.find(L'_') + 1);
    if (member.value != 0 && (equal(full, sName) || equal(shortName, sName)))
      return std::pair{static_cast<EProduct>(member.value), std::wstring(shortName)};
  }
  return std::nullopt;
}

} // namespace

std::optional<HostArguments> ParseHostArguments(const std::vector<std::string>& aArguments,
                                                std::string& sError) {
  HostArguments arguments;
  for (size_t i = 0; i < aArguments.size(); ++i) {
    const std::string& sOption = aArguments[i];
    if (sOption == "--help" || sOption == "-h") {
      arguments.bHelp = true;
      continue;
    }
    if (sOption != "--product" && sOption != "--region") {
      sError = "unknown option '" + sOption + "'";
      return std::nullopt;
    }
    if (i + 1 == aArguments.size() || aArguments[i + 1].starts_with("--")) {
      sError = "missing value after '" + sOption + "'";
      return std::nullopt;
    }
    const std::string& sValue = aArguments[++i];
    if (sOption == "--product") {
      auto product = FindProduct(sValue);
      if (!product) {
        sError = "unknown product '" + sValue + "'";
        return std::nullopt;
      }
      arguments.eProduct = product->first;
      arguments.sProductName = product->second;
    } else {
      const char* pEnd = sValue.data() + sValue.size();
      auto [pStop, error] = std::from_chars(sValue.data(), pEnd, arguments.iRegion);
      if (error != std::errc() || pStop != pEnd) {
        sError = "region '" + sValue + "' is not a number";
        return std::nullopt;
      }
    }
  }
  return arguments;
}

std::string HostUsage(const char* pszProgram) {
  return std::string("usage: ") + pszProgram +
         " [--product NAME] [--region NUMBER]\n"
         "  --product NAME   the product to run as: Quilo (default), Verivo (the partner run time),\n"
         "                   or any other product of the suite, with or without its ePROD_ prefix\n"
         "  --region NUMBER  the region's ISO 3166-1 numeric code (default 276)\n";
}
