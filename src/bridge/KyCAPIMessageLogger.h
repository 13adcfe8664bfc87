#pragma once
#include "bridge/KyCAPIMessageLogData.h"
#include "frontend/Delegate.h"
#include "frontend/Type.h"

namespace KyCommonAPI {

// The message logger, switched off in this build: its switches are constant
// false, Log returns at once and the event is never raised. Nothing inside
// the library calls it.
class KyCAPIMessageLogger {
public:
  using LogMessageAvailableHandler =
      fe::Delegate<void(const fe::Ref<fe::Object>& sender, const fe::Ref<KyCAPIMessageLogData>& logData)>;

  static constexpr bool IsMessageLoggingEnabled = false;
  static constexpr bool IsMessageSenderInfoEnabled = false;

  static const fe::Type& TypeOf();

  // The event KyCAPILogMessageAvailable: subscribers are kept, never called.
  static void AddKyCAPILogMessageAvailable(const fe::Ref<LogMessageAvailableHandler>& subscriber);
  static void RemoveKyCAPILogMessageAvailable(const fe::Ref<LogMessageAvailableHandler>& subscriber);

  static void Log(const fe::Ref<KyCAPIMessageLogData>& logData);

  KyCAPIMessageLogger() = delete;
};

} // namespace KyCommonAPI
