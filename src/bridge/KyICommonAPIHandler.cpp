/*
 * Carries a host application through start-up, GUI start and stop, culture change and shutdown.
 * The steps that need a run time read the current product from the shared KyCProduct record, and
 * that product selects the run time. Start-up runs the run time first, then the message, user
 * interface and device managers; shutdown takes them in reverse and ends with the resource
 * manager. Failures in the start, stop and check steps become false, while a culture change lets
 * its exceptions out.
 */
#include "bridge/KyICommonAPIHandler.h"

#include "KyVersion.h"
#include "base/NqSingleton.h"
#include "bridge/KyCAPIMessageManager.h"
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/product.h"
#include "model/KyCommonAPIModule.h"
#include "native/CString.h"
#include "native/NamedLogger.h"
#include "runtime/CTMApplicationConfigLanguage.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCProduct.h"
#include "runtime/TzVerivoCommonRT.h"
#include "services/KyCAPIHIDDeviceManager.h"
#include "services/KyCAPIResourceManager.h"
#include "services/KyCAPIUserInterfaceManager.h"

#include <string>

namespace KyCommonAPI {

namespace {

// Calls action with the run time of the product: the partner run time for
// ePROD_Verivo, the main one for every other product.
template <class Action> decltype(auto) WithRunTime(Consts::EProduct eProduct, Action&& action) {
  // Both branches are compiled for every action, so both run times must offer the method it calls,
  // and with the same return type, since decltype(auto) allows only one.
  if (eProduct == Consts::EProduct::ePROD_Verivo)
    return action(NqSingleton<TzVerivoCommonRT>::GetInstance());
  return action(NqSingleton<KyCCommonRT>::GetInstance());
}

NamedLogger LoggerOf(const fe::String& sName) {
  return NamedLogger::Get(CString(sName.Data(), static_cast<int>(sName.Length())));
}

// The product information that names a product; null for none and for
// ePROD_Unknown, which start nothing and stop no run time.
fe::Ref<Consts::KySProductInfo> Known(fe::Ref<Consts::KySProductInfo> info) {
  if (info == nullptr || info->eProduct == Consts::EProduct::ePROD_Unknown)
    return nullptr;
  return info;
}

CString NativeText(const fe::String& text) {
  return CString(text.Data(), static_cast<int>(text.Length()));
}

} // namespace

const fe::Type& KyICommonAPIHandler::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyICommonAPIHandler", fe::TypeFlags::Abstract)
          .Base<fe::Object>()
          .Build();
  return type;
}

fe::Ref<Consts::KySProductInfo> KyICommonAPIHandler::GetProductInfo() {
  return Marshal<::KySProductInfo>::ToFrontEnd(KyCProduct::m_sProductInfo);
}

void KyICommonAPIHandler::OnCultureChanged(const fe::Ref<const fe::CultureInfo>& culture) {
  // Tested before anything is changed, so a null culture leaves the product record as it was.
  if (culture == nullptr)
    throw fe::NullReferenceException();
  const ::KySProductInfo& current = KyCProduct::m_sProductInfo;
  ::KySProductInfo info;
  // Set takes a whole record, so product, name, version and region are carried over by hand and
  // only the two culture fields are new. A field added to the record must be copied here too, or
  // its current value is lost.
  info.eProduct = current.eProduct;
  info.sName = current.sName;
  info.sVersion = current.sVersion;
  info.iRegionCountryID = current.iRegionCountryID;
  info.sCulture = NativeText(culture->Name());
  info.iCultureLCID = culture->LCID();
  KyCProduct::Set(info, true);
  // Logged after Set, so a culture change that throws there leaves no language entry.
  const Analytics::CTMApplicationConfigLanguage language(
      "sources\\applications\\common\\kycommonapi\\kyicommonapihandler", 398, info.sCulture.GetString());
  language.Log();
}

