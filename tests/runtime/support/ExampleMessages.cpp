/*
 * Defines the static RTTI objects that the example messages and callbacks declare, each holding
 * the name of its own class.
 */
#include "support/ExampleMessages.h"

const NqRTTI KyCRTMessageTestNotice::RTTI{L"KyCRTMessageTestNotice"};
const NqRTTI KyCRTMessageTestNoticeCallback::RTTI{L"KyCRTMessageTestNoticeCallback"};
const NqRTTI KyCRTMessageTestMainOnly::RTTI{L"KyCRTMessageTestMainOnly"};
const NqRTTI KyCRTMessageTestPartnerOnly::RTTI{L"KyCRTMessageTestPartnerOnly"};
const NqRTTI KyCRTMessageTestEnableCallback::RTTI{L"KyCRTMessageTestEnableCallback"};
