#pragma once
#include "frontend/Event.h"
#include "frontend/Object.h"
#include "frontend/ObservableCollection.h"
#include "frontend/PropertyChanged.h"
#include "frontend/SnapshotCell.h"
#include "generated/native/enums/scene.h"
#include "generated/twin/enums/scene.h"
#include "services/KyCAcquireDisplayImpl.h"
#include "services/KyCAcquireDisplaySourceImpl.h"
#include "services/KyCImageDisplayImpl.h"
#include "services/KyIAPIAcquireDisplay.h"
#include "services/KyIAPIImageDisplay.h"

#include <atomic>
#include <memory>
#include <vector>

namespace KyCommonAPI::Acquire {

// Hosts the acquisition displays: per display target the front end registers
// its acquisition view and its image view, and the run time reaches them
// through two native display objects, which it finds through the display
// source that this manager hands it. Also tells whether any image view, and
// whether any live-view image view, is visible.
//
// The front end uses the manager on its user-interface thread; the run time
// asks for displays on its own threads, and reads a table of them that every
// change replaces as a whole, without a lock.
class KyCAPIAcquireDisplayManager final : public fe::Object, public fe::INotifyPropertyChanged {
public:
  FE_DECLARE_TYPE()

  // The two views of one target and the native objects made for them.
  class CItem final : public fe::Object {
  public:
    FE_DECLARE_TYPE()

    // The view's failure in taking its get-image callback passes to the
    // caller, with nothing left behind.
    CItem(Consts::KyEDisplayTarget target, fe::Ref<KyIAPIAcquireDisplay> clrAcquireDisplay,
          fe::Ref<KyIAPIImageDisplay> clrImageDisplay, bool isLiveView);
    ~CItem() override;
    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;

    Consts::KyEDisplayTarget Target() const noexcept { return m_target; }
    const fe::Ref<KyIAPIAcquireDisplay>& AcquireDisplay() const noexcept { return m_clrAcquireDisplay; }
    const fe::Ref<KyIAPIImageDisplay>& ImageDisplay() const noexcept { return m_clrImageDisplay; }
    bool IsLiveView() const noexcept { return m_isLiveView; }

    // Deletes the native acquisition display, then lets go of the image view
    // and deletes the native image display; a second call does nothing.
    void Dispose();

    // The native objects; null once disposed.
    IAcquireDisplay* NativeAcquireDisplay() const noexcept { return m_pAcquireDisplay.get(); }
    KyCImageDisplayImpl* NativeImageDisplay() const noexcept { return m_pImageDisplay.get(); }

  private:
    Consts::KyEDisplayTarget m_target;
    fe::Ref<KyIAPIAcquireDisplay> m_clrAcquireDisplay;
    fe::Ref<KyIAPIImageDisplay> m_clrImageDisplay;
    bool m_isLiveView;
    std::unique_ptr<IAcquireDisplay> m_pAcquireDisplay;
    // Deleted as its own class: its interface has no virtual destructor.
    std::unique_ptr<KyCImageDisplayImpl> m_pImageDisplay;
  };

  using ItemList = fe::ObservableCollection<CItem>;

  // Created on the first call, and never destroyed: the run time holds its
  // display source to the end of the process.
  static KyCAPIAcquireDisplayManager& Instance();

  KyCAPIAcquireDisplayManager(const KyCAPIAcquireDisplayManager&) = delete;
  KyCAPIAcquireDisplayManager& operator=(const KyCAPIAcquireDisplayManager&) = delete;

  // Null after disposal.
  const fe::Ref<ItemList>& Items() const noexcept { return m_items; }
  bool IsAnyLiveViewVisible() const noexcept { return m_isAnyLiveViewVisible; }
  bool IsAnyViewVisible() const noexcept { return m_isAnyViewVisible; }

  void AddPropertyChanged(const fe::Ref<fe::PropertyChangedEventHandler>& handler) override;
  void RemovePropertyChanged(const fe::Ref<fe::PropertyChangedEventHandler>& handler) override;

  // Registers the two views of a target. The same two views again change
  // nothing; other views for a target that has an item raise. Nothing
  // changes when it raises.
  void SetDisplays(Consts::KyEDisplayTarget target, const fe::Ref<KyIAPIAcquireDisplay>& clrAcquireDisplay,
                   const fe::Ref<KyIAPIImageDisplay>& clrImageDisplay, bool isLiveView);
  // Forgets the target's item without disposing it; false when there is none.
  bool RemoveDisplays(Consts::KyEDisplayTarget target);
  // False, handing out nothing, when the target has no item or the manager is
  // disposed.
  bool GetDisplays(Consts::KyEDisplayTarget target, fe::Ref<KyIAPIAcquireDisplay>& clrAcquireDisplay,
                   fe::Ref<KyIAPIImageDisplay>& clrImageDisplay) const;
  fe::Ref<KyIAPIAcquireDisplay> GetAcquireDisplay(Consts::KyEDisplayTarget target) const;
  fe::Ref<KyIAPIImageDisplay> GetImageDisplay(Consts::KyEDisplayTarget target) const;

  // For the display source, on any thread: the item's native display, null
  // when the target has none.
  IAcquireDisplay* GetAcquireDisplay(KyEDisplayTarget target) const;
  // The first item of the target, or null.
  fe::Ref<CItem> GetCItem(Consts::KyEDisplayTarget target) const;
  // Subscribed to every registered image view's VisibleChanged.
  void OnVisibleChanged(fe::Object* sender, const fe::Ref<fe::EventArgs>& e);

  // Forgets the items (without disposing them), detaches the display source
  // from the run time and deletes it; a second call does nothing.
  void Dispose();

  // Lets go of the registered views, detaches the source and deletes the
  // manager, so that the next Instance() makes one as a new process does.
  // Nothing when there is none yet. No other call may run meanwhile.
  static void ResetForTests();

private:
  KyCAPIAcquireDisplayManager();

  // What the display source reads: each item's target and native display.
  // The items are held, so that a table being read keeps them alive.
  struct DisplayEntry {
    KyEDisplayTarget target;
    IAcquireDisplay* pDisplay;
    fe::Ref<CItem> item;
  };
  using DisplayTable = std::vector<DisplayEntry>;

  void PublishDisplays();
  void UpdateVisibility();

  static inline std::atomic<KyCAPIAcquireDisplayManager*> s_pInstance = nullptr;

  std::unique_ptr<KyCAcquireDisplaySourceImpl> m_pAcquireDisplaySource;
  fe::Ref<ItemList> m_items;
  bool m_isAnyLiveViewVisible = false;
  bool m_isAnyViewVisible = false;
  fe::Event<void(fe::Object*, const fe::Ref<fe::PropertyChangedEventArgs>&)> m_propertyChanged;
  fe::Ref<fe::EventHandler> m_onVisibleChanged;
  fe::SnapshotCell<DisplayTable> m_displays;
};

} // namespace KyCommonAPI::Acquire
