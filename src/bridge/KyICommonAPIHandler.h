#pragma once
#include "frontend/CultureInfo.h"
#include "frontend/Object.h"
#include "frontend/String.h"
#include "generated/twin/records/product.h"

#include <cstdint>

namespace KyCommonAPI {

// The host's start-up handler: the work behind the entries of
// KyCCommonAPI<theClass>. It reads the product information, writes the start
// and stop lines on the logger named after the product, chooses and drives
// the run time (the partner run time for ePROD_Verivo, else the main one)
// and starts and stops the library's managers in their fixed order. A host
// derives its handler from this class and may override any operation; the
// handler keeps no state of its own. Not safe for calls from several
// threads at once.
class KyICommonAPIHandler : public fe::Object {
public:
  FE_DECLARE_TYPE()

  ~KyICommonAPIHandler() override = default;

  // A new front-end record of the process-wide product information, on
  // every call.
  virtual fe::Ref<Consts::KySProductInfo> GetProductInfo();
  // Stores the culture's name and locale identifier in the process-wide
  // product information and records the language change for telemetry.
  // Failures reach the caller (NullReferenceException for no culture).
  virtual void OnCultureChanged(const fe::Ref<const fe::CultureInfo>& culture);
  // Writes the start line, starts the run time and then the message,
  // user-interface and HID device managers whatever the run time answered;
  // answers the run time's answer. False, with nothing logged or started,
  // without product information or for ePROD_Unknown; false on any failure.
  virtual bool OnInitInstance(std::int32_t regionCountryId);
  // True.
  virtual bool OnEvaluateInstance();
  // Six steps, each on its own, so that a failing one does not keep the
  // others from running: the stop line, the HID device manager, the
  // user-interface manager, the message manager, the run time, the resource
  // manager. Answers 1.
  virtual std::int32_t OnExitInstance();
  // The run time's answer; false without product information and on any
  // failure.
  virtual bool OnStartGUI();
  virtual bool OnStopGUI();
  virtual bool OnCheckStartupConditions();

  void Dispose() { Dispose(true); }

protected:
  KyICommonAPIHandler() = default;

  // The library's own four-part version: a program here carries no product
  // version of its own.
  virtual fe::String GetAssemblyVersion();
  // The name and the Windows locale identifier of the calling thread's
  // user-interface culture.
  virtual fe::String GetCulture();
  virtual std::int32_t GetCultureLCID();
  // Releases nothing.
  virtual void Dispose(bool /*disposing*/) {}
};

} // namespace KyCommonAPI
