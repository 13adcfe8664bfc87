/*
 * Checks the manager that keeps an acquire view and an image view together under a display target
 * and lets the run time find them through a source object. The tests register pairs through Set
 * and then look from several sides: the manager's getters, the display the run time finds, the
 * journals and handler counts of the views, and the property changes reported. Manager, item and
 * views have separate lifetimes, and several tests hold an item or count handles to show who still
 * owns what.
 */
#include "frontend/Exception.h"
#include "support/AcquireFixture.h"

#include <gmock/gmock.h>

using namespace KyCommonAPI;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using AcquireDisplayManagerTest = AcquireFixture;

TEST_F(AcquireDisplayManagerTest, ConstructionHandsTheRunTimeASourceThatFindsOnlyRegisteredTargets) {
  // The source is in place before any target is registered; asking it for an unknown target gives
  // null, not an error.
  ASSERT_NE(RunTime().GetAcquireDisplaySource(), nullptr);
  EXPECT_EQ(Found(KyEDisplayTarget::eDT_LiveView), nullptr);

  Views live;
  Set(Target::eDT_LiveView, live, true);
  IAcquireDisplay* pDisplay = Found(KyEDisplayTarget::eDT_LiveView);
  ASSERT_NE(pDisplay, nullptr);
  // The run time gets the item's own native object, and that object leads on to the image display
  // of the same item.
  EXPECT_EQ(pDisplay, Mgr().GetCItem(Target::eDT_LiveView)->NativeAcquireDisplay());
  EXPECT_EQ(pDisplay->GetImageDisplay(), Mgr().GetCItem(Target::eDT_LiveView)->NativeImageDisplay());
  EXPECT_EQ(Found(KyEDisplayTarget::eDT_Image), nullptr);
  EXPECT_EQ(Mgr().Items()->Count(), 1u);
  EXPECT_TRUE(Mgr().GetCItem(Target::eDT_LiveView)->IsLiveView());
}

TEST_F(AcquireDisplayManagerTest, SetDisplaysChecksArgumentsThenContent) {
  Views held, other;
  // This pair occupies the target during the whole test, so valid arguments below collide with it.
  Set(Target::eDT_LiveView, held, true);

  struct Case {
    fe::Ref<Acquire::KyIAPIAcquireDisplay> acquire;
    fe::Ref<Acquire::KyIAPIImageDisplay> image;
    const wchar_t* paramName; // null: the content error
  };
  // The acquire view is checked before the image view, so two nulls name clrAcquireDisplay. In the
  // last three cases one differing view is enough for a conflict, as with held.acquire beside
  // other.image.
  const Case cases[] = {
      {nullptr, nullptr, L"clrAcquireDisplay"},     {nullptr, other.image, L"clrAcquireDisplay"},
      {other.acquire, nullptr, L"clrImageDisplay"}, {other.acquire, other.image, nullptr},
      {held.acquire, other.image, nullptr},         {other.acquire, held.image, nullptr},
  };
  for (const Case& c : cases) {
    if (c.paramName != nullptr) {
      try {
        Mgr().SetDisplays(Target::eDT_LiveView, c.acquire, c.image, true);
        ADD_FAILURE() << "expected an argument-null error";
      } catch (const fe::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName().View(), c.paramName);
      }
    } else {
      try {
        Mgr().SetDisplays(Target::eDT_LiveView, c.acquire, c.image, false);
        ADD_FAILURE() << "expected the content error";
      } catch (const fe::InvalidOperationException& e) {
        EXPECT_EQ(e.Message().View(),
                  L"KyCAPIAcquireDisplayManager has an Item with eDT_LiveView and another Content");
      }
    }
  }
  // The refusals left the first pair registered and did not call the other views, whose journals
  // stay empty.
  EXPECT_EQ(Mgr().Items()->Count(), 1u);
  EXPECT_EQ(Mgr().GetAcquireDisplay(Target::eDT_LiveView), held.acquire);
  EXPECT_THAT(other.acquire->journal.Lines(), IsEmpty());
  EXPECT_THAT(other.image->journal.Lines(), IsEmpty());
}

