#include "native/Win32Journal.h"
#include "native/Win32LastError.h"
#include "native/Win32Window.h"

#include <gmock/gmock.h>

#include <vector>

using ::testing::ElementsAre;

namespace {

// What the procedures below heard, in order.
std::vector<Win32MessageRecord> g_aHeard;

// Answers hit tests itself and leaves the rest to the default procedure, as a
// hosted device window does.
LRESULT HostedWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  g_aHeard.push_back({Win32MessageRecord::ERoute::Procedure, hWnd, uMsg, wParam, lParam, 0});
  if (uMsg == WM_NCHITTEST) {
    return HTNOWHERE;
  }
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

constexpr UINT WM_TEST_DESTROY_SELF = 0x0401;
constexpr UINT WM_TEST_NEGATIVE = 0x0402;

LRESULT SelfDestroyingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_TEST_DESTROY_SELF) {
    return DestroyWindow(hWnd);
  }
  if (uMsg == WM_TEST_NEGATIVE) {
    // A 32-bit native answer, sign-extended into the pointer-sized result.
    const LONG lAnswer = -2;
    return lAnswer;
  }
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

LRESULT RefusingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  return uMsg == WM_CREATE ? -1 : DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

WNDCLASSEXW ClassRecord(LPCWSTR pszName, WNDPROC pfnProc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(WNDCLASSEXW);
  wc.style = CS_CLASSDC;
  wc.lpfnWndProc = pfnProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = pszName;
  return wc;
}

class WindowTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    Win32WindowTable::Instance().Reset();
    Win32Journal::Instance().Clear();
    g_aHeard.clear();
    const WNDCLASSEXW wc = ClassRecord(L"HostedWindow", &HostedWindowProc);
    ASSERT_NE(RegisterClassExW(&wc), 0);
    m_hFrame = Win32WindowTable::Instance().CreateFrameWindow(L"Frame", 800, 600);
    ASSERT_NE(m_hFrame, nullptr);
    g_aHeard.clear();
    Win32WindowTable::Instance().ClearMessages();
  }

  HWND CreateChild(HWND hParent, DWORD dwStyle = WS_CHILD) {
    return CreateWindowExW(0, L"HostedWindow", L"Scene", dwStyle, 0, 0, 640, 480, hParent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  }

  HWND m_hFrame = nullptr;
};

TEST_F(WindowTableTest, ModuleHandleIsTheHostProcessOnly) {
  EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
  EXPECT_EQ(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr));
  EXPECT_EQ(GetModuleHandleW(L"other.dll"), nullptr);
}

TEST_F(WindowTableTest, SecondRegistrationOfOneClassFailsAndKeepsTheFirst) {
  WNDCLASSEXW wc = ClassRecord(L"HostedWindow", &SelfDestroyingProc);
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  const auto info = Win32WindowTable::Instance().GetClass(L"HostedWindow", GetModuleHandleW(nullptr));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->lpfnWndProc, &HostedWindowProc);
  EXPECT_EQ(info->style, CS_CLASSDC);

  // The same name under another module is another class.
  wc.hInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x7000000));
  EXPECT_NE(RegisterClassExW(&wc), 0);
}

TEST_F(WindowTableTest, MalformedClassRecordsAreRefused) {
  struct Case {
    const char* pszName;
    void (*pfnSpoil)(WNDCLASSEXW&);
  };
  const Case aCases[] = {
      {"wrong size", [](WNDCLASSEXW& wc) { wc.cbSize = 48; }},
      {"no name", [](WNDCLASSEXW& wc) { wc.lpszClassName = nullptr; }},
      {"no procedure", [](WNDCLASSEXW& wc) { wc.lpfnWndProc = nullptr; }},
  };
  for (const Case& rCase : aCases) {
    WNDCLASSEXW wc = ClassRecord(L"Spoilt", &HostedWindowProc);
    rCase.pfnSpoil(wc);
    EXPECT_EQ(RegisterClassExW(&wc), 0) << rCase.pszName;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << rCase.pszName;
  }
  EXPECT_FALSE(Win32WindowTable::Instance().GetClass(L"Spoilt", GetModuleHandleW(nullptr)).has_value());
  EXPECT_EQ(RegisterClassExW(nullptr), 0);

  Win32WindowTable::Instance().FailNextRegisterClass(ERROR_NOT_ENOUGH_MEMORY);
  WNDCLASSEXW wc = ClassRecord(L"Refused", &HostedWindowProc);
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_NE(RegisterClassExW(&wc), 0) << "the failure is for one call only";
}

