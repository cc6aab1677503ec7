#pragma once
// The button pictures: a face in one look with a glyph (and a caption) on it.
#include "skins/Paint.h"
#include "skins/SourceIcons.h"

namespace skins {

// A round, softly shaded 32 x 32 button on the panel colour.
QImage RoundButton(const QColor& tone, Look look, const Glyph& glyph);

// Where a rectangular button's glyph and caption go.
struct TileLayout {
    QSize size;
    QRectF glyph;
    QRectF caption;
    double captionPixels;
    double radius;
};

// The list, grid and step buttons (61 x 47) and the graph designer's Plot (81 x 73).
inline const TileLayout kStepTile{{61, 47}, {15.5, 6.5, 30, 17}, {2, 26, 57, 16}, 11, 7};
inline const TileLayout kPlotTile{{81, 73}, {23, 9, 35, 31}, {2, 45, 77, 22}, 15, 9};

QImage TileButton(const TileLayout& layout, const QColor& tone, Look look, const Glyph& glyph, const QString& caption);

// A data-source tile (81 x 77): a dark card with a coloured icon and its name,
// ringed in the accent colour when pressed.
QImage SourceTile(Look look, const Icon& icon, const QString& name);

// A button of the start screen's top bar (54 x 52) on the black strip: line
// art at rest, a lit rounded face when highlighted.
QImage TopButton(bool highlighted, const QColor& tone, const Glyph& glyph, const QString& caption);

}  // namespace skins
