#include "runtime/StandInJournal.h"

StandInJournal& StandInJournal::Instance() {
  static StandInJournal journal;
  return journal;
}

void StandInJournal::Record(std::wstring_view standIn, std::wstring_view operation,
                            std::wstring_view detail) {
  StandInJournalEntry entry{std::wstring(standIn), std::wstring(operation), std::wstring(detail)};
  std::lock_guard lock(m_Mutex);
  m_aEntries.push_back(std::move(entry));
}

std::vector<StandInJournalEntry> StandInJournal::GetEntries() const {
  std::lock_guard lock(m_Mutex);
  return m_aEntries;
}

std::vector<StandInJournalEntry> StandInJournal::GetEntriesOf(std::wstring_view standIn) const {
  std::vector<StandInJournalEntry> entries;
  std::lock_guard lock(m_Mutex);
  for (const StandInJournalEntry& entry : m_aEntries) {
    if (entry.sStandIn == standIn) {
      entries.push_back(entry);
    }
  }
  return entries;
}

std::vector<std::wstring> StandInJournal::GetOperationsOf(std::wstring_view standIn) const {
  std::vector<std::wstring> operations;
  std::lock_guard lock(m_Mutex);
  for (const StandInJournalEntry& entry : m_aEntries) {
    if (entry.sStandIn == standIn) {
      operations.push_back(entry.sOperation);
    }
  }
  return operations;
}

void StandInJournal::Clear() {
  std::lock_guard lock(m_Mutex);
  m_aEntries.clear();
}