TEST_F(WindowTableTest, ChildWindowKeepsItsArgumentsAndHearsCreate) {
  int iCreationData = 0;
  const HMENU hMenu = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(0x55));
  const HWND hChild = CreateWindowExW(0x8, L"HostedWindow", L"Scene", WS_CHILD, 3, 4, 640, 480, m_hFrame,
                                      hMenu, GetModuleHandleW(nullptr), &iCreationData);
  ASSERT_NE(hChild, nullptr);
  const auto info = Win32WindowTable::Instance().GetWindow(hChild);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->dwExStyle, 0x8u);
  EXPECT_EQ(info->sClassName, L"HostedWindow");
  EXPECT_EQ(info->sWindowName, L"Scene");
  EXPECT_EQ(info->dwStyle, WS_CHILD);
  EXPECT_EQ(info->dwStyle & WS_VISIBLE, 0u);
  EXPECT_EQ(info->x, 3);
  EXPECT_EQ(info->y, 4);
  EXPECT_EQ(info->nWidth, 640);
  EXPECT_EQ(info->nHeight, 480);
  EXPECT_EQ(info->hWndParent, m_hFrame);
  EXPECT_EQ(info->hMenu, hMenu);
  EXPECT_EQ(info->hInstance, GetModuleHandleW(nullptr));
  EXPECT_EQ(info->lpParam, &iCreationData);

  EXPECT_EQ(GetParent(hChild), m_hFrame);
  EXPECT_THAT(Win32WindowTable::Instance().GetChildren(m_hFrame), ElementsAre(hChild));
  ASSERT_EQ(g_aHeard.size(), 1u);
  EXPECT_EQ(g_aHeard[0].uMsg, WM_CREATE);
  EXPECT_EQ(g_aHeard[0].hWnd, hChild);

  RECT rc{9, 9, 9, 9};
  EXPECT_EQ(GetClientRect(hChild, &rc), 1);
  EXPECT_EQ(rc, (RECT{0, 0, 640, 480}));
}

TEST_F(WindowTableTest, CreationFailsWithoutCallingTheProcedure) {
  const HWND hGone = CreateChild(m_hFrame);
  ASSERT_EQ(DestroyWindow(hGone), 1);
  g_aHeard.clear();

  struct Case {
    const char* pszName;
    LPCWSTR pszClass;
    DWORD dwStyle;
    HWND hParent;
    DWORD dwError;
  };
  const Case aCases[] = {
      {"unknown class", L"NoSuchClass", WS_CHILD, m_hFrame, ERROR_CANNOT_FIND_WND_CLASS},
      {"child without parent", L"HostedWindow", WS_CHILD, nullptr, ERROR_TLW_WITH_WSCHILD},
      {"destroyed parent", L"HostedWindow", WS_CHILD, hGone, ERROR_INVALID_WINDOW_HANDLE},
      {"parent never a window", L"HostedWindow", WS_CHILD,
       reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x44)), ERROR_INVALID_WINDOW_HANDLE},
  };
  const size_t nWindows = Win32WindowTable::Instance().GetWindowCount();
  for (const Case& rCase : aCases) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateWindowExW(0, rCase.pszClass, L"x", rCase.dwStyle, 0, 0, 10, 10, rCase.hParent, nullptr,
                              GetModuleHandleW(nullptr), nullptr),
              nullptr)
        << rCase.pszName;
    EXPECT_EQ(GetLastError(), rCase.dwError) << rCase.pszName;
  }

  Win32WindowTable::Instance().FailNextCreateWindow(ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(CreateChild(m_hFrame), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);

  EXPECT_TRUE(g_aHeard.empty());
  EXPECT_EQ(Win32WindowTable::Instance().GetWindowCount(), nWindows);
  EXPECT_NE(CreateChild(m_hFrame), nullptr) << "the failure on demand is for one call only";
}

