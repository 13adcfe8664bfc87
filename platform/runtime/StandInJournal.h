#pragma once

#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// One line of the journal: which stand-in did what, with a short detail text
// (a callback or message name, an answer, a value).
struct StandInJournalEntry {
  std::wstring sStandIn;
  std::wstring sOperation;
  std::wstring sDetail;

  bool operator==(const StandInJournalEntry&) const = default;
};

// The process-wide record of every call that reached a stand-in of the run
// time or of its sibling libraries, in the order the calls arrived. Tests read
// it to check the order in which the library starts and stops the native side
// across several stand-ins. Any thread may record.
class StandInJournal {
public:
  static StandInJournal& Instance();

  void Record(std::wstring_view standIn, std::wstring_view operation, std::wstring_view detail = {});

  std::vector<StandInJournalEntry> GetEntries() const;
  // Only the entries of one stand-in, in their order.
  std::vector<StandInJournalEntry> GetEntriesOf(std::wstring_view standIn) const;
  // The operation names of one stand-in, in their order: the short form most
  // order checks want.
  std::vector<std::wstring> GetOperationsOf(std::wstring_view standIn) const;

  void Clear();

private:
  StandInJournal() = default;

  // A line as kept: the names are kept once each (a stand-in records the
  // same few names over and over) and the details one after another in one
  // buffer, so that recording a line allocates nothing once the buffers have
  // grown.
  struct Line {
    const std::wstring* pStandIn;
    const std::wstring* pOperation;
    std::size_t uDetailStart;
    std::size_t uDetailLength;
  };

  const std::wstring* Intern(std::wstring_view name);
  StandInJournalEntry Entry(const Line& line) const;

  mutable std::mutex m_Mutex;
  std::set<std::wstring, std::less<>> m_Names;
  std::vector<Line> m_aLines;
  std::vector<wchar_t> m_aDetails;
};