bool KyICommonAPIHandler::OnInitInstance(std::int32_t regionCountryId) {
  try {
    const fe::Ref<Consts::KySProductInfo> info = Known(GetProductInfo());
    // Without a known product the start is refused before any run time or manager is touched.
    if (info == nullptr)
      return false;
    fe::String culture = info->sCulture;
    // The fallback to the current UI culture serves the log line only; the product record is not
    // changed.
    if (fe::String::IsNullOrEmpty(culture))
      culture = GetCulture();
    // Culture de-DE, product Abc, version 1.2 and region 49 give "Application Startup. Culture:
    // de-DE; Product: Abc; Version: 1.2; Region 49".
    const fe::String line = fe::String::Concat(
        {L"Application Startup. Culture: ", culture.View(), L"; Product: ", info->sName.View(),
         L"; Version: ", info->sVersion.View(), L"; Region ", std::to_wstring(regionCountryId)});
    LoggerOf(info->sName).Info(NativeText(line));
    // A false answer is kept until the managers have started, but an exception here skips them and
    // ends in the catch below.
    const bool rc = WithRunTime(info->eProduct, [](auto& runTime) { return runTime.InitInstance(); });
    // The managers start whatever the run time answered; their own answers
    // do not count.
    KyCAPIMessageManager::Instance().InitInstance();
    KyCAPIUserInterfaceManager::Instance().InitInstance();
    KyCAPIHIDDeviceManager::Instance().InitInstance();
    return rc;
  } catch (...) {
    // The start-up contract: any failure is a refused start.
    return false;
  }
}

bool KyICommonAPIHandler::OnEvaluateInstance() {
  return true;
}

std::int32_t KyICommonAPIHandler::OnExitInstance() {
  // Each step is guarded on its own: a failing step must not leave the
  // native side half stopped.
  fe::Ref<Consts::KySProductInfo> info;
  // The product information is declared outside this block because the run-time step needs it
  // later. If reading it fails it stays null: the run time is then not stopped, but the managers
  // still are.
  try {
    info = Known(GetProductInfo());
    if (info != nullptr)
      LoggerOf(info->sName).Info(L"Application Shutdown.");
  } catch (...) {
  }
  try {
    KyCAPIHIDDeviceManager::Instance().ExitInstance();
  } catch (...) {
  }
  try {
    KyCAPIUserInterfaceManager::Instance().ExitInstance();
  } catch (...) {
  }
  try {
    // Comes before the run time's exit, so that the handlers unregister their callbacks while the
    // run time is still up.
    KyCAPIMessageManager::Instance().ExitInstance();
  } catch (...) {
  }
  try {
    if (info != nullptr)
      WithRunTime(info->eProduct, [](auto& runTime) { runTime.ExitInstance(); });
  } catch (...) {
  }
  try {
    // Done whatever the product, although OnInitInstance does not start this manager.
    KyCAPIResourceManager::Instance().ExitInstance();
  } catch (...) {
  }
  // The answer is 1 even when steps failed, so it tells nothing about them; KyCCommonAPI answers 0
  // when it has no handler to ask.
  return 1;
}

bool KyICommonAPIHandler::OnStartGUI() {
  try {
    const fe::Ref<Consts::KySProductInfo> info = Known(GetProductInfo());
    // The && stops at a null product, so the information is not dereferenced and no run time is
    // asked.
    return info != nullptr && WithRunTime(info->eProduct, [](auto& runTime) { return runTime.StartGUI(); });
  } catch (...) {
    return false;
  }
}

// False may mean no known product, a refusal by the run time or an exception; the caller cannot
// tell which.
bool KyICommonAPIHandler::OnStopGUI() {
  try {
    const fe::Ref<Consts::KySProductInfo> info = Known(GetProductInfo());
    return info != nullptr && WithRunTime(info->eProduct, [](auto& runTime) { return runTime.StopGUI(); });
  } catch (...) {
    return false;
  }
}

bool KyICommonAPIHandler::OnCheckStartupConditions() {
  try {
    const fe::Ref<Consts::KySProductInfo> info = Known(GetProductInfo());
    return info != nullptr &&
           WithRunTime(info->eProduct, [](auto& runTime) { return runTime.CheckStartupConditions(); });
  } catch (...) {
    return false;
  }
}

fe::String KyICommonAPIHandler::GetAssemblyVersion() {
  // Joins the four version numbers with dots: 3, 1, 0 and 12 would give 3.1.0.12.
  return fe::String(std::to_wstring(KY_COMMONAPI_VERSION_MAJOR) + L"." +
                    std::to_wstring(KY_COMMONAPI_VERSION_MINOR) + L"." +
                    std::to_wstring(KY_COMMONAPI_VERSION_PATCH) + L"." +
                    std::to_wstring(KY_COMMONAPI_VERSION_TWEAK));
}

fe::String KyICommonAPIHandler::GetCulture() {
  // Taken from the current UI culture and not from the product record, so it can differ from the
  // culture stored there.
  return fe::CultureInfo::CurrentUICulture()->Name();
}

std::int32_t KyICommonAPIHandler::GetCultureLCID() {
  return fe::CultureInfo::CurrentUICulture()->LCID();
}

} // namespace KyCommonAPI
