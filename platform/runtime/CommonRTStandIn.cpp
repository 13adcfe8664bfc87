#include "runtime/CommonRTStandIn.h"

#include "base/NqRTTI.h"
#include "generated/native/enums/scene.h"
#include "native/NqException.h"
#include "native/Win32Journal.h"
#include "native/Win32Window.h"
#include "runtime/KyCD3DImageSceneBase.h"
#include "runtime/KyCRTMessageBase.h"
#include "runtime/StandInJournal.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

// In the order of CommonRTOperation.
constexpr std::array<const wchar_t*, 17> kOperationNames{{
    L"InitInstance",
    L"ExitInstance",
    L"StartGUI",
    L"StopGUI",
    L"CheckStartupConditions",
    L"GetAppRequirementsDetailCode",
    L"IsAppRequirements",
    L"RegisterCallback",
    L"UnregisterCallback",
    L"PostWorkflowMessageMapCAD",
    L"PostWorkflowMessageMapLevel2Mill",
    L"PostWorkflowMessageMapLevel3Restoration",
    L"Post",
    L"Send",
    L"CreateD3DImageScene",
    L"GetD3DImageScene",
    L"DestroyD3DImageScene",
}};

// The throw site the stand-in reports, in the form the native libraries use.
constexpr const char* kThrowSiteFile = "platform\\runtime\\commonrtstandin";

const wchar_t* NameOf(CommonRTOperation eOperation) {
  return kOperationNames.at(static_cast<size_t>(eOperation));
}

std::vector<std::wstring_view> AllOperationNames() {
  std::vector<std::wstring_view> names;
  for (const wchar_t* pszName : kOperationNames) {
    names.emplace_back(pszName);
  }
  return names;
}

} // namespace

const wchar_t* GetCommonRTOperationName(CommonRTOperation eOperation) {
  return NameOf(eOperation);
}

CommonRTStandIn::CommonRTStandIn(const wchar_t* pszName)
    : m_pszName(pszName), m_Calls(pszName, kThrowSiteFile, AllOperationNames()) {}

CommonRTStandIn::~CommonRTStandIn() {
  m_RuntimeThread.Stop();
}

KyCD3DImageSceneBase& CommonRTStandIn::CreateD3DImageScene(const ED3DImageScenes& eScene, const HWND& hParent,
                                                           const int& iWidth, const int& iHeight) {
  const std::wstring detail = std::to_wstring(static_cast<int32_t>(eScene)) + L" " +
                              Win32JournalHex(hParent) + L" " + std::to_wstring(iWidth) + L"x" +
                              std::to_wstring(iHeight);
  Enter(CommonRTOperation::CreateD3DImageScene, detail);
  if (eScene != ED3DImageScenes::eD3DIS_Main && eScene != ED3DImageScenes::eD3DIS_3DPreview) {
    throw NqException(kThrowSiteFile, __LINE__, "CommonRTStandIn::CreateD3DImageScene");
  }
  if (!IsWindow(hParent)) {
    throw NqException(kThrowSiteFile, __LINE__, "CommonRTStandIn::CreateD3DImageScene");
  }
  auto pScene = std::make_unique<KyCD3DImageSceneBase>(eScene, hParent, iWidth, iHeight);
  KyCD3DImageSceneBase& rScene = *pScene;
  std::unique_ptr<KyCD3DImageSceneBase> pReplaced;
  {
    std::lock_guard lock(m_Mutex);
    std::unique_ptr<KyCD3DImageSceneBase>& rSlot = m_aScenes[eScene];
    pReplaced = std::move(rSlot);
    rSlot = std::move(pScene);
  }
  // Released outside the lock: the old scene releases its surface.
  pReplaced.reset();
  return rScene;
}

KyCD3DImageSceneBase& CommonRTStandIn::GetD3DImageScene(const ED3DImageScenes& eScene) {
  Enter(CommonRTOperation::GetD3DImageScene, std::to_wstring(static_cast<int32_t>(eScene)));
  std::lock_guard lock(m_Mutex);
  auto it = m_aScenes.find(eScene);
  if (it == m_aScenes.end()) {
    throw NqException(kThrowSiteFile, __LINE__, "CommonRTStandIn::GetD3DImageScene");
  }
  return *it->second;
}

void CommonRTStandIn::DestroyD3DImageScene(const ED3DImageScenes& eScene) {
  Enter(CommonRTOperation::DestroyD3DImageScene, std::to_wstring(static_cast<int32_t>(eScene)));
  std::unique_ptr<KyCD3DImageSceneBase> pScene;
  {
    std::lock_guard lock(m_Mutex);
    auto it = m_aScenes.find(eScene);
    if (it == m_aScenes.end()) {
      return;
    }
    pScene = std::move(it->second);
    m_aScenes.erase(it);
  }
}

KyCD3DImageSceneBase* CommonRTStandIn::FindD3DImageScene(ED3DImageScenes eScene) const {
  std::lock_guard lock(m_Mutex);
  auto it = m_aScenes.find(eScene);
  return it == m_aScenes.end() ? nullptr : it->second.get();
}

size_t CommonRTStandIn::CountD3DImageScenes() const {
  std::lock_guard lock(m_Mutex);
  return m_aScenes.size();
}

