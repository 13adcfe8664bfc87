/*
 * Routes a handler's callback registration to one of two run times, with one shared decision that
 * stores nothing between calls.
 */
#include "bridge/KyCAPIRuntimeCallbacks.h"

#include "base/NqSingleton.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/RuntimeChoice.h"
#include "runtime/TzVerivoCommonRT.h"

namespace KyCommonAPI {

namespace {
bool UsesPartner(KyERuntimeChoice eChoice) {
  switch (eChoice) {
  case KyERuntimeChoice::eRC_Main:
    return false;
  case KyERuntimeChoice::eRC_Partner:
    return true;
  case KyERuntimeChoice::eRC_ProductSwitch:
    break;
  }
  // Reached for the product switch and for any value outside the three cases.
  return IsPartnerProductSelected();
}
} // namespace

KyERuntimeChoice ResolveRuntimeChoice(KyERuntimeChoice eChoice) {
  return UsesPartner(eChoice) ? KyERuntimeChoice::eRC_Partner : KyERuntimeChoice::eRC_Main;
}

int RegisterRuntimeCallback(KyERuntimeChoice eChoice, KyCCallbackBase& rCallback) {
  if (UsesPartner(eChoice))
    return NqSingleton<TzVerivoCommonRT>::GetInstance().RegisterCallback(rCallback);
  return NqSingleton<KyCCommonRT>::GetInstance().RegisterCallback(rCallback);
}

// Under the product switch, a product change between registering and unregistering sends the two
// calls to different run times. A caller that resolves the choice once with ResolveRuntimeChoice
// and passes that answer to both calls stays with one run time.
void UnregisterRuntimeCallback(KyERuntimeChoice eChoice, KyCCallbackBase& rCallback) {
  if (UsesPartner(eChoice))
    NqSingleton<TzVerivoCommonRT>::GetInstance().UnregisterCallback(rCallback);
  else
    NqSingleton<KyCCommonRT>::GetInstance().UnregisterCallback(rCallback);
}

} // namespace KyCommonAPI
