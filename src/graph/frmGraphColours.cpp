// The colour page and the palette: the element and series colour setters,
// the rows' Set buttons (and Enter in their boxes), the palette's preview
// and pick, and the series click that makes a series the palette's target.
#include "graph/ColourRows.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/SeriesView.h"
#include "platform/dialogs/DialogService.h"
#include "platform/drawing/Colors.h"
#include "platform/picture/PictureBox.h"
#include "platform/runtime/VbError.h"
#include "platform/widgets/PictureButton.h"
#include "state/Settings.h"
#include "state/StoreKeys.h"

#include <algorithm>

namespace graph {

namespace pc = platform::chart;

namespace {

void paint(pc::VtColor& target, int32_t colour) {
    target.Set(platform::RedOf(colour), platform::GreenOf(colour), platform::BlueOf(colour));
}

void tellInvalidColour() {
    platform::MsgBox(QStringLiteral("Invalid Color Value"), platform::vbExclamation, QStringLiteral("Wrong Value"));
}

}  // namespace

void frmGraph::connectColourHandlers() {
    for (const ColourRow& row : ColourRows()) {
        const int number = row.row;
        (this->*row.button)->Click = [this, number] { ColourSet_Click(number); };
        connect(this->*row.box, &QLineEdit::returnPressed, this, [this, number] { ColourSet_Click(number); });
    }
    picColor->MouseMove = [this](int button, int shift, double x, double y) { picColor_MouseMove(button, shift, x, y); };
    picColor->Click = [this] { picColor_Click(); };
    MSChart1->SeriesSelected = [this](int series) { MSChart1_SeriesClick(series); };
}

// --- Element setters --------------------------------------------------------

void frmGraph::SetGBackCol(int32_t colour) { paint(MSChart1->Chart().Plot().Backdrop().Fill().Brush().FillColor(), colour); }

void frmGraph::SetLBackCol(int32_t colour) {
    pc::ChartFill& fill = MSChart1->Chart().Legend().Backdrop().Fill();
    fill.SetStyle(txtLBCol->text().isEmpty() ? pc::kFillNone : pc::kFillBrush);
    paint(fill.Brush().FillColor(), colour);
}

void frmGraph::SetGBCol(int32_t colour) {
    // A border the user chose keeps its style (a double line stays double,
    // as its list says); without one, the colour brings a single frame, and
    // none while the graph back box is empty.
    pc::ChartFrame& frame = MSChart1->Chart().Plot().Backdrop().Frame();
    const int chosen = cmbGBorder->ListIndex();
    if (borders.graphBorderOn && chosen >= pc::kFrameNone && chosen <= pc::kFrameThickOuter) frame.SetStyle(chosen);
    else frame.SetStyle(txtGBCol->text().isEmpty() ? pc::kFrameNone : pc::kFrameSingle);
    paint(frame.FrameColor(), colour);
}

void frmGraph::SetLBCol(int32_t colour) { paint(MSChart1->Chart().Legend().Backdrop().Frame().FrameColor(), colour); }

void frmGraph::SetGWCol(int32_t colour) { paint(MSChart1->Chart().Plot().Wall().Brush().FillColor(), colour); }

void frmGraph::SetXGCol(int32_t colour) {
    paint(MSChart1->Chart().Plot().Axis(pc::kAxisX).Grid().MajorPen().Color(), colour);
}

namespace {

void paintGrid(pc::ChartAxis& axis, int32_t colour) {
    paint(axis.Grid().MajorPen().Color(), colour);
    paint(axis.Grid().MinorPen().Color(), colour);
}

void paintLabels(pc::ChartAxis& axis, int32_t colour, bool skipFailures) {
    const int count = axis.Labels().Count();
    for (int label = 1; label <= count; ++label) {
        try {
            paint(axis.Labels().Item(label).Font().Color(), colour);
        } catch (const platform::VbError&) {
            if (!skipFailures) throw;
        }
    }
}

}  // namespace

void frmGraph::SetYGCol(int32_t colour) { paintGrid(MSChart1->Chart().Plot().Axis(pc::kAxisY), colour); }
void frmGraph::SetY2GCol(int32_t colour) { paintGrid(MSChart1->Chart().Plot().Axis(pc::kAxisY2), colour); }
void frmGraph::SetZGCol(int32_t colour) { paintGrid(MSChart1->Chart().Plot().Axis(pc::kAxisZ), colour); }

void frmGraph::SetXCol(int32_t colour) { paint(MSChart1->Chart().Plot().Axis(pc::kAxisX).Pen().Color(), colour); }
void frmGraph::SetYCol(int32_t colour) { paint(MSChart1->Chart().Plot().Axis(pc::kAxisY).Pen().Color(), colour); }
void frmGraph::SetY2Col(int32_t colour) { paint(MSChart1->Chart().Plot().Axis(pc::kAxisY2).Pen().Color(), colour); }
void frmGraph::SetZCol(int32_t colour) { paint(MSChart1->Chart().Plot().Axis(pc::kAxisZ).Pen().Color(), colour); }

void frmGraph::SetXLCol(int32_t colour) { paintLabels(MSChart1->Chart().Plot().Axis(pc::kAxisX), colour, false); }
void frmGraph::SetYLCol(int32_t colour) { paintLabels(MSChart1->Chart().Plot().Axis(pc::kAxisY), colour, false); }
void frmGraph::SetY2LCol(int32_t colour) { paintLabels(MSChart1->Chart().Plot().Axis(pc::kAxisY2), colour, true); }

void frmGraph::SetZLCol(int32_t colour) {
    // A chart without labels on its Z axis is no failure here.
    try {
        paintLabels(MSChart1->Chart().Plot().Axis(pc::kAxisZ), colour, true);
    } catch (const platform::VbError&) {
    }
}

void frmGraph::SetXTitleCol(int32_t colour) {
    paint(MSChart1->Chart().Plot().Axis(pc::kAxisX).Title().Font().Color(), colour);
}
void frmGraph::SetYTitleCol(int32_t colour) {
    paint(MSChart1->Chart().Plot().Axis(pc::kAxisY).Title().Font().Color(), colour);
}
void frmGraph::SetY2TitleCol(int32_t colour) {
    paint(MSChart1->Chart().Plot().Axis(pc::kAxisY2).Title().Font().Color(), colour);
}
void frmGraph::SetZTitleCol(int32_t colour) {
    paint(MSChart1->Chart().Plot().Axis(pc::kAxisZ).Title().Font().Color(), colour);
}

void frmGraph::SetValCol(int32_t colour) {
    // The value labels are coloured where "Show Data" shows them: above
    // the points, or as percentages inside the slices of a pie.
    if (chkData->Value() != 1) return;
    pc::ChartModel& chart = MSChart1->Chart();
    const int count = chart.SeriesCount();
    for (int series = 1; series <= count; ++series) {
        pc::PointLabel& label = chart.Plot().SeriesCollection().Item(series).DataPoints(pc::kAllPoints).DataPointLabel();
        if (isPie) {
            label.SetLocationType(pc::kLabelInside);
            label.SetComponent(pc::kLabelPercent);
            label.SetPercentFormat(QStringLiteral("0%"));
        } else {
            label.SetLocationType(pc::kLabelAbove);
            label.SetComponent(pc::kLabelValue);
        }
        paint(label.Font().Color(), colour);
    }
}

void frmGraph::SetLLCol(int32_t colour) { paint(MSChart1->Chart().Legend().Font().Color(), colour); }

void frmGraph::SetColor(int series, int32_t colour) {
    pc::ChartModel& chart = MSChart1->Chart();
    try {
        pc::ChartSeries& target = chart.Plot().SeriesCollection().Item(series);
        if (pc::IsLineType(chart.ChartType()))
            paint(target.Pen().Color(), colour);
        else
            paint(target.DataPoints(pc::kAllPoints).Brush().FillColor(), colour);
    } catch (const platform::VbError&) {
    }
}

// --- The colour page --------------------------------------------------------

void frmGraph::ColourSet_Click(int number) {
    const ColourRow& row = ColourRowAt(number);
    colours.ColorTarget = number;
    const QString text = (this->*row.box)->text();
    if (text.isEmpty()) {
        // An empty back or wall box takes the fill away; its colour stays.
        if (row.fillStyle) row.fillStyle(MSChart1->Chart(), pc::kFillNone);
        return;
    }
    const bool series = number == ChartColours::kSeriesTarget;
    try {
        const int32_t colour = ReadHexColour(text);
        if (series)
            SetColor(colours.curSeries, colour);
        else
            (this->*row.setter)(colour);
    } catch (const platform::VbError& error) {
        if (series) platform::MsgBox(error.Description() + QLatin1Char(' ') + QString::number(error.Number()));
        tellInvalidColour();
    }
}

// --- The palette ------------------------------------------------------------

void frmGraph::picColor_MouseMove(int, int, double x, double y) {
    const QImage& palette = picColor->Picture();
    if (palette.isNull()) return;
    const platform::PictureSurface& surface = picColor->Surface();
    const int px = std::clamp(surface.ToPixels(x), 0, palette.width() - 1);
    const int py = std::clamp(surface.ToPixels(y), 0, palette.height() - 1);
    colours.pickedColor = platform::FromQColor(palette.pixelColor(px, py));
    platform::SetBackColor(picHover, colours.pickedColor);
    if (colours.ColorTarget != ChartColours::kNoTarget)
        (this->*ColourRowAt(colours.ColorTarget).box)->setText(HexColour(colours.pickedColor));
}

void frmGraph::picColor_Click() {
    const int target = colours.ColorTarget;
    if (target == ChartColours::kNoTarget) return;
    const int32_t picked = colours.pickedColor;
    const ColourRow& row = ColourRowAt(target);
    if (target == ChartColours::kSeriesTarget) {
        SetColor(colours.curSeries, picked);
        state::ReplaceSetting(state::keys::BarCol(colours.curSeries),
                              QStringLiteral("%1,%2").arg(colours.curSeries).arg(picked));
    } else {
        try {
            if (row.fillStyle) row.fillStyle(MSChart1->Chart(), pc::kFillBrush);
            (this->*row.setter)(picked);
        } catch (const platform::VbError&) {
            // Nothing is stored that the chart did not take.
            tellInvalidColour();
            return;
        }
        state::ReplaceSetting(QString::fromLatin1(row.key), QString::number(picked));
    }
    (this->*row.box)->setText(HexColour(picked));
}

// --- The series click -------------------------------------------------------

void frmGraph::MSChart1_SeriesClick(int series) {
    colours.curSeries = series;
    // A line series tells the colour of its line, any other the fill of its points.
    const QColor colour = pc::SeriesView(MSChart1->Chart()).KeyColor(series - 1);
    txtGCol->setText(HexVals(colour.red(), colour.green(), colour.blue()));
    colours.ColorTarget = ChartColours::kSeriesTarget;
}

}  // namespace graph
