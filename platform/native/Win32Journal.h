#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// One call that reached a Windows stand-in: the function as the platform
// names it ("CreateWindowExW", "IUnknown::Release", "Gdiplus::Bitmap::LockBits")
// and its arguments and answer as a short text.
struct Win32JournalEntry {
  std::wstring sFunction;
  std::wstring sDetail;

  bool operator==(const Win32JournalEntry&) const = default;
};

// The process-wide record of every call into the window, GDI, GDI+, COM and
// raw-input stand-ins, in arrival order, so that a test sees the order of
// calls across them. Any thread may record.
class Win32Journal {
public:
  static Win32Journal& Instance();

  void Record(std::wstring_view function, std::wstring detail = {});

  std::vector<Win32JournalEntry> GetEntries() const;
  // The function names alone, in their order.
  std::vector<std::wstring> GetFunctions() const;
  // The entries of one function, in their order.
  std::vector<Win32JournalEntry> GetEntriesOf(std::wstring_view function) const;
  size_t Count(std::wstring_view function) const;

  void Clear();

private:
  Win32Journal() = default;

  mutable std::mutex m_Mutex;
  std::vector<Win32JournalEntry> m_aEntries;
};

// Formats a handle or pointer the way the journal's details show them.
std::wstring Win32JournalHex(const void* p);
std::wstring Win32JournalHex(unsigned long long uValue);
