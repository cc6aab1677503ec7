#pragma once
// The glyphs on the button faces, drawn into a box in a face's ink. The
// round and tile buttons' glyphs are solid; the start screen's top bar uses
// line glyphs.
#include "skins/Paint.h"

namespace skins {

// Round action buttons and the canvas button bar.
void DrawTick(QPainter& p, const QRectF& b, const Face& f);
void DrawCross(QPainter& p, const QRectF& b, const Face& f);
void DrawCloseWindow(QPainter& p, const QRectF& b, const Face& f);
void DrawStop(QPainter& p, const QRectF& b, const Face& f);
void DrawPlay(QPainter& p, const QRectF& b, const Face& f);
Glyph Magnifier(bool plus);
void DrawPrinter(QPainter& p, const QRectF& b, const Face& f);
void DrawFloppy(QPainter& p, const QRectF& b, const Face& f);
void DrawNewPage(QPainter& p, const QRectF& b, const Face& f);
void DrawFolderSolid(QPainter& p, const QRectF& b, const Face& f);
void DrawPreview(QPainter& p, const QRectF& b, const Face& f);
void DrawReport(QPainter& p, const QRectF& b, const Face& f);
void DrawRestore(QPainter& p, const QRectF& b, const Face& f);

// Tile buttons: step arrows, grid edits, the chart of Plot.
Glyph Arrow(bool right);
Glyph GridEdit(bool column, bool add);
void DrawBarChart(QPainter& p, const QRectF& b, const Face& f);

// The start screen's top bar.
void DrawFolderLine(QPainter& p, const QRectF& b, const Face& f);
void DrawTutorial(QPainter& p, const QRectF& b, const Face& f);
void DrawGlobe(QPainter& p, const QRectF& b, const Face& f);
void DrawBook(QPainter& p, const QRectF& b, const Face& f);
Glyph RingedSign(const QString& sign);
void DrawPower(QPainter& p, const QRectF& b, const Face& f);

// A sheet of paper with a folded top-right corner, in the face's ink; its
// outline for shadows.
void DrawPage(QPainter& p, const QRectF& page, const Face& f);
QPainterPath PagePath(const QRectF& page);

}  // namespace skins
