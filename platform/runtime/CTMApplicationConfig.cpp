#include "runtime/CTMApplicationConfig.h"

#include "runtime/StandInCalls.h"

#include <mutex>

namespace Analytics {

namespace {

struct TelemetryLog {
  StandInCalls calls{L"Analytics::CTMApplicationConfig", "platform\\runtime\\ctmapplicationconfig", {L"Log"}};
  std::mutex mutex;
  std::vector<TelemetryEntry> aEntries;
};

TelemetryLog& Log() {
  static TelemetryLog log;
  return log;
}

} // namespace

CTMApplicationConfig::CTMApplicationConfig(const char* pszSourceFile, unsigned int uLine,
                                           std::wstring_view kind, std::wstring value)
    : m_Entry{pszSourceFile ? pszSourceFile : "", uLine, std::wstring(kind), std::move(value)} {}

CTMApplicationConfig::~CTMApplicationConfig() = default;

void CTMApplicationConfig::Log() const {
  TelemetryLog& log = Analytics::Log();
  log.calls.Enter(L"Log", m_Entry.sKind + L" " + m_Entry.sValue);
  std::lock_guard lock(log.mutex);
  log.aEntries.push_back(m_Entry);
}

std::vector<TelemetryEntry> CTMApplicationConfig::GetLoggedEntries() {
  TelemetryLog& log = Analytics::Log();
  std::lock_guard lock(log.mutex);
  return log.aEntries;
}

void CTMApplicationConfig::FailNextLog() {
  Analytics::Log().calls.FailNextCall(L"Log");
}

void CTMApplicationConfig::ResetForTests() {
  TelemetryLog& log = Analytics::Log();
  log.calls.DisarmAll();
  std::lock_guard lock(log.mutex);
  log.aEntries.clear();
}

} // namespace Analytics
