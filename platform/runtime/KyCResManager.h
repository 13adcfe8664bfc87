#pragma once

#include "base/NqCheckReturn.h"
#include "native/CString.h"
#include "native/Win32Handles.h"
#include "runtime/StandInCalls.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>

// What the resource manager answers; tests script these.
struct KyCResManagerAnswers {
  bool bInitInstance = true;
  bool bExitInstance = true;
};

// The resource library's process-wide manager, reached through
// NqSingleton<KyCResManager>: the texts and bitmaps that the run time shows.
//
// Texts live in one table under text keys; GetString(n) reads the entry whose
// key is the decimal text of n, so SetString(L"4614", ...) fills string 4614.
// Bitmaps live in two tables, by number and by name. A bitmap handed over with
// SetBitmap belongs to the manager from then on: it is released (through
// GdiBitmapAccess) once no key holds it any more (replaced, ReleaseBitmap) and
// when the manager goes. GetBitmap without clone lends the manager's own handle; with
// clone it hands out a copy that the caller owns.
//
// Every call is written to the StandInJournal under "KyCResManager".
class KyCResManager {
public:
  KyCResManager();
  KyCResManager(const KyCResManager&) = delete;
  KyCResManager& operator=(const KyCResManager&) = delete;
  ~KyCResManager();

  NqCheckReturn<bool, NqCheckReturnPolicyAssert> InitInstance();
  NqCheckReturn<bool, NqCheckReturnPolicyAssert> ExitInstance();

  // The text of that number; empty when there is none.
  CString GetString(const unsigned int& uID);
  void SetString(const CString& sKey, const CString& sValue);

  // False (and a null handle) when there is no bitmap under the key, or when
  // a clone was asked for and no copy could be made.
  bool GetBitmap(const unsigned int& uID, HBITMAP& hBitmap, bool bClone);
  bool GetBitmap(const CString& sName, HBITMAP& hBitmap, bool bClone);
  // A null handle is ignored.
  void SetBitmap(const unsigned int& uID, HBITMAP hBitmap);
  void SetBitmap(const CString& sName, HBITMAP hBitmap);
  // Removes and releases the bitmap of that name; nothing when there is none.
  void ReleaseBitmap(const CString& sName);

  // ---- Test controls: the library never calls these. ----

  static constexpr const wchar_t* kName = L"KyCResManager";
  const wchar_t* GetName() const { return kName; }

  void SetAnswers(const KyCResManagerAnswers& answers);
  KyCResManagerAnswers GetAnswers() const;

  // Fills the text table without a journal line.
  void PutString(unsigned int uID, const CString& sValue);
  std::map<std::wstring, std::wstring> GetStrings() const;
  std::map<unsigned int, HBITMAP> GetBitmapsById() const;
  std::map<std::wstring, HBITMAP> GetBitmapsByName() const;

  // The next call of the operation ("InitInstance", "ExitInstance",
  // "GetString", "SetString", "GetBitmap", "SetBitmap", "ReleaseBitmap")
  // throws an NqException.
  void FailNextCall(std::wstring_view operation);

  // Back to the state after construction; held bitmaps are released.
  void ResetForTests();

private:
  template <class Key>
  bool Lend(std::map<Key, HBITMAP>& table, const Key& key, HBITMAP& hBitmap, bool bClone);
  template <class Key> void Keep(std::map<Key, HBITMAP>& table, const Key& key, HBITMAP hBitmap);
  bool IsHeldLocked(HBITMAP hBitmap) const;
  void ReleaseAll();

  StandInCalls m_Calls;
  mutable std::mutex m_Mutex;
  KyCResManagerAnswers m_Answers;
  std::map<std::wstring, std::wstring> m_aStrings;
  std::map<unsigned int, HBITMAP> m_aBitmapsById;
  std::map<std::wstring, HBITMAP> m_aBitmapsByName;
};