TEST_F(WindowTableTest, CreateAnsweredWithMinusOneLeavesNoWindow) {
  const WNDCLASSEXW wc = ClassRecord(L"Refusing", &RefusingProc);
  ASSERT_NE(RegisterClassExW(&wc), 0);
  const size_t nWindows = Win32WindowTable::Instance().GetWindowCount();
  EXPECT_EQ(CreateWindowExW(0, L"Refusing", L"x", WS_CHILD, 0, 0, 1, 1, m_hFrame, nullptr,
                            GetModuleHandleW(nullptr), nullptr),
            nullptr);
  EXPECT_EQ(Win32WindowTable::Instance().GetWindowCount(), nWindows);
}

TEST_F(WindowTableTest, MessagesReachTheProcedureWithFullWidthParameters) {
  const HWND hChild = CreateChild(m_hFrame);
  g_aHeard.clear();
  Win32WindowTable::Instance().ClearMessages();

  const WPARAM wWide = (WPARAM{1} << 32) | 0x5;
  const LPARAM lWide = -(LPARAM{1} << 40);
  EXPECT_EQ(SendMessageW(hChild, WM_NCHITTEST, wWide, lWide), HTNOWHERE);
  EXPECT_EQ(SendMessageW(hChild, WM_SIZE, 1, 2), 0);

  ASSERT_EQ(g_aHeard.size(), 2u);
  EXPECT_EQ(g_aHeard[0].wParam, wWide);
  EXPECT_EQ(g_aHeard[0].lParam, lWide);
  using ERoute = Win32MessageRecord::ERoute;
  // The default procedure answers inside the window's own, so it is recorded first.
  EXPECT_THAT(
      Win32WindowTable::Instance().GetMessages(),
      ElementsAre(Win32MessageRecord{ERoute::Procedure, hChild, WM_NCHITTEST, wWide, lWide, HTNOWHERE},
                  Win32MessageRecord{ERoute::DefWindowProc, hChild, WM_SIZE, 1, 2, 0},
                  Win32MessageRecord{ERoute::Procedure, hChild, WM_SIZE, 1, 2, 0}));
}

TEST_F(WindowTableTest, DefaultProcedureAnswersHitTestsWithClient) {
  EXPECT_EQ(DefWindowProcW(m_hFrame, WM_NCHITTEST, 0, 0), HTCLIENT);
  EXPECT_EQ(DefWindowProcW(m_hFrame, WM_CREATE, 0, 0), 0);
}

