#pragma once
#include "graph/ChartStyling.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

class QLineEdit;

namespace platform {
class PictureButton;
}  // namespace platform

namespace graph {

class frmGraph;
struct DesignerControls;

// One row of the colour page, from the top: its caption, the top of its
// box in twips, its hexadecimal box and Set button, the setter that
// colours its element, and the element (whose store key StylingCodec.h
// gives). Row 24 colours the series last clicked (no setter, no element;
// key "BarCol" + series).
struct ColourRow {
    int row;
    const char* caption;
    int top;
    QLineEdit* DesignerControls::*box;
    platform::PictureButton* DesignerControls::*button;
    void (frmGraph::*setter)(int32_t);
    std::optional<ChartElement> element;
};

// The 24 rows in the page's order.
std::span<const ColourRow> ColourRows();
// Row 1 to 24.
const ColourRow& ColourRowAt(int row);

// What the colour page and the palette remember: the row of the colour
// page (1 to 24; 0 for none) that the next palette pick colours, the
// colour last picked from the palette (0x00BBGGRR) and the series last
// clicked on the chart (from 1; 0 before any click).
struct ColourPicking {
    static constexpr int kNoTarget = 0;
    static constexpr int kSeriesTarget = 24;
    int ColorTarget = kNoTarget;
    int32_t pickedColor = 0;
    int curSeries = 0;
};

// A colour as the user types it: one to eight hexadecimal digits in either
// case, blanks around them trimmed, no prefix. Throws platform::VbError 13
// ("Type mismatch") for a text that is no such number and 6 ("Overflow")
// for more than eight digits.
int32_t ReadHexColour(const QString& text);
// Upper-case hexadecimal without leading zeros of the colour's three
// lowest bytes ("FF" red, "FF0000" blue, "0" black).
QString HexColour(int32_t colour);

}  // namespace graph
