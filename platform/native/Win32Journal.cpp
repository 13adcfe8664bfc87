#include "native/Win32Journal.h"

#include <cstdint>
#include <cwchar>

Win32Journal& Win32Journal::Instance() {
  static Win32Journal s_journal;
  return s_journal;
}

void Win32Journal::Record(std::wstring_view function, std::wstring detail) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_aEntries.push_back({std::wstring(function), std::move(detail)});
}

std::vector<Win32JournalEntry> Win32Journal::GetEntries() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_aEntries;
}

std::vector<std::wstring> Win32Journal::GetFunctions() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::vector<std::wstring> aFunctions;
  aFunctions.reserve(m_aEntries.size());
  for (const Win32JournalEntry& rEntry : m_aEntries) {
    aFunctions.push_back(rEntry.sFunction);
  }
  return aFunctions;
}

std::vector<Win32JournalEntry> Win32Journal::GetEntriesOf(std::wstring_view function) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::vector<Win32JournalEntry> aEntries;
  for (const Win32JournalEntry& rEntry : m_aEntries) {
    if (rEntry.sFunction == function) {
      aEntries.push_back(rEntry);
    }
  }
  return aEntries;
}

size_t Win32Journal::Count(std::wstring_view function) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  size_t nCount = 0;
  for (const Win32JournalEntry& rEntry : m_aEntries) {
    nCount += rEntry.sFunction == function ? 1 : 0;
  }
  return nCount;
}

void Win32Journal::Clear() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_aEntries.clear();
}

std::wstring Win32JournalHex(unsigned long long uValue) {
  wchar_t szBuffer[24];
  std::swprintf(szBuffer, sizeof szBuffer / sizeof szBuffer[0], L"0x%llx", uValue);
  return szBuffer;
}

std::wstring Win32JournalHex(const void* p) {
  return Win32JournalHex(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
}
