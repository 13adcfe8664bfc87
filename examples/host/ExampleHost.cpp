#include "ExampleHost.h"

#include "KyCommonAPI.h"
#include "base/NqSingleton.h"
#include "bridge/KyCAPIMessageManager.h"
#include "bridge/KyCCommonAPI.h"
#include "bridge/KyICommonAPIHandler.h"
#include "frontend/Box.h"
#include "frontend/Delegate.h"
#include "generated/bridge/actions/actions.h"
#include "generated/bridge/handlers/gui.h"
#include "generated/runtime/messages/actions.h"
#include "native/Utf8Text.h"
#include "runtime/CommonRTStandIn.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCProduct.h"
#include "runtime/StandInJournal.h"
#include "runtime/TzVerivoCommonRT.h"
#include "services/KyCAPIResourceManager.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>

using namespace KyCommonAPI;

namespace {

std::string Text(const fe::String& text) {
  return ToUtf8(text.View());
}

// Boxes the enum value to reach the front end's ToString, so one template serves each enum type
// printed here.
template <class E> std::string Name(E value) {
  return Text(fe::Box<E>::Of(value)->ToString());
}

// Every log line of the library, as the host would show it.
class PrintingSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
  // Keeps a reference to the stream, not a copy. The sink stays in the default logger after
  // RunExampleHost returns, so the stream must live as long as anything logs through it.
  explicit PrintingSink(std::ostream& out) : m_out(out) {}

protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // spdlog hands over the name and payload as pointer and length without a promised terminator,
    // so the views are built with explicit sizes.
    m_out << "  log: [" << std::string_view(msg.logger_name.data(), msg.logger_name.size()) << "] "
          << std::string_view(msg.payload.data(), msg.payload.size()) << "\n";
  }
  void flush_() override { m_out.flush(); }

private:
  std::ostream& m_out;
};

// The host's start-up handler: the library's own behaviour, nothing changed.
class ExampleHandler final : public KyICommonAPIHandler {};

// The host's application class, as every host of the library has one.
class ExampleApp final : public KyCCommonAPI<ExampleApp> {
public:
  fe::Ref<KyICommonAPIHandler> GetHandler() override { return m_pHandler; }

private:
  // Lets the base template reach the private constructor; other code has to go through Instance().
  friend class KyCCommonAPI<ExampleApp>;
  ExampleApp() = default;

  fe::Ref<KyICommonAPIHandler> m_pHandler = fe::New<ExampleHandler>();
};

// A journal detail without the addresses of callback functions, which
// change from run to run.
std::string WithoutAddresses(const std::wstring& sDetail) {
  // Splits at single spaces and puts a space before each word it keeps, so the result can follow
  // an operation name directly: "id 0x7f20 true" becomes " id true", and an empty detail stays
  // empty. Any word that starts with 0x is dropped, whether or not it is an address.
  std::string result;
  size_t start = 0;
  while (start < sDetail.size()) {
    size_t end = sDetail.find(L' ', start);
    if (end == std::wstring::npos)
      end = sDetail.size();
    std::wstring_view word(sDetail.data() + start, end - start);
    if (!word.starts_with(L"0x"))
      result += " " + ToUtf8(word);
    // Steps over the space. After the last word this is size() + 1, which ends the loop.
    start = end + 1;
  }
  return result;
}

// What a native call's bare answer says, for a reader who would take a 0 or
// a false for a failure; nothing for the calls that answer nothing.
std::string MeaningOf(const StandInJournalEntry& entry) {
  const std::wstring& sCall = entry.sOperation;
  const bool bAnswer = entry.sDetail == L"true";
  // Only a detail that is exactly "true" or "false" counts as a yes or no answer. ExitInstance is
  // looked up on both sides of this test, because its entry may hold a number or a boolean: "1"
  // gets the exit code note, "true" gets "(stopped)".
  if (entry.sDetail != L"true" && entry.sDetail != L"false") {
    if (sCall == L"UnregisterCallbacks")
      return "   (the number of callbacks it reports, not an error code)";
    if (sCall == L"ExitInstance")
      return "   (the run time's own exit code, not the answer the host gets)";
    return "";
  }
  if (sCall == L"InitInstance")
    return bAnswer ? "   (started)" : "   (refused to start)";
  if (sCall == L"StartGUI")
    return bAnswer ? "   (user interface shown)" : "   (user interface not shown)";
  if (sCall == L"StopGUI")
    return bAnswer ? "   (user interface closed)" : "   (user interface not closed)";
  if (sCall == L"ExitInstance")
    return bAnswer ? "   (stopped)" : "   (did not stop)";
  return bAnswer ? "   (answered yes)" : "   (answered no)";
}

