/*
 * Pairs the front end's views with native display objects, target by target, and offers those
 * objects to the run time. SetDisplays builds an item, subscribes to its image view and adds it to
 * the item list; RemoveDisplays takes it out again. After each such change PublishDisplays copies
 * the list into a fresh table for the run time's threads, and UpdateVisibility works out the two
 * visibility flags from the views. A null item list marks the manager as disposed, and the methods
 * here that use the list test for that first.
 */
#include "services/KyCAPIAcquireDisplayManager.h"

#include "base/NqSingleton.h"
#include "frontend/Exception.h"
#include "frontend/Format.h"
#include "frontend/Type.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"
#include "runtime/KyCRTAcquireDisplayManager.h"

#include <mutex>
#include <string>

namespace KyCommonAPI::Acquire {

namespace {

// The two enumerations are matched by number alone, so their members must keep equal values;
// nothing checks this at run time.
KyEDisplayTarget ToNative(Consts::KyEDisplayTarget target) {
  return static_cast<KyEDisplayTarget>(static_cast<int32_t>(target));
}

// The member name (eDT_LiveView); a value without a member as its number.
fe::String TargetName(Consts::KyEDisplayTarget target) {
  const auto value = static_cast<int32_t>(target);
  if (const wchar_t* pszName = fe::TypeOf<Consts::KyEDisplayTarget>().GetEnumName(value))
    return fe::String(pszName);
  return fe::String(std::to_wstring(value));
}

} // namespace

const fe::Type& KyCAPIAcquireDisplayManager::TypeOf() {
  // A function-local static is initialised once, even when threads race for the first call, so the
  // type is built a single time.
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Acquire",
                                                L"KyCAPIAcquireDisplayManager", fe::TypeFlags::Sealed)
                                    .Base<fe::Object>()
                                    .Build();
  return type;
}

const fe::Type& KyCAPIAcquireDisplayManager::CItem::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Acquire",
                                                L"KyCAPIAcquireDisplayManager+CItem", fe::TypeFlags::Sealed)
                                    .Base<fe::Object>()
                                    .Build();
  return type;
}

// Members are initialised in the order of their declaration, so the image view is already in its
// member when the native image display is built from it. The native acquisition display is
// declared before the image display whose pointer it takes, which is why the body creates it
// rather than the initialiser list.
KyCAPIAcquireDisplayManager::CItem::CItem(Consts::KyEDisplayTarget target,
                                          fe::Ref<KyIAPIAcquireDisplay> clrAcquireDisplay,
                                          fe::Ref<KyIAPIImageDisplay> clrImageDisplay, bool isLiveView)
    : m_target(target), m_clrAcquireDisplay(std::move(clrAcquireDisplay)),
      m_clrImageDisplay(std::move(clrImageDisplay)), m_isLiveView(isLiveView),
      m_pImageDisplay(std::make_unique<KyCImageDisplayImpl>(m_clrImageDisplay)) {
  m_pAcquireDisplay =
      std::make_unique<KyCAcquireDisplayImpl>(m_isLiveView, m_clrAcquireDisplay, m_pImageDisplay.get());
}

KyCAPIAcquireDisplayManager::CItem::~CItem() {
  Dispose();
}

void KyCAPIAcquireDisplayManager::CItem::Dispose() {
  // The acquisition display first: it refers to the image display.
  m_pAcquireDisplay.reset();
  // The pointer is null after an earlier Dispose, so the destructor can call this again without
  // releasing the view twice.
  if (m_pImageDisplay != nullptr) {
    // The view is released while the native image display still exists, since the call goes
    // through that object.
    m_pImageDisplay->ReleaseView();
    m_pImageDisplay.reset();
  }
}

KyCAPIAcquireDisplayManager& KyCAPIAcquireDisplayManager::Instance() {
  // The quick path takes no lock. This acquire load pairs with the release store below, so a
  // thread that sees the pointer also sees the finished object.
  if (KyCAPIAcquireDisplayManager* pInstance = s_pInstance.load(std::memory_order_acquire))
    return *pInstance;
  static std::mutex s_creation;
  std::lock_guard lock(s_creation);
  // A second look under the lock: another thread may have created the manager while this one
  // waited. Relaxed order is enough, as the mutex already orders the two threads.
  KyCAPIAcquireDisplayManager* pInstance = s_pInstance.load(std::memory_order_relaxed);
  if (pInstance == nullptr) {
    // Never destroyed: a destructor at the end of the process would detach
    // the source from a run time that may be gone by then.
    pInstance = new KyCAPIAcquireDisplayManager();
    s_pInstance.store(pInstance, std::memory_order_release);
  }
  return *pInstance;
}

