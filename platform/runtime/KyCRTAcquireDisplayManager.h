#pragma once
#include "generated/native/enums/scene.h"
#include "runtime/KyCAcquireDisplayBase.h"
#include "runtime/KyCRTFunctorImpl.h"
#include "runtime/KyIAcquireDisplaySource.h"
#include "runtime/RuntimeThread.h"
#include "runtime/StandInCalls.h"

#include <functional>
#include <future>
#include <shared_mutex>
#include <string_view>

// The run time's acquisition display manager, reached through
// NqSingleton<KyCRTAcquireDisplayManager>. Whenever the acquisition needs the
// display of a target it asks the source that was set last. It holds no
// reference to a display: whoever made the display owns it, and the run time
// uses it only while the source still gives it.
class KyCRTAcquireDisplayManager {
public:
  using DisplayCall = std::function<int(IAcquireDisplay* pDisplay)>;

  KyCRTAcquireDisplayManager();
  KyCRTAcquireDisplayManager(const KyCRTAcquireDisplayManager&) = delete;
  KyCRTAcquireDisplayManager& operator=(const KyCRTAcquireDisplayManager&) = delete;
  ~KyCRTAcquireDisplayManager();

  // Null detaches the source set before. Returns only once no call into the
  // previous source is still running, so that its owner may delete it.
  void SetAcquireDisplaySource(KyIAcquireDisplaySource* pSource);

  // ---- Test controls: the library never calls these. ----

  static constexpr const wchar_t* kName = L"KyCRTAcquireDisplayManager";
  const wchar_t* GetName() const { return kName; }

  KyIAcquireDisplaySource* GetAcquireDisplaySource() const;

  // Asks the source for the target's display, as the acquisition does; null
  // without a source.
  IAcquireDisplay* GetDisplay(KyEDisplayTarget target) const;
  // Asks for the display and hands it (null included) to call, on the
  // calling thread; call's failure passes to the caller.
  int CallDisplay(KyEDisplayTarget target, const DisplayCall& call) const;
  // The same on the run time's own thread; the future gives the answer or the
  // failure that came back.
  std::future<int> CallDisplayOnRuntimeThread(KyEDisplayTarget target, DisplayCall call);

  // A get-image callback as the acquisition hands it to a display: a functor
  // over the run time's implementation, which calls call.
  static KyCGetImageFunctor MakeGetImageCallback(std::function<void(IAcquireDisplay*)> call);

  // The next call of "SetAcquireDisplaySource" throws an NqException.
  void FailNextCall(std::wstring_view operation);
  // Disarms failures and waits for the run time's thread; the source stays,
  // since the library's manager set it once for the whole process.
  void ResetForTests();

private:
  StandInCalls m_Calls;
  // Shared by every ask of the source, exclusive while the source changes.
  mutable std::shared_mutex m_SourceMutex;
  KyIAcquireDisplaySource* m_pSource = nullptr;
  RuntimeThread m_Thread;
};
