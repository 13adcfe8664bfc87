/*
 * Answers text and bitmap requests from in-memory tables and journals the library's calls through
 * m_Calls. The number and name overloads of the bitmap calls share the templates Lend and Keep and
 * differ only in the table they pass. One mutex guards the tables and the scripted answers; it is
 * not held while a bitmap is copied or released through GdiBitmapAccess. Replacing or removing a
 * bitmap takes the handle out of its table first and releases it afterwards, provided that
 * IsHeldLocked finds it under no other key.
 */
#include "runtime/KyCResManager.h"

#include "runtime/GdiBitmapAccess.h"

#include <algorithm>
#include <set>

namespace {

constexpr const char* kThrowSiteFile = "platform\\runtime\\kycresmanager";

// Gives plain decimal digits without padding: 7 becomes "7", so a text stored under "007" is not
// found by GetString(7).
std::wstring KeyText(unsigned int uID) {
  return std::to_wstring(uID);
}

std::wstring KeyText(const std::wstring& sName) {
  return sName;
}

// Does nothing when GdiBitmapAccess has no release function set.
void Release(HBITMAP hBitmap) {
  if (auto release = GdiBitmapAccess::Get().release) {
    release(hBitmap);
  }
}

} // namespace

KyCResManager::KyCResManager()
    : m_Calls(kName, kThrowSiteFile,
              {L"InitInstance", L"ExitInstance", L"GetString", L"SetString", L"GetBitmap", L"SetBitmap",
               L"ReleaseBitmap"}) {}

KyCResManager::~KyCResManager() {
  ReleaseAll();
}

NqCheckReturn<bool, NqCheckReturnPolicyAssert> KyCResManager::InitInstance() {
  // Read before the call is entered, because the journal text includes the answer.
  const bool bAnswer = GetAnswers().bInitInstance;
  m_Calls.Enter(L"InitInstance", StandInBoolText(bAnswer));
  return bAnswer;
}

NqCheckReturn<bool, NqCheckReturnPolicyAssert> KyCResManager::ExitInstance() {
  const bool bAnswer = GetAnswers().bExitInstance;
  m_Calls.Enter(L"ExitInstance", StandInBoolText(bAnswer));
  return bAnswer;
}

CString KyCResManager::GetString(const unsigned int& uID) {
  m_Calls.Enter(L"GetString", KeyText(uID));
  std::lock_guard lock(m_Mutex);
  auto it = m_aStrings.find(KeyText(uID));
  return it == m_aStrings.end() ? CString() : CString(it->second.c_str());
}

void KyCResManager::SetString(const CString& sKey, const CString& sValue) {
  m_Calls.Enter(L"SetString", sKey.GetString());
  std::lock_guard lock(m_Mutex);
  m_aStrings[sKey.GetString()] = sValue.GetString();
}

template <class Key>
bool KyCResManager::Lend(std::map<Key, HBITMAP>& table, const Key& key, HBITMAP& hBitmap, bool bClone) {
  HBITMAP hHeld = nullptr;
  {
    std::lock_guard lock(m_Mutex);
    if (auto it = table.find(key); it != table.end()) {
      hHeld = it->second;
    }
  }
  // Written on every path, so a miss replaces whatever the caller's variable held with null.
  hBitmap = hHeld;
  if (hHeld != nullptr && bClone) {
    auto copy = GdiBitmapAccess::Get().copy;
    hBitmap = copy ? copy(hHeld) : nullptr;
  }
  // Journalled last because the line shows the handle given out; for a clone that is the copy, not
  // the held bitmap.
  m_Calls.Journal(L"GetBitmap", KeyText(key) + (bClone ? L" clone " : L" ") + StandInPointerText(hBitmap));
  return hBitmap != nullptr;
}

template <class Key>
void KyCResManager::Keep(std::map<Key, HBITMAP>& table, const Key& key, HBITMAP hBitmap) {
  m_Calls.Journal(L"SetBitmap", KeyText(key) + L" " + StandInPointerText(hBitmap));
  if (hBitmap == nullptr) {
    return;
  }
  HBITMAP hReplaced = nullptr;
  {
    std::lock_guard lock(m_Mutex);
    // A new key gets a null slot here; hReplaced is then null and nothing is released below.
    HBITMAP& hSlot = table[key];
    hReplaced = hSlot;
    hSlot = hBitmap;
    // The slot already has the new handle, so the scan sees the tables as they are after the
    // change. With bitmap A under 1 and 2, replacing 1 spares A because 2 still holds it;
    // replacing 2 then releases it. Storing A again under its own key spares it too.
    if (IsHeldLocked(hReplaced)) {
      hReplaced = nullptr;
    }
  }
  if (hReplaced != nullptr) {
    Release(hReplaced);
  }
}

