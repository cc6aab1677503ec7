#pragma once
#include <QCursor>
#include <optional>

namespace lumivex {

// Mouse pointer numbers as the control's MousePointer property takes them:
// 0 default, 1 arrow, 2 cross, 3 I-beam, 4 icon, 5 size, 6 size NE-SW,
// 7 size N-S, 8 size NW-SE, 9 size W-E, 10 up arrow, 11 hourglass,
// 12 no drop, 13 arrow and hourglass, 14 arrow and question mark, 15 size
// all, 99 custom (a cursor of the control's own).
inline constexpr int kDefaultPointer = 0;
inline constexpr int kCustomPointer = 99;

// The shape of a pointer number; nothing for a number that names no
// pointer. The default and a custom pointer without a cursor are the arrow.
std::optional<Qt::CursorShape> PointerShape(int pointer);

}  // namespace lumivex
