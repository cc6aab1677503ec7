#pragma once
#include <QCursor>
#include <QString>

namespace canvas {

// A pointer of the program's Cursors folder by file name ("Er1.cur"); the
// standard pointer `standard` when the file has gone.
QCursor ToolCursor(const QString& fileName, Qt::CursorShape standard = Qt::ArrowCursor);

// The eraser pointer of eraser box 1..5 ("Er1.cur" .. "Er5.cur").
QCursor EraserCursor(int box);

}  // namespace canvas