void KyCAPIAcquireDisplayManager::ResetForTests() {
  KyCAPIAcquireDisplayManager* pInstance = s_pInstance.load(std::memory_order_acquire);
  if (pInstance == nullptr)
    return;
  // The views are not called: an earlier test's views may lean on objects
  // gone with that test. They go with the items, which hold them.
  //
  // Detached while it is still the instance: the run time reaches the
  // manager through its source until then.
  pInstance->Dispose();
  // Cleared before the delete, so that Instance() cannot hand out the deleted object and creates a
  // new one instead.
  s_pInstance.store(nullptr, std::memory_order_release);
  delete pInstance;
}

// The handler is made once and kept in a member because RemoveDisplays must pass the same object
// that SetDisplays subscribed.
KyCAPIAcquireDisplayManager::KyCAPIAcquireDisplayManager()
    : m_pAcquireDisplaySource(std::make_unique<KyCAcquireDisplaySourceImpl>()), m_items(fe::New<ItemList>()),
      m_onVisibleChanged(fe::New<fe::EventHandler>(
          [this](fe::Object* sender, const fe::Ref<fe::EventArgs>& e) { OnVisibleChanged(sender, e); })) {
  NqSingleton<KyCRTAcquireDisplayManager>::GetInstance().SetAcquireDisplaySource(
      m_pAcquireDisplaySource.get());
}

void KyCAPIAcquireDisplayManager::AddPropertyChanged(
    const fe::Ref<fe::PropertyChangedEventHandler>& handler) {
  m_propertyChanged.Add(handler);
}

void KyCAPIAcquireDisplayManager::RemovePropertyChanged(
    const fe::Ref<fe::PropertyChangedEventHandler>& handler) {
  m_propertyChanged.Remove(handler);
}

void KyCAPIAcquireDisplayManager::SetDisplays(Consts::KyEDisplayTarget target,
                                              const fe::Ref<KyIAPIAcquireDisplay>& clrAcquireDisplay,
                                              const fe::Ref<KyIAPIImageDisplay>& clrImageDisplay,
                                              bool isLiveView) {
  if (clrAcquireDisplay == nullptr)
    throw fe::ArgumentNullException(L"clrAcquireDisplay");
  if (clrImageDisplay == nullptr)
    throw fe::ArgumentNullException(L"clrImageDisplay");
  // Dispose sets the list to null for good, so a disposed manager takes no new displays.
  if (m_items == nullptr)
    throw fe::NullReferenceException(L"KyCAPIAcquireDisplayManager is not init");
  // Both views are compared by reference. The live-view flag takes no part: repeating the same
  // views with another flag returns here, and the item keeps its first flag.
  if (const fe::Ref<CItem> held = GetCItem(target)) {
    if (held->AcquireDisplay() == clrAcquireDisplay && held->ImageDisplay() == clrImageDisplay)
      return;
    throw fe::InvalidOperationException(fe::Format(
        L"KyCAPIAcquireDisplayManager has an Item with {0} and another Content", TargetName(target)));
  }

  // Everything that can fail comes before the first change: the view's
  // SetGetImageCallback while the item is built, and its subscription.
  auto item = fe::New<CItem>(target, clrAcquireDisplay, clrImageDisplay, isLiveView);
  clrImageDisplay->AddVisibleChanged(m_onVisibleChanged);
  m_items->Add(item);
  // The table goes out before the visibility update, so property handlers run when the run time
  // can already find the new display.
  PublishDisplays();
  UpdateVisibility();
}

bool KyCAPIAcquireDisplayManager::RemoveDisplays(Consts::KyEDisplayTarget target) {
  // This reference keeps the item alive after it leaves the list, because its image view is still
  // needed for the unsubscription below.
  const fe::Ref<CItem> item = GetCItem(target);
  if (item == nullptr)
    return false;
  m_items->Remove(item);
  PublishDisplays();
  item->ImageDisplay()->RemoveVisibleChanged(m_onVisibleChanged);
  // The removed view may have been the last visible one, so the flags are worked out again without
  // it.
  UpdateVisibility();
  return true;
}

bool KyCAPIAcquireDisplayManager::GetDisplays(Consts::KyEDisplayTarget target,
                                              fe::Ref<KyIAPIAcquireDisplay>& clrAcquireDisplay,
                                              fe::Ref<KyIAPIImageDisplay>& clrImageDisplay) const {
  const fe::Ref<CItem> item = GetCItem(target);
  if (item == nullptr)
    return false;
  clrAcquireDisplay = item->AcquireDisplay();
  clrImageDisplay = item->ImageDisplay();
  return true;
}

