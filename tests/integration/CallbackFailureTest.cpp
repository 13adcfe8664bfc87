// What happens when a front-end target raises inside a callback that the
// stand-in run time calls, for every callback kind the library hands to
// native code. Three groups:
//   - the GUI handlers' proxies and the user-interface manager's callback
//     proxies stop the failure: the native caller sees nothing, the debug
//     output a line, and the group's error callback the failure itself;
//   - the script bridge's entry points, the acquisition displays, the
//     dialog, message-box and work-indicator services and the scene
//     callbacks pass the failure through to the native caller unchanged:
//     the same object, of the same type and with the same text.

#include "bridge/KyCAPIMessageHandlerBase.h"
#include "bridge/support/GuiHandlerCases.h"
#include "generated/native/enums/scene.h"
#include "runtime/KyCD3DImageSceneCallbacks.h"
#include "runtime/KyCRTAcquireDisplayManager.h"
#include "script/KyCAPILuaHandler.h"
#include "script/KyCLuaException.h"
#include "services/KyCAPIAcquireDisplayManager.h"
#include "services/KyCAPID3DImageScene.h"
#include "services/KyCAPIDialogManager.h"
#include "services/KyCAPIMessageBoxRegistryManager.h"
#include "services/KyCAPIUserInterfaceManager.h"
#include "services/KyCAPIWorkIndicatorManager.h"
#include "services/support/AcquireViews.h"
#include "services/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <tuple>
#include <type_traits>
#include <typeinfo>

using namespace KyCommonAPI;
using namespace GuiHandlerCases;

namespace {

// The failure a target raises: the row's own object, recognisable at the far
// end by its serial, on top of one of the platform's failures or of the script
// bridge's own.
class Tagged {
public:
  explicit Tagged(int serial) : m_serial(serial) {}
  // Being polymorphic is needed beyond clean destruction: the test asks typeid for the real class
  // behind a Tagged reference and casts sideways from it to fe::Exception.
  virtual ~Tagged() = default;
  int Serial() const noexcept { return m_serial; }

private:
  int m_serial;
};

// Two bases give the failure two faces: the library meets an ordinary exception of type Base,
// while the test catches it as Tagged and reads the serial. A copy rebuilt from the text, or
// wrapped in another exception, would lose the Tagged part and be noticed.
template <class Base> class TargetFailureOf final : public Base, public Tagged {
public:
  // Serial 4711 gives the text "target failure 4711", which the test looks for in the debug output
  // and in the message received.
  explicit TargetFailureOf(int serial)
      : Base(fe::String(L"target failure " + std::to_wstring(serial))), Tagged(serial) {}
};
using TargetFailure = TargetFailureOf<fe::InvalidOperationException>;
using ScriptFailure = TargetFailureOf<KyCLuaException>;

enum class Raises { PlatformFailure, ScriptFailure };

// Where a row's failure is expected to end; the switch at the end of the test has one branch for
// each value.
enum class Boundary {
  StopsAtGuiHandler,     // debug output and the handlers' error callback
  StopsAtUserInterface,  // debug output and the proxies' error callback
  PassesThrough,         // the native caller receives the failure
};

// Declared ahead because the rows' functions take the fixture, while the fixture in turn is
// parameterised with the row type.
class CallbackFailureTest;

// One row of the table. The test runs arm first, holds on to its result, and then runs call on the
// same fixture, so the two halves can share what they store there.
struct CallbackKind {
  // Also becomes part of the test's name, so it may contain only letters, digits and underscores.
  const char* name;
  Boundary boundary;
  // Puts a target that calls raise in place; what it returns keeps it there.
  std::function<std::shared_ptr<void>(CallbackFailureTest&, std::function<void()> raise)> arm;
  // The stand-in run time calls the callback.
  std::function<void(CallbackFailureTest&)> call;
  // The default lets row builders leave this out; ScriptEntry is the one that passes it.
  Raises raises = Raises::PlatformFailure;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the structure.
void PrintTo(const CallbackKind& kind, std::ostream* os) {
  *os << kind.name;
}

// Builds on the scene fixture because the scene rows need its frame; the other rows never create a
// scene.
class CallbackFailureTest : public SceneFixture, public ::testing::WithParamInterface<CallbackKind> {
protected:
  void SetUp() override {
    SceneFixture::SetUp();
    KyCAPIMessageHandlerBase::SetErrorCallback(nullptr);
  }
  void TearDown() override {
    // The error callback is static and captures vectors local to the test body by reference, so it
    // must not remain installed after the test.
    KyCAPIMessageHandlerBase::SetErrorCallback(nullptr);
    // Null unless a row asked for a scene. It is disposed of before the base class tears down,
    // since it was created on that fixture's frame.
    if (m_scene != nullptr)
      m_scene->Dispose();
    SceneFixture::TearDown();
  }

public:
  // Creates the scene on first use and returns the same one afterwards, so that arm registers its
  // delegate on the very scene that call addresses. It is public because the rows' lambdas are not
  // members of the fixture.
  fe::Ref<KyCAPID3DImageScene>& Scene() {
    if (m_scene == nullptr) {
      m_scene = fe::New<KyCAPID3DImageScene>(Consts::ED3DImageScenes::eD3DIS_Main);
      m_scene->Create(Frame(), fe::String(L"Host"), 64, 48);
    }
    return m_scene;
  }

