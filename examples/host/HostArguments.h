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

// The arguments after the program name ("--product NAME" or
// "--product=NAME", the same for --region). Nothing, with the reason in
// sError, for an unknown option or product, a repeated option, a missing
// value, or a region that is no number or no code from 1 to 999.
std::optional<HostArguments> ParseHostArguments(const std::vector<std::string>& aArguments,
                                                std::string& sError);

// The names of the products the host runs as, without their prefix, in the
// enumeration's order.
std::string HostProductNames();

// How to call the host.
std::string HostUsage(const char* pszProgram);
