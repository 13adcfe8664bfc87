#pragma once
#include "generated/twin/enums/product.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the example host is asked to run as.
struct HostArguments {
  KyCommonAPI::Consts::EProduct eProduct = KyCommonAPI::Consts::EProduct::ePROD_Quilo;
  std::wstring sProductName = L"Quilo";
  std::int32_t iRegion = 276;
  bool bHelp = false;
};

// The arguments after the program name. Nothing, with the reason in sError,
// for an unknown option or product, a missing value or a region that is no
// number.
std::optional<HostArguments> ParseHostArguments(const std::vector<std::string>& aArguments,
                                                std::string& sError);

// How to call the host.
std::string HostUsage(const char* pszProgram);
