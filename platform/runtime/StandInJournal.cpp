/*
 * Stores lines compactly and rebuilds full entries when they are read. Record interns both names
 * and appends the detail to one shared buffer; a Line holds the two pointers and the detail's
 * range, which Entry turns back into strings. One mutex covers names, lines and details, and
 * Intern and Entry rely on their caller holding it.
 */
#include "runtime/StandInJournal.h"

StandInJournal& StandInJournal::Instance() {
  static StandInJournal journal;
  return journal;
}

const std::wstring* StandInJournal::Intern(std::wstring_view name) {
  auto it = m_Names.find(name);
  if (it == m_Names.end()) {
    it = m_Names.emplace(name).first;
  }
  // Set elements do not move on later inserts, so the pointer stays valid for the lines that hold
  // it.
  return &*it;
}

StandInJournalEntry StandInJournal::Entry(const Line& line) const {
  return StandInJournalEntry{*line.pStandIn, *line.pOperation,
                             std::wstring(m_aDetails.data() + line.uDetailStart, line.uDetailLength)};
}

void StandInJournal::Record(std::wstring_view standIn, std::wstring_view operation,
                            std::wstring_view detail) {
  std::lock_guard lock(m_Mutex);
  // The start is read before the append: details "ab" and then "cde" get start 0, length 2 and
  // start 2, length 3.
  const Line line{Intern(standIn), Intern(operation), m_aDetails.size(), detail.size()};
  m_aDetails.insert(m_aDetails.end(), detail.begin(), detail.end());
  try {
    m_aLines.push_back(line);
  } catch (...) {
    // Takes back the text just appended, since no line refers to it.
    m_aDetails.resize(line.uDetailStart);
    throw;
  }
}

std::vector<StandInJournalEntry> StandInJournal::GetEntries() const {
  std::vector<StandInJournalEntry> entries;
  std::lock_guard lock(m_Mutex);
  entries.reserve(m_aLines.size());
  for (const Line& line : m_aLines) {
    entries.push_back(Entry(line));
  }
  return entries;
}

std::vector<StandInJournalEntry> StandInJournal::GetEntriesOf(std::wstring_view standIn) const {
  std::vector<StandInJournalEntry> entries;
  std::lock_guard lock(m_Mutex);
  for (const Line& line : m_aLines) {
    if (*line.pStandIn == standIn) {
      entries.push_back(Entry(line));
    }
  }
  return entries;
}

std::vector<std::wstring> StandInJournal::GetOperationsOf(std::wstring_view standIn) const {
  std::vector<std::wstring> operations;
  std::lock_guard lock(m_Mutex);
  for (const Line& line : m_aLines) {
    if (*line.pStandIn == standIn) {
      operations.push_back(*line.pOperation);
    }
  }
  return operations;
}

void StandInJournal::Clear() {
  std::lock_guard lock(m_Mutex);
  // The interned names stay, ready for the next lines.
  m_aLines.clear();
  m_aDetails.clear();
}
