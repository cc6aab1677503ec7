#pragma once
#include "platform/gdi/GdiTypes.h"

#include <array>

namespace platform::gdi {

// The sixteen standard colours of the system palette, in their usual
// order: black, the eight dark colours up to light grey, then grey and the
// eight bright ones up to white.
const std::array<RGBQUAD, 16>& StandardColours();

// The 256 colours of the web-safe palette: standard colours 0 to 7 in
// entries 0 to 7 and 8 to 15 in entries 248 to 255; entries 8 to 215 the
// cube of levels 0, 51, ..., 255 (blue slowest, red fastest) less its eight
// corners; entry 216 black; entries 217 to 247 the greys 8, 16, ..., 248.
// Built once.
const std::array<RGBQUAD, 256>& WebSafeColours();

}  // namespace platform::gdi
