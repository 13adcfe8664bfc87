#pragma once
#include "native/Win32Handles.h"
#include "native/Win32LastError.h"
#include "native/Win32Types.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Window classes, windows and their procedures, as far as the library hosts a
// child window in a front-end window: registration of a class, creation of a
// child under a frame window, the window procedure with the default one
// behind it, and destruction with the children. No window is ever shown and
// nothing is painted; the handles live in Win32WindowTable.

using WNDPROC = LRESULT (*)(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The extended window class record, field for field as the platform lays it
// out on 64 bits (80 bytes).
struct WNDCLASSEXW {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
  HICON hIconSm;
};
static_assert(sizeof(WNDCLASSEXW) == 80);

inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_NCHITTEST = 0x0084;

inline constexpr LRESULT HTNOWHERE = 0;
inline constexpr LRESULT HTCLIENT = 1;

inline constexpr UINT CS_CLASSDC = 0x0040;

inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;

// The handle of the host process's main module (lpModuleName null); any other
// module name is unknown here and gives null.
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);

// 0 on failure: a null record, a wrong cbSize, no class name or procedure, or
// a class of that name already registered for that instance
// (ERROR_CLASS_ALREADY_EXISTS). The earlier registration is left unchanged.
ATOM RegisterClassExW(const WNDCLASSEXW* lpwcx);

// Null on failure: an unknown class (ERROR_CANNOT_FIND_WND_CLASS), WS_CHILD
// without a parent (ERROR_TLW_WITH_WSCHILD), a parent that is not a window
// (ERROR_INVALID_WINDOW_HANDLE), or WM_CREATE answered with -1. The window
// procedure receives WM_CREATE (lParam null here) before the call returns.
HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                     LPVOID lpParam);

// Sends WM_DESTROY to the window and then to its children, depth first, and
// forgets them all. 0 for a handle that is not a window.
BOOL DestroyWindow(HWND hWnd);

// The default procedure: WM_NCHITTEST answers HTCLIENT, everything else 0.
LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// Calls the window's procedure on the calling thread and returns its answer;
// 0 for a handle that is not a window.
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

BOOL IsWindow(HWND hWnd);
HWND GetParent(HWND hWnd);
// The client area: 0, 0, width, height.
BOOL GetClientRect(HWND hWnd, RECT* lpRect);
// Moves and sizes the window (no z-order here; hWndInsertAfter is not used).
// A size change sends WM_SIZE with the new width and height in lParam's low
// and high words.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);

// What the table keeps of a registered class.
struct Win32ClassInfo {
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  std::optional<std::wstring> sMenuName;
  std::wstring sClassName;
  HICON hIconSm = nullptr;
};

// What the table keeps of a live window.
struct Win32WindowInfo {
  HWND hWnd = nullptr;
  DWORD dwExStyle = 0;
  std::wstring sClassName;
  std::wstring sWindowName;
  DWORD dwStyle = 0;
  int x = 0;
  int y = 0;
  int nWidth = 0;
  int nHeight = 0;
  HWND hWndParent = nullptr;
  HMENU hMenu = nullptr;
  HINSTANCE hInstance = nullptr;
  LPVOID lpParam = nullptr;
  WNDPROC lpfnWndProc = nullptr;
};

// One message that a window procedure or the default procedure answered.
struct Win32MessageRecord {
  enum class ERoute : int32_t { Procedure, DefWindowProc };

  ERoute eRoute = ERoute::Procedure;
  HWND hWnd = nullptr;
  UINT uMsg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT lResult = 0;

  bool operator==(const Win32MessageRecord&) const = default;
};

// The process-wide window manager behind the functions above. The library
// calls only the functions; the members are test controls.
class Win32WindowTable {
public:
  static Win32WindowTable& Instance();

  // ---- Test controls: the library never calls these. ----

  // Forgets every class, window, message and pending failure.
  void Reset();

  // The next RegisterClassExW / CreateWindowExW fails with this last error,
  // whatever its arguments (the window procedure is not called).
  void FailNextRegisterClass(DWORD dwError = ERROR_NOT_ENOUGH_MEMORY);
  void FailNextCreateWindow(DWORD dwError = ERROR_NOT_ENOUGH_MEMORY);

  // A top-level window of a class of the table's own, standing for a
  // front-end frame window that children can be created in.
  HWND CreateFrameWindow(LPCWSTR lpWindowName, int nWidth, int nHeight);

  std::optional<Win32ClassInfo> GetClass(LPCWSTR lpClassName, HINSTANCE hInstance) const;
  std::optional<Win32WindowInfo> GetWindow(HWND hWnd) const;
  // Live windows in creation order.
  std::vector<HWND> GetWindows() const;
  std::vector<HWND> GetChildren(HWND hWnd) const;
  size_t GetWindowCount() const;

  // Every message answered so far, in order.
  std::vector<Win32MessageRecord> GetMessages() const;
  void ClearMessages();

private:
  friend ATOM RegisterClassExW(const WNDCLASSEXW*);
  friend HWND CreateWindowExW(DWORD, LPCWSTR, LPCWSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE,
                              LPVOID);
  friend BOOL DestroyWindow(HWND);
  friend LRESULT DefWindowProcW(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT SendMessageW(HWND, UINT, WPARAM, LPARAM);
  friend BOOL IsWindow(HWND);
  friend HWND GetParent(HWND);
  friend BOOL GetClientRect(HWND, RECT*);
  friend BOOL SetWindowPos(HWND, HWND, int, int, int, int, UINT);

  Win32WindowTable() = default;

  // Both under the lock.
  Win32WindowInfo* Find(HWND hWnd);
  void DestroyLocked(HWND hWnd, std::vector<HWND>& rDestroyed);
  // Called without the lock.
  LRESULT Dispatch(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

  mutable std::mutex m_Mutex;
  std::vector<Win32ClassInfo> m_aClasses;
  std::vector<Win32WindowInfo> m_aWindows;
  std::vector<Win32MessageRecord> m_aMessages;
  std::optional<DWORD> m_failRegisterClass;
  std::optional<DWORD> m_failCreateWindow;
  ATOM m_nextAtom = 0xC000;
  std::uintptr_t m_nextWindow = 0x10000;
};
