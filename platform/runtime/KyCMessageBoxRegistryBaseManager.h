#pragma once

#include "runtime/CallbackSlotStandIn.h"

#include <cstdint>

struct KySMessageBoxData;
// Comes from the schema; the manager needs only its 32-bit values.
enum class EMessageBoxResult : int32_t;

// The user-interface library's message-box registry, reached through
// NqSingleton<KyCMessageBoxRegistryBaseManager>: it has message boxes answered
// by the one function installed with SetCallback.
class KyCMessageBoxRegistryBaseManager final
    : public CallbackSlotStandIn<EMessageBoxResult (*)(KySMessageBoxData&)> {
public:
  KyCMessageBoxRegistryBaseManager();
};
