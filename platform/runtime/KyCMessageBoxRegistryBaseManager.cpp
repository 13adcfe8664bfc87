#include "runtime/KyCMessageBoxRegistryBaseManager.h"

KyCMessageBoxRegistryBaseManager::KyCMessageBoxRegistryBaseManager()
    : CallbackSlotStandIn(L"KyCMessageBoxRegistryBaseManager",
                          "platform\\runtime\\kycmessageboxregistrybasemanager") {}
