/*
 * Puts the display manager under load from two sides: three worker threads keep asking the run
 * time for displays while changes to the manager go through one owner thread. The two lasting
 * targets are registered before the workers start, so a null for either counts as an error. The
 * workers are joined before the counters and the final item count are checked.
 */
#include "frontend/ISynchronizeInvoke.h"
#include "runtime/KyCRTAcquireDisplayManager.h"
#include "support/AcquireFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace KyCommonAPI;

namespace {

using AcquireDisplayManagerConcurrencyTest = AcquireFixture;

// Run-time threads ask for their displays and call them while the
// user-interface thread adds and removes other targets; the views reach the
// user-interface thread themselves.
TEST_F(AcquireDisplayManagerConcurrencyTest, RunTimeThreadsUseTheirDisplaysWhileOtherTargetsComeAndGo) {
  fe::OwnerThread ui;
  auto onUi = [&](auto&& call) { ui.Invoke(call); };
  Views live, panorama;
  for (Views* views : {&live, &panorama}) {
    // Set before registration, so that the views know their owner when the manager first calls
    // them.
    views->acquire->pOwner = &ui;
    views->image->pOwner = &ui;
  }
  onUi([&] {
    Set(Target::eDT_LiveView, live, true);
    Set(Target::eDT_PanoramaRecordView, panorama, false);
  });

  std::atomic<bool> stop{false};
  std::atomic<int> missing{0}, calls{0}, transientSeen{0};
  auto useDisplay = [&](KyEDisplayTarget target) {
    for (unsigned int i = 0; !stop.load(); ++i) {
      RunTime().CallDisplay(target, [&](IAcquireDisplay* p) {
        if (p == nullptr) {
          ++missing;
          return 0;
        }
        p->SetInfoState(i);
        p->OnNewImageAvailable(false);
        ++calls;
        return 1;
      });
    }
  };
  std::vector<std::thread> runTime;
  runTime.emplace_back(useDisplay, KyEDisplayTarget::eDT_LiveView);
  runTime.emplace_back(useDisplay, KyEDisplayTarget::eDT_PanoramaRecordView);
  // Only asks: a display of a target that comes and goes must not be called.
  runTime.emplace_back([&] {
    while (!stop.load())
      if (RunTime().GetDisplay(KyEDisplayTarget::eDT_Image) != nullptr)
        ++transientSeen;
  });

  for (int i = 0; i < 200; ++i) {
    // Declared outside both calls, so the views outlive their registration in this round.
    Views image, config;
    onUi([&] {
      Set(Target::eDT_Image, image, false);
      Set(Target::eDT_CameraConfigView, config, false);
    });
    onUi([&] {
      Mgr().RemoveDisplays(Target::eDT_Image);
      Mgr().RemoveDisplays(Target::eDT_CameraConfigView);
    });
  }
  // The 200 rounds may end before the workers got going, so stopping waits until 400 calls were
  // made.
  while (calls.load() < 400)
    std::this_thread::yield();
  stop = true;
  // The workers use ui and the counters by reference and must end before these go out of scope.
  for (std::thread& t : runTime)
    t.join();

  EXPECT_EQ(missing.load(), 0);
  // Live view and panorama remain; each round removed the two targets it added.
  onUi([&] { EXPECT_EQ(Mgr().Items()->Count(), 2u); });
  EXPECT_EQ(RunTime().GetDisplay(KyEDisplayTarget::eDT_Image), nullptr);
}

} // namespace
