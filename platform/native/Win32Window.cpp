#include "native/Win32Window.h"

#include "native/Win32Journal.h"

#include <algorithm>
#include <cwchar>

namespace {

// A module handle that means "the host process" and nothing else.
HMODULE MainModule() {
  return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x00400000));
}

constexpr const wchar_t* kFrameClassName = L"KyStandInFrameWindow";

std::wstring Text(LPCWSTR psz) {
  return psz ? std::wstring(psz) : std::wstring(L"(null)");
}

std::wstring MessageDetail(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT lResult) {
  return Win32JournalHex(hWnd) + L", " + Win32JournalHex(uMsg) + L", " +
         Win32JournalHex(static_cast<unsigned long long>(wParam)) + L", " +
         Win32JournalHex(static_cast<unsigned long long>(lParam)) + L" -> " + std::to_wstring(lResult);
}

LRESULT FrameWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

} // namespace

Win32WindowTable& Win32WindowTable::Instance() {
  static Win32WindowTable s_table;
  return s_table;
}

void Win32WindowTable::Reset() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_aClasses.clear();
  m_aWindows.clear();
  m_aMessages.clear();
  m_failRegisterClass.reset();
  m_failCreateWindow.reset();
}

void Win32WindowTable::FailNextRegisterClass(DWORD dwError) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_failRegisterClass = dwError;
}

void Win32WindowTable::FailNextCreateWindow(DWORD dwError) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_failCreateWindow = dwError;
}

HWND Win32WindowTable::CreateFrameWindow(LPCWSTR lpWindowName, int nWidth, int nHeight) {
  if (!GetClass(kFrameClassName, MainModule())) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.lpfnWndProc = &FrameWindowProc;
    wc.hInstance = MainModule();
    wc.lpszClassName = kFrameClassName;
    RegisterClassExW(&wc);
  }
  return CreateWindowExW(0, kFrameClassName, lpWindowName, WS_VISIBLE, 0, 0, nWidth, nHeight, nullptr,
                         nullptr, MainModule(), nullptr);
}

std::optional<Win32ClassInfo> Win32WindowTable::GetClass(LPCWSTR lpClassName, HINSTANCE hInstance) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  for (const Win32ClassInfo& rClass : m_aClasses) {
    if (lpClassName && rClass.sClassName == lpClassName && rClass.hInstance == hInstance) {
      return rClass;
    }
  }
  return std::nullopt;
}

std::optional<Win32WindowInfo> Win32WindowTable::GetWindow(HWND hWnd) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  const Win32WindowInfo* pWindow = const_cast<Win32WindowTable*>(this)->Find(hWnd);
  return pWindow ? std::optional<Win32WindowInfo>(*pWindow) : std::nullopt;
}

std::vector<HWND> Win32WindowTable::GetWindows() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::vector<HWND> aWindows;
  for (const Win32WindowInfo& rWindow : m_aWindows) {
    aWindows.push_back(rWindow.hWnd);
  }
  return aWindows;
}

std::vector<HWND> Win32WindowTable::GetChildren(HWND hWnd) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::vector<HWND> aChildren;
  for (const Win32WindowInfo& rWindow : m_aWindows) {
    if (hWnd && rWindow.hWndParent == hWnd) {
      aChildren.push_back(rWindow.hWnd);
    }
  }
  return aChildren;
}

size_t Win32WindowTable::GetWindowCount() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_aWindows.size();
}

std::vector<Win32MessageRecord> Win32WindowTable::GetMessages() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_aMessages;
}

void Win32WindowTable::ClearMessages() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_aMessages.clear();
}

Win32WindowInfo* Win32WindowTable::Find(HWND hWnd) {
  if (!hWnd) {
    return nullptr;
  }
  auto it = std::find_if(m_aWindows.begin(), m_aWindows.end(),
                         [hWnd](const Win32WindowInfo& rWindow) { return rWindow.hWnd == hWnd; });
  return it == m_aWindows.end() ? nullptr : &*it;
}

LRESULT Win32WindowTable::Dispatch(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  WNDPROC pfnProc = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (const Win32WindowInfo* pWindow = Find(hWnd)) {
      pfnProc = pWindow->lpfnWndProc;
    }
  }
  if (!pfnProc) {
    return 0;
  }
  // The procedure runs without the lock: it may create, destroy or send to
  // other windows.
  const LRESULT lResult = pfnProc(hWnd, uMsg, wParam, lParam);
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_aMessages.push_back({Win32MessageRecord::ERoute::Procedure, hWnd, uMsg, wParam, lParam, lResult});
  return lResult;
}

void Win32WindowTable::DestroyLocked(HWND hWnd, std::vector<HWND>& rDestroyed) {
  rDestroyed.push_back(hWnd);
  for (const Win32WindowInfo& rWindow : m_aWindows) {
    if (rWindow.hWndParent == hWnd) {
      DestroyLocked(rWindow.hWnd, rDestroyed);
    }
  }
}

HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
  HMODULE hModule = lpModuleName ? nullptr : MainModule();
  Win32Journal::Instance().Record(L"GetModuleHandleW",
                                  Text(lpModuleName) + L" -> " + Win32JournalHex(hModule));
  return hModule;
}

ATOM RegisterClassExW(const WNDCLASSEXW* lpwcx) {
  Win32WindowTable& rTable = Win32WindowTable::Instance();
  ATOM atom = 0;
  DWORD dwError = ERROR_SUCCESS;
  {
    std::lock_guard<std::mutex> lock(rTable.m_Mutex);
    if (rTable.m_failRegisterClass) {
      dwError = *rTable.m_failRegisterClass;
      rTable.m_failRegisterClass.reset();
    } else if (!lpwcx || lpwcx->cbSize != sizeof(WNDCLASSEXW) || !lpwcx->lpszClassName ||
               !lpwcx->lpfnWndProc) {
      dwError = ERROR_INVALID_PARAMETER;
    } else if (std::any_of(rTable.m_aClasses.begin(), rTable.m_aClasses.end(),
                           [lpwcx](const Win32ClassInfo& c) {
                             return c.sClassName == lpwcx->lpszClassName && c.hInstance == lpwcx->hInstance;
                           })) {
      dwError = ERROR_CLASS_ALREADY_EXISTS;
    } else {
      atom = rTable.m_nextAtom++;
      Win32ClassInfo info;
      info.atom = atom;
      info.style = lpwcx->style;
      info.lpfnWndProc = lpwcx->lpfnWndProc;
      info.cbClsExtra = lpwcx->cbClsExtra;
      info.cbWndExtra = lpwcx->cbWndExtra;
      info.hInstance = lpwcx->hInstance;
      info.hIcon = lpwcx->hIcon;
      info.hCursor = lpwcx->hCursor;
      info.hbrBackground = lpwcx->hbrBackground;
      if (lpwcx->lpszMenuName) {
        info.sMenuName = lpwcx->lpszMenuName;
      }
      info.sClassName = lpwcx->lpszClassName;
      info.hIconSm = lpwcx->hIconSm;
      rTable.m_aClasses.push_back(std::move(info));
    }
  }
  if (!atom) {
    SetLastError(dwError);
  }
  Win32Journal::Instance().Record(L"RegisterClassExW", Text(lpwcx ? lpwcx->lpszClassName : nullptr) +
                                                           L" -> " + std::to_wstring(atom));
  return atom;
}

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                     LPVOID lpParam) {
  Win32WindowTable& rTable = Win32WindowTable::Instance();
  HWND hWnd = nullptr;
  DWORD dwError = ERROR_SUCCESS;
  {
    std::lock_guard<std::mutex> lock(rTable.m_Mutex);
    auto itClass =
        std::find_if(rTable.m_aClasses.begin(), rTable.m_aClasses.end(), [&](const Win32ClassInfo& c) {
          return lpClassName && c.sClassName == lpClassName && c.hInstance == hInstance;
        });
    if (rTable.m_failCreateWindow) {
      dwError = *rTable.m_failCreateWindow;
      rTable.m_failCreateWindow.reset();
    } else if (itClass == rTable.m_aClasses.end()) {
      dwError = ERROR_CANNOT_FIND_WND_CLASS;
    } else if ((dwStyle & WS_CHILD) && !hWndParent) {
      dwError = ERROR_TLW_WITH_WSCHILD;
    } else if (hWndParent && !rTable.Find(hWndParent)) {
      dwError = ERROR_INVALID_WINDOW_HANDLE;
    } else {
      hWnd = reinterpret_cast<HWND>(rTable.m_nextWindow);
      rTable.m_nextWindow += 0x10;
      Win32WindowInfo info;
      info.hWnd = hWnd;
      info.dwExStyle = dwExStyle;
      info.sClassName = lpClassName;
      info.sWindowName = lpWindowName ? lpWindowName : L"";
      info.dwStyle = dwStyle;
      info.x = X;
      info.y = Y;
      info.nWidth = nWidth;
      info.nHeight = nHeight;
      info.hWndParent = hWndParent;
      info.hMenu = hMenu;
      info.hInstance = hInstance;
      info.lpParam = lpParam;
      info.lpfnWndProc = itClass->lpfnWndProc;
      rTable.m_aWindows.push_back(std::move(info));
    }
  }
  Win32Journal::Instance().Record(L"CreateWindowExW",
                                  Win32JournalHex(dwExStyle) + L", " + Text(lpClassName) + L", " +
                                      Text(lpWindowName) + L", " + Win32JournalHex(dwStyle) + L", " +
                                      std::to_wstring(X) + L", " + std::to_wstring(Y) + L", " +
                                      std::to_wstring(nWidth) + L", " + std::to_wstring(nHeight) + L", " +
                                      Win32JournalHex(hWndParent) + L" -> " + Win32JournalHex(hWnd));
  if (!hWnd) {
    SetLastError(dwError);
    return nullptr;
  }
  if (rTable.Dispatch(hWnd, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(hWnd);
    return nullptr;
  }
  return hWnd;
}

BOOL DestroyWindow(HWND hWnd) {
  Win32WindowTable& rTable = Win32WindowTable::Instance();
  std::vector<HWND> aDestroyed;
  {
    std::lock_guard<std::mutex> lock(rTable.m_Mutex);
    if (rTable.Find(hWnd)) {
      rTable.DestroyLocked(hWnd, aDestroyed);
    }
  }
  Win32Journal::Instance().Record(L"DestroyWindow", Win32JournalHex(hWnd) + L" -> " +
                                                        std::to_wstring(aDestroyed.empty() ? 0 : 1));
  if (aDestroyed.empty()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The window first, then its children: each still exists while it hears
  // WM_DESTROY.
  for (HWND hDestroyed : aDestroyed) {
    rTable.Dispatch(hDestroyed, WM_DESTROY, 0, 0);
  }
  std::lock_guard<std::mutex> lock(rTable.m_Mutex);
  std::erase_if(rTable.m_aWindows, [&aDestroyed](const Win32WindowInfo& rWindow) {
    return std::find(aDestroyed.begin(), aDestroyed.end(), rWindow.hWnd) != aDestroyed.end();
  });
  return 1;
}

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT lResult = Msg == WM_NCHITTEST ? HTCLIENT : 0;
  Win32WindowTable& rTable = Win32WindowTable::Instance();
  {
    std::lock_guard<std::mutex> lock(rTable.m_Mutex);
    rTable.m_aMessages.push_back(
        {Win32MessageRecord::ERoute::DefWindowProc, hWnd, Msg, wParam, lParam, lResult});
  }
  Win32Journal::Instance().Record(L"DefWindowProcW", MessageDetail(hWnd, Msg, wParam, lParam, lResult));
  return lResult;
}

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT lResult = Win32WindowTable::Instance().Dispatch(hWnd, Msg, wParam, lParam);
  Win32Journal::Instance().Record(L"SendMessageW", MessageDetail(hWnd, Msg, wParam, lParam, lResult));
  return lResult;
}

