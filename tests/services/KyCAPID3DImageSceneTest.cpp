/*
 * Tests the object that puts a native 3D scene into a child window of a host frame. Create makes
 * the window, has the run time build a scene on it and returns the surface in a counted handle;
 * later calls reach the native scene and turn its absence or most failures into neutral results.
 * The window table, run time and surfaces record their calls, and much of the checking is about
 * order: window before scene, new callback before the old one is released, callbacks before the
 * scene itself.
 */
#include "services/KyCAPID3DImageScene.h"

#include "frontend/Exception.h"
#include "generated/native/records/guidialog.h"
#include "native/IDirect3DSurface9.h"
#include "native/NqException.h"
#include "runtime/KyCD3DImageSceneCallbacks.h"
#include "support/SceneFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

using namespace KyCommonAPI;
using ::testing::ElementsAre;
using Scene = KyCAPID3DImageScene;

namespace {

// The journal files the calls made on the native main scene under this name.
constexpr const wchar_t* kMainScene = L"KyCD3DImageSceneBase#1";

// Runs a function when the callable that holds it dies, so that a test sees
// when the library lets go of a callback.
struct ReleaseProbe {
  // May be empty; the destructor then does nothing.
  std::function<void()> onRelease;
  explicit ReleaseProbe(std::function<void()> f) : onRelease(std::move(f)) {}
  // The tests hold the probe in a shared pointer captured by the callable, so copying the callable
  // does not fire it; it runs when the last copy is gone.
  ~ReleaseProbe() {
    if (onRelease)
      onRelease();
  }
};

// Keeps the surface handle apart from the scene object, so that a test can follow the two
// lifetimes separately.
class D3DImageSceneTest : public SceneFixture {
protected:
  // Returns the scene object even if Create fails; m_surface is null then, which the
  // failed-creation test checks. A further call replaces the handle kept from the one before.
  fe::Ref<Scene> CreateMain(int32_t w = 640, int32_t h = 480) {
    auto scene = fe::New<Scene>(Consts::ED3DImageScenes::eD3DIS_Main);
    m_surface = scene->Create(Frame(), fe::String(L"Host"), w, h);
    return scene;
  }
  fe::Ref<KyCIUnknownSafeHandle> m_surface;
};

TEST_F(D3DImageSceneTest, WindowClassRecordAndHitTest) {
  const WNDCLASSEXW& wc = g_wcKyCAPID3DImageSceneWindow;
  // The size of WNDCLASSEXW in a 64-bit build; RegisterClassExW needs this field filled in.
  EXPECT_EQ(wc.cbSize, 80u);
  EXPECT_EQ(wc.style, 0x40u);
  EXPECT_EQ(wc.lpfnWndProc, &MsgKyCAPID3DImageSceneWindow);
  EXPECT_EQ(wc.cbClsExtra, 0);
  EXPECT_EQ(wc.cbWndExtra, 0);
  EXPECT_EQ(wc.hInstance, GetModuleHandleW(nullptr));
  EXPECT_EQ(wc.hIcon, nullptr);
  EXPECT_EQ(wc.hCursor, nullptr);
  EXPECT_EQ(wc.hbrBackground, nullptr);
  EXPECT_EQ(wc.lpszMenuName, nullptr);
  EXPECT_STREQ(wc.lpszClassName, L"KyCAPID3DImageSceneWindow");
  EXPECT_EQ(wc.hIconSm, nullptr);

  auto scene = CreateMain();
  HWND hChild = Win32WindowTable::Instance().GetChildren(m_hFrame).at(0);
  // Drops the messages of window creation, so that only the two sent below are counted.
  Win32WindowTable::Instance().ClearMessages();
  // The default procedure would answer HTCLIENT; the scene window never takes the mouse.
  EXPECT_EQ(SendMessageW(hChild, WM_NCHITTEST, 0, 0), HTNOWHERE);
  EXPECT_EQ(SendMessageW(hChild, 0x0400, 7, 8), 0);
  const auto messages = Win32WindowTable::Instance().GetMessages();
  // Two sends give three records. The procedure answers WM_NCHITTEST itself, which leaves one; the
  // other message is passed on and leaves two, with the DefWindowProc record already at index 1.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].eRoute, Win32MessageRecord::ERoute::Procedure);
  EXPECT_EQ(messages[1].eRoute, Win32MessageRecord::ERoute::DefWindowProc);
  EXPECT_EQ(messages[1].uMsg, 0x0400u);
  EXPECT_EQ(messages[1].wParam, 7u);
}

TEST_F(D3DImageSceneTest, CreateMakesAHiddenChildAndTheNativeSceneForIt) {
  auto scene = CreateMain(640, 480);
  ASSERT_NE(m_surface, nullptr);
  const auto children = Win32WindowTable::Instance().GetChildren(m_hFrame);
  ASSERT_EQ(children.size(), 1u);
  const auto window = Win32WindowTable::Instance().GetWindow(children[0]);
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->dwExStyle, 0u);
  EXPECT_EQ(window->sClassName, L"KyCAPID3DImageSceneWindow");
  EXPECT_EQ(window->sWindowName, L"Host");
  // WS_CHILD without WS_VISIBLE is what leaves the window hidden.
  EXPECT_EQ(window->dwStyle, WS_CHILD);
  EXPECT_EQ(window->x, 0);
  EXPECT_EQ(window->y, 0);
  EXPECT_EQ(window->nWidth, 640);
  EXPECT_EQ(window->nHeight, 480);
  EXPECT_EQ(window->hMenu, nullptr);
  EXPECT_EQ(window->hInstance, GetModuleHandleW(nullptr));
  EXPECT_EQ(window->lpParam, nullptr);