TEST_F(AcquireDisplayManagerTest, SameViewsAgainChangeAndReportNothing) {
  Views views;
  views.image->visible = true;
  int iCollectionChanges = 0;
  Mgr().Items()->CollectionChanged.Add(fe::New<fe::NotifyCollectionChangedEventHandler>(
      [&](fe::Object*, const fe::Ref<fe::NotifyCollectionChangedEventArgs>&) { ++iCollectionChanges; }));

  Set(Target::eDT_LiveView, views, true);
  IAcquireDisplay* pFirst = Found(KyEDisplayTarget::eDT_LiveView);
  EXPECT_EQ(iCollectionChanges, 1);
  // The image view was visible before it was registered, so adding it turns both flags true at
  // once.
  EXPECT_THAT(m_aPropertyChanges, ElementsAre(L"IsAnyLiveViewVisible", L"IsAnyViewVisible"));

  m_aPropertyChanges.clear();
  // The same pair is accepted again, but the new live-view argument has no effect: false is passed
  // here and IsLiveView still gives true below.
  Set(Target::eDT_LiveView, views, false);
  EXPECT_EQ(iCollectionChanges, 1);
  EXPECT_THAT(m_aPropertyChanges, IsEmpty());
  EXPECT_EQ(Found(KyEDisplayTarget::eDT_LiveView), pFirst);
  EXPECT_TRUE(Mgr().GetCItem(Target::eDT_LiveView)->IsLiveView());
  EXPECT_THAT(views.acquire->journal.Lines(), ElementsAre("SetGetImageCallback"));
  // A second subscription would run the handler twice for one visibility change.
  EXPECT_EQ(views.image->visibleChanged.Count(), 1u);
}

TEST_F(AcquireDisplayManagerTest, ViewFailingToTakeItsCallbackFailsSetDisplaysAndLeavesNothing) {
  Views views;
  // The view throws when it is handed its callback, so SetDisplays has to undo what it has built
  // up to then.
  views.acquire->failNext = "SetGetImageCallback";
  EXPECT_THROW(Set(Target::eDT_Image, views, false), ViewFailure);

  EXPECT_EQ(Mgr().Items()->Count(), 0u);
  EXPECT_EQ(Found(KyEDisplayTarget::eDT_Image), nullptr);
  EXPECT_EQ(views.image->visibleChanged.Count(), 0u);
  // No native object kept a handle of either view.
  EXPECT_EQ(views.acquire.use_count(), 1);
  // The one handle left is the test's own, in views.
  EXPECT_EQ(views.image.use_count(), 1);

  // The target is free: the views work once the failure is gone.
  Set(Target::eDT_Image, views, false);
  EXPECT_NE(Found(KyEDisplayTarget::eDT_Image), nullptr);
}

TEST_F(AcquireDisplayManagerTest, RemoveDisplaysForgetsTheItemWithoutDisposingIt) {
  Views views;
  views.image->visible = true;
  Set(Target::eDT_LiveView, views, true);
  // Keeps the item alive after its removal, so that it can be examined below.
  const fe::Ref<Manager::CItem> item = Mgr().GetCItem(Target::eDT_LiveView);
  m_aPropertyChanges.clear();

  EXPECT_TRUE(Mgr().RemoveDisplays(Target::eDT_LiveView));
  // The result tells whether an item was there to remove, hence false the second time.
  EXPECT_FALSE(Mgr().RemoveDisplays(Target::eDT_LiveView));

  EXPECT_EQ(Found(KyEDisplayTarget::eDT_LiveView), nullptr);
  EXPECT_EQ(Mgr().Items()->Count(), 0u);
  EXPECT_EQ(views.image->visibleChanged.Count(), 0u);
  // The only visible view left with the item, so both flags fall to false and both are reported.
  EXPECT_THAT(m_aPropertyChanges, ElementsAre(L"IsAnyLiveViewVisible", L"IsAnyViewVisible"));
  fe::Ref<Acquire::KyIAPIAcquireDisplay> acquire;
  fe::Ref<Acquire::KyIAPIImageDisplay> image;
  EXPECT_FALSE(Mgr().GetDisplays(Target::eDT_LiveView, acquire, image));
  EXPECT_EQ(acquire, nullptr);
  EXPECT_EQ(image, nullptr);
  // Still whole: its release is the holder's.
  EXPECT_NE(item->NativeAcquireDisplay(), nullptr);
  EXPECT_NE(item->NativeImageDisplay(), nullptr);
}

