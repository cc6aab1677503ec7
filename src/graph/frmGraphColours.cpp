// The colour page and the palette: the element and series colour setters,
// the rows' Set buttons (and Enter in their boxes), the palette's preview
// and pick, and the series click that makes a series the palette's target.
#include "graph/ColourRows.h"
#include "graph/StylingCodec.h"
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

void frmGraph::setElementColour(ChartElement element, int32_t colour) {
    const QColor shade = platform::ToQColor(colour);
    PaintElement(Chart(), element, shade, labels());
    styling_.Colour(element) = shade;
}

void frmGraph::fillElement(ChartElement element, bool filled) {
    ApplyFill(Chart(), element, filled);
    styling_.Fill(element) = filled;
}

void frmGraph::storeColourRow(const ColourRow& row) {
    if (!row.element) return;
    const ChartElement element = *row.element;
    if (HasFill(element)) {
        // A typed colour keeps the fill as it stands, which a reopened
        // project would otherwise give the colour.
        styling_.Fill(element) = IsFilled(Chart(), element);
        state::ReplaceSetting(QString::fromLatin1(FillKey(element)), state::keys::Bool(*styling_.Fill(element)));
    }
    // The frame a graph border colour brought, where no ticked row chose
    // one: one pair, at the end, as the row writes it.
    if (const BorderStyling& border = styling_.graphBorder;
        element == ChartElement::GraphBorder && !border.on.value_or(false) && border.style) {
        markGraphBorderAsFrame();
        const QString styleKey = QString::fromLatin1(state::keys::GraphBorder);
        state::PurgeSetting(styleKey);
        state::AppendSetting(styleKey, QString::number(*border.style));
    }
    if (const std::optional<QColor>& colour = styling_.Colour(element))
        state::ReplaceSetting(QString::fromLatin1(ElementKey(element)), ColourText(*colour));
}

void frmGraph::SetGBackCol(int32_t colour) { setElementColour(ChartElement::GraphBack, colour); }

void frmGraph::SetLBackCol(int32_t colour) {
    // The legend's back shows while its box holds a colour.
    fillElement(ChartElement::LegendBack, !txtLBCol->text().isEmpty());
    setElementColour(ChartElement::LegendBack, colour);
}

void frmGraph::SetGBCol(int32_t colour) {
    BorderStyling& border = styling_.graphBorder;
    const int frame = GraphBorderFrameForColour(border, !txtGBCol->text().isEmpty());
    ApplyFrame(Chart(), FramePlace::Graph, frame);
    // Without a ticked row the plot's frame is the one the colour brought:
    // it stands as the graph border's style, which a reopened project puts
    // back (an unticked row's style is the plot's frame).
    if (!border.on.value_or(false)) border.style = frame;
    setElementColour(ChartElement::GraphBorder, colour);
}

void frmGraph::SetLBCol(int32_t colour) { setElementColour(ChartElement::LegendBorder, colour); }
void frmGraph::SetGWCol(int32_t colour) { setElementColour(ChartElement::Wall, colour); }
void frmGraph::SetXGCol(int32_t colour) { setElementColour(ChartElement::GridX, colour); }
void frmGraph::SetYGCol(int32_t colour) { setElementColour(ChartElement::GridY, colour); }
void frmGraph::SetY2GCol(int32_t colour) { setElementColour(ChartElement::GridY2, colour); }
void frmGraph::SetZGCol(int32_t colour) { setElementColour(ChartElement::GridZ, colour); }
void frmGraph::SetXCol(int32_t colour) { setElementColour(ChartElement::AxisLineX, colour); }
void frmGraph::SetYCol(int32_t colour) { setElementColour(ChartElement::AxisLineY, colour); }
void frmGraph::SetY2Col(int32_t colour) { setElementColour(ChartElement::AxisLineY2, colour); }
void frmGraph::SetZCol(int32_t colour) { setElementColour(ChartElement::AxisLineZ, colour); }
void frmGraph::SetXLCol(int32_t colour) { setElementColour(ChartElement::AxisLabelsX, colour); }
void frmGraph::SetYLCol(int32_t colour) { setElementColour(ChartElement::AxisLabelsY, colour); }
void frmGraph::SetY2LCol(int32_t colour) { setElementColour(ChartElement::AxisLabelsY2, colour); }
void frmGraph::SetZLCol(int32_t colour) { setElementColour(ChartElement::AxisLabelsZ, colour); }
void frmGraph::SetXTitleCol(int32_t colour) { setElementColour(ChartElement::TitleX, colour); }
void frmGraph::SetYTitleCol(int32_t colour) { setElementColour(ChartElement::TitleY, colour); }
void frmGraph::SetY2TitleCol(int32_t colour) { setElementColour(ChartElement::TitleY2, colour); }
void frmGraph::SetZTitleCol(int32_t colour) { setElementColour(ChartElement::TitleZ, colour); }
// The value labels are coloured where "Show Data" shows them: above the
// points, or as percentages inside the slices of a pie.
void frmGraph::SetValCol(int32_t colour) { setElementColour(ChartElement::Values, colour); }
void frmGraph::SetLLCol(int32_t colour) { setElementColour(ChartElement::LegendText, colour); }

