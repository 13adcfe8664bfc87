/*
 * Turns the host's command line into settings and builds the texts that tell a user what it
 * accepts. Parsing walks the arguments once, splitting off inline values, and stops at the first
 * error with the reason in sError; options not given keep the defaults of HostArguments. Product
 * names come from the enumeration's run-time type information, so the lookup, the error text and
 * the usage text follow the same list.
 */
#include "HostArguments.h"

#include "frontend/Type.h"

#include <charconv>
#include <cwctype>
#include <set>

namespace {

using KyCommonAPI::Consts::EProduct;

// A product's name without the member prefix: "Verivo" of "ePROD_Verivo".
std::wstring_view ShortName(std::wstring_view memberName) {
  // Without an underscore find gives npos, and npos + 1 wraps to 0, so the whole name comes back.
  return memberName.substr(memberName.find(L'_') + 1);
}

// A product by its member name ("ePROD_Verivo") or without the prefix
// ("Verivo"), in any case; ePROD_Unknown is no product to run as.
std::optional<std::pair<EProduct, std::wstring>> FindProduct(const std::string& sName) {
  auto equal = [](std::wstring_view a, const std::string& b) {
    if (a.size() != b.size())
      return false;
    // The cast to unsigned char keeps bytes above 127 from reaching towlower as negative values.
    for (size_t i = 0; i < a.size(); ++i)
      if (std::towlower(a[i]) != std::towlower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  };
  for (const fe::EnumMember& member : fe::TypeOf<EProduct>().GetEnumMembers()) {
    std::wstring_view full(member.name);
    if (member.value != 0 && (equal(full, sName) || equal(ShortName(full), sName)))
      return std::pair{static_cast<EProduct>(member.value), std::wstring(ShortName(full))};
  }
  return std::nullopt;
}

// "--product=Verivo" as "--product" and "Verivo".
std::pair<std::string, std::optional<std::string>> SplitOption(const std::string& sArgument) {
  // The split is at the first '=', so a value may hold more of them. "--product=" gives an empty
  // value, not a missing one, and so does not take the next argument.
  const size_t equals = sArgument.find('=');
  if (!sArgument.starts_with("--") || equals == std::string::npos)
    return {sArgument, std::nullopt};
  return {sArgument.substr(0, equals), sArgument.substr(equals + 1)};
}

} // namespace

std::string HostProductNames() {
  std::string sNames;
  for (const fe::EnumMember& member : fe::TypeOf<EProduct>().GetEnumMembers()) {
    if (member.value == 0)
      continue;
    const std::wstring_view name = ShortName(member.name);
    if (!sNames.empty())
      sNames += ", ";
    sNames.append(name.begin(), name.end()); // the names are plain ASCII
  }
  return sNames;
}

std::optional<HostArguments> ParseHostArguments(const std::vector<std::string>& aArguments,
                                                std::string& sError) {
  HostArguments arguments;
  std::set<std::string> given;
  for (size_t i = 0; i < aArguments.size(); ++i) {
    auto [sOption, inlineValue] = SplitOption(aArguments[i]);
    // Parsing goes on after a help option, so a later bad argument still fails the whole call.
    // "--help=x" falls through to the unknown option error.
    if ((sOption == "--help" || sOption == "-h") && !inlineValue) {
      arguments.bHelp = true;
      continue;
    }
    if (sOption != "--product" && sOption != "--region") {
      sError = "unknown option '" + aArguments[i] + "'";
      return std::nullopt;
    }
    if (!given.insert(sOption).second) {
      sError = "option '" + sOption + "' given twice";
      return std::nullopt;
    }
    // The end test comes first and guards the index. A following "--region" counts as an option,
    // not a value, while "-5" passes and is refused by the range check.
    if (!inlineValue && (i + 1 == aArguments.size() || aArguments[i + 1].starts_with("--"))) {
      sError = "missing value after '" + sOption + "'";
      return std::nullopt;
    }
    const std::string sValue = inlineValue ? *inlineValue : aArguments[++i];
    if (sOption == "--product") {
      auto product = FindProduct(sValue);
      if (!product) {
        sError = "unknown product '" + sValue + "': the products are " + HostProductNames();
        return std::nullopt;
      }
      arguments.eProduct = product->first;
      arguments.sProductName = product->second;
      continue;
    }
    // from_chars takes a minus sign but no plus, so one leading plus is skipped here.
    const char* pBegin = sValue.data() + (sValue.starts_with('+') ? 1 : 0);
    const char* pEnd = sValue.data() + sValue.size();
    std::int64_t iRegion = 0;
    auto [pStop, error] = std::from_chars(pBegin, pEnd, iRegion);
    // A number too big for 64 bits still stops at pEnd, so it passes on to the range error; "12a"
    // stops at the 'a' and is refused here.
    if (pStop != pEnd || pBegin == pEnd ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
      sError = "region '" + sValue + "' is not a number";
      return std::nullopt;
    }
    if (error != std::errc() || iRegion < 1 || iRegion > 999) {
      sError = "region '" + sValue + "' is out of range: the ISO 3166-1 numeric codes run from 1 to 999";
      return std::nullopt;
    }
    arguments.iRegion = static_cast<std::int32_t>(iRegion);
  }
  return arguments;
}

std::string HostUsage(const char* pszProgram) {
  // The product names, wrapped under the option's text.
  const std::string sIndent(19, ' ');
  std::string sProducts = sIndent;
  size_t lineStart = 0;
  const std::string sNames = HostProductNames() + ".";
  for (size_t start = 0; start < sNames.size();) {
    size_t end = sNames.find(' ', start);
    end = end == std::string::npos ? sNames.size() : end + 1;
    // The width counts the indent and the name's trailing space: at 95 characters, "Verivo, "
    // would make 103, so it starts a new line.
    if (sProducts.size() - lineStart + (end - start) > 100) {
      sProducts.pop_back(); // the space after the comma
      sProducts += "\n" + sIndent;
      // Points at the new line's first indent character, just after the line break.
      lineStart = sProducts.size() - sIndent.size();
    }
    sProducts += sNames.substr(start, end - start);
    start = end;
  }
  return std::string("usage: ") + pszProgram +
         " [--product NAME] [--region NUMBER]   (also --product=NAME, --region=NUMBER)\n"
         "  --product NAME   the product to run as, with or without its ePROD_ prefix, in any case:\n"
         "                   Quilo (default), Verivo (the partner run time), or any other of\n" +
         sProducts +
         "\n"
         "  --region NUMBER  the region's ISO 3166-1 numeric code, 1 to 999 (default 276)\n"
         "Each option at most once.\n";
}