TEST_F(AcquireDisplayManagerTest, VisibilityWalkReportsLiveViewBeforeAnyViewEachOnlyWhenChanged) {
  Views live, image;
  Set(Target::eDT_LiveView, live, true);
  Set(Target::eDT_Image, image, false);
  // Both views are hidden when registered, so neither flag changes.
  EXPECT_THAT(m_aPropertyChanges, IsEmpty());

  struct Step {
    fe::Ref<TestImageView> view;
    bool visible;
    std::vector<std::wstring> reported;
    bool anyLive, any;
  };
  // Each step starts from the state the one before left. In the third the image view hides while
  // the live view still shows, so both flags stay true and nothing is reported; in the fourth the
  // last visible view goes and both fall.
  const Step steps[] = {
      {image.image, true, {L"IsAnyViewVisible"}, false, true},
      {live.image, true, {L"IsAnyLiveViewVisible"}, true, true},
      {image.image, false, {}, true, true},
      {live.image, false, {L"IsAnyLiveViewVisible", L"IsAnyViewVisible"}, false, false},
      {live.image, true, {L"IsAnyLiveViewVisible", L"IsAnyViewVisible"}, true, true},
  };
  for (const Step& step : steps) {
    m_aPropertyChanges.clear();
    step.view->SetVisible(step.visible);
    // Compares order as well as content: the live-view name has to come first when both change.
    EXPECT_EQ(m_aPropertyChanges, step.reported);
    EXPECT_EQ(Mgr().IsAnyLiveViewVisible(), step.anyLive);
    EXPECT_EQ(Mgr().IsAnyViewVisible(), step.any);
  }
}

TEST_F(AcquireDisplayManagerTest, GettersHandOutTheViewsOfATarget) {
  Views views;
  Set(Target::eDT_CameraConfigView, views, false);
  fe::Ref<Acquire::KyIAPIAcquireDisplay> acquire;
  fe::Ref<Acquire::KyIAPIImageDisplay> image;
  EXPECT_TRUE(Mgr().GetDisplays(Target::eDT_CameraConfigView, acquire, image));
  EXPECT_EQ(acquire, views.acquire);
  EXPECT_EQ(image, views.image);
  EXPECT_EQ(Mgr().GetAcquireDisplay(Target::eDT_CameraConfigView), views.acquire);
  EXPECT_EQ(Mgr().GetImageDisplay(Target::eDT_CameraConfigView), views.image);
  EXPECT_EQ(Mgr().GetImageDisplay(Target::eDT_PanoramaRecordView), nullptr);
  EXPECT_EQ(Mgr().GetCItem(Target::eDT_PanoramaRecordView), nullptr);
}