  ASSERT_NE(NativeMain(), nullptr);
  EXPECT_EQ(NativeMain()->GetD3DWindow(), children[0]);
  EXPECT_EQ(NativeMain()->GetWidth(), 640);
  const auto create = StandInJournal::Instance().GetEntriesOf(L"KyCCommonRT");
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].sOperation, L"CreateD3DImageScene");
  // The detail reads scene number, window, then width and height, so it shows that the new child
  // window and the requested size reached the run time.
  EXPECT_EQ(create[0].sDetail, L"1 " + Win32JournalHex(children[0]) + L" 640x480");
  // The window exists before the run time is asked; the handle adds its own
  // reference to the scene's one.
  std::vector<std::wstring> calls;
  // Leaves out two functions that are called along the way, so that the comparison covers only the
  // steps whose order matters.
  for (const std::wstring& f : Win32Journal::Instance().GetFunctions())
    if (f != L"DefWindowProcW" && f != L"GetModuleHandleW")
      calls.push_back(f);
  EXPECT_THAT(calls, ElementsAre(L"RegisterClassExW", L"CreateWindowExW", L"IDirect3DSurface9::AddRef"));
  EXPECT_EQ(m_surface->GetInterface(), static_cast<IUnknown*>(NativeMain()->GetSurface()));
  EXPECT_EQ(NativeMain()->GetSurface()->GetReferenceCount(), 2u);
  // Nothing may appear on the partner run time unless the product setting selects it.
  EXPECT_EQ(Partner().CountD3DImageScenes(), 0u);
}

TEST_F(D3DImageSceneTest, SecondCreateMakesASecondWindowAndTheClassStaysRegisteredOnce) {
  auto scene = CreateMain();
  auto again = scene->Create(Frame(), fe::String(L"Again"), 10, 10);
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(Win32WindowTable::Instance().GetChildren(m_hFrame).size(), 2u);
  // Each Create tries to register the class. The second attempt finds it already there, and Create
  // has to carry on in spite of that.
  EXPECT_EQ(Win32Journal::Instance().Count(L"RegisterClassExW"), 2u);
  // The run time replaced its scene with one for the new window.
  EXPECT_EQ(NativeMain()->GetD3DWindow(), Win32WindowTable::Instance().GetChildren(m_hFrame).at(1));
}

TEST_F(D3DImageSceneTest, FrameThatCannotTakeAChildNeverReachesTheRunTime) {
  auto scene = fe::New<Scene>(Consts::ED3DImageScenes::eD3DIS_Main);
  // 0x1234 is not a window of the table, so it cannot be a parent. The second attempt uses a valid
  // frame and has the window creation itself fail.
  EXPECT_EQ(scene->Create(0x1234, fe::String(L"Host"), 10, 10), nullptr);
  Win32WindowTable::Instance().FailNextCreateWindow();
  EXPECT_EQ(scene->Create(Frame(), fe::String(L"Host"), 10, 10), nullptr);
  // Without a window the run time is not asked, and the user sees no error box; the caller learns
  // of the failure from the null handle alone.
  EXPECT_EQ(Count(L"KyCCommonRT", L"CreateD3DImageScene"), 0u);
  EXPECT_EQ(Count(L"KyCUserInterfaceManager", L"ShowMessageBox"), 0u);
}

TEST_F(D3DImageSceneTest, FailedNativeCreationShowsOneErrorBoxWithString4614) {
  ResManager().PutString(4614, L"The 3D view could not be started.");
  std::optional<KySMessageBoxData> shown;
  // Both flags start opposite to the expected values, so an inspector that did not run cannot pass
  // the test.
  bool bHadException = true;
  bool bFlag = true;
  UiManager().SetMessageBoxInspector([&](KySMessageBoxData& rData, const IException* pException, bool b) {
    // Copied, so that the fields can be checked after the call has returned.
    shown = rData;
    bHadException = pException != nullptr;
    bFlag = b;
  });
  // The window is created before this call, so the failure strikes with a child window already in
  // place.
  Main().FailNextCall(CommonRTOperation::CreateD3DImageScene);
  auto scene = CreateMain();
  EXPECT_EQ(m_surface, nullptr);
  EXPECT_EQ(Count(L"KyCUserInterfaceManager", L"ShowMessageBox"), 1u);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->sText, CString(L"The 3D view could not be started."));
  EXPECT_EQ(static_cast<int32_t>(shown->eType), 16);
  EXPECT_FALSE(shown->bSuppressRendering);
  EXPECT_TRUE(shown->bRenderAfterSuppression);
  EXPECT_TRUE(shown->bIsExitApplicationMessage);
  EXPECT_FALSE(bHadException);
  EXPECT_FALSE(bFlag);
  // A single lookup supplies the text; the number asked for is checked next.
  EXPECT_THAT(Operations(L"KyCResManager"), ElementsAre(L"GetString"));
  EXPECT_EQ(StandInJournal::Instance().GetEntriesOf(L"KyCResManager").at(0).sDetail.find(L"4614") !=
                std::wstring::npos,
            true);
}

