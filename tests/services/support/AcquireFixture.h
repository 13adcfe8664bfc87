#pragma once
#include "base/NqSingleton.h"
#include "runtime/KyCRTAcquireDisplayManager.h"
#include "runtime/StandInJournal.h"
#include "services/KyCAPIAcquireDisplayManager.h"
#include "support/AcquireViews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The acquisition display manager with the run time's stand-in: views to
// register, and what the manager reported.
class AcquireFixture : public ::testing::Test {
protected:
  using Manager = KyCommonAPI::Acquire::KyCAPIAcquireDisplayManager;
  using Target = KyCommonAPI::Consts::KyEDisplayTarget;

  struct Views {
    fe::Ref<TestAcquireView> acquire = fe::New<TestAcquireView>();
    fe::Ref<TestImageView> image = fe::New<TestImageView>();
  };

  void SetUp() override {
    RunTime().ResetForTests();
    StandInJournal::Instance().Clear();
    Mgr().AddPropertyChanged(m_onPropertyChanged);
  }
  void TearDown() override {
    Mgr().RemovePropertyChanged(m_onPropertyChanged);
    RunTime().ResetForTests();
  }

  static Manager& Mgr() { return Manager::Instance(); }
  static KyCRTAcquireDisplayManager& RunTime() {
    return NqSingleton<KyCRTAcquireDisplayManager>::GetInstance();
  }

  void Set(Target target, const Views& views, bool isLiveView) {
    Mgr().SetDisplays(target, views.acquire, views.image, isLiveView);
  }
  // What the run time finds for the target through the source it was given.
  static IAcquireDisplay* Found(KyEDisplayTarget target) { return RunTime().GetDisplay(target); }

  std::vector<std::wstring> m_aPropertyChanges;

private:
  fe::Ref<fe::PropertyChangedEventHandler> m_onPropertyChanged = fe::New<fe::PropertyChangedEventHandler>(
      [this](fe::Object*, const fe::Ref<fe::PropertyChangedEventArgs>& e) {
        m_aPropertyChanges.push_back(e->PropertyName().ToStdWString());
      });
};
