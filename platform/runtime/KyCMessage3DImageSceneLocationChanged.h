#pragma once

#include "native/CRect.h"
#include "runtime/TzMessage.h"

#include <cstdint>

// Comes from the schema; the message needs only its 32-bit values.
enum class ED3DImageSceneLocations : int32_t;

// Tells a 3D scene where the front end now places it.
class KyCMessage3DImageSceneLocationChanged : public TzMessage {
public:
  KyCMessage3DImageSceneLocationChanged(const ED3DImageSceneLocations& eLocation, const CRect& rect);
  ~KyCMessage3DImageSceneLocationChanged() override;

  ED3DImageSceneLocations GetLocation() const { return m_eLocation; }
  const CRect& GetRect() const { return m_Rect; }

private:
  ED3DImageSceneLocations m_eLocation;
  CRect m_Rect;
};