void frmGraph::SetColor(int series, int32_t colour) {
    const SeriesColour set{series, platform::ToQColor(colour)};
    PaintSeries(Chart(), set);
    styling_.SetSeriesColour(set.series, set.colour);
}

// --- The colour page --------------------------------------------------------

void frmGraph::ColourSet_Click(int number) {
    const ColourRow& row = ColourRowAt(number);
    colours.ColorTarget = number;
    const QString text = (this->*row.box)->text();
    if (text.isEmpty()) {
        // An empty back or wall box takes the fill away; the chart keeps its
        // colour, unseen, and the project keeps none, as the box shows: a
        // colour given later brings its own.
        if (row.element && HasFill(*row.element)) {
            fillElement(*row.element, false);
            styling_.Colour(*row.element).reset();
            state::PurgeSetting(QString::fromLatin1(ElementKey(*row.element)));
            storeColourRow(row);
        }
        return;
    }
    const bool series = number == ColourPicking::kSeriesTarget;
    int32_t colour = 0;
    try {
        colour = ReadHexColour(text);
        if (series)
            SetColor(colours.curSeries, colour);
        else
            (this->*row.setter)(colour);
    } catch (const platform::VbError& error) {
        if (series) platform::MsgBox(error.Description() + QLatin1Char(' ') + QString::number(error.Number()));
        tellInvalidColour();
        return;
    }
    // A typed colour is the project's as much as a picked one.
    if (series)
        storeSeriesColour(colour);
    else
        storeColourRow(row);
}

void frmGraph::storeSeriesColour(int32_t colour) {
    state::ReplaceSetting(state::keys::BarCol(colours.curSeries),
                          SeriesColourText({colours.curSeries, platform::ToQColor(colour)}));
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
    if (colours.ColorTarget != ColourPicking::kNoTarget)
        (this->*ColourRowAt(colours.ColorTarget).box)->setText(HexColour(colours.pickedColor));
}

void frmGraph::picColor_Click() {
    const int target = colours.ColorTarget;
    if (target == ColourPicking::kNoTarget) return;
    const int32_t picked = colours.pickedColor;
    const ColourRow& row = ColourRowAt(target);
    if (target == ColourPicking::kSeriesTarget) {
        SetColor(colours.curSeries, picked);
        storeSeriesColour(picked);
    } else {
        try {
            if (HasFill(*row.element)) fillElement(*row.element, true);
            (this->*row.setter)(picked);
        } catch (const platform::VbError&) {
            // Nothing is stored that the chart did not take.
            tellInvalidColour();
            return;
        }
        storeColourRow(row);
    }
    (this->*row.box)->setText(HexColour(picked));
}

// --- The series click -------------------------------------------------------

void frmGraph::MSChart1_SeriesClick(int series) {
    colours.curSeries = series;
    // A line series tells the colour of its line, any other the fill of its points.
    const QColor colour = pc::SeriesView(Chart()).KeyColor(series - 1);
    txtGCol->setText(HexVals(colour.red(), colour.green(), colour.blue()));
    colours.ColorTarget = ColourPicking::kSeriesTarget;
}

}  // namespace graph
