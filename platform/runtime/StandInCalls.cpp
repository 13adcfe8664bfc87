#include "runtime/StandInCalls.h"

#include "native/NqException.h"
#include "runtime/StandInJournal.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <stdexcept>

namespace {

std::string NarrowAscii(std::wstring_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (wchar_t c : text) {
    narrow += static_cast<char>(c); // stand-in and operation names are plain ASCII
  }
  return narrow;
}

} // namespace

StandInCalls::StandInCalls(const wchar_t* pszStandIn, const char* pszThrowSiteFile,
                           std::vector<std::wstring_view> operations)
    : m_pszStandIn(pszStandIn), m_pszThrowSiteFile(pszThrowSiteFile), m_aOperations(std::move(operations)) {}

void StandInCalls::Enter(std::wstring_view operation, std::wstring_view detail) {
  ThrowIfArmed(operation);
  Journal(operation, detail);
}

void StandInCalls::ThrowIfArmed(std::wstring_view operation) {
  bool bFail = false;
  {
    // Finding and erasing under one lock lets a single thread take the failure when several race.
    // The lock ends before journaling, so this mutex and the journal's are not held together.
    std::lock_guard lock(m_Mutex);
    if (auto it = m_aArmed.find(operation); it != m_aArmed.end()) {
      m_aArmed.erase(it);
      bFail = true;
    }
  }
  if (bFail) {
    Journal(operation, L"throws NqException");
    const std::string function = NarrowAscii(m_pszStandIn) + "::" + NarrowAscii(operation);
    throw NqException(m_pszThrowSiteFile, __LINE__, function.c_str());
  }
}

void StandInCalls::Journal(std::wstring_view operation, std::wstring_view detail) const {
  StandInJournal::Instance().Record(m_pszStandIn, operation, detail);
}

void StandInCalls::FailNextCall(std::wstring_view operation) {
  if (std::find(m_aOperations.begin(), m_aOperations.end(), operation) == m_aOperations.end()) {
    throw std::invalid_argument("the stand-in has no operation of that name: " + NarrowAscii(operation));
  }
  std::lock_guard lock(m_Mutex);
  // Arming a name twice before its next call still fails one call, as the set keeps no duplicates.
  m_aArmed.emplace(operation);
}

void StandInCalls::DisarmAll() {
  std::lock_guard lock(m_Mutex);
  m_aArmed.clear();
}

std::wstring StandInBoolText(bool b) {
  return b ? L"true" : L"false";
}

std::wstring StandInPointerText(const void* p) {
  // Room for "0x", two hex digits per byte and the terminator: 19 characters with 8-byte pointers.
  wchar_t buffer[2 + 2 * sizeof(void*) + 1];
  swprintf(buffer, std::size(buffer), L"%p", p);
  return buffer;
}
