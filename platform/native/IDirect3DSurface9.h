#pragma once
#include "native/ComObject.h"

// The render-target surface of a Direct3D 9 scene, as the library sees it: a
// COM object that it holds and releases. The stand-in carries only its size.
struct IDirect3DSurface9 : IUnknown {
  // An identifier of the stand-in's own; nothing outside this process reads it.
  static constexpr IID kInterfaceId = {
      0x4B795375, 0x7266, 0x6163, {0x65, 0x39, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
  static constexpr const IID& InterfaceId() { return kInterfaceId; }

protected:
  ~IDirect3DSurface9() = default;
};

inline constexpr const IID& IID_IDirect3DSurface9 = IDirect3DSurface9::kInterfaceId;

// A surface that a run-time stand-in renders into. Create gives it with the
// creator's one reference.
class Direct3DSurface9StandIn final : public ComObject<IDirect3DSurface9> {
public:
  static Direct3DSurface9StandIn* Create(UINT uWidth, UINT uHeight) {
    // Owned by its reference count from here on.
    return new Direct3DSurface9StandIn(uWidth, uHeight);
  }

  UINT GetWidth() const { return m_uWidth; }
  UINT GetHeight() const { return m_uHeight; }

private:
  Direct3DSurface9StandIn(UINT uWidth, UINT uHeight)
      : ComObject<IDirect3DSurface9>(L"IDirect3DSurface9"), m_uWidth(uWidth), m_uHeight(uHeight) {}
  ~Direct3DSurface9StandIn() override = default;

  UINT m_uWidth;
  UINT m_uHeight;
};
