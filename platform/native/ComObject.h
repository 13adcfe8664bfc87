#pragma once
#include "native/IUnknown.h"
#include "native/Win32Journal.h"

#include <atomic>
#include <memory>
#include <string>

// The counts of one COM stand-in object, shared with tests so that they stay
// readable after the last Release has destroyed the object.
struct ComCounters {
  std::atomic<ULONG> nReferences{1}; // the creator's reference
  std::atomic<ULONG> nAddRefCalls{0};
  std::atomic<ULONG> nReleaseCalls{0};
  std::atomic<ULONG> nQueryInterfaceCalls{0};
  std::atomic<bool> bDestroyed{false};
};

// Reference counting for a stand-in that implements TInterface (derived from
// IUnknown). It starts with one reference, owned by whoever created it; every
// AddRef, Release and QueryInterface is counted and journalled under the
// interface name ("IDirect3DSurface9::AddRef", detail: object and new count);
// the last Release deletes the object. A Release past zero is a fault of the
// caller; the sanitizers report it as a use after free.
template <class TInterface> class ComObject : public TInterface {
public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    m_pCounters->nQueryInterfaceCalls.fetch_add(1);
    if (!ppvObject) {
      return E_POINTER;
    }
    HRESULT hr = S_OK;
    if (riid == IID_IUnknown) {
      *ppvObject = static_cast<IUnknown*>(this);
    } else if (riid == TInterface::InterfaceId()) {
      *ppvObject = static_cast<TInterface*>(this);
    } else {
      *ppvObject = nullptr;
      hr = E_NOINTERFACE;
    }
    Win32Journal::Instance().Record(m_sName + L"::QueryInterface",
                                    Win32JournalHex(this) + L" -> " +
                                        Win32JournalHex(static_cast<ULONG>(hr)));
    if (SUCCEEDED(hr)) {
      AddRef();
    }
    return hr;
  }

  ULONG AddRef() override {
    m_pCounters->nAddRefCalls.fetch_add(1);
    const ULONG nCount = m_pCounters->nReferences.fetch_add(1) + 1;
    Win32Journal::Instance().Record(m_sName + L"::AddRef",
                                    Win32JournalHex(this) + L" -> " + std::to_wstring(nCount));
    return nCount;
  }

  ULONG Release() override {
    m_pCounters->nReleaseCalls.fetch_add(1);
    const ULONG nCount = m_pCounters->nReferences.fetch_sub(1) - 1;
    Win32Journal::Instance().Record(m_sName + L"::Release",
                                    Win32JournalHex(this) + L" -> " + std::to_wstring(nCount));
    if (nCount == 0) {
      // COM objects own themselves: the last reference deletes.
      delete this;
    }
    return nCount;
  }

  // ---- Test controls: the library never calls these. ----
  std::shared_ptr<const ComCounters> GetCounters() const { return m_pCounters; }
  ULONG GetReferenceCount() const { return m_pCounters->nReferences.load(); }

protected:
  explicit ComObject(std::wstring sName) : m_sName(std::move(sName)) {}
  virtual ~ComObject() { m_pCounters->bDestroyed.store(true); }

private:
  const std::wstring m_sName;
  const std::shared_ptr<ComCounters> m_pCounters = std::make_shared<ComCounters>();
};
