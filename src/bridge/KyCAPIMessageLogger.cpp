/*
 * Keeps the subscribers of one process-wide log event and describes the logger class to the front
 * end's type system. Subscribing and unsubscribing go through the same event object, made on first
 * use, while logging has an empty body and so never reaches that event.
 */
#include "bridge/KyCAPIMessageLogger.h"

#include "model/KyCommonAPIModule.h"
#include "frontend/Event.h"
#include "frontend/TypeBuilder.h"

namespace KyCommonAPI {

namespace {
using LogEvent = fe::Event<void(const fe::Ref<fe::Object>&, const fe::Ref<KyCAPIMessageLogData>&)>;

LogEvent& LogMessageAvailable() {
  // Kept to the end of the process, so that a late unsubscription finds it.
  static LogEvent* const event = new LogEvent();
  return *event;
}
} // namespace

const fe::Type& KyCAPIMessageLogger::TypeOf() {
  // Built once, on the first call; later calls give the same type object.
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageLogger",
                      fe::TypeFlags::Abstract | fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Field<&KyCAPIMessageLogger::IsMessageLoggingEnabled>(L"IsMessageLoggingEnabled")
          .Field<&KyCAPIMessageLogger::IsMessageSenderInfoEnabled>(L"IsMessageSenderInfoEnabled")
          .Method<&KyCAPIMessageLogger::Log>(L"Log")
          .Build();
  return type;
}

void KyCAPIMessageLogger::AddKyCAPILogMessageAvailable(
    const fe::Ref<LogMessageAvailableHandler>& subscriber) {
  LogMessageAvailable().Add(subscriber);
}

void KyCAPIMessageLogger::RemoveKyCAPILogMessageAvailable(
    const fe::Ref<LogMessageAvailableHandler>& subscriber) {
  // If nothing has subscribed yet, this call itself creates the event and removes from an empty
  // one.
  LogMessageAvailable().Remove(subscriber);
}

void KyCAPIMessageLogger::Log(const fe::Ref<KyCAPIMessageLogData>&) {}

} // namespace KyCommonAPI
