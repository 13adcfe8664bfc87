#pragma once
// The whole public API of KyCommonAPI for a host application.

#include "KyVersion.h"
