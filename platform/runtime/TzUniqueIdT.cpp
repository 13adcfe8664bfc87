#include "runtime/TzUniqueIdT.h"

#include "model/native/KyNativeHooks.h"
#include "runtime/StandInJournal.h"

#include <cstdint>
#include <cwchar>
#include <deque>
#include <iterator>
#include <mutex>
#include <random>

namespace {

struct IdSource {
  std::mutex mutex;
  uint64_t uProcessPart = 0;
  uint64_t uCounter = 0;
  std::deque<CString> aScripted;

  IdSource() {
    std::random_device device;
    uProcessPart = (static_cast<uint64_t>(device()) << 32) ^ device();
  }
};

IdSource& Source() {
  static IdSource source;
  return source;
}

// The registry form, written into the caller's buffer.
void Format(uint64_t uHigh, uint64_t uLow, wchar_t (&buffer)[40]) {
  swprintf(buffer, std::size(buffer), L"{%08X-%04X-%04X-%04X-%04X%08X}", static_cast<unsigned>(uHigh >> 32),
           static_cast<unsigned>((uHigh >> 16) & 0xFFFF), static_cast<unsigned>(uHigh & 0xFFFF),
           static_cast<unsigned>(uLow >> 48), static_cast<unsigned>((uLow >> 32) & 0xFFFF),
           static_cast<unsigned>(uLow & 0xFFFFFFFF));
}

// The next id, written straight into sInto: a string that already has a block
// large enough keeps it, so drawing an id costs at most the block of its text.
void DrawUniqueID(CString& sInto) {
  IdSource& source = Source();
  {
    std::lock_guard lock(source.mutex);
    if (!source.aScripted.empty()) {
      sInto = source.aScripted.front();
      source.aScripted.pop_front();
    } else {
      wchar_t buffer[40];
      Format(source.uProcessPart, ++source.uCounter, buffer);
      sInto = buffer;
    }
  }
  StandInJournal::Instance().Record(L"TzUniqueIdT", L"GetUniqueID", sInto.GetString());
}

} // namespace

CString TzUniqueIdT<CString>::GetUniqueID() {
  CString sID;
  DrawUniqueID(sID);
  return sID;
}

void TzUniqueIdT<CString>::ScriptNextID(const CString& sID) {
  IdSource& source = Source();
  std::lock_guard lock(source.mutex);
  source.aScripted.push_back(sID);
}

void TzUniqueIdT<CString>::ResetForTests() {
  IdSource& source = Source();
  std::lock_guard lock(source.mutex);
  source.aScripted.clear();
}

// The native records below this library (thumbnails) draw their ids from
// here. Every program that links this library pulls this file in (the
// library's link options name the anchor), so the source is set before main.
extern "C" const bool KyTzUniqueIdSourceAnchor = (KyNativeHooks::SetUniqueIdSource(&DrawUniqueID), true);
