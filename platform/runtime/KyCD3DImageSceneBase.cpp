/*
 * Plays a 3D image scene from scripted answers: operations are reported to m_Calls, and those with
 * a scripted result take it from m_Answers. Dispatched messages, locations and callback
 * registrations are kept in lists that the getters hand out as copies. m_Mutex guards the answers,
 * the lists, the size, the frame number and the surface pointer. It is not recursive, so code that
 * holds it must read m_Answers directly instead of calling GetAnswers. Several methods use m_Calls
 * while holding it, so m_Calls must not call back into a scene method that locks.
 */
#include "runtime/KyCD3DImageSceneBase.h"

#include "generated/native/enums/scene.h"
#include "native/IDirect3DSurface9.h"
#include "native/Win32Journal.h"
#include "runtime/KyCMessage3DImageSceneLocationChanged.h"

#include <cwchar>

namespace {

constexpr const char* kThrowSiteFile = "platform\\runtime\\kycd3dimagescenebase";

// Journal names per scene id; the texts outlive every scene.
const wchar_t* NameOf(ED3DImageScenes eScene) {
  switch (static_cast<int32_t>(eScene)) {
  case 0:
    return L"KyCD3DImageSceneBase#0";
  case 1:
    return L"KyCD3DImageSceneBase#1";
  case 2:
    return L"KyCD3DImageSceneBase#2";
  default:
    return L"KyCD3DImageSceneBase#?";
  }
}

std::wstring Hex(unsigned long long uValue) {
  return Win32JournalHex(uValue);
}

} // namespace

// Negative sizes become 0 for the surface, since the cast to UINT would turn -1 into 4294967295;
// m_iWidth and m_iHeight keep the values as given.
KyCD3DImageSceneBase::KyCD3DImageSceneBase(ED3DImageScenes eScene, HWND hDeviceWindow, int iWidth,
                                           int iHeight)
    : m_eScene(eScene), m_hDeviceWindow(hDeviceWindow),
      m_Calls(NameOf(eScene), kThrowSiteFile,
              {L"SendMsg", L"ActivateSpaceball", L"IsSpaceballActive", L"GetD3DWindow", L"DispatchSendMsg",
               L"DispatchPostMsg", L"CalcFPS", L"GetFPS", L"GetFrameNumber", L"IsRenderingInitiated",
               L"RegisterCallback", L"UnregisterCallbacks", L"Render", L"Resize", L"Invalidate",
               L"GetRenderTargetSurface"}),
      m_iWidth(iWidth), m_iHeight(iHeight),
      m_pSurface(Direct3DSurface9StandIn::Create(static_cast<UINT>(iWidth > 0 ? iWidth : 0),
                                                 static_cast<UINT>(iHeight > 0 ? iHeight : 0))) {}

// Takes no lock, so no other thread may still be using the scene. The pointer is null after
// DropSurface.
KyCD3DImageSceneBase::~KyCD3DImageSceneBase() {
  if (m_pSurface != nullptr) {
    m_pSurface->Release();
  }
}

int64_t KyCD3DImageSceneBase::SendMsg(const TzMessage& message) {
  // An armed failure throws before anything is recorded, so a failed call leaves m_aLocations
  // unchanged.
  m_Calls.ThrowIfArmed(L"SendMsg");
  std::lock_guard lock(m_Mutex);
  std::wstring detail = L"TzMessage";
  // Only a location message is recorded with its details; another message is journalled as plain
  // TzMessage, and both get the same scripted answer.
  if (const auto* pLocation = dynamic_cast<const KyCMessage3DImageSceneLocationChanged*>(&message)) {
    m_aLocations.push_back({pLocation->GetLocation(), pLocation->GetRect()});
    const CRect& rc = pLocation->GetRect();
    detail = L"KyCMessage3DImageSceneLocationChanged " +
             std::to_wstring(static_cast<int32_t>(pLocation->GetLocation())) + L" " +
             std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top) + L"," + std::to_wstring(rc.right) +
             L"," + std::to_wstring(rc.bottom);
  }
  m_Calls.Journal(L"SendMsg", detail + L" answers " + std::to_wstring(m_Answers.iSendMsg));
  return m_Answers.iSendMsg;
}

int KyCD3DImageSceneBase::ActivateSpaceball(int iActive) {
  m_Calls.Enter(L"ActivateSpaceball", std::to_wstring(iActive));
  std::lock_guard lock(m_Mutex);
  // Non-zero input is stored as 1, so after ActivateSpaceball(5) IsSpaceballActive answers 1. The
  // return value of 1 is fixed and says nothing about the state.
  m_iSpaceballActive = iActive != 0 ? 1 : 0;
  return 1;
}

