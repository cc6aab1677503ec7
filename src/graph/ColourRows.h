#pragma once
#include <QString>
#include <cstdint>
#include <span>

class QLineEdit;

namespace platform {
class PictureButton;
namespace chart {
class ChartModel;
}
}  // namespace platform

namespace graph {

class frmGraph;

// One row of the colour page, from the top: its caption, the top of its
// box in twips, its hexadecimal box and Set button, the setter that
// colours its element, and the store key the palette writes. Row 24
// colours the series last clicked (no setter, key "BarCol" + series).
struct ColourRow {
    int row;
    const char* caption;
    int top;
    QLineEdit* frmGraph::*box;
    platform::PictureButton* frmGraph::*button;
    void (frmGraph::*setter)(int32_t);
    const char* key;
    // Rows 1 to 3 (graph back, legend back, wall): the style that shows or
    // hides the element's fill (0 none, 1 solid); null for the others.
    void (*fillStyle)(platform::chart::ChartModel& chart, int style);
};

// The 24 rows in the page's order.
std::span<const ColourRow> ColourRows();
// Row 1 to 24.
const ColourRow& ColourRowAt(int row);

// A colour as the user types it: one to eight hexadecimal digits in either
// case, blanks around them trimmed, no prefix. Throws platform::VbError 13
// ("Type mismatch") for a text that is no such number and 6 ("Overflow")
// for more than eight digits.
int32_t ReadHexColour(const QString& text);
// Upper-case hexadecimal without leading zeros of the colour's three
// lowest bytes ("FF" red, "FF0000" blue, "0" black).
QString HexColour(int32_t colour);

}  // namespace graph