fe::Ref<KyIAPIAcquireDisplay>
KyCAPIAcquireDisplayManager::GetAcquireDisplay(Consts::KyEDisplayTarget target) const {
  const fe::Ref<CItem> item = GetCItem(target);
  return item == nullptr ? nullptr : item->AcquireDisplay();
}

fe::Ref<KyIAPIImageDisplay>
KyCAPIAcquireDisplayManager::GetImageDisplay(Consts::KyEDisplayTarget target) const {
  const fe::Ref<CItem> item = GetCItem(target);
  return item == nullptr ? nullptr : item->ImageDisplay();
}

IAcquireDisplay* KyCAPIAcquireDisplayManager::GetAcquireDisplay(KyEDisplayTarget target) const {
  // The search runs inside Read, on the table current at that moment. The table is null once the
  // manager is disposed.
  return m_displays.Read([target](const DisplayTable* pTable) -> IAcquireDisplay* {
    if (pTable != nullptr)
      for (const DisplayEntry& entry : *pTable)
        if (entry.target == target)
          return entry.pDisplay;
    return nullptr;
  });
}

fe::Ref<KyCAPIAcquireDisplayManager::CItem>
KyCAPIAcquireDisplayManager::GetCItem(Consts::KyEDisplayTarget target) const {
  if (m_items == nullptr)
    return nullptr;
  for (const fe::Ref<CItem>& item : *m_items)
    if (item->Target() == target)
      return item;
  return nullptr;
}

// The sender does not matter: one view's change can only be judged together with the others, so
// all are looked at again.
void KyCAPIAcquireDisplayManager::OnVisibleChanged(fe::Object*, const fe::Ref<fe::EventArgs>&) {
  UpdateVisibility();
}

void KyCAPIAcquireDisplayManager::Dispose() {
  if (m_items == nullptr)
    return;
  // Set first, as the mark that PublishDisplays reads to publish null instead of a table.
  m_items = nullptr;
  PublishDisplays();
  // Returns once the run time no longer reads the source, so it may go.
  NqSingleton<KyCRTAcquireDisplayManager>::GetInstance().SetAcquireDisplaySource(nullptr);
  m_pAcquireDisplaySource.reset();
}

void KyCAPIAcquireDisplayManager::PublishDisplays() {
  if (m_items == nullptr) {
    m_displays.Publish(nullptr);
    return;
  }
  // A published table is never altered; each change builds a whole new one, so a reader sees
  // either the old set or the new one.
  auto table = std::make_unique<DisplayTable>();
  table->reserve(m_items->Count());
  for (const fe::Ref<CItem>& item : *m_items)
    table->push_back({ToNative(item->Target()), item->NativeAcquireDisplay(), item});
  m_displays.Publish(std::move(table));
}

void KyCAPIAcquireDisplayManager::UpdateVisibility() {
  // After disposal the flags keep their last values and no event is raised.
  if (m_items == nullptr)
    return;
  bool isAnyLiveViewVisible = false;
  bool isAnyViewVisible = false;
  for (const fe::Ref<CItem>& item : *m_items) {
    if (!item->ImageDisplay()->GetVisible())
      continue;
    isAnyViewVisible = true;
    if (item->IsLiveView()) {
      isAnyLiveViewVisible = true;
      // A visible live view settles both flags. With a hidden view, a visible still view and a
      // visible live view in that order, the second sets one flag, the third sets the other, and
      // later items are not asked.
      break;
    }
  }
  if (isAnyLiveViewVisible != m_isAnyLiveViewVisible) {
    // Stored before the event, so a handler reads the new value. When a first live view appears,
    // handlers of this event still read the old IsAnyViewVisible, which follows below with its own
    // event.
    m_isAnyLiveViewVisible = isAnyLiveViewVisible;
    m_propertyChanged.Raise(this, fe::New<fe::PropertyChangedEventArgs>(fe::String(L"IsAnyLiveViewVisible")));
  }
  if (isAnyViewVisible != m_isAnyViewVisible) {
    m_isAnyViewVisible = isAnyViewVisible;
    m_propertyChanged.Raise(this, fe::New<fe::PropertyChangedEventArgs>(fe::String(L"IsAnyViewVisible")));
  }
}

} // namespace KyCommonAPI::Acquire
