#pragma once

#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What every stand-in does on entry to one of its operations: throw when a test
// armed a failure of that operation, else write the call to the process-wide
// StandInJournal under the stand-in's name. The failure is an NqException whose
// function text is "<stand-in>::<operation>", as the native libraries report
// their throw sites. Any thread may enter.
class StandInCalls {
public:
  // pszStandIn is the name written to the journal; pszThrowSiteFile the
  // source path the thrown exception reports; operations the names that
  // FailNextCall accepts. All three texts must outlive this object.
  StandInCalls(const wchar_t* pszStandIn, const char* pszThrowSiteFile,
               std::vector<std::wstring_view> operations);
  StandInCalls(const StandInCalls&) = delete;
  StandInCalls& operator=(const StandInCalls&) = delete;

  const wchar_t* GetStandInName() const { return m_pszStandIn; }

  // Throws when a failure is armed for the operation, else journals the call.
  void Enter(std::wstring_view operation, std::wstring_view detail = {});
  // Throws (and journals "throws NqException") when a failure is armed.
  void ThrowIfArmed(std::wstring_view operation);
  void Journal(std::wstring_view operation, std::wstring_view detail = {}) const;

  // The next call of the operation throws instead of doing its work. An
  // operation this stand-in does not have is a mistake of the test and throws
  // std::invalid_argument.
  void FailNextCall(std::wstring_view operation);
  void DisarmAll();

private:
  const wchar_t* m_pszStandIn;
  const char* m_pszThrowSiteFile;
  std::vector<std::wstring_view> m_aOperations;

  std::mutex m_Mutex;
  std::set<std::wstring, std::less<>> m_aArmed;
};

// Short detail texts shared by the stand-ins' journal lines.
std::wstring StandInBoolText(bool b);
std::wstring StandInPointerText(const void* p);
