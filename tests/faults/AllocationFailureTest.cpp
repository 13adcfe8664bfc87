// Makes the k-th allocation fail, for every k, while a large record converts
// front end → native and native → front end; and makes a script call fail
// before its event arguments exist. Every allocation counts: the
// global operator new (texts, twins, lists, context entries) and the raw
// memory behind the native lists' node blocks. Each failure must reach the
// caller as the allocation failure or the base library's own error for it,
// leave the context empty and releasable, and leak nothing (LeakSanitizer
// checks the last in the sanitizer build).

#include "base/NqRawMemory.h"
#include "frontend/Exception.h"
#include "generated/marshal/testing/policies.h"
#include "marshal/ConversionContext.h"
#include "marshal/Marshal.h"
#include "native/NqException.h"
#include "script/KyCAPILuaHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <thread>

namespace {

// Off while zero; otherwise the number of the allocation that fails.
std::size_t g_uFailAt = 0;
std::size_t g_uCount = 0;
bool g_bFailed = false;

bool ShouldFail() noexcept {
  if (g_uFailAt == 0 || ++g_uCount != g_uFailAt)
    return false;
  g_bFailed = true;
  return true;
}

void* Allocate(std::size_t uBytes) {
  if (ShouldFail())
    throw std::bad_alloc();
  if (void* p = std::malloc(uBytes == 0 ? 1 : uBytes))
    return p;
  throw std::bad_alloc();
}

const NqRawMemoryHooks kRawMemory{
    [](std::size_t uBytes) -> void* { return ShouldFail() ? nullptr : std::malloc(uBytes); },
    [](void* p) { std::free(p); },
};

} // namespace

void* operator new(std::size_t uBytes) {
  return Allocate(uBytes);
}
void* operator new[](std::size_t uBytes) {
  return Allocate(uBytes);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace KyCommonAPI;

fe::Ref<Consts::KyTestLeaf> Leaf(int i) {
  auto leaf = fe::New<Consts::KyTestLeaf>();
  leaf->m_sName = fe::String(std::wstring(40, static_cast<wchar_t>(L'a' + i % 26)));
  leaf->m_iNumber = i;
  return leaf;
}

// Nested records, lists of records, texts, enumerations and numbers, keys,
// and lists long enough to need a second node block.
fe::Ref<Consts::KyTestKinds> LargeKinds() {
  auto t = fe::New<Consts::KyTestKinds>();
  t->m_sText = fe::String(std::wstring(300, L'k'));
  t->m_menuKey =
      fe::New<Consts::KyCMenuKey>(Consts::KyEMenuTarget::eMT_Design, Consts::KyEMenuTargetKind::eMTK_Case,
                                  fe::String(L"a long enough id to live on the heap"));
  t->m_controlKey = fe::New<Consts::KyCControlKey>(Consts::KyEControlTarget::eCT_ApplicationLogo);
  for (int i = 0; i < 12; ++i)
    t->m_aLeaves->Add(Leaf(i));
  t->m_aMaybe = fe::New<fe::List<fe::String>>();
  for (int i = 0; i < 12; ++i)
    t->m_aMaybe->Add(fe::String(std::wstring(30, L'm')));
  return t;
}

fe::Ref<Consts::KyTestKept> LargeKept() {
  auto t = fe::New<Consts::KyTestKept>();
  t->m_sGroupID = fe::String(std::wstring(50, L'g'));
  t->m_leaf = Leaf(100);
  t->m_defaulting = fe::New<Consts::KyTestDefaulting>();
  t->m_aLeaves = fe::New<fe::List<fe::Ref<Consts::KyTestLeaf>>>();
  t->m_aTexts = fe::New<fe::List<fe::String>>();
  t->m_aColours = fe::New<fe::List<Consts::ETestColour>>();
  t->m_aNumbers = fe::New<fe::List<uint32_t>>();
  for (int i = 0; i < 11; ++i) {
    t->m_aLeaves->Add(Leaf(i));
    t->m_aTexts->Add(fe::String(std::wstring(25, L't')));
    t->m_aColours->Add(static_cast<Consts::ETestColour>(i % 3));
    t->m_aNumbers->Add(static_cast<uint32_t>(i));
  }
  return t;
}

// The failures a conversion may answer an allocation failure with.
bool IsAllocationFailure(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return true;
  } catch (const NqExceptionContainer&) {
    return true; // the node allocator's own error
  } catch (const NqException&) {
    return true;
  } catch (...) {
    return false;
  }
}

