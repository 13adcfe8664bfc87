/*
 * Only passes its name and throw-site path to the base.
 */
#include "runtime/KyCWorkIndicatorManager.h"

KyCWorkIndicatorManager::KyCWorkIndicatorManager()
    : CallbackSlotStandIn(L"KyCWorkIndicatorManager", "platform\\runtime\\kycworkindicatormanager") {}