BOOL IsWindow(HWND hWnd) {
  Win32WindowTable& rTable = Win32WindowTable::Instance();
  std::lock_guard<std::mutex> lock(rTable.m_Mutex);
  return rTable.Find(hWnd) ? 1 : 0;
}

HWND GetParent(HWND hWnd) {
  Win32WindowTable& rTable = Win32WindowTable::Instance();
  std::lock_guard<std::mutex> lock(rTable.m_Mutex);
  const Win32WindowInfo* pWindow = rTable.Find(hWnd);
  if (!pWindow) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return pWindow->hWndParent;
}

BOOL GetClientRect(HWND hWnd, RECT* lpRect) {
  Win32WindowTable& rTable = Win32WindowTable::Instance();
  std::lock_guard<std::mutex> lock(rTable.m_Mutex);
  const Win32WindowInfo* pWindow = rTable.Find(hWnd);
  if (!pWindow || !lpRect) {
    SetLastError(pWindow ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  *lpRect = RECT{0, 0, pWindow->nWidth, pWindow->nHeight};
  return 1;
}

BOOL SetWindowPos(HWND hWnd, HWND /*hWndInsertAfter*/, int X, int Y, int cx, int cy, UINT uFlags) {
  Win32WindowTable& rTable = Win32WindowTable::Instance();
  bool bSized = false;
  {
    std::lock_guard<std::mutex> lock(rTable.m_Mutex);
    Win32WindowInfo* pWindow = rTable.Find(hWnd);
    if (!pWindow) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    if (!(uFlags & SWP_NOMOVE)) {
      pWindow->x = X;
      pWindow->y = Y;
    }
    if (!(uFlags & SWP_NOSIZE) && (pWindow->nWidth != cx || pWindow->nHeight != cy)) {
      pWindow->nWidth = cx;
      pWindow->nHeight = cy;
      bSized = true;
    }
  }
  Win32Journal::Instance().Record(L"SetWindowPos", Win32JournalHex(hWnd) + L", " + std::to_wstring(X) +
                                                       L", " + std::to_wstring(Y) + L", " +
                                                       std::to_wstring(cx) + L", " + std::to_wstring(cy) +
                                                       L", " + Win32JournalHex(uFlags));
  if (bSized) {
    const LPARAM lSize = static_cast<LPARAM>((static_cast<DWORD>(cy & 0xFFFF) << 16) | (cx & 0xFFFF));
    rTable.Dispatch(hWnd, WM_SIZE, 0, lSize);
  }
  return 1;
}
