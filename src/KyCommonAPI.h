#pragma once
// The whole public API of KyCommonAPI for a host application.

#include "KyVersion.h"

// Start-up and shut-down: the host's application class and start-up handler.
#include "bridge/KyCCommonAPI.h"
#include "bridge/KyICommonAPIHandler.h"

// Process-wide services.
#include "services/KyCAPIHIDDeviceManager.h"
#include "services/KyCAPIOdontogramm.h"
#include "services/KyCAPIResourceManager.h"