// The run time the library drives for the product.
CommonRTStandIn& RunTimeOf(Consts::EProduct eProduct) {
  // Every product other than Verivo shares the KyCCommonRT instance. Both are returned as their
  // common base, which is all the host needs to deliver messages and read the records.
  if (eProduct == Consts::EProduct::ePROD_Verivo)
    return NqSingleton<TzVerivoCommonRT>::GetInstance();
  return NqSingleton<KyCCommonRT>::GetInstance();
}

} // namespace

int RunExampleHost(const HostArguments& arguments, std::ostream& out) {
  // Installed before any library call below, so that log lines from start-up also reach the
  // stream.
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("", std::make_shared<PrintingSink>(out)));

  ::KySProductInfo product;
  // The casts carry the numbers over unchanged, so the front-end and native enums must give the
  // same number to the same product.
  product.eProduct = static_cast<::EProduct>(arguments.eProduct);
  product.sName = arguments.sProductName.c_str();
  product.sVersion = L"5.2.1";
  product.iRegionCountryID = static_cast<::ERegion>(arguments.iRegion);
  KyCProduct::Set(product);
  CommonRTStandIn& runTime = RunTimeOf(arguments.eProduct);
  out << "host: running as " << ToUtf8(arguments.sProductName) << " on the run time "
      << ToUtf8(runTime.GetName()) << "\n";

  // The front end's language, as a host sets it before start-up.
  fe::CultureInfo::SetDefaultUICulture(fe::New<fe::CultureInfo>(fe::String(L"en-US"), 1033));

  ExampleApp& app = ExampleApp::Instance();
  out << std::boolalpha;
  // This answer and the exit code decide the function's result; the other answers are only
  // printed.
  const bool bStarted = app.InitInstance(arguments.iRegion);
  out << "host -> library: InitInstance(" << arguments.iRegion << ") = " << bStarted << "\n";
  const bool bResources = KyCAPIResourceManager::Instance().InitInstance();
  out << "host -> library: resource manager InitInstance() = " << bResources << "\n";
  const bool bGUI = app.StartGUI();
  out << "host -> library: StartGUI() = " << bGUI << "\n";

  // The front end subscribes; the first subscriber of a handler registers its
  // callback with the run time.
  KyCAPIMessageManager& manager = KyCAPIMessageManager::Instance();
  auto dialogs = manager.GetHandler<KyCAPIMessageGUIDialog>();
  // The delegate captures the stream by reference, so the stream must outlive any delivery that
  // can still reach it.
  dialogs->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySDialogInfo>&)>(
      [&out](const fe::Ref<Consts::KySDialogInfo>& dialog) {
        out << "run time -> front end: dialog \"" << Text(dialog->m_sID) << "\" of type "
            << Name(dialog->m_eDialogType) << ", header \"" << Text(dialog->m_sHeader) << "\"\n";
      }));
  auto boxes = manager.GetHandler<KyCAPIMessageGUIShowMessageBox>();
  boxes->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySMessageBoxData>&)>(
      [&out](const fe::Ref<Consts::KySMessageBoxData>& box) {
        out << "run time -> front end: message box \"" << Text(box->sText) << "\" (" << Name(box->eType)
            << ")\n";
        // The answer is written back into the run time's record inside the
        // delivery; the address in the record is valid only until it returns.
        box->eResult = Consts::EMessageBoxResult::eMBR_Yes;
        // Has to come after eResult is set, since the answer travels inside the box that is passed
        // here.
        const bool bConfirmed = KyCAPIMessageGUIShowMessageBox::Confirm(box, box->pData);
        out << "front end -> run time: message box answered " << Name(box->eResult)
            << (bConfirmed ? "" : " (not taken)") << "\n";
      }));
  auto help = manager.GetHandler<KyCAPIMessageGUIHelp>();
  help->AddMessageArrived(fe::MakeDelegate<void(const fe::Ref<Consts::KySMessageGUIHelpData>&)>(
      [&out](const fe::Ref<Consts::KySMessageGUIHelpData>& page) {
        out << "run time -> front end: help page " << Name(page->m_eHelpContext) << " ("
            << Name(page->m_eHelpTarget) << ", " << Name(page->m_eHelpMode) << "), step "
            << page->m_uiActiveStep << "\n";
      }));
  out << "front end: subscribed to " << runTime.GetRegistrations().size() << " run-time callbacks\n";

  // The run time's side of the exchange, on its own thread as in the suite.
  ::KySDialogInfo dialog;
  dialog.m_sID = L"welcome";
  dialog.m_eDialogType = ::KyEDialogType::eDT_Generic;
  dialog.m_sHeader = L"Welcome to the example host";
  // get() waits for the delivery to finish, so the subscriber's output comes before the host's
  // next line.
  runTime
      .DeliverOnRuntimeThread<KyCRTMessageGUIDialogCallback>(
          KyCRTMessageGUIDialog(KyCMessageGUIDialog(dialog)))
      .get();

  ::KySMessageBoxData question;
  question.sText = L"Save the case before closing?";
  question.eType = ::EMessageBoxType::eMBT_YesNo;
  // A named object, unlike the temporaries used for the dialog and the help page, because its
  // answer is read after the delivery.
  KyCRTMessageGUIShowMessageBox box{KyCMessageGUIShowMessageBox(question)};
  // std::ref makes the delivery work on this very box instead of a copy, which would take the
  // answer with it. Waiting in get() also keeps the box alive for the whole delivery and makes the
  // read below come after the write.
  runTime.DeliverOnRuntimeThread<KyCRTMessageGUIShowMessageBoxCallback>(std::ref(box)).get();
  out << "run time: reads the answer "
      << Name(static_cast<Consts::EMessageBoxResult>(box.GetMsg().GetData()->eResult)) << "\n";

  ::KySMessageGUIHelpData page;
  page.m_eHelpTarget = ::KyEHelpTarget::eHT_QuickHelp;
  page.m_eHelpMode = ::KyEHelpMode::eHM_PanelView;
  page.m_eHelpContext = ::KyEHelpContext::eHC_Acquisition;
  page.m_uiActiveStep = 2;
  runTime.DeliverOnRuntimeThread<KyCRTMessageGUIHelpCallback>(KyCRTMessageGUIHelp(KyCMessageGUIHelp(page)))
      .get();

  // The front end answers with a workflow action: the user starts the
  // feature tour the help page offered.
  auto hint = fe::New<Consts::KySFeatureHintInfo>();
  hint->m_sID = fe::String(L"acquisition-tour");
  hint->m_bDisable = false;
  hint->m_iCurrentStep = 1;
  hint->m_iTotalSteps = 3;
  out << "front end -> run time: workflow action KyCAPIMessageWFAFeatureHint \"" << Text(hint->m_sID)
      << "\", step " << hint->m_iCurrentStep << " of " << hint->m_iTotalSteps << "\n";
  // Posted before the loop below, which looks for the action in the run time's record of messages.
  manager.Post(fe::New<KyCAPIMessageWFAFeatureHint>(hint));
  for (const CommonRTMessageRecord& record : runTime.GetMessages()) {
    // The record holds messages of different types, so the cast picks out the feature hints and
    // skips the rest. If none arrived, nothing is printed and the result does not change.
    if (auto* pAction = dynamic_cast<const KyCRTMessageWFAFeatureHint*>(record.pMessage.get()))
      out << "run time: received " << ToUtf8(record.sName) << " \""
          << ToUtf8(pAction->GetMsg().m_sID.GetString()) << "\", step " << pAction->GetMsg().m_iCurrentStep
          << " of " << pAction->GetMsg().m_iTotalSteps << "\n";
  }

  // Shuts down in the reverse order of the start: the user interface first, then the library.
  const bool bStopped = app.StopGUI();
  out << "host -> library: StopGUI() = " << bStopped << "\n";
  const int iExit = app.ExitInstance();
  out << "host -> library: ExitInstance() = " << iExit << "\n";
  out << "host: the native side saw, in order (with what each answer means):\n";
  for (const StandInJournalEntry& entry : StandInJournal::Instance().GetEntries())
    out << "  " << ToUtf8(entry.sStandIn) << "::" << ToUtf8(entry.sOperation)
        << WithoutAddresses(entry.sDetail) << MeaningOf(entry) << "\n";
  // An exit code of 1 is the good one here, while the function itself returns 0 for success. A
  // started session with iExit 1 gives 0; iExit 0, or a refused start, gives 1.
  return bStarted && iExit == 1 ? 0 : 1;
}
