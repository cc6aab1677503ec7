// The colour bar's two panels: the palette and the colour settings page
// with one hexadecimal box and Set button per chart element.
#include "graph/ColourRows.h"
#include "graph/DesignerLook.h"
#include "graph/DesignerPictures.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/chart/ChartDefaults.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/picture/PictureBox.h"
#include "platform/widgets/PictureButton.h"

#include <QFrame>
#include <QLabel>

namespace graph {

using namespace look;
namespace pc = platform::chart;

namespace {

// Builds the two colour panels and fills the settings page from the chart. The rows come from
// ColourRows, whose member pointers tell buildColorPanels which box and button of the form each
// new control becomes. DefaultColorSettings then writes the chart's present colours into those
// boxes, so it needs the panels built first. Box texts share one hexadecimal form, that of
// HexVals.
constexpr int kBoxLeft = 2040;
constexpr int kSetLeft = 3000;

QString hexOf(const pc::VtColor& color) { return frmGraph::HexVals(color.Red(), color.Green(), color.Blue()); }

}  // namespace

void frmGraph::buildColorPanels() {
    picCol = Panel(this, 3495, 1815);
    picColor = new platform::PictureBox(picCol);
    picColor->SetAutoSize(true);
    picColor->SetPicture(pictures::ColourPalette());
    picColor->setCursor(Qt::CrossCursor);
    picColor->setMouseTracking(true);  // the pointer previews colours without a button held
    platform::MoveControl(*picColor, 600, 0);
    auto* hover = new QFrame(picCol);
    hover->setFrameShape(QFrame::Box);
    // Qt paints this background only with auto-fill on, and takes its colour from the palette role
    // set here, so a preview has to change the Base colour to show.
    hover->setAutoFillBackground(true);
    hover->setBackgroundRole(QPalette::Base);
    QPalette pal = hover->palette();
    pal.setColor(QPalette::Base, Qt::white);
    hover->setPalette(pal);
    picHover = hover;
    platform::MoveControl(*picHover, 600, 1200, 2295, 495);

    picColSettings = Panel(this, 3495, 11295);
    const QImage setFace = pictures::SetButtonFace(23);
    for (const ColourRow& row : ColourRows()) {
        CaptionLabel(picColSettings, QString::fromLatin1(row.caption), 60, row.top + 15, kBoxLeft - 120, Qt::AlignRight);
        // The form's own pointer is set through the row's member pointer, so a box missing from
        // ColourRows is not created here.
        this->*row.box = TextBox(picColSettings, kBoxLeft, row.top, 855, 285, Font(6.75, true));
        platform::PictureButton* set = Button(picColSettings, kSetLeft, row.top - 45, QStringLiteral("Set"), 375);
        set->SetPicture(QPixmap::fromImage(setFace));
        this->*row.button = set;
    }
    // Rules between the groups: backs, labels, grids, axes, titles, borders, values, series.
    for (int y : {1200, 3240, 4920, 6600, 8280, 9360, 9960}) {
        // These heights are fixed, not worked out from ColourRows: a row added or moved there
        // means shifting the rules, the Done button and the panel's height by hand.
        auto* rule = new QFrame(picColSettings);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Plain);
        platform::MoveControl(*rule, 240, y, 3000, 15);
    }
    cmdColDone = Button(picColSettings, 2400, 10560, QStringLiteral("Done"));
}

// Red sits in the low byte, so the text reads blue, green, red, not the web order: (255, 0, 0)
// gives "FF" and (0, 0, 255) gives "FF0000". Leading zeros are not written, and black is "0".
QString frmGraph::HexVals(int red, int green, int blue) {
    return QString::number(red + 256 * green + 65536 * blue, 16).toUpper();
}

void frmGraph::DefaultColorSettings() {
    const pc::ChartModel& chart = MSChart1->Chart();
    const pc::ChartPlot& plot = chart.Plot();
    txtGBRCol->setText(hexOf(plot.Backdrop().Frame().FrameColor()));
    txtGBCol->setText(hexOf(plot.Backdrop().Fill().Brush().FillColor()));
    txtLBRCol->setText(hexOf(chart.Legend().Backdrop().Frame().FrameColor()));
    txtLBCol->setText(hexOf(chart.Legend().Backdrop().Fill().Brush().FillColor()));
    txtGWCol->setText(hexOf(plot.Wall().Brush().FillColor()));
    // The loop below uses the axis code as the index, so the rows must stay in the order of those
    // codes.
    const struct {
        QLineEdit* labels;
        QLineEdit* grid;
        QLineEdit* line;
        QLineEdit* title;
    } axes[pc::kAxisCount] = {{txtXValCol, txtXGCol, txtXCol, txtXTCol},
                              {txtYValCol, txtYGCol, txtYCol, txtYTCol},
                              {txt2YValCol, txt2YGCol, txt2YCol, txt2YTCol},
                              {txtZValCol, txtZGCol, txtZCol, txtZTCol}};
    for (int id = 0; id < pc::kAxisCount; ++id) {
        const pc::ChartAxis& axis = plot.Axis(id);
        axes[id].labels->setText(hexOf(axis.Labels().First().Font().Color()));
        axes[id].grid->setText(hexOf(axis.Grid().MajorPen().Color()));
        axes[id].line->setText(hexOf(axis.Pen().Color()));
        axes[id].title->setText(hexOf(axis.Title().Font().Color()));
    }
    // One box stands for the value labels of the whole chart, and it shows the first series'
    // colour even where others differ.
    const pc::ChartSeries* first = plot.SeriesCollection().Styled(1);
    // A series nobody styled yet has the chart's default label colour.
    const QColor value = first ? first->AllPoints().DataPointLabel().Font().Color().ToQColor() : pc::defaults::kTextColor;
    txtValCol->setText(HexVals(value.red(), value.green(), value.blue()));
    txtLLCol->setText(hexOf(chart.Legend().Font().Color()));
}

}  // namespace graph
