/*
 * Translates tooth numbers between two notations from one constant table of pairs. Each direction
 * has its own map, built from that table on first use and only read afterwards; both public
 * methods go through Lookup, so they treat unknown numbers alike.
 */
#include "services/KyCAPIOdontogramm.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

#include <array>
#include <utility>

namespace KyCommonAPI {

namespace {

// International number and American number of every permanent tooth.
constexpr std::array<std::pair<std::int32_t, std::int32_t>, 32> kTeeth{{
    {11, 8},  {12, 7},  {13, 6},  {14, 5},  {15, 4},  {16, 3},  {17, 2},  {18, 1},
    {21, 9},  {22, 10}, {23, 11}, {24, 12}, {25, 13}, {26, 14}, {27, 15}, {28, 16},
    {31, 24}, {32, 23}, {33, 22}, {34, 21}, {35, 20}, {36, 19}, {37, 18}, {38, 17},
    {41, 25}, {42, 26}, {43, 27}, {44, 28}, {45, 29}, {46, 30}, {47, 31}, {48, 32},
}};

// 0 can mark a miss because it occurs in neither column of the table.
std::int32_t Lookup(const std::map<std::int32_t, std::int32_t>& map, std::int32_t key) {
  auto it = map.find(key);
  return it == map.end() ? 0 : it->second;
}

} // namespace

const fe::Type& KyCAPIOdontogramm::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIOdontogramm")
          .Base<fe::Object>()
          .Method<&KyCAPIOdontogramm::InternationalToAmerican>(L"InternationalToAmerican")
          .Method<&KyCAPIOdontogramm::AmericanToInternational>(L"AmericanToInternational")
          .Build();
  return type;
}

const std::map<std::int32_t, std::int32_t>& KyCAPIOdontogramm::m_international() {
  static const std::map<std::int32_t, std::int32_t> map(kTeeth.begin(), kTeeth.end());
  return map;
}

const std::map<std::int32_t, std::int32_t>& KyCAPIOdontogramm::m_american() {
  static const std::map<std::int32_t, std::int32_t> map = [] {
    std::map<std::int32_t, std::int32_t> inverse;
    // Swaps each pair, so {18, 1} is stored as 1 to 18. emplace would drop a repeated key, but the
    // American numbers all differ, so all 32 pairs survive.
    for (const auto& [international, american] : kTeeth)
      inverse.emplace(american, international);
    return inverse;
  }();
  return map;
}

// 36 gives 19, while 19 gives 0, as no international number ends in 9.
std::int32_t KyCAPIOdontogramm::InternationalToAmerican(std::int32_t international) {
  return Lookup(m_international(), international);
}

std::int32_t KyCAPIOdontogramm::AmericanToInternational(std::int32_t american) {
  return Lookup(m_american(), american);
}

} // namespace KyCommonAPI
