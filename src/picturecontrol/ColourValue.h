#pragma once
#include <QColor>
#include <cstdint>
#include <optional>

namespace lumivex {

// A colour as the control's properties hold it: 0x00BBGGRR (red in the low
// byte), or 0x80000000 plus the index of a system colour, which follows the
// application's palette.
using ColourValue = std::int32_t;

inline constexpr ColourValue kApplicationWorkspace = static_cast<ColourValue>(0x8000000Cu);
inline constexpr ColourValue kButtonFace = static_cast<ColourValue>(0x8000000Fu);

// The colour a value stands for; nothing for a value that is neither a
// plain colour nor a known system colour.
std::optional<QColor> ColourOf(ColourValue value);

}  // namespace lumivex