TEST_F(D3DImageSceneTest, PartnerProductHostsOnThePartnerRunTime) {
  // The product decides which run time hosts the scene, so it is set before Create. Later calls
  // such as ActivateSpaceball have to go to that same run time.
  KyCProduct::m_sProductInfo.eProduct = EProduct::ePROD_Verivo;
  auto scene = CreateMain();
  EXPECT_NE(m_surface, nullptr);
  EXPECT_EQ(Main().CountD3DImageScenes(), 0u);
  ASSERT_NE(Partner().FindD3DImageScene(ED3DImageScenes::eD3DIS_Main), nullptr);
  EXPECT_TRUE(scene->ActivateSpaceball(true));
  EXPECT_EQ(Partner().FindD3DImageScene(ED3DImageScenes::eD3DIS_Main)->IsSpaceballActive(), 1);
}

TEST_F(D3DImageSceneTest, SurfaceHandleIsSharedWhileThePointerStaysAndReleasesExactlyOnce) {
  auto scene = CreateMain();
  Direct3DSurface9StandIn* pFirst = NativeMain()->GetSurface();
  // The counters are held separately from the surface, so they can still be read once it is
  // destroyed.
  auto firstCounters = pFirst->GetCounters();
  // While the native pointer is unchanged the same handle is returned and no reference is added,
  // so the count of AddRef calls stays at 1.
  EXPECT_EQ(scene->GetRenderTargetSurface(), m_surface);
  EXPECT_EQ(firstCounters->nAddRefCalls.load(), 1u);

  // The replacement gives up the scene's own reference to the first surface, which then lives on
  // through m_surface alone.
  Direct3DSurface9StandIn* pSecond = NativeMain()->ReplaceSurface(320, 240);
  auto secondCounters = pSecond->GetCounters();
  auto second = scene->GetRenderTargetSurface();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, m_surface);
  EXPECT_EQ(second->GetInterface(), static_cast<IUnknown*>(pSecond));
  EXPECT_EQ(secondCounters->nAddRefCalls.load(), 1u);
  // The old handle still holds the old surface for its user.
  EXPECT_FALSE(m_surface->IsInvalid());
  EXPECT_FALSE(firstCounters->bDestroyed.load());
  // This is the last reference, so the first surface is destroyed here and not when the handle
  // object goes.
  m_surface->Dispose();
  EXPECT_TRUE(m_surface->IsInvalid());
  EXPECT_TRUE(firstCounters->bDestroyed.load());
  // Letting go of an already disposed handle must not release a second time.
  m_surface = nullptr;
  EXPECT_EQ(firstCounters->nReleaseCalls.load(), 2u); // the scene's and the handle's

  // Without a surface the held handle is forgotten.
  NativeMain()->DropSurface();
  // The null answer also makes the scene object drop its handle. The reference still counted next
  // belongs to the handle in second, and clearing that variable destroys the surface.
  EXPECT_EQ(scene->GetRenderTargetSurface(), nullptr);
  EXPECT_EQ(secondCounters->nReferences.load(), 1u);
  second = nullptr;
  EXPECT_TRUE(secondCounters->bDestroyed.load());
  EXPECT_EQ(secondCounters->nReleaseCalls.load(), 2u);
}

TEST_F(D3DImageSceneTest, SafeHandleRefusesNullAndCanTakeOverAReference) {
  try {
    KyCIUnknownSafeHandle handle(nullptr, true);
    FAIL() << "a null pointer was taken";
  } catch (const fe::ArgumentException& e) {
    EXPECT_EQ(e.Message(), L"pIUnknown is NULL");
  }
  Direct3DSurface9StandIn* pSurface = Direct3DSurface9StandIn::Create(1, 1);
  auto counters = pSurface->GetCounters();
  {
    // With false the handle adds no reference but takes over the one that Create gave, so leaving
    // the block makes the single release that destroys the surface.
    KyCIUnknownSafeHandle handle(pSurface, false);
    EXPECT_EQ(counters->nAddRefCalls.load(), 0u);
  }
  EXPECT_TRUE(counters->bDestroyed.load());
  EXPECT_EQ(counters->nReleaseCalls.load(), 1u);
}

