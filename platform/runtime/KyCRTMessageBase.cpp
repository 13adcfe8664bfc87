#include "runtime/KyCRTMessageBase.h"

#include "runtime/CommonRTStandIn.h"
#include "runtime/RuntimeChoice.h"

KyCRTMessageBase::~KyCRTMessageBase() = default;

bool KyCRTMessageBase::operator!=(const KyCRTMessageBase& other) const {
  return !(*this == other);
}

void KyCRTMessageBase::Post() const {
  ChooseCommonRT(m_eRuntimeChoice).AcceptMessage(CommonRTOperation::Post, *this);
}

void KyCRTMessageBase::Send() const {
  ChooseCommonRT(m_eRuntimeChoice).AcceptMessage(CommonRTOperation::Send, *this);
}
