#pragma once
#include "platform/explorerbar/ExplorerBarLayout.h"
#include "platform/explorerbar/ExplorerBarLook.h"

#include <QFont>

class QPainter;

namespace platform {

// What the pointer and the keyboard are doing to one bar.
struct ExplorerBarPaintState {
    double openness = 1;  // 0 closed .. 1 open, eased
    bool headerHovered = false;
    bool headerPressed = false;
    int hoveredItem = 0;   // position, 0 for none
    int focusedPart = -1;  // -1 none, 0 header, else an item's position
};

void PaintExplorerBackground(QPainter& painter, const QRect& area, const QColor& top, const QColor& bottom);

// Paints one bar: header (face, picture, title, chevron) and the shown
// part of its body with its links. Hosted panels are widgets of their own.
void PaintExplorerBar(QPainter& painter, const ExplorerBar& bar, const ExplorerBarPlace& place,
                      const ExplorerBarLook& look, const ExplorerBarPaintState& state, const QFont& font);

}  // namespace platform