TEST_F(D3DImageSceneTest, OperationsWithoutNativeSceneGiveNeutralResults) {
  // Create is not called, so the operations below find no native scene.
  auto scene = fe::New<Scene>(Consts::ED3DImageScenes::eD3DIS_Main);
  // Nonzero starting values show that Render clears its outputs even when there is nothing to
  // render.
  int32_t w = 5, h = 5;
  float fps = 5.0f;
  Types::RECT rc{1, 2, 3, 4};
  EXPECT_EQ(scene->GetRenderTargetSurface(), nullptr);
  EXPECT_FALSE(scene->Render(w, h, fps));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(fps, 0.0f);
  EXPECT_FALSE(scene->IsRenderingInitiated());
  EXPECT_FALSE(scene->IsNewFrameAvailable());
  EXPECT_EQ(scene->CalcFPS(), 0.0f);
  EXPECT_NO_THROW(scene->Invaldiate());
  EXPECT_NO_THROW(scene->DispatchPostMessage(1, 2, 3));
  EXPECT_EQ(scene->DispatchSendMessage(1, 2, 3), 0);
  EXPECT_EQ(scene->GetD3DWindow(), 0);
  EXPECT_FALSE(scene->IsSpaceballActive());
  EXPECT_FALSE(scene->ActivateSpaceball(true));
  EXPECT_FALSE(scene->SetLocation(Consts::ED3DImageSceneLocations::eD3DISL_Mill, rc));
  EXPECT_NO_THROW(scene->Destroy());
}

TEST_F(D3DImageSceneTest, NativeFailureOfEachOperationGivesItsNeutralResult) {
  auto scene = CreateMain();
  // Pairs a native operation that is made to fail with a check that the call using it gives its
  // neutral result instead of throwing.
  struct Case {
    const wchar_t* pszOperation;
    std::function<bool(Scene&)> neutral;
  };
  const Case cases[] = {
      {L"GetRenderTargetSurface", [](Scene& s) { return s.GetRenderTargetSurface() == nullptr; }},
      {L"Render",
       [](Scene& s) {
         int32_t w = 1, h = 1;
         float f = 1;
         return !s.Render(w, h, f) && w == 0 && h == 0 && f == 0.0f;
       }},
      {L"GetFPS",
       [](Scene& s) {
         // Render also asks for the frame rate. A failure there makes the whole call false, though
         // the native Render was not the one told to fail.
         int32_t w = 1, h = 1;
         float f = 1;
         return !s.Render(w, h, f);
       }},
      {L"IsRenderingInitiated", [](Scene& s) { return !s.IsRenderingInitiated(); }},
      {L"GetFrameNumber", [](Scene& s) { return !s.IsNewFrameAvailable(); }},
      {L"CalcFPS", [](Scene& s) { return s.CalcFPS() == 0.0f; }},
      {L"Invalidate",
       [](Scene& s) {
         // There is no result to look at; reaching the return shows that the failure did not
         // escape.
         s.Invaldiate();
         return true;
       }},
      {L"DispatchPostMsg",
       [](Scene& s) {
         s.DispatchPostMessage(1, 2, 3);
         return true;
       }},
      {L"DispatchSendMsg", [](Scene& s) { return s.DispatchSendMessage(1, 2, 3) == 0; }},
      {L"GetD3DWindow", [](Scene& s) { return s.GetD3DWindow() == 0; }},
      {L"IsSpaceballActive", [](Scene& s) { return !s.IsSpaceballActive(); }},
      {L"ActivateSpaceball", [](Scene& s) { return !s.ActivateSpaceball(true); }},
      {L"SendMsg",
       [](Scene& s) {
         // SetLocation travels as a native SendMsg, so that is the operation failed for it.
         Types::RECT rc{};
         return !s.SetLocation(Consts::ED3DImageSceneLocations::eD3DISL_Margin, rc);
       }},
  };
  // Differs from the number known at construction. Otherwise IsNewFrameAvailable would give false
  // without any failure, and its case would prove nothing.
  NativeMain()->SetFrameNumber(9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszOperation);
    // Fails a single call, so the next case starts with a working scene again.
    NativeMain()->FailNextCall(c.pszOperation);
    EXPECT_TRUE(c.neutral(*scene));
  }
}