class AllocationFailureTest : public ::testing::Test {
protected:
  void SetUp() override { m_pPrevious = NqRawMemory::SetHooks(&kRawMemory); }
  void TearDown() override {
    g_uFailAt = 0;
    NqRawMemory::SetHooks(m_pPrevious);
  }

  // Runs convert with the k-th allocation failing, for k = 1, 2, ... until
  // a run has fewer allocations than k; check sees each failure. Answers the
  // number of failures injected.
  template <class Convert, class Check>
  static std::size_t EveryAllocationFails(Convert convert, Check check) {
    std::size_t uInjected = 0;
    for (std::size_t k = 1;; ++k) {
      g_uCount = 0;
      g_bFailed = false;
      g_uFailAt = k;
      std::exception_ptr failure;
      try {
        convert();
      } catch (...) {
        failure = std::current_exception();
      }
      g_uFailAt = 0;
      if (!g_bFailed) {
        EXPECT_EQ(failure, nullptr) << "a run without an injected failure failed";
        return uInjected;
      }
      ++uInjected;
      check(k, failure);
    }
  }

  template <class N> static void ToNativeFailsCleanly(const fe::Ref<fe::Object>& twin) {
    ConversionContext ctx;
    const std::size_t uInjected = EveryAllocationFails(
        [&] {
          ctx.ReleaseAll();
          N* native = ToNative<N>(twin, ctx);
          ASSERT_NE(native, nullptr);
        },
        [&](std::size_t k, std::exception_ptr failure) {
          // A failed allocation fails the conversion: none is swallowed into
          // a record that looks whole.
          ASSERT_NE(failure, nullptr) << "allocation " << k << " failed and the conversion succeeded";
          EXPECT_TRUE(IsAllocationFailure(failure)) << "allocation " << k;
          EXPECT_EQ(ctx.Size(), 0u) << "allocation " << k << " left a half-built record in the context";
          ctx.ReleaseAll();
        });
    EXPECT_GT(uInjected, 20u);
    RecordProperty("injected", static_cast<int>(uInjected));
    // The context is as good as new.
    EXPECT_NE(ToNative<N>(twin, ctx), nullptr);
  }

  template <class N> static void ToFrontEndFailsCleanly(const fe::Ref<fe::Object>& twin) {
    ConversionContext ctx;
    const N* native = ToNative<N>(twin, ctx);
    ASSERT_NE(native, nullptr);
    const std::size_t uInjected =
        EveryAllocationFails([&] { ASSERT_NE(ToFrontEnd(*native), nullptr); },
                             [&](std::size_t k, std::exception_ptr failure) {
                               ASSERT_NE(failure, nullptr)
                                   << "allocation " << k << " failed and the conversion succeeded";
                               EXPECT_TRUE(IsAllocationFailure(failure)) << "allocation " << k;
                             });
    EXPECT_GT(uInjected, 20u);
    RecordProperty("injected", static_cast<int>(uInjected));
  }

private:
  const NqRawMemoryHooks* m_pPrevious = nullptr;
};

TEST_F(AllocationFailureTest, RecordWithKeysAndListsToNativeFailsCleanlyAtEveryAllocation) {
  ToNativeFailsCleanly<::KyTestKinds>(LargeKinds());
}

TEST_F(AllocationFailureTest, RecordWithNestedRecordsAndListsToNativeFailsCleanlyAtEveryAllocation) {
  ToNativeFailsCleanly<::KyTestKept>(LargeKept());
}

TEST_F(AllocationFailureTest, RecordWithKeysAndListsToFrontEndFailsCleanlyAtEveryAllocation) {
  ToFrontEndFailsCleanly<::KyTestKinds>(LargeKinds());
}

