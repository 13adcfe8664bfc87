/*
 * Gives each bridge test the same clean start and end, and short ways to reach the two run times.
 * The run times, the journal, the error callback and the destruction hook are shared by the whole
 * process, so whatever one test leaves behind would show up in the next.
 */
#pragma once

#include "base/NqSingleton.h"
#include "bridge/KyCAPIMessageHandlerBase.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/StandInJournal.h"
#include "runtime/TzVerivoCommonRT.h"
#include "support/BridgeTestMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Both run times from scratch, no error callback, and the journal of what the
// bridge asked of each run time.
class BridgeFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Main().ResetForTests();
    Partner().ResetForTests();
    StandInJournal::Instance().Clear();
    KyCommonAPI::KyCAPIMessageHandlerBase::SetErrorCallback(nullptr);
    NativeMessageWatch::onDestroyed = nullptr;
  }
  void TearDown() override {
    KyCommonAPI::KyCAPIMessageHandlerBase::SetErrorCallback(nullptr);
    // The hook may refer to locals of the finished test, so it is cleared before the resets, which
    // can destroy messages and would call it.
    NativeMessageWatch::onDestroyed = nullptr;
    Main().ResetForTests();
    Partner().ResetForTests();
  }

  static KyCCommonRT& Main() { return NqSingleton<KyCCommonRT>::GetInstance(); }
  static TzVerivoCommonRT& Partner() { return NqSingleton<TzVerivoCommonRT>::GetInstance(); }

  static size_t Registrations() { return Main().CountRegistrations(L"KyCRTMessageBridgeTestCallback"); }
  static std::vector<std::wstring> MainOperations() {
    return StandInJournal::Instance().GetOperationsOf(Main().GetName());
  }

  static int Deliver(int iCode, const wchar_t* pszText = L"text") {
    KyCRTMessageBridgeTest message(KySBridgeTestRecord{iCode, pszText});
    return Main().Deliver<KyCRTMessageBridgeTestCallback>(message);
  }
};
