/*
 * Turns a pointer number into a Qt cursor shape by using it as an index into a fixed table.
 */
#include "picturecontrol/MousePointers.h"

#include <array>

namespace lumivex {

std::optional<Qt::CursorShape> PointerShape(int pointer) {
    static constexpr std::array<Qt::CursorShape, 16> kShapes{
        Qt::ArrowCursor,     Qt::ArrowCursor,   Qt::CrossCursor,    Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,  Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor,
    };
    // 0 to 15 index the table directly; 99 falls through to the arrow, and 16 or -1 gives nothing.
    if (pointer >= 0 && pointer < int(kShapes.size())) return kShapes[pointer];
    if (pointer == kCustomPointer) return Qt::ArrowCursor;
    return std::nullopt;
}

}  // namespace lumivex
