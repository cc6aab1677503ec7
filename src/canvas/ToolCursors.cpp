/*
 * Loads cursors from the program's folder; eraser box 3 gives Cursors/Er3.cur, with a cross as its
 * fallback.
 */
#include "canvas/ToolCursors.h"

#include "platform/files/ProgramFolder.h"
#include "platform/picture/CursorFile.h"

namespace canvas {

QCursor ToolCursor(const QString& fileName, Qt::CursorShape standard) {
    return platform::CursorFromFile(platform::ProgramPath(QStringLiteral("Cursors/") + fileName), standard);
}

QCursor EraserCursor(int box) { return ToolCursor(QStringLiteral("Er%1.cur").arg(box), Qt::CrossCursor); }

}  // namespace canvas
