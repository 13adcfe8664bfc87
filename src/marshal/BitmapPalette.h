#pragma once
#include "frontend/BitmapPalette.h"

#include <cstdint>

#include "native/GdiBitmap.h"

namespace KyCommonAPI::Rules {

// Each entry in order becomes an opaque colour (the reserved byte is
// ignored); a null palette gives none.
fe::Ref<fe::Media::BitmapPalette> PaletteToFrontEnd(const tagRGBQUAD* entries, uint32_t count);

} // namespace KyCommonAPI::Rules
