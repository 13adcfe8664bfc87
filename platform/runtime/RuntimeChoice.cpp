#include "runtime/RuntimeChoice.h"

#include "base/NqSingleton.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/TzVerivoCommonRT.h"

#include <cstdint>

// The product record lives in its own stand-in; until that one is part of the
// build, no product is the partner product and the switch picks the main run
// time.
#if __has_include("runtime/KyCProduct.h")
#include "runtime/KyCProduct.h"
#define KY_HAS_PRODUCT_RECORD 1
#endif

namespace {
constexpr int32_t kPartnerProduct = 18; // ePROD_Verivo
}

bool IsPartnerProductSelected() {
#ifdef KY_HAS_PRODUCT_RECORD
  return static_cast<int32_t>(KyCProduct::m_sProductInfo.eProduct) == kPartnerProduct;
#else
  return false;
#endif
}

CommonRTStandIn& ChooseCommonRT(KyERuntimeChoice eChoice) {
  switch (eChoice) {
  case KyERuntimeChoice::eRC_Main:
    return NqSingleton<KyCCommonRT>::GetInstance();
  case KyERuntimeChoice::eRC_Partner:
    return NqSingleton<TzVerivoCommonRT>::GetInstance();
  case KyERuntimeChoice::eRC_ProductSwitch:
    break;
  }
  if (IsPartnerProductSelected()) {
    return NqSingleton<TzVerivoCommonRT>::GetInstance();
  }
  return NqSingleton<KyCCommonRT>::GetInstance();
}
