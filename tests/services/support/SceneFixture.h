#pragma once

#include "base/NqSingleton.h"
#include "generated/native/enums/scene.h"
#include "generated/native/records/product.h"
#include "native/DebugOutput.h"
#include "native/Win32Journal.h"
#include "native/Win32Window.h"
#include "runtime/KyCCommonRT.h"
#include "runtime/KyCD3DImageSceneBase.h"
#include "runtime/KyCProduct.h"
#include "runtime/KyCResManager.h"
#include "runtime/KyCUserInterfaceManager.h"
#include "runtime/StandInJournal.h"
#include "runtime/TzVerivoCommonRT.h"
#include "services/KyCAPICallbackProxyBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Every stand-in the scene and the user-interface manager reach, from
// scratch, with a frame window to host the scenes in.
class SceneFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Win32WindowTable::Instance().Reset();
    Main().ResetForTests();
    Partner().ResetForTests();
    UiManager().ResetForTests();
    ResManager().ResetForTests();
    KyCProduct::m_sProductInfo = KySProductInfo();
    KyCommonAPI::KyCAPICallbackProxyBase::SetErrorCallback(nullptr);
    m_hFrame = Win32WindowTable::Instance().CreateFrameWindow(L"Frame", 800, 600);
    Win32Journal::Instance().Clear();
    StandInJournal::Instance().Clear();
  }
  void TearDown() override {
    KyCommonAPI::KyCAPICallbackProxyBase::SetErrorCallback(nullptr);
    Main().ResetForTests();
    Partner().ResetForTests();
    UiManager().ResetForTests();
  }

  static KyCCommonRT& Main() { return NqSingleton<KyCCommonRT>::GetInstance(); }
  static TzVerivoCommonRT& Partner() { return NqSingleton<TzVerivoCommonRT>::GetInstance(); }
  static KyCUserInterfaceManager& UiManager() { return NqSingleton<KyCUserInterfaceManager>::GetInstance(); }
  static KyCResManager& ResManager() { return NqSingleton<KyCResManager>::GetInstance(); }

  static KyCD3DImageSceneBase* NativeMain() { return Main().FindD3DImageScene(ED3DImageScenes::eD3DIS_Main); }
  static KyCD3DImageSceneBase* NativePreview() {
    return Main().FindD3DImageScene(ED3DImageScenes::eD3DIS_3DPreview);
  }

  static std::vector<std::wstring> Operations(const wchar_t* pszStandIn) {
    return StandInJournal::Instance().GetOperationsOf(pszStandIn);
  }
  // "<stand-in> <operation>" of every journal line, in order.
  static std::vector<std::wstring> AllOperations() {
    std::vector<std::wstring> out;
    for (const StandInJournalEntry& e : StandInJournal::Instance().GetEntries())
      out.push_back(e.sStandIn + L" " + e.sOperation);
    return out;
  }
  static size_t Count(const wchar_t* pszStandIn, const wchar_t* pszOperation) {
    size_t n = 0;
    for (const std::wstring& op : Operations(pszStandIn))
      n += op == pszOperation ? 1 : 0;
    return n;
  }

  intptr_t Frame() const { return reinterpret_cast<intptr_t>(m_hFrame); }

  HWND m_hFrame = nullptr;
};
