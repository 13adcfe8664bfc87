#include "runtime/KyCMessage3DImageSceneLocationChanged.h"

TzMessage::~TzMessage() = default;

KyCMessage3DImageSceneLocationChanged::KyCMessage3DImageSceneLocationChanged(
    const ED3DImageSceneLocations& eLocation, const CRect& rect)
    : m_eLocation(eLocation), m_Rect(rect) {}

KyCMessage3DImageSceneLocationChanged::~KyCMessage3DImageSceneLocationChanged() = default;
