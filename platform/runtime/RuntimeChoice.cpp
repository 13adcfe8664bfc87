/*
 * Maps a runtime choice to one of two singletons; the fixed choices return at once and ignore the
 * selected product.
 */
#include "runtime/RuntimeChoice.h"

#include "base/NqSingleton.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCProduct.h"
#include "runtime/TzVerivoCommonRT.h"


bool IsPartnerProductSelected() { return KyCProduct::m_sProductInfo.eProduct == EProduct::ePROD_Verivo; }

CommonRTStandIn& ChooseCommonRT(KyERuntimeChoice eChoice) {
  switch (eChoice) {
  case KyERuntimeChoice::eRC_Main:
    return NqSingleton<KyCCommonRT>::GetInstance();
  case KyERuntimeChoice::eRC_Partner:
    return NqSingleton<TzVerivoCommonRT>::GetInstance();
  // Leaves the switch for the product test below, which decides anew on each call.
  case KyERuntimeChoice::eRC_ProductSwitch:
    break;
  }
  if (IsPartnerProductSelected()) {
    return NqSingleton<TzVerivoCommonRT>::GetInstance();
  }
  return NqSingleton<KyCCommonRT>::GetInstance();
}