int KyCD3DImageSceneBase::IsSpaceballActive() const {
  std::lock_guard lock(m_Mutex);
  // Journalled under the lock, so that the text and the returned value show the same state.
  m_Calls.Enter(L"IsSpaceballActive", std::to_wstring(m_iSpaceballActive));
  return m_iSpaceballActive;
}

HWND KyCD3DImageSceneBase::GetD3DWindow() const {
  m_Calls.Enter(L"GetD3DWindow", Win32JournalHex(m_hDeviceWindow));
  return m_hDeviceWindow;
}

LONG KyCD3DImageSceneBase::DispatchSendMsg(UINT uMessage, ULONG wParam, ULONG lParam) {
  m_Calls.Enter(L"DispatchSendMsg", Hex(uMessage) + L" " + Hex(wParam) + L" " + Hex(lParam));
  std::lock_guard lock(m_Mutex);
  // Sent and posted messages share one list and differ in the first field, so their relative order
  // is kept.
  m_aDispatches.push_back({true, uMessage, wParam, lParam});
  return m_Answers.lDispatchSendMsg;
}

int KyCD3DImageSceneBase::DispatchPostMsg(UINT uMessage, ULONG wParam, ULONG lParam) {
  m_Calls.Enter(L"DispatchPostMsg", Hex(uMessage) + L" " + Hex(wParam) + L" " + Hex(lParam));
  std::lock_guard lock(m_Mutex);
  m_aDispatches.push_back({false, uMessage, wParam, lParam});
  return m_Answers.iDispatchPostMsg;
}

float KyCD3DImageSceneBase::CalcFPS() {
  m_Calls.Enter(L"CalcFPS");
  // GetAnswers takes m_Mutex itself, which is why no lock may be held here.
  return GetAnswers().fCalcFPS;
}

float KyCD3DImageSceneBase::GetFPS() const {
  m_Calls.Enter(L"GetFPS");
  return GetAnswers().fFPS;
}

unsigned int KyCD3DImageSceneBase::GetFrameNumber() const {
  std::lock_guard lock(m_Mutex);
  m_Calls.Enter(L"GetFrameNumber", std::to_wstring(m_uFrameNumber));
  return m_uFrameNumber;
}

int KyCD3DImageSceneBase::IsRenderingInitiated() {
  m_Calls.Enter(L"IsRenderingInitiated");
  return GetAnswers().iIsRenderingInitiated;
}

int KyCD3DImageSceneBase::RegisterCallback(KyCCallbackBase& callback) {
  m_Calls.ThrowIfArmed(L"RegisterCallback");
  std::lock_guard lock(m_Mutex);
  const int iAnswer = m_Answers.iRegisterCallback;
  m_Calls.Journal(L"RegisterCallback", CallbackJournalText(callback) + (iAnswer ? L"" : L" refused"));
  // A refusal leaves the entries untouched, including an earlier registration of the same name.
  if (iAnswer == 0) {
    return 0;
  }
  for (CallbackRegistration& entry : m_aCallbacks) {
    if (entry.sName == callback.GetName()) {
      // Replacing in place keeps the entry's position: registering A, B and A again leaves A, with
      // its new pointer, ahead of B.
      entry.pfnCallback = callback.GetErasedFunction();
      return iAnswer;
    }
  }
  m_aCallbacks.push_back({callback.GetName(), callback.GetErasedFunction()});
  return iAnswer;
}

int KyCD3DImageSceneBase::UnregisterCallbacks() {
  m_Calls.ThrowIfArmed(L"UnregisterCallbacks");
  std::lock_guard lock(m_Mutex);
  // The count has to be journalled before the clear. The entries go whatever iUnregisterCallbacks
  // says.
  m_Calls.Journal(L"UnregisterCallbacks", std::to_wstring(m_aCallbacks.size()));
  m_aCallbacks.clear();
  return m_Answers.iUnregisterCallbacks;
}

int KyCD3DImageSceneBase::Render(int& iWidth, int& iHeight) {
  m_Calls.ThrowIfArmed(L"Render");
  std::lock_guard lock(m_Mutex);
  const int iAnswer = m_Answers.iRender;
  // With a zero answer the caller's width and height stay as they were and no frame is counted.
  // Otherwise the size is the one last given to the constructor or Resize.
  if (iAnswer != 0) {
    iWidth = m_iWidth;
    iHeight = m_iHeight;
    ++m_uFrameNumber;
  }
  m_Calls.Journal(L"Render", std::to_wstring(iAnswer));
  return iAnswer;
}