void CommonRTStandIn::Enter(CommonRTOperation eOperation, std::wstring_view detail) {
  m_Calls.Enter(NameOf(eOperation), detail);
}

bool CommonRTStandIn::InitInstance() {
  const bool bAnswer = GetAnswers().bInitInstance;
  Enter(CommonRTOperation::InitInstance, StandInBoolText(bAnswer));
  return bAnswer;
}

int CommonRTStandIn::ExitInstance() {
  const int iAnswer = GetAnswers().iExitInstance;
  Enter(CommonRTOperation::ExitInstance, std::to_wstring(iAnswer));
  return iAnswer;
}

bool CommonRTStandIn::StartGUI() {
  const bool bAnswer = GetAnswers().bStartGUI;
  Enter(CommonRTOperation::StartGUI, StandInBoolText(bAnswer));
  return bAnswer;
}

bool CommonRTStandIn::StopGUI() {
  const bool bAnswer = GetAnswers().bStopGUI;
  Enter(CommonRTOperation::StopGUI, StandInBoolText(bAnswer));
  return bAnswer;
}

bool CommonRTStandIn::CheckStartupConditions() {
  const bool bAnswer = GetAnswers().bCheckStartupConditions;
  Enter(CommonRTOperation::CheckStartupConditions, StandInBoolText(bAnswer));
  return bAnswer;
}

int CommonRTStandIn::GetAppRequirementsDetailCode() {
  const int iAnswer = GetAnswers().iAppRequirementsDetailCode;
  Enter(CommonRTOperation::GetAppRequirementsDetailCode, std::to_wstring(iAnswer));
  return iAnswer;
}

bool CommonRTStandIn::IsAppRequirements() {
  const bool bAnswer = GetAnswers().bIsAppRequirements;
  Enter(CommonRTOperation::IsAppRequirements, StandInBoolText(bAnswer));
  return bAnswer;
}

int CommonRTStandIn::RegisterCallback(KyCCallbackBase& callback) {
  const wchar_t* pszOperation = NameOf(CommonRTOperation::RegisterCallback);
  m_Calls.ThrowIfArmed(pszOperation);
  const bool bAccepted = m_Callbacks.Register(callback);
  m_Calls.Journal(pszOperation, CallbackJournalText(callback) + (bAccepted ? L"" : L" refused"));
  return bAccepted ? 1 : 0;
}

void CommonRTStandIn::UnregisterCallback(KyCCallbackBase& callback) {
  Enter(CommonRTOperation::UnregisterCallback, CallbackJournalText(callback));
  m_Callbacks.Unregister(callback);
}

void CommonRTStandIn::AcceptMessage(CommonRTOperation eOperation, const KyCRTMessageBase& message) {
  if (eOperation != CommonRTOperation::Post && eOperation != CommonRTOperation::Send) {
    throw std::invalid_argument("a message is either posted or sent");
  }
  std::wstring name = message.GetRTTI().GetName();
  Enter(eOperation, name);
  CommonRTMessageRecord record{eOperation, std::move(name), message.Clone(), 0};
  std::lock_guard lock(m_Mutex);
  m_aMessages.push_back(std::move(record));
}

void CommonRTStandIn::AcceptWorkflowMapPost(CommonRTOperation eOperation, const wchar_t* pszEnumName,
                                            int32_t iValue) {
  Enter(eOperation, std::wstring(pszEnumName) + L" " + std::to_wstring(iValue));
  CommonRTMessageRecord record{eOperation, pszEnumName, nullptr, iValue};
  std::lock_guard lock(m_Mutex);
  m_aMessages.push_back(std::move(record));
}

void CommonRTStandIn::SetAnswers(const CommonRTAnswers& answers) {
  std::lock_guard lock(m_Mutex);
  m_Answers = answers;
}

CommonRTAnswers CommonRTStandIn::GetAnswers() const {
  std::lock_guard lock(m_Mutex);
  return m_Answers;
}

std::vector<CommonRTRegistration> CommonRTStandIn::GetRegistrations() const {
  return m_Callbacks.GetRegistrations();
}

size_t CommonRTStandIn::CountRegistrations(const wchar_t* pszName) const {
  return m_Callbacks.CountRegistrations(pszName);
}

std::vector<CommonRTMessageRecord> CommonRTStandIn::GetMessages() const {
  std::lock_guard lock(m_Mutex);
  return m_aMessages;
}

void CommonRTStandIn::RefuseNextRegistration() {
  m_Callbacks.RefuseNextRegistration();
}

void CommonRTStandIn::FailNextCall(CommonRTOperation eOperation) {
  m_Calls.FailNextCall(NameOf(eOperation));
}

void CommonRTStandIn::StopRuntimeThread() {
  m_RuntimeThread.Stop();
}

void CommonRTStandIn::ResetForTests() {
  m_RuntimeThread.Stop();
  m_Callbacks.Clear();
  m_Calls.DisarmAll();
  std::map<ED3DImageScenes, std::unique_ptr<KyCD3DImageSceneBase>> aScenes;
  std::lock_guard lock(m_Mutex);
  m_Answers = {};
  m_aMessages.clear();
  aScenes.swap(m_aScenes);
}