TEST_F(AcquireDisplayManagerTest, DisposeDetachesAndDeletesTheSourceOnceAndLeavesItemsWhole) {
  Views views;
  Set(Target::eDT_LiveView, views, true);
  const fe::Ref<Manager::CItem> item = Mgr().GetCItem(Target::eDT_LiveView);

  Mgr().Dispose();
  // Must add nothing: the journal below holds one setting and one clearing of the source.
  Mgr().Dispose();

  EXPECT_EQ(RunTime().GetAcquireDisplaySource(), nullptr);
  // The source at construction, then null once.
  const auto calls = StandInJournal::Instance().GetEntriesOf(KyCRTAcquireDisplayManager::kName);
  ASSERT_EQ(calls.size(), 2u);
  // The detail is the pointer written as text, so comparing it with the text of null tells setting
  // from clearing.
  EXPECT_NE(calls[0].sDetail, StandInPointerText(nullptr));
  EXPECT_EQ(calls[1].sDetail, StandInPointerText(nullptr));
  EXPECT_EQ(Mgr().Items(), nullptr);
  // The getter accepts the run time's target enumeration too, and both forms give null after
  // disposal.
  EXPECT_EQ(Mgr().GetAcquireDisplay(KyEDisplayTarget::eDT_LiveView), nullptr);
  EXPECT_EQ(Mgr().GetAcquireDisplay(Target::eDT_LiveView), nullptr);
  EXPECT_EQ(Mgr().GetImageDisplay(Target::eDT_LiveView), nullptr);
  EXPECT_EQ(Mgr().GetCItem(Target::eDT_LiveView), nullptr);
  fe::Ref<Acquire::KyIAPIAcquireDisplay> acquire;
  fe::Ref<Acquire::KyIAPIImageDisplay> image;
  EXPECT_FALSE(Mgr().GetDisplays(Target::eDT_LiveView, acquire, image));
  EXPECT_FALSE(Mgr().RemoveDisplays(Target::eDT_LiveView));
  // Disposing the manager does not dispose its items; a holder still finds the native object in
  // place.
  EXPECT_NE(item->NativeAcquireDisplay(), nullptr);

  // After disposal the views come first, then the state.
  EXPECT_THROW(Mgr().SetDisplays(Target::eDT_Image, nullptr, views.image, false), fe::ArgumentNullException);
  try {
    // Both views are given, so the call gets past the argument checks and reaches the check of the
    // state.
    Mgr().SetDisplays(Target::eDT_Image, views.acquire, views.image, false);
    FAIL() << "expected the not-init error";
  } catch (const fe::NullReferenceException& e) {
    EXPECT_EQ(e.Message().View(), L"KyCAPIAcquireDisplayManager is not init");
  }
  // A visibility change of a view still subscribed reports nothing now.
  views.image->SetVisible(true);
  // The list was not cleared in this test, so this also shows that Dispose itself reported
  // nothing.
  EXPECT_THAT(m_aPropertyChanges, IsEmpty());
}

TEST_F(AcquireDisplayManagerTest, ItemDisposalDeletesItsNativeObjectsOnce) {
  Views views;
  Set(Target::eDT_Image, views, false);
  fe::Ref<Manager::CItem> item = Mgr().GetCItem(Target::eDT_Image);
  ASSERT_TRUE(Mgr().RemoveDisplays(Target::eDT_Image));
  // Counted after the removal, so that a later drop can only come from the item's disposal.
  const long acquireHandles = views.acquire.use_count();
  const long imageHandles = views.image.use_count();

  item->Dispose();
  EXPECT_EQ(item->NativeAcquireDisplay(), nullptr);
  EXPECT_EQ(item->NativeImageDisplay(), nullptr);
  // Each native object let go of its view; the item still names both.
  EXPECT_EQ(views.acquire.use_count(), acquireHandles - 1);
  EXPECT_EQ(views.image.use_count(), imageHandles - 1);
  // The view keeps its callback after the native object is deleted; invoking it has to give false
  // and not reach that object.
  EXPECT_FALSE(views.acquire->callback->Invoke());

  // A repeated disposal must not delete again, and dropping the item then gives up its remaining
  // handles.
  item->Dispose();
  item.reset();
  EXPECT_EQ(views.acquire.use_count(), 1);
  EXPECT_EQ(views.image.use_count(), 1);
}

} // namespace
