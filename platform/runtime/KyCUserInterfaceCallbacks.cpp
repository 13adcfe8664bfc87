/*
 * Defines the two static RTTI objects, each built with its class's name.
 */
#include "runtime/KyCUserInterfaceCallbacks.h"

const NqRTTI KyCShowUserNotificationCallback::RTTI(L"KyCShowUserNotificationCallback");
const NqRTTI
    KyCGetSystemInformationManagerValueCallback::RTTI(L"KyCGetSystemInformationManagerValueCallback");
