// Linked into every test program of the library: before each test the
// process-wide state of the library and of the stand-ins it drives goes back
// to what a process that has just started holds, so that the tests pass run
// whole, shuffled or one per process alike.
#include "base/NqSingleton.h"
#include "bridge/KyCAPIMessageHandlerBase.h"
#include "bridge/KyCAPIMessageManager.h"
#include "frontend/CultureInfo.h"
#include "generated/native/records/product.h"
#include "native/GdiBitmap.h"
#include "native/GdiPlusBitmap.h"
#include "native/RawInput.h"
#include "native/Win32Journal.h"
#include "native/Win32Window.h"
#include "runtime/CTMApplicationConfig.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCDialogBaseManager.h"
#include "runtime/KyCHIDDeviceManager.h"
#include "runtime/KyCMessageBoxRegistryBaseManager.h"
#include "runtime/KyCProduct.h"
#include "runtime/KyCRTAcquireDisplayManager.h"
#include "runtime/KyCRTVariant.h"
#include "runtime/KyCResManager.h"
#include "runtime/KyCUserInterfaceManager.h"
#include "runtime/KyCWorkIndicatorManager.h"
#include "runtime/StandInJournal.h"
#include "runtime/TzVerivoCommonRT.h"
#include "script/KyCAPILuaHandler.h"
#include "script/KyCLuaTypeDescriptor.h"
#include "services/KyCAPIAcquireDisplayManager.h"
#include "services/KyCAPICallbackProxyBase.h"
#include "services/KyCAPIDialogManager.h"
#include "services/KyCAPIHIDDeviceManager.h"
#include "services/KyCAPIMessageBoxRegistryManager.h"
#include "services/KyCAPIResourceManager.h"
#include "services/KyCAPIUserInterfaceManager.h"
#include "services/KyCAPIWorkIndicatorManager.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace {

class FreshProcess : public ::testing::EmptyTestEventListener {
public:
  FreshProcess() : m_pDefaultLogger(spdlog::default_logger()) {}

  void OnTestStart(const ::testing::TestInfo&) override {
    using namespace KyCommonAPI;
    // The library first: what it still holds goes back to the stand-ins
    // while they exist.
    KyCAPIUserInterfaceManager::Instance().ResetForTests();
    KyCAPIMessageManager::Instance().ResetForTests();
    KyCAPIHIDDeviceManager::Instance().ResetForTests();
    KyCAPIResourceManager::Instance().ResetForTests();
    KyCAPIDialogManager::Instance().ResetForTests();
    KyCAPIMessageBoxRegistryManager::Instance().ResetForTests();
    KyCAPIWorkIndicatorManager::Instance().ResetForTests();
    // The run time's failures disarmed first, so that detaching the source
    // cannot fail.
    NqSingleton<KyCRTAcquireDisplayManager>::GetInstance().ResetForTests();
    Acquire::KyCAPIAcquireDisplayManager::ResetForTests();
    KyCAPIMessageHandlerBase::SetErrorCallback(nullptr);
    KyCAPICallbackProxyBase::SetErrorCallback(nullptr);
    KyCLuaTypeDescriptor::ResetForTests();
    KyCAPILuaHandler::DefaultSynchronizeInvoke(nullptr);

    NqSingleton<KyCCommonRT>::GetInstance().ResetForTests();
    if (NqSingleton<TzVerivoCommonRT>::HasInstance()) {
      NqSingleton<TzVerivoCommonRT>::GetInstance().ResetForTests();
      NqSingleton<TzVerivoCommonRT>::DestroyInstance(); // made only by the products that use it
    }
    NqSingleton<KyCHIDDeviceManager>::GetInstance().ResetForTests();
    NqSingleton<KyCUserInterfaceManager>::GetInstance().ResetForTests();
    NqSingleton<KyCResManager>::GetInstance().ResetForTests();
    NqSingleton<KyCDialogBaseManager>::GetInstance().ResetForTests();
    NqSingleton<KyCMessageBoxRegistryBaseManager>::GetInstance().ResetForTests();
    NqSingleton<KyCWorkIndicatorManager>::GetInstance().ResetForTests();
    Analytics::CTMApplicationConfig::ResetForTests();
    KyCProduct::m_sProductInfo = KySProductInfo();
    KyCProduct::m_bLastNotify.reset();
    GdiBitmapTable::Instance().Reset();
    Gdiplus::GdiPlusStandIn::Instance().Reset();
    RawInputTable::Instance().Reset();
    Win32WindowTable::Instance().Reset();
    Win32Journal::Instance().Clear();
    StandInJournal::Instance().Clear();
    // The variant arrays' buffer kept by this thread, so that a test that
    // counts allocations sees its own.
    NqArray<KyCRTVariant>::releaseKeptBuffer();

    fe::CultureInfo::SetDefaultUICulture(nullptr);
    fe::CultureInfo::SetCurrentUICulture(nullptr);
    spdlog::drop_all();
    spdlog::set_default_logger(m_pDefaultLogger);
    spdlog::set_level(spdlog::level::info);
  }

private:
  std::shared_ptr<spdlog::logger> m_pDefaultLogger;
};

[[maybe_unused]] const bool g_bInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcess);
  return true;
}();

} // namespace
