#pragma once

#include "runtime/CallbackRegistry.h"
#include "runtime/KyCCallbackBase.h"
#include "runtime/RuntimeThread.h"
#include "runtime/StandInCalls.h"

#include "native/Win32Handles.h"

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

class KyCRTMessageBase;
class KyCD3DImageSceneBase;
// Comes from the schema; the run time needs only its 32-bit values.
enum class ED3DImageScenes : int32_t;

// Every call a run time takes, for the journal and for failures on demand.
enum class CommonRTOperation : int32_t {
  InitInstance,
  ExitInstance,
  StartGUI,
  StopGUI,
  CheckStartupConditions,
  GetAppRequirementsDetailCode,
  IsAppRequirements,
  RegisterCallback,
  UnregisterCallback,
  PostWorkflowMessageMapCAD,
  PostWorkflowMessageMapLevel2Mill,
  PostWorkflowMessageMapLevel3Restoration,
  Post,
  Send,
  CreateD3DImageScene,
  GetD3DImageScene,
  DestroyD3DImageScene,
};

const wchar_t* GetCommonRTOperationName(CommonRTOperation eOperation);

// What the run time answers; tests script these.
struct CommonRTAnswers {
  bool bInitInstance = true;
  int iExitInstance = 0;
  bool bStartGUI = true;
  bool bStopGUI = true;
  bool bCheckStartupConditions = true;
  bool bIsAppRequirements = true;
  int iAppRequirementsDetailCode = 0;
};

// A registered callback entry as the run time keeps it.
using CommonRTRegistration = CallbackRegistration;

// One message that reached the run time: a posted or sent native message (a
// copy of it), or a workflow-map value posted on its own.
struct CommonRTMessageRecord {
  CommonRTOperation eOperation = CommonRTOperation::Post;
  std::wstring sName; // the message's class name, or the workflow-map enumeration's name
  std::shared_ptr<const KyCRTMessageBase> pMessage; // null for a workflow-map value
  int32_t iValue = 0;                               // the workflow-map value
};

// What the two run times, KyCCommonRT and its partner TzVerivoCommonRT, share:
// start and stop, the requirement queries, the callback registry with its
// deliveries, and what arrives through posted and sent messages. Every call is
// written to the process-wide StandInJournal under the run time's name.
//
// Deliveries and unregistration: UnregisterCallback returns only once no
// delivery to the removed entry is running on another thread, and none can
// start any more. A delivery that unregisters its own entry from inside the
// callback is not waited for (it is the caller), so that call cannot deadlock.
class CommonRTStandIn {
public:
  CommonRTStandIn(const CommonRTStandIn&) = delete;
  CommonRTStandIn& operator=(const CommonRTStandIn&) = delete;

  bool InitInstance();
  int ExitInstance();
  bool StartGUI();
  bool StopGUI();
  bool CheckStartupConditions();

  virtual int GetAppRequirementsDetailCode();
  virtual bool IsAppRequirements();
  // Non-zero when accepted. The run time keeps its own copy of the name and
  // the function pointer; the callback object may die when the call returns.
  virtual int RegisterCallback(KyCCallbackBase& callback);
  // Removes one entry registered with the same name and function pointer.
  virtual void UnregisterCallback(KyCCallbackBase& callback);

  // The 3D image scenes, one per id (main and 3D preview). Creation fails
  // (NqException) for any other id and for a parent that is not a window; a
  // scene of the same id that exists already is destroyed first. The scene
  // gets the parent as its device window. Getting a scene that does not
  // exist fails; destroying one that does not exist does nothing.
  KyCD3DImageSceneBase& CreateD3DImageScene(const ED3DImageScenes& eScene, const HWND& hParent,
                                            const int& iWidth, const int& iHeight);
  KyCD3DImageSceneBase& GetD3DImageScene(const ED3DImageScenes& eScene);
  void DestroyD3DImageScene(const ED3DImageScenes& eScene);

  // Where KyCRTMessageBase::Post and Send hand their message.
  void AcceptMessage(CommonRTOperation eOperation, const KyCRTMessageBase& message);

  // ---- Test controls: the library never calls these. ----

  const wchar_t* GetName() const { return m_pszName; }

  void SetAnswers(const CommonRTAnswers& answers);
  CommonRTAnswers GetAnswers() const;

  // The registered entries in registration order.
  std::vector<CommonRTRegistration> GetRegistrations() const;
  size_t CountRegistrations(const wchar_t* pszName) const;

  // Messages and workflow-map values posted or sent to this run time, in order.
  std::vector<CommonRTMessageRecord> GetMessages() const;

  // The next RegisterCallback answers 0 and keeps nothing (counts up when
  // called more than once).
  void RefuseNextRegistration();

  // The next call of the operation throws an NqException instead of doing
  // its work.
  void FailNextCall(CommonRTOperation eOperation);

  // Calls every entry registered under Callback's class name, in registration
  // order, on the calling thread, with args... passed on as lvalues (a message
  // the callback may change). Entries registered during the delivery are not
  // reached; entries removed during it are skipped. A failure of a callback
  // ends the delivery and reaches the caller. Returns the number of calls.
  template <class Callback, class... Args> int Deliver(Args&&... args);

  // The same on the run time's own thread; the arguments are copied first and
  // live until the delivery ends. The future gives the number of calls or the
  // failure.
  template <class Callback, class... Args> std::future<int> DeliverOnRuntimeThread(Args&&... args);

  // The scene of that id, or null; no journal line.
  KyCD3DImageSceneBase* FindD3DImageScene(ED3DImageScenes eScene) const;
  size_t CountD3DImageScenes() const;

  // Lets the run time's thread finish what is queued and joins it.
  void StopRuntimeThread();

  // Back to the state after construction: no entries, no messages, default
  // answers, nothing armed, no scenes; the run time's thread joined.
  void ResetForTests();

protected:
  explicit CommonRTStandIn(const wchar_t* pszName);
  ~CommonRTStandIn();

  void AcceptWorkflowMapPost(CommonRTOperation eOperation, const wchar_t* pszEnumName, int32_t iValue);

private:
  // Throws when a failure is armed for the call, else records it.
  void Enter(CommonRTOperation eOperation, std::wstring_view detail);

  const wchar_t* m_pszName;
  StandInCalls m_Calls;
  CallbackRegistry m_Callbacks;

  mutable std::mutex m_Mutex;
  CommonRTAnswers m_Answers;
  std::vector<CommonRTMessageRecord> m_aMessages;
  std::map<ED3DImageScenes, std::unique_ptr<KyCD3DImageSceneBase>> m_aScenes;

  // Last member: joined first on destruction, while the rest still exists.
  RuntimeThread m_RuntimeThread;
};

template <class Callback, class... Args> int CommonRTStandIn::Deliver(Args&&... args) {
  return m_Callbacks.Deliver<Callback>(std::forward<Args>(args)...);
}

template <class Callback, class... Args>
std::future<int> CommonRTStandIn::DeliverOnRuntimeThread(Args&&... args) {
  std::packaged_task<int()> task(
      [this, arguments = std::tuple<std::decay_t<Args>...>(std::forward<Args>(args)...)]() mutable {
        return std::apply([this](auto&... values) { return this->template Deliver<Callback>(values...); },
                          arguments);
      });
  return m_RuntimeThread.Run(std::move(task));
}