TEST_F(D3DImageSceneTest, RenderFramesAndFrameNumbers) {
  auto scene = CreateMain(300, 200);
  KyCD3DImageSceneAnswers answers;
  // Two different rates tell the value handed out by Render from the one CalcFPS returns.
  answers.fFPS = 42.5f;
  answers.fCalcFPS = 12.0f;
  NativeMain()->SetAnswers(answers);
  int32_t w = 0, h = 0;
  float fps = 0;
  EXPECT_FALSE(scene->IsNewFrameAvailable()); // frame 0, as at construction
  EXPECT_TRUE(scene->Render(w, h, fps));
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 200);
  EXPECT_EQ(fps, 42.5f);
  EXPECT_EQ(scene->CalcFPS(), 12.0f);
  // Render has moved the frame number on from 0. The query remembers the number it saw, so asking
  // again without a new frame gives false.
  EXPECT_TRUE(scene->IsNewFrameAvailable());
  EXPECT_FALSE(scene->IsNewFrameAvailable());
  // A jump to 7 counts as one new frame, however many numbers were skipped.
  NativeMain()->SetFrameNumber(7);
  EXPECT_TRUE(scene->IsNewFrameAvailable());
  EXPECT_FALSE(scene->IsNewFrameAvailable());
  // A native answer of 0 makes Render false, while IsRenderingInitiated has its own answer and
  // stays true.
  answers.iRender = 0;
  NativeMain()->SetAnswers(answers);
  EXPECT_FALSE(scene->Render(w, h, fps));
  EXPECT_TRUE(scene->IsRenderingInitiated());
  scene->Invaldiate();
  EXPECT_EQ(Count(kMainScene, L"Invalidate"), 1u);
  EXPECT_EQ(scene->GetD3DWindow(),
            reinterpret_cast<intptr_t>(Win32WindowTable::Instance().GetChildren(m_hFrame)[0]));
}

TEST_F(D3DImageSceneTest, DispatchCutsParametersToTheirLow32BitsAndSignExtendsTheAnswer) {
  auto scene = CreateMain();
  KyCD3DImageSceneAnswers answers;
  // The top bit is set on purpose: as a signed 32-bit number this is -2147483647, and the wider
  // result has to keep that value. Widening without the sign would give 2147483649.
  answers.lDispatchSendMsg = static_cast<LONG>(0x80000001u);
  NativeMain()->SetAnswers(answers);
  // Only the low halves may arrive: 0x100000005 becomes 5, and 0x7FFFFFFF00000006 becomes 6.
  const intptr_t wParam = static_cast<intptr_t>(0x100000005LL);
  const intptr_t lParam = static_cast<intptr_t>(0x7FFFFFFF00000006LL);
  EXPECT_EQ(scene->DispatchSendMessage(0x0200, wParam, lParam), static_cast<intptr_t>(-2147483647LL));
  // Both parameters come down to 0xFFFFFFFF, the first from a negative number and the second by
  // losing its bit above the low 32.
  scene->DispatchPostMessage(0x0201, -1, 0x1FFFFFFFFLL);
  // The first member is true for the sent message and false for the posted one.
  EXPECT_THAT(NativeMain()->GetDispatches(),
              ElementsAre(KyCD3DImageSceneDispatch{true, 0x0200, 5u, 6u},
                          KyCD3DImageSceneDispatch{false, 0x0201, 0xFFFFFFFFu, 0xFFFFFFFFu}));
}

TEST_F(D3DImageSceneTest, SetLocationSendsTheLocationMessageAndReadsTheAnswer) {
  auto scene = CreateMain();
  Types::RECT rc{10, 20, 300, 400};
  // No answer was set yet, and the scene's initial one counts as handled. Success is 0 here, so
  // the 1 set below means refusal.
  EXPECT_TRUE(scene->SetLocation(Consts::ED3DImageSceneLocations::eD3DISL_Restoration, rc));
  KyCD3DImageSceneAnswers answers;
  answers.iSendMsg = 1;
  NativeMain()->SetAnswers(answers);
  EXPECT_FALSE(scene->SetLocation(Consts::ED3DImageSceneLocations::eD3DISL_Mill, rc));
  const auto locations = NativeMain()->GetLocations();
  // The refused request was delivered too, so both are on record.
  ASSERT_EQ(locations.size(), 2u);
  EXPECT_EQ(locations[0].eLocation, ED3DImageSceneLocations::eD3DISL_Restoration);
  EXPECT_EQ(locations[0].rect, CRect(10, 20, 300, 400));
  EXPECT_EQ(locations[1].eLocation, ED3DImageSceneLocations::eD3DISL_Mill);

  // Only 0 is handled: a negative answer is a refusal too.
  for (std::int64_t iAnswer : {std::int64_t{-1}, std::numeric_limits<std::int64_t>::min(), std::int64_t{0}}) {
    // The smallest 64-bit number has 32 zero bits at its low end. It would pass for 0 if the
    // answer were cut to 32 bits before the comparison, so the full width has to be tested.
    answers.iSendMsg = iAnswer;
    NativeMain()->SetAnswers(answers);
    EXPECT_EQ(scene->SetLocation(Consts::ED3DImageSceneLocations::eD3DISL_Mill, rc), iAnswer == 0) << iAnswer;
  }
}