void KyCD3DImageSceneBase::Resize(int iWidth, int iHeight) {
  m_Calls.Enter(L"Resize", std::to_wstring(iWidth) + L"x" + std::to_wstring(iHeight));
  std::lock_guard lock(m_Mutex);
  // Only the size that Render and the getters report changes; m_pSurface stays as it is until
  // ReplaceSurface or DropSurface.
  m_iWidth = iWidth;
  m_iHeight = iHeight;
}

void KyCD3DImageSceneBase::Invalidate() {
  m_Calls.Enter(L"Invalidate");
}

IDirect3DSurface9* KyCD3DImageSceneBase::GetRenderTargetSurface() {
  m_Calls.ThrowIfArmed(L"GetRenderTargetSurface");
  std::lock_guard lock(m_Mutex);
  // The cast journals the address as the interface pointer that the caller receives.
  m_Calls.Journal(L"GetRenderTargetSurface", Win32JournalHex(static_cast<IDirect3DSurface9*>(m_pSurface)));
  return m_pSurface;
}

int KyCD3DImageSceneBase::GetWidth() const {
  std::lock_guard lock(m_Mutex);
  return m_iWidth;
}

int KyCD3DImageSceneBase::GetHeight() const {
  std::lock_guard lock(m_Mutex);
  return m_iHeight;
}

void KyCD3DImageSceneBase::SetAnswers(const KyCD3DImageSceneAnswers& answers) {
  std::lock_guard lock(m_Mutex);
  m_Answers = answers;
}

KyCD3DImageSceneAnswers KyCD3DImageSceneBase::GetAnswers() const {
  std::lock_guard lock(m_Mutex);
  return m_Answers;
}

void KyCD3DImageSceneBase::SetFrameNumber(unsigned int uFrameNumber) {
  std::lock_guard lock(m_Mutex);
  m_uFrameNumber = uFrameNumber;
}

Direct3DSurface9StandIn* KyCD3DImageSceneBase::GetSurface() const {
  std::lock_guard lock(m_Mutex);
  return m_pSurface;
}

Direct3DSurface9StandIn* KyCD3DImageSceneBase::ReplaceSurface(UINT uWidth, UINT uHeight) {
  // The new surface is created before the lock and the old one released after it, so neither step
  // runs while m_Mutex is held. The returned pointer is borrowed; the scene keeps the reference.
  Direct3DSurface9StandIn* pNew = Direct3DSurface9StandIn::Create(uWidth, uHeight);
  Direct3DSurface9StandIn* pOld = nullptr;
  {
    std::lock_guard lock(m_Mutex);
    pOld = m_pSurface;
    m_pSurface = pNew;
  }
  if (pOld != nullptr) {
    pOld->Release();
  }
  return pNew;
}

void KyCD3DImageSceneBase::DropSurface() {
  Direct3DSurface9StandIn* pOld = nullptr;
  {
    std::lock_guard lock(m_Mutex);
    pOld = m_pSurface;
    // Clearing the pointer under the lock makes a second call find null and release nothing.
    m_pSurface = nullptr;
  }
  if (pOld != nullptr) {
    pOld->Release();
  }
}

std::vector<CallbackRegistration> KyCD3DImageSceneBase::GetRegistrations() const {
  std::lock_guard lock(m_Mutex);
  return m_aCallbacks;
}

size_t KyCD3DImageSceneBase::CountRegistrations(const wchar_t* pszName) const {
  std::lock_guard lock(m_Mutex);
  size_t uCount = 0;
  for (const CallbackRegistration& entry : m_aCallbacks) {
    // The total is 0 or 1, as RegisterCallback replaces an entry of the same name instead of
    // adding another.
    uCount += entry.sName == CString(pszName) ? 1 : 0;
  }
  return uCount;
}

std::vector<KyCD3DImageSceneDispatch> KyCD3DImageSceneBase::GetDispatches() const {
  std::lock_guard lock(m_Mutex);
  return m_aDispatches;
}

std::vector<KyCD3DImageSceneLocation> KyCD3DImageSceneBase::GetLocations() const {
  std::lock_guard lock(m_Mutex);
  return m_aLocations;
}

void KyCD3DImageSceneBase::FailNextCall(std::wstring_view operation) {
  m_Calls.FailNextCall(operation);
}

KyCCallbackBase::ErasedFunction KyCD3DImageSceneBase::Find(const wchar_t* pszName) const {
  std::lock_guard lock(m_Mutex);
  for (const CallbackRegistration& entry : m_aCallbacks) {
    if (entry.sName == CString(pszName)) {
      // The lock ends with this return, so Call runs the function without m_Mutex and the callback
      // may call the scene again.
      return entry.pfnCallback;
    }
  }
  return nullptr;
}
