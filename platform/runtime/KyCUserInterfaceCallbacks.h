#pragma once

#include "base/NqRTTI.h"
#include "runtime/KyCRTCallbackT.h"

// Records of the user-interface library; only their references travel here.
struct KySUserNotificationData;
struct KySSystemInformationManagerData;

// The user-interface manager calls these to have a user notification shown and
// to ask for a system-information value; the callee may change the record.
class KyCShowUserNotificationCallback : public KyCRTCallbackT<void (*)(KySUserNotificationData&)> {
public:
  using KyCRTCallbackT::KyCRTCallbackT;
  static const NqRTTI RTTI;
};

class KyCGetSystemInformationManagerValueCallback
    : public KyCRTCallbackT<void (*)(KySSystemInformationManagerData&)> {
public:
  using KyCRTCallbackT::KyCRTCallbackT;
  static const NqRTTI RTTI;
};
