#include "native/IDirect3DSurface9.h"
#include "native/Win32Journal.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class ComSurfaceTest : public ::testing::Test {
protected:
  void SetUp() override { Win32Journal::Instance().Clear(); }
};

TEST_F(ComSurfaceTest, CreatorHoldsTheFirstReferenceAndTheLastReleaseDestroys) {
  Direct3DSurface9StandIn* pSurface = Direct3DSurface9StandIn::Create(640, 480);
  // Taken while the surface is alive, because the checks after the last Release read this object
  // and not the surface.
  const auto pCounters = pSurface->GetCounters();
  EXPECT_EQ(pSurface->GetWidth(), 640u);
  EXPECT_EQ(pSurface->GetHeight(), 480u);
  EXPECT_EQ(pSurface->GetReferenceCount(), 1u);

  IDirect3DSurface9* pInterface = pSurface;
  EXPECT_EQ(pInterface->AddRef(), 2u);
  EXPECT_EQ(pInterface->Release(), 1u);
  EXPECT_FALSE(pCounters->bDestroyed);
  EXPECT_EQ(pInterface->Release(), 0u);

  EXPECT_TRUE(pCounters->bDestroyed);
  // Creation sets the count to 1 without counting as an AddRef call, so one AddRef stands against
  // two Releases.
  EXPECT_EQ(pCounters->nAddRefCalls, 1u);
  EXPECT_EQ(pCounters->nReleaseCalls, 2u);
  EXPECT_EQ(pCounters->nReferences, 0u);
  EXPECT_THAT(Win32Journal::Instance().GetFunctions(),
              ElementsAre(L"IDirect3DSurface9::AddRef", L"IDirect3DSurface9::Release",
                          L"IDirect3DSurface9::Release"));
}

TEST_F(ComSurfaceTest, QueryInterfaceAddsAReferenceOnlyForOfferedInterfaces) {
  Direct3DSurface9StandIn* pSurface = Direct3DSurface9StandIn::Create(1, 1);
  const auto pCounters = pSurface->GetCounters();

  void* pvUnknown = nullptr;
  EXPECT_EQ(pSurface->QueryInterface(IID_IUnknown, &pvUnknown), S_OK);
  EXPECT_EQ(pvUnknown, static_cast<IUnknown*>(pSurface));
  void* pvSurface = nullptr;
  EXPECT_EQ(pSurface->QueryInterface(IID_IDirect3DSurface9, &pvSurface), S_OK);
  EXPECT_EQ(pvSurface, static_cast<IDirect3DSurface9*>(pSurface));
  // One reference from Create and one from each of the two successful queries.
  EXPECT_EQ(pSurface->GetReferenceCount(), 3u);

  const IID iidOther = {0x1, 0x2, 0x3, {0, 0, 0, 0, 0, 0, 0, 4}};
  // Starts non-null, so the check below proves that the refused query wrote null.
  void* pvOther = &pvOther;
  EXPECT_EQ(pSurface->QueryInterface(iidOther, &pvOther), E_NOINTERFACE);
  EXPECT_EQ(pvOther, nullptr);
  EXPECT_EQ(pSurface->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(pSurface->GetReferenceCount(), 3u);
  // Refused queries count too: two successes, one E_NOINTERFACE and one E_POINTER.
  EXPECT_EQ(pCounters->nQueryInterfaceCalls, 4u);

  static_cast<IUnknown*>(pvUnknown)->Release();
  static_cast<IDirect3DSurface9*>(pvSurface)->Release();
  pSurface->Release();
  EXPECT_TRUE(pCounters->bDestroyed);
}

TEST_F(ComSurfaceTest, JournalNamesTheObjectAndTheNewCount) {
  Direct3DSurface9StandIn* pSurface = Direct3DSurface9StandIn::Create(1, 1);
  pSurface->AddRef();
  pSurface->Release();
  pSurface->Release();
  const auto aEntries = Win32Journal::Instance().GetEntries();
  ASSERT_EQ(aEntries.size(), 3u);
  // Entries name the object by its address as IUnknown, followed by the count after the call.
  const std::wstring sObject = Win32JournalHex(static_cast<const void*>(static_cast<IUnknown*>(pSurface)));
  EXPECT_EQ(aEntries[0].sDetail, sObject + L" -> 2");
  EXPECT_EQ(aEntries[1].sDetail, sObject + L" -> 1");
  EXPECT_EQ(aEntries[2].sDetail, sObject + L" -> 0");
}

} // namespace