bool KyCResManager::GetBitmap(const unsigned int& uID, HBITMAP& hBitmap, bool bClone) {
  m_Calls.ThrowIfArmed(L"GetBitmap");
  return Lend(m_aBitmapsById, uID, hBitmap, bClone);
}

bool KyCResManager::GetBitmap(const CString& sName, HBITMAP& hBitmap, bool bClone) {
  m_Calls.ThrowIfArmed(L"GetBitmap");
  // The explicit std::wstring is needed: Key is deduced from both the table and the key argument,
  // and the two must agree.
  return Lend(m_aBitmapsByName, std::wstring(sName.GetString()), hBitmap, bClone);
}

void KyCResManager::SetBitmap(const unsigned int& uID, HBITMAP hBitmap) {
  m_Calls.ThrowIfArmed(L"SetBitmap");
  Keep(m_aBitmapsById, uID, hBitmap);
}

void KyCResManager::SetBitmap(const CString& sName, HBITMAP hBitmap) {
  m_Calls.ThrowIfArmed(L"SetBitmap");
  Keep(m_aBitmapsByName, std::wstring(sName.GetString()), hBitmap);
}

void KyCResManager::ReleaseBitmap(const CString& sName) {
  m_Calls.Enter(L"ReleaseBitmap", sName.GetString());
  HBITMAP hReleased = nullptr;
  {
    std::lock_guard lock(m_Mutex);
    if (auto it = m_aBitmapsByName.find(sName.GetString()); it != m_aBitmapsByName.end()) {
      hReleased = it->second;
      m_aBitmapsByName.erase(it);
      // Must follow the erase, or the entry being removed would itself count as a holder and the
      // bitmap would not be released.
      if (IsHeldLocked(hReleased)) {
        hReleased = nullptr;
      }
    }
  }
  if (hReleased != nullptr) {
    Release(hReleased);
  }
}

void KyCResManager::SetAnswers(const KyCResManagerAnswers& answers) {
  std::lock_guard lock(m_Mutex);
  m_Answers = answers;
}

KyCResManagerAnswers KyCResManager::GetAnswers() const {
  std::lock_guard lock(m_Mutex);
  return m_Answers;
}

void KyCResManager::PutString(unsigned int uID, const CString& sValue) {
  std::lock_guard lock(m_Mutex);
  m_aStrings[KeyText(uID)] = sValue.GetString();
}

std::map<std::wstring, std::wstring> KyCResManager::GetStrings() const {
  std::lock_guard lock(m_Mutex);
  return m_aStrings;
}

std::map<unsigned int, HBITMAP> KyCResManager::GetBitmapsById() const {
  std::lock_guard lock(m_Mutex);
  return m_aBitmapsById;
}

std::map<std::wstring, HBITMAP> KyCResManager::GetBitmapsByName() const {
  std::lock_guard lock(m_Mutex);
  return m_aBitmapsByName;
}

void KyCResManager::FailNextCall(std::wstring_view operation) {
  m_Calls.FailNextCall(operation);
}

// The caller must hold m_Mutex. This method does not lock it, since one thread cannot lock a
// std::mutex twice. A null handle never counts as held.
bool KyCResManager::IsHeldLocked(HBITMAP hBitmap) const {
  // One bitmap may be kept under several keys; it goes only with the last.
  auto holds = [hBitmap](const auto& table) {
    return std::any_of(table.begin(), table.end(),
                       [hBitmap](const auto& entry) { return entry.second == hBitmap; });
  };
  return hBitmap != nullptr && (holds(m_aBitmapsById) || holds(m_aBitmapsByName));
}

void KyCResManager::ReleaseAll() {
  // The set folds a handle kept under several keys into one entry: a bitmap under number 5 and
  // under a name is released once, not twice.
  std::set<HBITMAP> aHeld;
  {
    std::lock_guard lock(m_Mutex);
    for (const auto& [uID, hBitmap] : m_aBitmapsById) {
      aHeld.insert(hBitmap);
    }
    for (const auto& [sName, hBitmap] : m_aBitmapsByName) {
      aHeld.insert(hBitmap);
    }
    m_aBitmapsById.clear();
    m_aBitmapsByName.clear();
  }
  for (HBITMAP hBitmap : aHeld) {
    Release(hBitmap);
  }
}

void KyCResManager::ResetForTests() {
  // Must come before the lock below, because ReleaseAll takes the same non-recursive mutex.
  ReleaseAll();
  m_Calls.DisarmAll();
  std::lock_guard lock(m_Mutex);
  m_Answers = {};
  m_aStrings.clear();
}
