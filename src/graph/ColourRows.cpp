#include "graph/ColourRows.h"

#include "graph/frmGraph.h"
#include "platform/chart/ChartModel.h"
#include "platform/drawing/Colors.h"
#include "platform/runtime/VbError.h"
#include "state/StoreKeys.h"

#include <algorithm>

namespace graph {

namespace keys = state::keys;
namespace pc = platform::chart;

namespace {

void plotBackFill(pc::ChartModel& chart, int style) { chart.Plot().Backdrop().Fill().SetStyle(style); }
void legendBackFill(pc::ChartModel& chart, int style) { chart.Legend().Backdrop().Fill().SetStyle(style); }
void wallFill(pc::ChartModel& chart, int style) { chart.Plot().Wall().Brush().SetStyle(style); }

using G = frmGraph;

const ColourRow kRows[] = {
    {1, "Graph Back Color", 120, &G::txtGBCol, &G::cmdGBCol, &G::SetGBackCol, keys::GBCol, plotBackFill},
    {2, "Legend Back Color", 480, &G::txtLBCol, &G::cmdLBCol, &G::SetLBackCol, keys::LBCol, legendBackFill},
    {3, "Graph Wall Color", 840, &G::txtGWCol, &G::cmdWCol, &G::SetGWCol, keys::GWCol, wallFill},
    {4, "X - Axis Label Color", 1320, &G::txtXValCol, &G::cmdXVCol, &G::SetXLCol, keys::XLCol, nullptr},
    {5, "Y - Axis Label Color", 1680, &G::txtYValCol, &G::cmdYVCOl, &G::SetYLCol, keys::YLCol, nullptr},
    {6, "Y 2 - Axis Label Color", 2040, &G::txt2YValCol, &G::cmdY2VCol, &G::SetY2LCol, keys::Y2LCol, nullptr},
    {7, "Z - Axis Label Color", 2400, &G::txtZValCol, &G::cmdZVCol, &G::SetZLCol, keys::ZLCol, nullptr},
    {8, "Legends Label Color", 2760, &G::txtLLCol, &G::cmdLLCol, &G::SetLLCol, keys::LLCol, nullptr},
    {9, "X - Axis Grid Color", 3360, &G::txtXGCol, &G::cmdXGCol, &G::SetXGCol, keys::XGCol, nullptr},
    {10, "Y - Axis Grid Color", 3720, &G::txtYGCol, &G::cmdYGCol, &G::SetYGCol, keys::YGCol, nullptr},
    {11, "Y 2 - Axis Grid Color", 4080, &G::txt2YGCol, &G::cmdY2GCol, &G::SetY2GCol, keys::Y2GCol, nullptr},
    {12, "Z - Axis Grid Color", 4440, &G::txtZGCol, &G::cmdZGCol, &G::SetZGCol, keys::ZGCol, nullptr},
    {13, "X - Axis Color", 5040, &G::txtXCol, &G::cmdXCol, &G::SetXCol, keys::XCol, nullptr},
    {14, "Y - Axis Color", 5400, &G::txtYCol, &G::cmdYCol, &G::SetYCol, keys::YCol, nullptr},
    {15, "2 Y - Axis Color", 5760, &G::txt2YCol, &G::cmdY2Col, &G::SetY2Col, keys::Y2Col, nullptr},
    {16, "Z - Axis Color", 6120, &G::txtZCol, &G::cmdZCol, &G::SetZCol, keys::ZCol, nullptr},
    {17, "X - Axis Title Color", 6720, &G::txtXTCol, &G::cmdXTCol, &G::SetXTitleCol, keys::XTitleCol, nullptr},
    {18, "Y - Axis Title Color", 7080, &G::txtYTCol, &G::cmdYTCol, &G::SetYTitleCol, keys::YTitleCol, nullptr},
    {19, "Y 2 - Axis Title Color", 7440, &G::txt2YTCol, &G::cmdY2TCol, &G::SetY2TitleCol, keys::Y2TitleCol, nullptr},
    {20, "Z - Axis Title Color", 7800, &G::txtZTCol, &G::cmdZTCol, &G::SetZTitleCol, keys::ZTitleCol, nullptr},
    {21, "Graph Border Color", 8520, &G::txtGBRCol, &G::cmdGBRCol, &G::SetGBCol, keys::GBRCol, nullptr},
    {22, "Legend Border Color", 8880, &G::txtLBRCol, &G::cmdLBRCol, &G::SetLBCol, keys::LBRCol, nullptr},
    {23, "Values Color", 9480, &G::txtValCol, &G::cmdValCol, &G::SetValCol, keys::ValCol, nullptr},
    {24, "Graph Color", 10080, &G::txtGCol, &G::cmdGCol, nullptr, nullptr, nullptr},
};

bool isHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

}  // namespace

std::span<const ColourRow> ColourRows() { return kRows; }

const ColourRow& ColourRowAt(int row) { return kRows[row - 1]; }

int32_t ReadHexColour(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isHexDigit))
        throw platform::VbError(13, QStringLiteral("Type mismatch"));
    if (digits.size() > 8) throw platform::VbError(6, QStringLiteral("Overflow"));
    return static_cast<int32_t>(digits.toUInt(nullptr, 16));
}

QString HexColour(int32_t colour) {
    return frmGraph::HexVals(platform::RedOf(colour), platform::GreenOf(colour), platform::BlueOf(colour));
}

}  // namespace graph