  // What a script row hands its call: the entry point the engine would hold.
  KyCAPILuaHandler::FunctionPointer entryPoint = nullptr;

private:
  fe::Ref<KyCAPID3DImageScene> m_scene;
};

// ---- rows of the GUI handlers: subscribe to MessageArrived, deliver a message ----

template <class Case> CallbackKind GuiHandler(const char* name) {
  // Case supplies the types: the front-end Handler, its record Twin, the native record Native and
  // the Payload that wraps it. A handler case is thus one line in the table.
  return {name, Boundary::StopsAtGuiHandler,
          [](CallbackFailureTest&, std::function<void()> raise) {
            auto handler = fe::New<typename Case::Handler>();
            handler->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<typename Case::Twin>&)>(
                [raise](const fe::Ref<typename Case::Twin>&) { raise(); }));
            // The pointer is used as a guard: its deleter holds a reference to the handler, which
            // keeps it subscribed during the call, and disposes of it when the test drops the
            // guard. Nothing is deleted through the raw pointer.
            return std::shared_ptr<void>(handler.get(), [handler](void*) { handler->Dispose(); });
          },
          [](CallbackFailureTest&) {
            // A default record will do, because the target raises without looking at the content.
            typename Case::Native record;
            // The braces matter: with parentheses this would be read as the declaration of a
            // function taking a parameter named record.
            typename Case::Handler::NativeMessage message{typename Case::Payload(record)};
            NqSingleton<KyCCommonRT>::GetInstance().Deliver<typename Case::Handler::NativeCallback>(message);
          }};
}

// The handlers that build their record from plain values, field by field or
// straight from the native record: the run time delivers what deliver builds.
template <class H, class TData> CallbackKind GuiShape(const char* name, void (*deliver)(KyCCommonRT&)) {
  // Like GuiHandler, except that the row names the handler and record types itself and brings its
  // own delivery. deliver is a plain function pointer, so the lambdas in the table must not
  // capture anything.
  return {name, Boundary::StopsAtGuiHandler,
          [](CallbackFailureTest&, std::function<void()> raise) {
            auto handler = fe::New<H>();
            handler->AddMessageArrived(
                fe::MakeDelegate<void(const fe::Ref<TData>&)>([raise](const fe::Ref<TData>&) { raise(); }));
            return std::shared_ptr<void>(handler.get(), [handler](void*) { handler->Dispose(); });
          },
          [deliver](CallbackFailureTest&) { deliver(NqSingleton<KyCCommonRT>::GetInstance()); }};
}

// ---- rows of the user-interface manager's proxies ----

template <class Delegate, class Record, int (KyCUserInterfaceManager::*Ask)(Record&)>
CallbackKind UserInterfaceProxy(const char* name) {
  // Ask, the native manager's member function that triggers the callback, is a template argument,
  // so the lambdas can use it without a capture.
  return {name, Boundary::StopsAtUserInterface,
          [](CallbackFailureTest&, std::function<void()> raise) {
            // The generic parameter accepts whatever single argument the delegate passes. The
            // check is an EXPECT because ASSERT cannot be used in a lambda that returns a value.
            EXPECT_TRUE(KyCAPIUserInterfaceManager::Instance().RegisterDelegate(
                fe::New<Delegate>([raise](auto) { raise(); })));
            // There is nothing for the test to hold: the delegate was handed to the manager's
            // single instance.
            return std::shared_ptr<void>();
          },
          [](CallbackFailureTest&) {
            Record record;
            (NqSingleton<KyCUserInterfaceManager>::GetInstance().*Ask)(record);
          }};
}