// Registers one delegate of each of twelve kinds and then calls them through the native scene,
// which checks the conversion of arguments on the way in and of results on the way out.
TEST_F(D3DImageSceneTest, EachCallbackKindRegistersUnderItsClassAndConvertsBothWays) {
  auto scene = CreateMain();
  KyCD3DImageSceneBase& n = *NativeMain();
  std::vector<std::wstring> heard;
  scene->RegisterDelegate(fe::New<Scene::SetCurorShapeDelegate>([&](Consts::KyEAdvancedCursorShapes e) {
    heard.push_back(L"shape " + std::to_wstring(static_cast<int32_t>(e)));
    return intptr_t{0x5150};
  }));
  scene->RegisterDelegate(fe::New<Scene::RenderNotifyDelegate>([&] { return true; }));
  scene->RegisterDelegate(fe::New<Scene::SetCaptureDelegate>([&](intptr_t h) { return h + 1; }));
  scene->RegisterDelegate(fe::New<Scene::GetCaptureDelegate>([&] { return intptr_t{0x70}; }));
  // Computes right from left, so the result shows that the rectangle travels in as well as out:
  // left 5 gives right 105.
  scene->RegisterDelegate(fe::New<Scene::GetClientRectDelegate>([&](intptr_t, Types::RECT& r) {
    r.right = r.left + 100;
    r.bottom = 50;
    return true;
  }));
  // Static storage keeps the address valid after the delegate has returned, since only the address
  // is handed over.
  static LONG s_regions[3] = {1, -2, 3};
  scene->RegisterDelegate(fe::New<Scene::GetROIListDelegate>([&](intptr_t, intptr_t& list) {
    list = reinterpret_cast<intptr_t>(s_regions);
    return int32_t{3};
  }));
  scene->RegisterDelegate(
      fe::New<Scene::Get3DImageSceneLocationDelegate>([&](Consts::ED3DImageSceneLocations e, Types::RECT& r) {
        // Sends the location number back in the bottom edge, where the check below finds 11 for
        // eD3DISL_Analysis.
        r = Types::RECT{1, 2, 3, static_cast<int32_t>(e)};
        return false;
      }));
  scene->RegisterDelegate(fe::New<Scene::SetFocusDelegate>([&](intptr_t h) { return h + 2; }));
  scene->RegisterDelegate(fe::New<Scene::GetFocusDelegate>([&] { return intptr_t{0x90}; }));
  scene->RegisterDelegate(fe::New<Scene::TrackMouseEventOnLeaveDelegate>([&] { heard.push_back(L"leave"); }));
  scene->RegisterDelegate(fe::New<Scene::SetCursorPositionDelegate>([&](int32_t x, int32_t y) {
    heard.push_back(L"pos " + std::to_wstring(x) + L"," + std::to_wstring(y));
    return x > 0;
  }));
  scene->RegisterDelegate(fe::New<Scene::GetCursorPositionDelegate>([&](int32_t& x, int32_t& y) {
    // Adds to x but overwrites y: 1 becomes 11, which proves that the caller's value arrived, and
    // 2 becomes 20.
    x += 10;
    y = 20;
    return true;
  }));

  std::vector<std::wstring> names;
  for (const auto& r : n.GetRegistrations())
    names.emplace_back(r.sName.GetString());
  // Set capture and set focus have the same signature, as do get capture and get focus, so the
  // name is what keeps such kinds apart.
  EXPECT_THAT(names, ElementsAre(L"KyCRTSetCursorShapeCallback", L"KyCRTRenderNotifyCallback",
                                 L"KyCRTSetCaptureCallback", L"KyCRTGetCaptureCallback",
                                 L"KyCRTGetClientRectCallback", L"KyCRTGetROIListCallback",
                                 L"KyCRTGet3DImageSceneLocationCallback", L"KyCRTSetFocusCallback",
                                 L"KyCRTGetFocusCallback", L"KyCRTTrackMouseEventOnLeaveCallback",
                                 L"KyCRTSetCursorPositionCallback", L"KyCRTGetCursorPositionCallback"));

  EXPECT_EQ(n.Call<KyCRTSetCursorShapeCallback>(ULONG{4}), reinterpret_cast<HICON>(0x5150));
  EXPECT_TRUE(n.Call<KyCRTRenderNotifyCallback>());
  // The capture delegate adds 1 and the focus delegate adds 2, so a mix-up would show as 0x42
  // here.
  EXPECT_EQ(n.Call<KyCRTSetCaptureCallback>(reinterpret_cast<HWND>(0x40)), reinterpret_cast<HWND>(0x41));
  EXPECT_EQ(n.Call<KyCRTGetCaptureCallback>(), reinterpret_cast<HWND>(0x70));
  ::RECT rect{5, 6, 7, 8};
  // A true result reaches the native side as the integer 1, a false one as 0.
  EXPECT_EQ(n.Call<KyCRTGetClientRectCallback>(reinterpret_cast<HWND>(1), rect), 1);
  EXPECT_EQ(rect, (::RECT{5, 6, 105, 50}));
  LONG* pList = nullptr;
  EXPECT_EQ(n.Call<KyCRTGetROIListCallback>(reinterpret_cast<HWND>(1), pList), 3);
  // The same address comes back, so the list was not copied on its way.
  ASSERT_EQ(pList, s_regions);
  EXPECT_EQ(pList[1], -2);
  EXPECT_EQ(n.Call<KyCRTGet3DImageSceneLocationCallback>(ED3DImageSceneLocations::eD3DISL_Analysis, rect), 0);
  EXPECT_EQ(rect, (::RECT{1, 2, 3, 11}));
  EXPECT_EQ(n.Call<KyCRTSetFocusCallback>(reinterpret_cast<HWND>(0x40)), reinterpret_cast<HWND>(0x42));
  EXPECT_EQ(n.Call<KyCRTGetFocusCallback>(), reinterpret_cast<HWND>(0x90));
  n.Call<KyCRTTrackMouseEventOnLeaveCallback>();
  EXPECT_EQ(n.Call<KyCRTSetCursorPositionCallback>(3, -4), 1);
  EXPECT_EQ(n.Call<KyCRTSetCursorPositionCallback>(-3, 4), 0);
  int x = 1, y = 2;
  EXPECT_EQ(n.Call<KyCRTGetCursorPositionCallback>(&x, &y), 1);
  EXPECT_EQ(x, 11);
  EXPECT_EQ(y, 20);
  EXPECT_THAT(heard, ElementsAre(L"shape 4", L"leave", L"pos 3,-4", L"pos -3,4"));
}

