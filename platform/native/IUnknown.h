#pragma once
#include "native/Win32Types.h"

// The root interface of the component object model, as far as the library
// holds a Direct3D surface: interface identifiers, QueryInterface, AddRef and
// Release. Objects count their references; the last Release destroys them.

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];

  friend bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using REFIID = const IID&;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);

constexpr bool SUCCEEDED(HRESULT hr) {
  return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
  return hr < 0;
}

inline constexpr IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IUnknown {
  static constexpr const IID& InterfaceId() { return IID_IUnknown; }

  // S_OK and an added reference in *ppvObject when the object offers the
  // interface; E_NOINTERFACE and null otherwise; E_POINTER for a null
  // ppvObject.
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  // Both return the new reference count.
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

protected:
  // Objects die through their last Release, never through delete of an
  // interface pointer.
  ~IUnknown() = default;
};
