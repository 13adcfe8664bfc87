#include "services/KyCAPICallbackProxyBase.h"

#include "base/IException.h"
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"
#include "native/DebugOutput.h"

#include <cassert>
#include <exception>
#include <string>
#include <string_view>

namespace KyCommonAPI {

fe::Ref<KyCAPICallbackProxyErrorCallback> KyCAPICallbackProxyBase::errorHandler;

const fe::Type& KyCAPICallbackProxyBase::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCAPICallbackProxyBase", fe::TypeFlags::Abstract)
          .Base<fe::Object>()
          .Build();
  return type;
}

KyCAPICallbackProxyBase::~KyCAPICallbackProxyBase() {
  // Only the concrete class can unregister natively; its destructor does.
  assert(_proxy == nullptr && "a concrete proxy's destructor unregisters");
}

bool KyCAPICallbackProxyBase::Register(const fe::Ref<fe::Object>& callback) {
  if (_delegate != nullptr)
    return false;
  _delegate = callback;
  return RegisterImpl();
}

void KyCAPICallbackProxyBase::Unregister() {
  if (_delegate == nullptr)
    return;
  // The native entry goes first, so that no call can reach a dropped callback.
  UnregisterImpl();
  _delegate = nullptr;
}

fe::Ref<fe::Object> KyCAPICallbackProxyBase::GetDelegate() const {
  return _delegate;
}

void KyCAPICallbackProxyBase::Dispose() {
  Dispose(true);
}

void KyCAPICallbackProxyBase::Dispose(bool) {}

void KyCAPICallbackProxyBase::SetErrorCallback(fe::Ref<KyCAPICallbackProxyErrorCallback> handler) {
  errorHandler = std::move(handler);
}

void KyCAPICallbackProxyBase::OnError(KyCAPICallbackProxyBase& sender, std::exception_ptr ex) {
  if (errorHandler != nullptr)
    errorHandler->Invoke(sender, std::move(ex));
}

bool KyCAPICallbackProxyBase::RegisterImpl() {
  if (_proxy != nullptr)
    return true;
  _proxy = CreateProxy();
  if (_proxy == nullptr)
    return false;
  _gchProxy = _proxy->Pin();
  _ipProxy = _gchProxy->GetFunctionPointer();
  if (_ipProxy == nullptr)
    return false;
  return RegisterProxyCallback();
}

void KyCAPICallbackProxyBase::UnregisterImpl() {
  if (_proxy == nullptr)
    return;
  if (_ipProxy != nullptr) {
    // Returns once no call through the pointer runs, so the pin may go.
    UnregisterProxyCallback();
    _ipProxy = nullptr;
  }
  _proxy = nullptr;
  _gchProxy.reset();
}

namespace {
// The text form of a front-end failure: its message, or what() of a
// standard exception, or a stand-in for any other type.
std::wstring TextOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const fe::Exception& e) {
    return std::wstring(e.Message().View());
  } catch (const std::exception& e) {
    const std::string_view what = e.what();
    return std::wstring(what.begin(), what.end());
  } catch (...) {
    return L"unknown failure";
  }
}
} // namespace

void KyCAPICallbackProxyBase::ReportFailure(std::exception_ptr failure) noexcept {
  try {
    std::rethrow_exception(failure);
  } catch (const IException&) {
    // Failures of the native side stay here.
    return;
  } catch (...) {
    // Front-end code may throw any type: everything else is its failure.
  }
  try {
    const std::wstring sLine =
        std::wstring(GetType().FullName().View()) + L"::proxy() failed: " + TextOf(failure);
    OutputDebugString(sLine.c_str());
  } catch (...) {
    // Only a diagnostic; the failure still goes on.
  }
  try {
    OnError(*this, failure);
  } catch (...) {
    // Nothing returns into the native manager, not even the error
    // callback's own failure.
  }
}

} // namespace KyCommonAPI