// ---- rows of the scene callbacks: register a delegate, call with default arguments ----

template <class D, class R, class... A>
fe::Ref<D> RaisingDelegate(const KyCAPIDelegateT<D, R(A...)>*, std::function<void()> raise) {
  // The unnamed pointer argument is never read; it exists so that the compiler can deduce the
  // return type R and the parameters A from the delegate's base class. Callers pass a null pointer
  // cast to the delegate type and need not spell out the signature.
  return fe::New<D>([raise](A...) -> R {
    raise();
    // raise does not return, but a delegate with a result still needs a return statement to be
    // well formed, and one returning void must not have a value.
    if constexpr (!std::is_void_v<R>)
      return R{};
  });
}

// Takes a function pointer just for its parameter types and returns one value-initialised object
// for each, so numbers are 0 and pointers null. A function taking (int, const RECT&) gives a tuple
// of int and RECT, since decay removes references and const.
template <class R, class... A> std::tuple<std::decay_t<A>...> DefaultArguments(R (*)(A...)) {
  return {};
}

template <class Delegate, class Callback> CallbackKind SceneCallback(const char* name) {
  return {name, Boundary::PassesThrough,
          [](CallbackFailureTest& test, std::function<void()> raise) {
            // The first call of Scene() creates the scene here, and the delegate's signature is
            // deduced from its type.
            test.Scene()->RegisterDelegate(RaisingDelegate(static_cast<const Delegate*>(nullptr), raise));
            return std::shared_ptr<void>();
          },
          [](CallbackFailureTest& test) {
            test.Scene();
            // FunctionType{} is a null function pointer that is never called; it only selects the
            // parameter types.
            auto arguments = DefaultArguments(typename Callback::FunctionType{});
            // Looks the native scene up by the same eD3DIS_Main under which Scene() created it, as
            // the run time would.
            KyCD3DImageSceneBase* native = NqSingleton<KyCCommonRT>::GetInstance().FindD3DImageScene(
                ED3DImageScenes::eD3DIS_Main);
            // The arguments are passed as named objects, so that callbacks taking references to
            // fill in can bind to the tuple's elements.
            std::apply([native](auto&... a) { native->Call<Callback>(a...); }, arguments);
          }};
}

// ---- rows of the script bridge: the engine calls a handler's native entry point ----

template <KyCAPILuaHandler::FunctionPointer (KyCAPILuaHandler::*Entry)(), Raises R>
CallbackKind ScriptEntry(const char* name) {
  // Entry selects one of the handler's two entry points, StdCall or CDecl, and R the failure to
  // raise; the table covers all four combinations.
  return {name, Boundary::PassesThrough,
          [](CallbackFailureTest& test, std::function<void()> raise) {
            auto handler = fe::New<KyCAPILuaHandler>(
                fe::String(L"f"),
                fe::MakeDelegate<void(const fe::Ref<fe::Object>&, const fe::Ref<KyCAPILuaEventArgs>&)>(
                    [raise](const fe::Ref<fe::Object>&, const fe::Ref<KyCAPILuaEventArgs>&) { raise(); }),
                fe::String());
            // Stored in the fixture, which is the one thing arm and call have in common.
            test.entryPoint = (handler.get()->*Entry)();
            EXPECT_NE(test.entryPoint, nullptr);
            // A bare function pointer keeps nothing alive, so the guard holds the handler until
            // the call is over and then disposes of it.
            return std::shared_ptr<void>(handler.get(), [handler](void*) { handler->Dispose(); });
          },
          [](CallbackFailureTest& test) {
            // The engine's side of the call: a list with a single text argument.
            NqArray<KyCRTVariant> arguments;
            KyCRTVariant text;
            text = "argument";
            arguments.addTail(std::move(text));
            test.entryPoint(arguments);
          },
          R};
}

// ---- rows of the acquisition displays: the run time calls the display it
// finds through the source, or that display's image display; the view fails
// in the operation of that name ----