TEST_F(WindowTableTest, AnswersKeepTheirSignAcrossThePointerSizedResult) {
  const WNDCLASSEXW wc = ClassRecord(L"SelfDestroying", &SelfDestroyingProc);
  ASSERT_NE(RegisterClassExW(&wc), 0);
  const HWND hWnd = CreateWindowExW(0, L"SelfDestroying", L"x", WS_CHILD, 0, 0, 1, 1, m_hFrame, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  EXPECT_EQ(SendMessageW(hWnd, WM_TEST_NEGATIVE, 0, 0), LRESULT{-2});
}

TEST_F(WindowTableTest, DestroyingAParentDestroysItsChildrenAfterIt) {
  const HWND hChild = CreateChild(m_hFrame);
  const HWND hGrandChild = CreateChild(hChild);
  const HWND hOther = CreateChild(m_hFrame);
  g_aHeard.clear();

  EXPECT_EQ(DestroyWindow(hChild), 1);
  ASSERT_EQ(g_aHeard.size(), 2u);
  EXPECT_EQ(g_aHeard[0].hWnd, hChild);
  EXPECT_EQ(g_aHeard[0].uMsg, WM_DESTROY);
  EXPECT_EQ(g_aHeard[1].hWnd, hGrandChild);
  EXPECT_EQ(g_aHeard[1].uMsg, WM_DESTROY);
  EXPECT_FALSE(IsWindow(hChild));
  EXPECT_FALSE(IsWindow(hGrandChild));
  EXPECT_TRUE(IsWindow(hOther));
  EXPECT_THAT(Win32WindowTable::Instance().GetChildren(m_hFrame), ElementsAre(hOther));

  g_aHeard.clear();
  EXPECT_EQ(DestroyWindow(hChild), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(SendMessageW(hChild, WM_NCHITTEST, 0, 0), 0);
  RECT rc{};
  EXPECT_EQ(GetClientRect(hChild, &rc), 0);
  EXPECT_TRUE(g_aHeard.empty());
}

TEST_F(WindowTableTest, ProcedureMayDestroyItsOwnWindow) {
  const WNDCLASSEXW wc = ClassRecord(L"SelfDestroying", &SelfDestroyingProc);
  ASSERT_NE(RegisterClassExW(&wc), 0);
  const HWND hWnd = CreateWindowExW(0, L"SelfDestroying", L"x", WS_CHILD, 0, 0, 1, 1, m_hFrame, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(hWnd, nullptr);
  EXPECT_EQ(SendMessageW(hWnd, WM_TEST_DESTROY_SELF, 0, 0), 1);
  EXPECT_FALSE(IsWindow(hWnd));
}

TEST_F(WindowTableTest, SetWindowPosResizesAndReportsTheNewSize) {
  const HWND hChild = CreateChild(m_hFrame);
  g_aHeard.clear();
  EXPECT_EQ(SetWindowPos(hChild, nullptr, 10, 20, 320, 200, SWP_NOZORDER), 1);
  const auto info = Win32WindowTable::Instance().GetWindow(hChild);
  EXPECT_EQ(info->x, 10);
  EXPECT_EQ(info->y, 20);
  RECT rc{};
  GetClientRect(hChild, &rc);
  EXPECT_EQ(rc, (RECT{0, 0, 320, 200}));
  ASSERT_EQ(g_aHeard.size(), 1u);
  EXPECT_EQ(g_aHeard[0].uMsg, WM_SIZE);
  EXPECT_EQ(g_aHeard[0].lParam, (LPARAM{200} << 16) | 320);

  g_aHeard.clear();
  EXPECT_EQ(SetWindowPos(hChild, nullptr, 0, 0, 1, 1, SWP_NOSIZE | SWP_NOZORDER), 1);
  EXPECT_TRUE(g_aHeard.empty()) << "no size change, no WM_SIZE";
  EXPECT_EQ(Win32WindowTable::Instance().GetWindow(hChild)->nWidth, 320);
  EXPECT_EQ(SetWindowPos(nullptr, nullptr, 0, 0, 1, 1, 0), 0);
}

TEST_F(WindowTableTest, JournalShowsTheCallsInOrder) {
  Win32Journal::Instance().Clear();
  const HWND hChild = CreateChild(m_hFrame);
  SendMessageW(hChild, WM_NCHITTEST, 0, 0);
  DestroyWindow(hChild);
  EXPECT_THAT(Win32Journal::Instance().GetFunctions(),
              ElementsAre(L"GetModuleHandleW", L"CreateWindowExW", L"DefWindowProcW", L"SendMessageW",
                          L"DestroyWindow", L"DefWindowProcW"));
  const auto aCreates = Win32Journal::Instance().GetEntriesOf(L"CreateWindowExW");
  ASSERT_EQ(aCreates.size(), 1u);
  EXPECT_NE(aCreates[0].sDetail.find(L"HostedWindow, Scene, 0x40000000, 0, 0, 640, 480"), std::wstring::npos)
      << std::string(aCreates[0].sDetail.begin(), aCreates[0].sDetail.end());
}

} // namespace
