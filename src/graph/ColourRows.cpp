/*
 * Holds the fixed table that ties each row of the colour page to its controls, setter and chart
 * element, and converts colours between hexadecimal text and numbers. Code that knows a row number
 * gets its entry through ColourRowAt. Text from a box becomes a number in ReadHexColour, and
 * HexColour turns a number back into text.
 */
#include "graph/ColourRows.h"

#include "graph/frmGraph.h"
#include "platform/drawing/Colors.h"
#include "platform/runtime/VbError.h"

#include <algorithm>

namespace graph {

namespace {

// Plain ASCII digits only, so a sign, a 0x prefix or a blank between digits makes ReadHexColour
// throw error 13.
bool isHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

}  // namespace

std::span<const ColourRow> ColourRows() {
    using G = frmGraph;
    using C = DesignerControls;
    using E = ChartElement;
    // Entries must stay in row order without gaps, because ColourRowAt finds them by position and
    // not by their row field. The array is static so that the returned span stays valid after the
    // call. The last entry has a null setter, which must be ruled out before calling through it.
    static const ColourRow rows[] = {
        {1, "Graph Back Color", 120, &C::txtGBCol, &C::cmdGBCol, &G::SetGBackCol, E::GraphBack},
        {2, "Legend Back Color", 480, &C::txtLBCol, &C::cmdLBCol, &G::SetLBackCol, E::LegendBack},
        {3, "Graph Wall Color", 840, &C::txtGWCol, &C::cmdWCol, &G::SetGWCol, E::Wall},
        {4, "X - Axis Label Color", 1320, &C::txtXValCol, &C::cmdXVCol, &G::SetXLCol, E::AxisLabelsX},
        {5, "Y - Axis Label Color", 1680, &C::txtYValCol, &C::cmdYVCOl, &G::SetYLCol, E::AxisLabelsY},
        {6, "Y 2 - Axis Label Color", 2040, &C::txt2YValCol, &C::cmdY2VCol, &G::SetY2LCol, E::AxisLabelsY2},
        {7, "Z - Axis Label Color", 2400, &C::txtZValCol, &C::cmdZVCol, &G::SetZLCol, E::AxisLabelsZ},
        {8, "Legends Label Color", 2760, &C::txtLLCol, &C::cmdLLCol, &G::SetLLCol, E::LegendText},
        {9, "X - Axis Grid Color", 3360, &C::txtXGCol, &C::cmdXGCol, &G::SetXGCol, E::GridX},
        {10, "Y - Axis Grid Color", 3720, &C::txtYGCol, &C::cmdYGCol, &G::SetYGCol, E::GridY},
        {11, "Y 2 - Axis Grid Color", 4080, &C::txt2YGCol, &C::cmdY2GCol, &G::SetY2GCol, E::GridY2},
        {12, "Z - Axis Grid Color", 4440, &C::txtZGCol, &C::cmdZGCol, &G::SetZGCol, E::GridZ},
        {13, "X - Axis Color", 5040, &C::txtXCol, &C::cmdXCol, &G::SetXCol, E::AxisLineX},
        {14, "Y - Axis Color", 5400, &C::txtYCol, &C::cmdYCol, &G::SetYCol, E::AxisLineY},
        {15, "2 Y - Axis Color", 5760, &C::txt2YCol, &C::cmdY2Col, &G::SetY2Col, E::AxisLineY2},
        {16, "Z - Axis Color", 6120, &C::txtZCol, &C::cmdZCol, &G::SetZCol, E::AxisLineZ},
        {17, "X - Axis Title Color", 6720, &C::txtXTCol, &C::cmdXTCol, &G::SetXTitleCol, E::TitleX},
        {18, "Y - Axis Title Color", 7080, &C::txtYTCol, &C::cmdYTCol, &G::SetYTitleCol, E::TitleY},
        {19, "Y 2 - Axis Title Color", 7440, &C::txt2YTCol, &C::cmdY2TCol, &G::SetY2TitleCol, E::TitleY2},
        {20, "Z - Axis Title Color", 7800, &C::txtZTCol, &C::cmdZTCol, &G::SetZTitleCol, E::TitleZ},
        {21, "Graph Border Color", 8520, &C::txtGBRCol, &C::cmdGBRCol, &G::SetGBCol, E::GraphBorder},
        {22, "Legend Border Color", 8880, &C::txtLBRCol, &C::cmdLBRCol, &G::SetLBCol, E::LegendBorder},
        {23, "Values Color", 9480, &C::txtValCol, &C::cmdValCol, &G::SetValCol, E::Values},
        {24, "Graph Color", 10080, &C::txtGCol, &C::cmdGCol, nullptr, std::nullopt},
    };
    return rows;
}

// Row 1 is index 0. The row is not checked here, so a caller holding ColourPicking's 0 for no
// target must rule it out first.
const ColourRow& ColourRowAt(int row) { return ColourRows()[static_cast<size_t>(row - 1)]; }

int32_t ReadHexColour(const QString& text) {
    const QString digits = text.trimmed();
    // The empty test is needed because all_of is true for an empty range.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isHexDigit))
        throw platform::VbError(13, QStringLiteral("Type mismatch"));
    if (digits.size() > 8) throw platform::VbError(6, QStringLiteral("Overflow"));
    // Eight hexadecimal digits fill exactly 32 bits, so the conversion cannot overflow; values
    // from 80000000 up come out negative, FFFFFFFF as -1.
    return static_cast<int32_t>(digits.toUInt(nullptr, 16));
}

// The top byte is dropped, so a colour read from 010000FF is written back as FF.
QString HexColour(int32_t colour) {
    return frmGraph::HexVals(platform::RedOf(colour), platform::GreenOf(colour), platform::BlueOf(colour));
}

}  // namespace graph