template <class NativeSide> CallbackKind DisplayCall(const char* operation, void (*call)(NativeSide&)) {
  // Static, so that the lambdas below can name it without capturing it.
  static constexpr auto kTarget = Consts::KyEDisplayTarget::eDT_LiveView;
  // Bundles both views, so that a single shared pointer can keep them alive together.
  struct Views {
    fe::Ref<TestAcquireView> acquire = fe::New<TestAcquireView>();
    fe::Ref<TestImageView> image = fe::New<TestImageView>();
  };
  // operation serves twice, as the row's name and as the view operation that is to fail, so the
  // strings in the table must match the test views' operation names.
  return {operation, Boundary::PassesThrough,
          [operation](CallbackFailureTest&, std::function<void()> raise) {
            auto views = std::make_shared<Views>();
            // Rows on IAcquireDisplay fail in the acquire view, the others in the image view. Both
            // branches are cast to the common base so that the conditional has one type.
            TestViewBase& failing = std::is_same_v<NativeSide, IAcquireDisplay>
                                        ? static_cast<TestViewBase&>(*views->acquire)
                                        : static_cast<TestViewBase&>(*views->image);
            // Only the operation of this name raises. The row named "Init", for instance, calls
            // Open, because that is the native call that leads to the view's Init.
            failing.failNext = operation;
            failing.raise = raise;
            Acquire::KyCAPIAcquireDisplayManager::Instance().SetDisplays(kTarget, views->acquire, views->image, true);
            // The deleter is the clean-up: it takes the displays out before it resets the run
            // time's manager, and its copy of views keeps both alive until then.
            return std::shared_ptr<void>(views.get(), [views](void*) {
              Acquire::KyCAPIAcquireDisplayManager::Instance().RemoveDisplays(kTarget);
              NqSingleton<KyCRTAcquireDisplayManager>::GetInstance().ResetForTests();
            });
          },
          [call](CallbackFailureTest&) {
            NqSingleton<KyCRTAcquireDisplayManager>::GetInstance().CallDisplay(
                static_cast<KyEDisplayTarget>(kTarget), [call](IAcquireDisplay* pDisplay) {
                  EXPECT_NE(pDisplay, nullptr);
                  // Decided at compile time, because call accepts only one of the two interfaces
                  // and the other branch would not compile.
                  if constexpr (std::is_same_v<NativeSide, IAcquireDisplay>)
                    call(*pDisplay);
                  else
                    call(*pDisplay->GetImageDisplay());
                  // The callback has to return a number; when the view raises as intended, this
                  // line is not reached.
                  return 0;
                });
          }};
}

// ---- rows of the dialog, message-box and work-indicator services: the
// native manager calls the entry point it was handed ----

template <class Service, class Callback, class NativeManager, class NativeRecord>
CallbackKind ProxyService(const char* name) {
  // Service is the front end's manager, Callback its delegate type, and NativeManager and
  // NativeRecord what the native side calls with.
  return {name, Boundary::PassesThrough,
          [](CallbackFailureTest&, std::function<void()> raise) {
            // Reset before the registration and again after Dispose, so that neither an earlier
            // test nor this one leaves anything behind in the native singleton.
            NqSingleton<NativeManager>::GetInstance().ResetForTests();
            Service::Instance().RegisterProxyCallback(RaisingDelegate(static_cast<const Callback*>(nullptr), raise));
            // The address of the singleton is only a handle; the custom deleter replaces deletion
            // with the clean-up.
            return std::shared_ptr<void>(&Service::Instance(), [](void*) {
              Service::Instance().Dispose();
              NqSingleton<NativeManager>::GetInstance().ResetForTests();
            });
          },
          [](CallbackFailureTest&) {
            NativeRecord record;
            NqSingleton<NativeManager>::GetInstance().CallCallback(record);
          }};
}

using S = KyCAPID3DImageScene;
using H = KyCAPILuaHandler;