TEST_F(AllocationFailureTest, RecordWithNestedRecordsAndListsToFrontEndFailsCleanlyAtEveryAllocation) {
  ToFrontEndFailsCleanly<::KyTestKept>(LargeKept());
}

// A call whose event arguments cannot be made fails with the allocation
// failure and leaves the thread's calls as they were: however often it
// fails, the next calls still share the object this thread keeps for them.
TEST(LuaEntryPointAllocationFailureTest, FailedCallsLeaveTheThreadsKeptEventArgumentsInUse) {
  fe::WeakRef<KyCAPILuaEventArgs> seen;
  bool bSameAsLast = false;
  auto handler = fe::New<KyCAPILuaHandler>(
      fe::String(L"f"),
      fe::MakeDelegate<void(const fe::Ref<fe::Object>&, const fe::Ref<KyCAPILuaEventArgs>&)>(
          [&](const fe::Ref<fe::Object>&, const fe::Ref<KyCAPILuaEventArgs>& args) {
            bSameAsLast = seen.lock() == args;
            seen = args;
          }),
      fe::String());
  auto pfnCall = handler->GetLuaCallbackStdCallPointer();
  ASSERT_NE(pfnCall, nullptr);
  // A thread of its own: its first call makes its event arguments.
  std::thread([&] {
    NqArray<KyCRTVariant> params;
    for (int i = 0; i < 10; ++i) { // more failures than the depths a thread keeps
      g_uCount = 0;
      g_uFailAt = 1;
      EXPECT_THROW(pfnCall(params), std::bad_alloc);
      g_uFailAt = 0;
    }
    pfnCall(params);
    pfnCall(params);
  }).join();
  EXPECT_TRUE(bSameAsLast) << "the second call had an object of its own";
}

// Calls nested past the depths a thread keeps make an object (and its slot)
// per call; a failure at any allocation of the chain is cleaned up, and the
// thread's next chain of calls works as before.
TEST(LuaEntryPointAllocationFailureTest, DeepCallsFailCleanlyAtEveryAllocation) {
  constexpr double kDepth = 11.0;
  KyCAPILuaHandler::FunctionPointer pfnCall = nullptr;
  auto handler = fe::New<KyCAPILuaHandler>(
      fe::String(L"f"),
      fe::MakeDelegate<void(const fe::Ref<fe::Object>&, const fe::Ref<KyCAPILuaEventArgs>&)>(
          [&](const fe::Ref<fe::Object>&, const fe::Ref<KyCAPILuaEventArgs>& args) {
            const double n = args->Parameters()[0].Get<double>();
            double inner = 0;
            if (n > 0) {
              NqArray<KyCRTVariant> params;
              KyCRTVariant v;
              v = n - 1;
              params.addTail(std::move(v));
              NqArray<KyCRTVariant> results = pfnCall(params);
              inner = static_cast<double&>(results[0]);
            }
            args->Results().push_back(fe::Value(n + inner));
          }),
      fe::String());
  pfnCall = handler->GetLuaCallbackStdCallPointer();
  ASSERT_NE(pfnCall, nullptr);
  auto chain = [&] {
    NqArray<KyCRTVariant> params;
    KyCRTVariant v;
    v = kDepth;
    params.addTail(std::move(v));
    NqArray<KyCRTVariant> results = pfnCall(params);
    return results.GetCount() == 1 ? static_cast<double&>(results[0]) : -1.0;
  };
  std::thread([&] {
    for (std::size_t uFailAt = 1;; ++uFailAt) {
      SCOPED_TRACE(uFailAt);
      g_uCount = 0;
      g_bFailed = false;
      g_uFailAt = uFailAt;
      double result = -1.0;
      try {
        result = chain();
      } catch (const std::bad_alloc&) {
      }
      g_uFailAt = 0;
      const bool bFailed = g_bFailed;
      EXPECT_EQ(chain(), 66.0) << "the next chain after a failure"; // 11 + 10 + ... + 0
      if (!bFailed) {
        EXPECT_EQ(result, 66.0);
        break; // past the chain's last allocation
      }
    }
  }).join();
}

} // namespace
