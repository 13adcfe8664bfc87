#pragma once

#include <string>
#include <vector>

// The debugger output of the process: diagnostic lines that nobody sees unless
// a debugger listens. Here they go to the standard error stream, or to the
// innermost DebugOutputCapture while one exists. Safe to call from any thread.
void OutputDebugString(const wchar_t* pszText);

// Test control: collects every line written while it lives, instead of
// writing it out. Captures nest; the innermost one receives the lines.
class DebugOutputCapture {
public:
  DebugOutputCapture();
  ~DebugOutputCapture();
  DebugOutputCapture(const DebugOutputCapture&) = delete;
  DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

  std::vector<std::wstring> GetLines() const;

private:
  friend void OutputDebugString(const wchar_t* pszText);
  DebugOutputCapture* m_pOuter;
  std::vector<std::wstring> m_aLines;
};