// One line per callback kind.
const CallbackKind kKinds[] = {
    GuiHandler<AboutDialog>("AboutDialog"),
    GuiHandler<Dialog>("Dialog"),
    GuiHandler<MessageBoxReset>("MessageBoxReset"),
    GuiHandler<UserMessage>("UserMessage"),
    GuiHandler<ShowMessageBox>("ShowMessageBox"),
    GuiHandler<ShowFileDialog>("ShowFileDialog"),
    GuiHandler<FeatureHint>("FeatureHint"),
    GuiHandler<Help>("Help"),
    GuiHandler<MediaPlayer>("MediaPlayer"),
    GuiHandler<Countdown>("Countdown"),
    GuiHandler<LockInterface>("LockInterface"),
    GuiHandler<NotificationBubble>("NotificationBubble"),
    GuiHandler<PlaySound>("PlaySound"),
    GuiHandler<SystemStatus>("SystemStatus"),
    GuiShape<KyCAPIMessageGUIEnableWindowCADLevel2, Consts::KySWorkflowMessageLevel2CADData>(
        "EnableWindowCADValues",
        [](KyCCommonRT& rt) {
          // This callback receives its enumeration and flag as separate arguments instead of a
          // message object.
          rt.Deliver<KyCRTMessageGUIEnableWindowCADLevel2Callback>(::EWorkflowMessageMapCAD::eWMML2R_Zoom, true);
        }),
    GuiShape<KyCAPIMessageGUIEnableWindowLevel1, Consts::SWorkflowMessageMapLevel1Data>(
        "EnableWindowLevel1",
        [](KyCCommonRT& rt) {
          rt.Deliver<KyCRTMessageGUIEnableWindowLevel1Callback>(KyCRTMessageGUIEnableWindowLevel1(
              KyCMessageGUIEnableWindowLevel1(::EWorkflowMessageMapLevel1::eWMML1_Save, true)));
        }),
    GuiShape<KyCAPIMessageGUICADSetValueLevel3, Consts::KySSetValueMsgData>(
        "CADSetValueFields",
        [](KyCCommonRT& rt) {
          rt.Deliver<KyCRTMessageGUICADSetValueLevel3Callback>(
              KyCRTMessageGUICADSetValueLevel3(KyCMessageGUICADSetValue(::KySSetValueMsgData())));
        }),
    GuiShape<KyCAPIMessageLuaConsoleOutput, Consts::KySMessageLuaConsoleOutputData>(
        "LuaConsoleOutputFields",
        [](KyCCommonRT& rt) {
          rt.Deliver<KyCRTMessageLuaConsoleOutputCallback>(
              KyCRTMessageLuaConsoleOutput(KyCMessageLuaConsoleOutput(CString(L"line"), false)));
        }),
    GuiShape<KyCAPIMessageGUIStepMenuLevel2, Consts::KySMessageGUIMenuData>(
        "StepMenuPosting",
        [](KyCCommonRT& rt) {
          rt.Deliver<KyCRTMessageGUIStepMenuLevel2Callback>(KyCRTMessageGUIStepMenuLevel2(::KySMessageGUIMenuData()));
        }),
    GuiShape<KyCAPIMessageGUICAIAcquireDeviceStatusLevel2, Consts::KySAcqDeviceInfo>(
        "AcquireDeviceStatusPosting",
        [](KyCCommonRT& rt) {
          rt.Deliver<KyCRTMessageGUICAIAcquireDeviceStatusLevel2Callback>(
              KyCRTMessageGUICAIAcquireDeviceStatusLevel2(::KySAcqDeviceInfo()));
        }),
    UserInterfaceProxy<KyCAPIShowUserNotificationCallback::Delegate, KySUserNotificationData,
                       &KyCUserInterfaceManager::ShowUserNotification>("ShowUserNotification"),
    UserInterfaceProxy<KyCAPIGetSystemInformationManagerValueCallback::Delegate, KySSystemInformationManagerData,
                       &KyCUserInterfaceManager::GetSystemInformationManagerValue>("GetSystemInformationManagerValue"),
    SceneCallback<S::SetCurorShapeDelegate, KyCRTSetCursorShapeCallback>("SetCursorShape"),
    SceneCallback<S::RenderNotifyDelegate, KyCRTRenderNotifyCallback>("RenderNotify"),
    SceneCallback<S::SetCaptureDelegate, KyCRTSetCaptureCallback>("SetCapture"),
    SceneCallback<S::GetCaptureDelegate, KyCRTGetCaptureCallback>("GetCapture"),
    SceneCallback<S::GetClientRectDelegate, KyCRTGetClientRectCallback>("GetClientRect"),
    SceneCallback<S::GetROIListDelegate, KyCRTGetROIListCallback>("GetROIList"),
    SceneCallback<S::Get3DImageSceneLocationDelegate, KyCRTGet3DImageSceneLocationCallback>(
        "Get3DImageSceneLocation"),
    SceneCallback<S::SetFocusDelegate, KyCRTSetFocusCallback>("SetFocus"),
    SceneCallback<S::GetFocusDelegate, KyCRTGetFocusCallback>("GetFocus"),
    SceneCallback<S::TrackMouseEventOnLeaveDelegate, KyCRTTrackMouseEventOnLeaveCallback>("TrackMouseEventOnLeave"),
    SceneCallback<S::SetCursorPositionDelegate, KyCRTSetCursorPositionCallback>("SetCursorPosition"),
    SceneCallback<S::GetCursorPositionDelegate, KyCRTGetCursorPositionCallback>("GetCursorPosition"),
    ScriptEntry<&H::GetLuaCallbackStdCallPointer, Raises::ScriptFailure>("LuaStdCallScriptFailure"),
    ScriptEntry<&H::GetLuaCallbackStdCallPointer, Raises::PlatformFailure>("LuaStdCallOtherFailure"),
    ScriptEntry<&H::GetLuaCallbackCDeclPointer, Raises::ScriptFailure>("LuaCDeclScriptFailure"),
    ScriptEntry<&H::GetLuaCallbackCDeclPointer, Raises::PlatformFailure>("LuaCDeclOtherFailure"),
    DisplayCall<IAcquireDisplay>("OnNewImageAvailable", [](IAcquireDisplay& d) { d.OnNewImageAvailable(true); }),
    DisplayCall<IAcquireDisplay>("SetCrossHair", [](IAcquireDisplay& d) { d.SetCrossHair(ECrossHair::ECHSearch); }),
    DisplayCall<IAcquireDisplay>("SetInfoState", [](IAcquireDisplay& d) { d.SetInfoState(3); }),
    DisplayCall<IAcquireDisplay>("ShowInfo",
                                 [](IAcquireDisplay& d) {
                                   d.ShowInfo(EInfoDlg::eID_FocusError, EInfoType::eIT_Warning, 4711,
                                              ESoundType::eSNDT_Simple);
                                 }),
    DisplayCall<IAcquireDisplay>("HideInfo", [](IAcquireDisplay& d) { d.HideInfo(EInfoDlg::eID_FocusError); }),
    DisplayCall<IAcquireDisplay>("HideInfos", [](IAcquireDisplay& d) { d.HideInfos(); }),
    DisplayCall<KyIImageDisplay>("Init", [](KyIImageDisplay& d) { d.Open(); }),
    DisplayCall<KyIImageDisplay>("Close", [](KyIImageDisplay& d) {
                                   // Opened first so that there is something to close. Open goes
                                   // through, because the view is told to fail in Close alone.
                                   d.Open();
                                   d.Close();
                                 }),
    DisplayCall<KyIImageDisplay>("SetVisible", [](KyIImageDisplay& d) { d.SetVisible(true); }),
    DisplayCall<KyIImageDisplay>("LockBitBuffer",
                                 [](KyIImageDisplay& d) {
                                   void* pBuffer = nullptr;
                                   d.LockBitBuffer(&pBuffer, 100);
                                 }),
    DisplayCall<KyIImageDisplay>("UnlockBitBuffer", [](KyIImageDisplay& d) { d.UnlockBitBuffer(true); }),
    ProxyService<KyCAPIDialogManager, DialogProxyCallback, KyCDialogBaseManager, KySDialogInfo>("DialogService"),
    ProxyService<KyCAPIMessageBoxRegistryManager, MessageBoxRegistryProxyCallback, KyCMessageBoxRegistryBaseManager,
                 KySMessageBoxData>("MessageBoxService"),
    ProxyService<KyCAPIWorkIndicatorManager, WorkIndicatorProxyCallback, KyCWorkIndicatorManager,
                 SWorkIndicatorMsgData>("WorkIndicatorService"),
};

