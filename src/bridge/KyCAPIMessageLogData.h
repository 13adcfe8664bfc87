#pragma once
#include "frontend/Object.h"
#include "frontend/String.h"

namespace KyCommonAPI::Consts {
class KySMessageGUIBaseSenderInfo;
}

namespace KyCommonAPI {

// One message for the message logger: who sent it, the message object, the
// text to log and where the message came from.
class KyCAPIMessageLogData final : public fe::Object {
public:
  FE_DECLARE_TYPE()

  KyCAPIMessageLogData() = default;
  KyCAPIMessageLogData(fe::Ref<fe::Object> sourceObject, fe::Ref<fe::Object> message, fe::String logMessage)
      : SourceObject(std::move(sourceObject)), Message(std::move(message)),
        LogMessage(std::move(logMessage)) {}
  KyCAPIMessageLogData(fe::Ref<fe::Object> sourceObject, fe::Ref<fe::Object> message, fe::String logMessage,
                       fe::Ref<Consts::KySMessageGUIBaseSenderInfo> senderInfo)
      : SourceObject(std::move(sourceObject)), Message(std::move(message)), LogMessage(std::move(logMessage)),
        SenderInfo(std::move(senderInfo)) {}

  fe::Ref<fe::Object> SourceObject;
  fe::Ref<fe::Object> Message;
  fe::String LogMessage = fe::String::Empty;
  fe::Ref<Consts::KySMessageGUIBaseSenderInfo> SenderInfo;
};

} // namespace KyCommonAPI
