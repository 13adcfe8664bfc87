// Two roads a host walks with the acquisition and the native managers: a
// live-view picture written by the run time into the front end's image view,
// and the dialog, message-box and work-indicator managers asking the front
// end through the entry points the services installed.

#include "base/NqSingleton.h"
#include "frontend/ISynchronizeInvoke.h"
#include "runtime/KyCRTAcquireDisplayManager.h"
#include "services/KyCAPIAcquireDisplayManager.h"
#include "services/KyCAPIDialogManager.h"
#include "services/KyCAPIMessageBoxRegistryManager.h"
#include "services/KyCAPIWorkIndicatorManager.h"
#include "services/support/AcquireViews.h"

#include <gmock/gmock.h>

#include <thread>

using namespace KyCommonAPI;
using ::testing::ElementsAre;

namespace {

TEST(AcquisitionDisplayRoadTest, RunTimeWritesALiveViewPictureIntoTheImageViewThroughTheBase) {
  // The displays are set through the front end's manager and found through the run time's, so the
  // test crosses the whole bridge between them.
  auto& manager = Acquire::KyCAPIAcquireDisplayManager::Instance();
  auto& runTime = NqSingleton<KyCRTAcquireDisplayManager>::GetInstance();
  fe::OwnerThread ui;
  auto acquire = fe::New<TestAcquireView>();
  auto image = fe::New<TestImageView>();
  acquire->pOwner = &ui;
  image->pOwner = &ui;
  // Makes the acquire view run the get-image callback through its owner thread; the comparison of
  // writer with ui.ThreadId() depends on it.
  acquire->invokeOnNewImage = true;
  // The displays are set, and later removed, on the thread that owns the views.
  ui.Invoke([&] { manager.SetDisplays(Consts::KyEDisplayTarget::eDT_LiveView, acquire, image, true); });

  // The run time, on its own thread: a get-image callback that writes a
  // picture of 2 x 2 pixels, then the news that an image is there.
  std::thread::id writer;
  // The callbacks capture locals by reference, so the test must wait on this result before it
  // reads them or leaves.
  auto announced =
      runTime.CallDisplayOnRuntimeThread(KyEDisplayTarget::eDT_LiveView, [&](IAcquireDisplay* pDisplay) {
        // Without a display the answer is 0, and the assertion on 1 below ends the test.
        if (pDisplay == nullptr)
          return 0;
        // Bgr24 takes 3 bytes a pixel, which is why a row of two pixels below has 6 bytes.
        pDisplay->SetPixelFormat(KyEPixelFormat::Bgr24);
        KyCGetImageFunctor getImage =
            KyCRTAcquireDisplayManager::MakeGetImageCallback([&](IAcquireDisplay* p) {
              writer = std::this_thread::get_id();
              ULONG stride = 0;
              unsigned char* pBuffer = p->LockBitBuffer(CSize(2, 2), &stride, 100);
              if (pBuffer == nullptr)
                return;
              const unsigned char rows[2][6] = {{10, 11, 12, 13, 14, 15}, {20, 21, 22, 23, 24, 25}};
              // The second argument is the row and the last one the width in pixels, not bytes: 2
              // pixels copy 6 bytes.
              p->WritePixels(pBuffer, 0, rows[0], 2);
              p->WritePixels(pBuffer, 1, rows[1], 2);
              p->UnlockBitBuffer(true);
            });
        // The callback has to be in place before the announcement, because the announcement is
        // what makes the view call it.
        pDisplay->SetGetImageCallback(getImage);
        pDisplay->OnNewImageAvailable(true);
        return 1;
      });
  ASSERT_EQ(announced.get(), 1);

  // The view invoked the callback on its own thread, and finds the pixels.
  EXPECT_EQ(acquire->invokeAnswers, 1);
  EXPECT_EQ(writer, ui.ThreadId());
  EXPECT_EQ(image->lastInit.width, 2);
  EXPECT_EQ(image->lastInit.pixelFormat, Consts::KyEPixelFormat::Bgr24);
  // Two rows of 6 bytes follow each other directly, 12 in all, with no padding between them.
  EXPECT_THAT(image->buffer, ElementsAre(10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25));
  EXPECT_TRUE(image->lastUnlockValid);
  EXPECT_FALSE(image->locked);

  ui.Invoke([&] { EXPECT_TRUE(manager.RemoveDisplays(Consts::KyEDisplayTarget::eDT_LiveView)); });
  // After the removal the run time must no longer find a display for this target.
  EXPECT_EQ(runTime.GetDisplay(KyEDisplayTarget::eDT_LiveView), nullptr);
}

TEST(ServicesRoadTest, NativeManagersCallThroughTheirInstalledPointers) {
  std::vector<std::wstring> dialogs, boxes, work;
  KyCAPIDialogManager::Instance().RegisterProxyCallback(
      fe::New<DialogProxyCallback>([&](const fe::Ref<Consts::KySDialogInfo>& data) {
        dialogs.push_back(data->m_sID.ToStdWString() + L" " + data->m_sHeader.ToStdWString());
        // The delegate's answer has to travel back through the native entry point; CallCallback is
        // expected to return this same 2.
        return 2;
      }));
  KyCAPIMessageBoxRegistryManager::Instance().RegisterProxyCallback(
      fe::New<MessageBoxRegistryProxyCallback>([&](const fe::Ref<Consts::KySMessageBoxData>& data) {
        boxes.push_back(data->sCaption.ToStdWString());
        // The target answers with the front end's enumeration, while the native caller below
        // receives the native one of the same meaning.
        return Consts::EMessageBoxResult::eMBR_Retry;
      }));
  std::thread::id indicatorThread;
  KyCAPIWorkIndicatorManager::Instance().RegisterProxyCallback(
      fe::New<WorkIndicatorProxyCallback>([&](const fe::Ref<Consts::SWorkIndicatorMsgData>& data) {
        indicatorThread = std::this_thread::get_id();
        work.push_back(data->sID.ToStdWString() + L" " + std::to_wstring(data->iProgress));
      }));

  KySDialogInfo dialog;
  dialog.m_sID = CString(L"calibrate");
  dialog.m_sHeader = CString(L"Camera");
  EXPECT_EQ(NqSingleton<KyCDialogBaseManager>::GetInstance().CallCallback(dialog), 2);

  KySMessageBoxData box;
  box.sCaption = CString(L"Scan lost");
  EXPECT_EQ(NqSingleton<KyCMessageBoxRegistryBaseManager>::GetInstance().CallCallback(box),
            EMessageBoxResult::eMBR_Retry);

  // Calls from a thread the front end knows nothing about; the delegate is expected to run right
  // there and not be moved to another thread.
  std::thread native([] {
    SWorkIndicatorMsgData data;
    data.sID = CString(L"mill");
    data.iProgress = 55;
    NqSingleton<KyCWorkIndicatorManager>::GetInstance().CallCallback(data);
  });
  // Taken before join, because a joined std::thread reports the empty id.
  const std::thread::id nativeId = native.get_id();
  // The join also orders the callback's writes to work and indicatorThread before the reads below.
  native.join();

  EXPECT_THAT(dialogs, ElementsAre(L"calibrate Camera"));
  EXPECT_THAT(boxes, ElementsAre(L"Scan lost"));
  EXPECT_THAT(work, ElementsAre(L"mill 55"));
  EXPECT_EQ(indicatorThread, nativeId);
}

} // namespace