// The serial of the failure an error callback received; 0 for another one.
int SerialOf(std::exception_ptr failure) {
  // The content of an exception_ptr can only be examined by throwing it again, and the pointer
  // must not be null for that. The result 0 never equals the serial the test uses, so a foreign
  // failure shows up as a mismatch.
  try {
    std::rethrow_exception(failure);
  } catch (const Tagged& e) {
    return e.Serial();
  } catch (...) {
    return 0;
  }
}

TEST_P(CallbackFailureTest, ATargetThatRaisesIsStoppedOrPassedOnAsTheBoundarySays) {
  const CallbackKind& kind = GetParam();
  std::vector<int> handlerErrors, proxyErrors;
  // Both error callbacks are installed for every row, so that a failure reported to the wrong
  // group is seen as well.
  KyCAPIMessageHandlerBase::SetErrorCallback(fe::MakeDelegate<void(KyCAPIMessageHandlerBase&, std::exception_ptr)>(
      [&](KyCAPIMessageHandlerBase&, std::exception_ptr e) { handlerErrors.push_back(SerialOf(e)); }));
  KyCAPICallbackProxyBase::SetErrorCallback(fe::MakeDelegate<void(KyCAPICallbackProxyBase&, std::exception_ptr)>(
      [&](KyCAPICallbackProxyBase&, std::exception_ptr e) { proxyErrors.push_back(SerialOf(e)); }));
  constexpr int kSerial = 4711;
  const bool script = kind.raises == Raises::ScriptFailure;
  // The result must have a name: as a discarded temporary it would run its clean-up at once and
  // leave call without a target.
  const auto keep = kind.arm(*this, [script] {
    if (script)
      throw ScriptFailure(kSerial);
    throw TargetFailure(kSerial);
  });

  // Starts after arming, so the collected lines come from the call itself.
  DebugOutputCapture capture;
  int passedOn = 0;
  // A type_info object lasts until the program ends, so its address may be kept after the
  // exception is gone; the texts have to be copied inside the handler.
  const std::type_info* passedType = nullptr;
  std::wstring passedText;
  std::string passedWhat;
  // Stands in for the native caller. Only Tagged failures are caught; another exception leaves the
  // test body and is reported by GoogleTest as a failure.
  try {
    kind.call(*this);
  } catch (const Tagged& e) {
    passedOn = e.Serial();
    // Gives the class of the object actually thrown, such as ScriptFailure, and not Tagged,
    // because Tagged has virtual functions.
    passedType = &typeid(e);
    // A cast sideways between two bases of the same object; it succeeds when the failure is also
    // an fe::Exception.
    if (auto* exception = dynamic_cast<const fe::Exception*>(&e)) {
      passedText = exception->Message().ToStdWString();
      passedWhat = exception->what();
    }
  }
  const auto lines = capture.GetLines();
  // Searches within the lines, since the output may put other words around the text. The number is
  // spelled out here and in the checks below, so it has to change together with kSerial.
  const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::wstring& line) {
    return line.find(L"target failure 4711") != std::wstring::npos;
  });

  switch (kind.boundary) {
  case Boundary::StopsAtGuiHandler:
    EXPECT_EQ(passedOn, 0) << "the failure reached the run time";
    EXPECT_TRUE(logged);
    // Comparing with a one-element list checks two things: the callback ran exactly once, and it
    // received the very failure that was raised.
    EXPECT_EQ(handlerErrors, std::vector<int>{kSerial});
    EXPECT_TRUE(proxyErrors.empty());
    break;
  case Boundary::StopsAtUserInterface:
    EXPECT_EQ(passedOn, 0) << "the failure reached the run time";
    EXPECT_TRUE(logged);
    EXPECT_EQ(proxyErrors, std::vector<int>{kSerial});
    EXPECT_TRUE(handlerErrors.empty());
    break;
  case Boundary::PassesThrough:
    EXPECT_EQ(passedOn, kSerial) << "the native caller did not receive the failure intact";
    // Still null if nothing was caught; the check above has then already failed, and this avoids a
    // null dereference.
    if (passedType != nullptr) {
      // The exact class is compared, so a failure cut down to a base class or replaced by a
      // similar one does not pass.
      EXPECT_TRUE(*passedType == (script ? typeid(ScriptFailure) : typeid(TargetFailure))) << passedType->name();
    }
    EXPECT_EQ(passedText, L"target failure 4711");
    EXPECT_EQ(passedWhat, "target failure 4711");
    EXPECT_TRUE(handlerErrors.empty());
    EXPECT_TRUE(proxyErrors.empty());
    break;
  }
}

// The index in front keeps the generated names distinct even if two rows were called the same; the
// first row becomes 0_AboutDialog.
INSTANTIATE_TEST_SUITE_P(EveryCallbackKind, CallbackFailureTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<CallbackKind>& info) {
                           return std::to_string(info.index) + "_" + info.param.name;
                         });

} // namespace
