#pragma once
// The coloured icons of the start screen's data-source tiles: generic
// pictures of a database server, a database, a database file, a spreadsheet,
// a delimited text file and a hand-filled grid.
#include "skins/Paint.h"

namespace skins {

using Icon = std::function<void(QPainter&, const QRectF&)>;

void DrawServer(QPainter& p, const QRectF& b);
void DrawDatabase(QPainter& p, const QRectF& b);
void DrawDatabaseFile(QPainter& p, const QRectF& b);
void DrawSpreadsheet(QPainter& p, const QRectF& b);
void DrawDelimitedFile(QPainter& p, const QRectF& b);
void DrawHandGrid(QPainter& p, const QRectF& b);

}  // namespace skins
