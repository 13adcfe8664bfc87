#include "bridge/KyCAPIMessageHandlerBase.h"

#include <mutex>
#include <vector>

#include "base/IException.h"
#include "model/KyCommonAPIModule.h"
#include "frontend/Exception.h"
#include "frontend/Type.h"
#include "frontend/TypeBuilder.h"
#include "native/CString.h"
#include "native/DebugOutput.h"

#include <cassert>
#include <string>

namespace KyCommonAPI {

fe::Ref<KyCAPIMessageHandlerErrorCallback> KyCAPIMessageHandlerBase::errorHandler;

const fe::Type& KyCAPIMessageHandlerBase::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPIMessageHandlerBase", fe::TypeFlags::Abstract)
          .Base<KyCAPIMessageBase>()
          .Build();
  return type;
}

KyCAPIMessageHandlerBase::~KyCAPIMessageHandlerBase() {
  // Only the concrete class can unregister; a handler still registered here
  // would leave the run time calling into freed memory.
  assert(_proxy == nullptr && "a concrete handler's destructor calls Dispose(false)");
}

void KyCAPIMessageHandlerBase::SetErrorCallback(fe::Ref<KyCAPIMessageHandlerErrorCallback> callback) {
  errorHandler = std::move(callback);
}

bool KyCAPIMessageHandlerBase::RegisterImpl() {
  if (_proxy != nullptr)
    return true;
  _proxy = CreateProxy();
  if (_proxy == nullptr)
    return false;
  bool bRegistered = false;
  try {
    _gchProxy = _proxy->Pin();
    _ipProxy = _gchProxy->GetFunctionPointer();
    bRegistered = _ipProxy != nullptr && RegisterProxyCallback();
  } catch (...) {
    _ipProxy = nullptr;
    _gchProxy.reset();
    _proxy.reset();
    throw;
  }
  if (!bRegistered) {
    // Back to unregistered, so that the next subscription tries again.
    _ipProxy = nullptr;
    _gchProxy.reset();
    _proxy.reset();
  }
  return bRegistered;
}

void KyCAPIMessageHandlerBase::UnregisterImpl() {
  if (_proxy == nullptr)
    return;
  if (_ipProxy != nullptr) {
    // Returns once no delivery through the pointer runs or can start, so the
    // pin may go afterwards.
    UnregisterProxyCallback();
    _ipProxy = nullptr;
  }
  _proxy.reset();
  _gchProxy.reset();
}

void KyCAPIMessageHandlerBase::OnError(std::exception_ptr failure) {
  if (errorHandler != nullptr)
    errorHandler->Invoke(*this, std::move(failure));
}

void KyCAPIMessageHandlerBase::Dispose(bool bDisposing) {
  UnregisterAll();
  KyCAPIMessageBase::Dispose(bDisposing);
}

namespace {
std::wstring Describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const fe::Exception& e) {
    return std::wstring(e.Message().View());
  } catch (const IException& e) {
    CString sText;
    sText.Format(L"native failure at %hs(%u) in %hs", e.GetFile(), e.GetLine(), e.GetFunction());
    return sText.GetString();
  } catch (const std::exception& e) {
    std::string what = e.what();
    return std::wstring(what.begin(), what.end());
  } catch (...) {
    return L"unknown failure";
  }
}
} // namespace

void KyCAPIMessageHandlerBase::ReportProxyFailure(std::exception_ptr failure) noexcept {
  try {
    std::wstring sLine =
        std::wstring(GetType().FullName().View()) + L"::proxy() failed: " + Describe(failure);
    OutputDebugString(sLine.c_str());
  } catch (...) {
    // The description is only a diagnostic; the failure still goes on.
  }
  try {
    OnError(std::move(failure));
  } catch (...) {
    // Nothing may return into the run time, not even the error callback's
    // own failure.
  }
}

void KyCAPIMessageHandlerBase::AbandonRegistration() noexcept {
  if (_proxy == nullptr)
    return;
  _proxy->Disarm();
  try {
    static std::mutex mutex;
    static std::vector<std::unique_ptr<KyCAPIProxyPin>> abandoned;
    std::lock_guard lock(mutex);
    abandoned.push_back(std::move(_gchProxy));
  } catch (...) {
    static_cast<void>(_gchProxy.release()); // kept bound, even without room to list it
  }
  _ipProxy = nullptr;
  _proxy.reset();
}

void KyCAPIMessageHandlerBase::ReportDisposeFailure(std::exception_ptr failure) noexcept {
  try {
    std::wstring sLine = std::wstring(GetType().FullName().View()) + L" release failed: " + Describe(failure);
    OutputDebugString(sLine.c_str());
  } catch (...) {
  }
}

} // namespace KyCommonAPI