TEST_F(D3DImageSceneTest, ReplacementIsRegisteredBeforeTheOldCallbackIsReleased) {
  auto scene = CreateMain();
  KyCD3DImageSceneBase& n = *NativeMain();
  // Collects the entries the native scene holds at the moment the first callback dies.
  std::vector<KyCCallbackBase::ErasedFunction> seenAtRelease;
  auto probe = std::make_shared<ReleaseProbe>([&] {
    for (const auto& r : n.GetRegistrations())
      seenAtRelease.push_back(r.pfnCallback);
  });
  auto first = fe::New<Scene::SetFocusDelegate>([probe](intptr_t h) { return h; });
  // Leaves the delegate's callable as the only owner of the probe.
  probe = nullptr;
  scene->RegisterDelegate(first);
  // Kept for comparison: the order check below means something only if the two entries differ.
  const auto firstEntry = n.GetRegistrations().at(0).pfnCallback;
  first = nullptr; // the scene alone holds it now

  scene->RegisterDelegate(fe::New<Scene::SetFocusDelegate>([](intptr_t) { return intptr_t{0x77}; }));
  // Registering the same kind again replaces its entry, so one is left although RegisterCallback
  // ran twice.
  ASSERT_EQ(n.GetRegistrations().size(), 1u);
  const auto secondEntry = n.GetRegistrations().at(0).pfnCallback;
  // Released during the second registration, when the scene already held the new entry.
  ASSERT_EQ(seenAtRelease.size(), 1u);
  // Releasing first would have shown firstEntry here, that is, a native scene still pointing at a
  // callback already gone.
  EXPECT_EQ(seenAtRelease[0], secondEntry);
  EXPECT_NE(firstEntry, secondEntry);
  EXPECT_EQ(n.Call<KyCRTSetFocusCallback>(nullptr), reinterpret_cast<HWND>(0x77));
  EXPECT_EQ(Count(kMainScene, L"RegisterCallback"), 2u);
}

TEST_F(D3DImageSceneTest, UnregisterDelegatesForgetsNativelyFirstThenReleasesInFieldOrder) {
  auto scene = CreateMain();
  KyCD3DImageSceneBase& n = *NativeMain();
  std::vector<std::wstring> released;
  auto probe = [&](const wchar_t* pszName) {
    // The name pointer is captured by value because the parameter no longer exists when the probe
    // runs. The added text records whether the native scene still had registrations, so one string
    // shows both order and timing.
    return std::make_shared<ReleaseProbe>([&released, &n, pszName] {
      // The scene forgot every callback before the first goes.
      released.push_back(std::wstring(pszName) + (n.GetRegistrations().empty() ? L"" : L" while registered"));
    });
  };
  // Registered out of field order on purpose.
  scene->RegisterDelegate(fe::New<Scene::GetCursorPositionDelegate>(
      [p = probe(L"getCursorPosition")](int32_t&, int32_t&) { return true; }));
  scene->RegisterDelegate(
      fe::New<Scene::SetCaptureDelegate>([p = probe(L"setCapture")](intptr_t h) { return h; }));
  scene->RegisterDelegate(fe::New<Scene::SetCurorShapeDelegate>(
      [p = probe(L"setCursorShape")](Consts::KyEAdvancedCursorShapes) { return intptr_t{0}; }));
  scene->RegisterDelegate(fe::New<Scene::TrackMouseEventOnLeaveDelegate>([p = probe(L"trackMouse")] {}));
  // Replacing one kind releases the earlier one of that kind only.
  scene->RegisterDelegate(
      fe::New<Scene::SetCaptureDelegate>([p = probe(L"setCapture2")](intptr_t h) { return h; }));
  // The other kinds are still registered at this point, hence the added text.
  EXPECT_THAT(released, ElementsAre(L"setCapture while registered"));
  released.clear();
  // Removes the registrations from the journal, so that it shows only what UnregisterDelegates
  // does.
  StandInJournal::Instance().Clear();

  scene->UnregisterDelegates();
  EXPECT_THAT(Operations(kMainScene), ElementsAre(L"UnregisterCallbacks"));
  // The order does not follow registration: getCursorPosition was registered first and goes last.
  EXPECT_THAT(released, ElementsAre(L"setCursorShape", L"setCapture2", L"trackMouse", L"getCursorPosition"));
}

