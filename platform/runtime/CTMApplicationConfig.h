#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Analytics {

// One telemetry record as Log() wrote it.
struct TelemetryEntry {
  std::string sSourceFile;
  unsigned int uLine = 0;
  std::wstring sKind;  // which setting changed, e.g. "Language"
  std::wstring sValue; // its new value

  bool operator==(const TelemetryEntry&) const = default;
};

// The telemetry library's record of an application setting. Log() writes it to
// the process-wide telemetry log (which tests read) and to the StandInJournal
// under "Analytics::CTMApplicationConfig" as "<kind> <value>".
class CTMApplicationConfig {
public:
  CTMApplicationConfig(const CTMApplicationConfig&) = default;
  CTMApplicationConfig& operator=(const CTMApplicationConfig&) = default;
  virtual ~CTMApplicationConfig();

  void Log() const;

  // ---- Test controls: the library never calls these. ----

  static std::vector<TelemetryEntry> GetLoggedEntries();
  // The next Log() throws an NqException and records nothing.
  static void FailNextLog();
  static void ResetForTests();

protected:
  // pszSourceFile and the kind are copied; a null source file is empty.
  CTMApplicationConfig(const char* pszSourceFile, unsigned int uLine, std::wstring_view kind,
                       std::wstring value);

private:
  TelemetryEntry m_Entry;
};

} // namespace Analytics