TEST_F(D3DImageSceneTest, RegistrationFailureReachesTheCallerAndKeepsTheOldCallbackAlive) {
  auto scene = CreateMain();
  KyCD3DImageSceneBase& n = *NativeMain();
  bool bOldReleased = false;
  auto probe = std::make_shared<ReleaseProbe>([&] { bOldReleased = true; });
  scene->RegisterDelegate(fe::New<Scene::GetFocusDelegate>([probe] { return intptr_t{1}; }));
  probe = nullptr;
  // Makes the replacement fail on the native side, after a working callback of the same kind is in
  // place.
  n.FailNextCall(L"RegisterCallback");
  // Registration passes its failure on, unlike the operations that answer with a neutral result,
  // because the caller has to know that the new delegate is not in use.
  EXPECT_THROW(scene->RegisterDelegate(fe::New<Scene::GetFocusDelegate>([] { return intptr_t{2}; })),
               NqException);
  // The scene still knows only the old entry, which must stay callable.
  EXPECT_FALSE(bOldReleased);
  EXPECT_EQ(n.Call<KyCRTGetFocusCallback>(), reinterpret_cast<HWND>(1));
  // A null delegate is an error and not a way to unregister; UnregisterDelegates does that.
  EXPECT_THROW(scene->RegisterDelegate(fe::Ref<Scene::GetFocusDelegate>()), fe::ArgumentNullException);
  scene->UnregisterDelegates();
  EXPECT_TRUE(bOldReleased);
}

TEST_F(D3DImageSceneTest, DestroyUnregistersThenDestroysAndDisposalRunsItOnce) {
  auto scene = CreateMain();
  scene->RegisterDelegate(fe::New<Scene::RenderNotifyDelegate>([] { return false; }));
  StandInJournal::Instance().Clear();
  scene->Destroy();
  // The callbacks are taken off before the scene is destroyed, so that it holds no entry into them
  // while it goes. The lookup comes first because it gives access to the native scene.
  EXPECT_THAT(AllOperations(),
              ElementsAre(L"KyCCommonRT GetD3DImageScene", std::wstring(kMainScene) + L" UnregisterCallbacks",
                          L"KyCCommonRT DestroyD3DImageScene"));
  EXPECT_EQ(NativeMain(), nullptr);
  // The window and the surface handle stay.
  EXPECT_EQ(Win32WindowTable::Instance().GetChildren(m_hFrame).size(), 1u);
  // The handle has its own reference, so the surface outlives the native scene.
  EXPECT_FALSE(m_surface->IsInvalid());

  scene->Destroy();
  scene->Dispose();
  scene->Dispose();
  scene = nullptr;
  // Both Destroy calls reach the run time, the second with no scene left, and the first Dispose
  // adds the third entry. The repeated Dispose and the final release add none.
  EXPECT_EQ(Count(L"KyCCommonRT", L"DestroyD3DImageScene"), 3u);

  auto undisposed = CreateMain();
  StandInJournal::Instance().Clear();
  // Dropping the last handle without Dispose has to destroy the native scene as well, and once.
  undisposed = nullptr;
  EXPECT_EQ(Count(L"KyCCommonRT", L"DestroyD3DImageScene"), 1u);
}

TEST_F(D3DImageSceneTest, DelegateTypesAreDistinctPerKind) {
  // These pairs have equal signatures, so types told apart by signature alone would be one and the
  // same here.
  EXPECT_NE(&Scene::SetCaptureDelegate::TypeOf(), &Scene::SetFocusDelegate::TypeOf());
  EXPECT_NE(&Scene::GetCaptureDelegate::TypeOf(), &Scene::GetFocusDelegate::TypeOf());
  EXPECT_EQ(Scene::SetCurorShapeDelegate::TypeOf().FullName(),
            L"KyCommonAPI.KyCAPID3DImageScene+SetCurorShapeDelegate");
  auto d = fe::New<Scene::SetFocusDelegate>([](intptr_t h) { return h; });
  EXPECT_TRUE(fe::IsExactly<Scene::SetFocusDelegate>(d));
  // The same signature is not enough for a match: the check compares the exact delegate type.
  EXPECT_FALSE(fe::IsExactly<Scene::SetCaptureDelegate>(d));
}

} // namespace
