// A project saved and reopened in a fresh program looks as it was left:
// the same pixels on the designer's page and the same values in every box
// of its panels, whatever the user styled, typed or picked, and wherever
// the chart was moved.
#include "DesignerFixture.h"
#include "canvas/frmCanvas.h"
#include "graph/ColourRows.h"
#include "graph/SideBarRules.h"
#include "graph/frmAcceptData.h"
#include "graph/frmGraph.h"
#include "platform/chart/ChartCodes.h"
#include "platform/drawing/Colors.h"
#include "platform/forms/AutoDrag.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/PictureBox.h"
#include "platform/widgets/PictureButton.h"
#include "shell/MDImain.h"
#include "shell/TemplateFile.h"
#include "state/PageSetup.h"
#include "state/Settings.h"
#include "support/CanvasAccess.h"
#include "support/DesignerAccess.h"
#include "support/DesignerLook.h"
#include "support/ProgramSandbox.h"
#include "support/RoadSteps.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>

using platform::Load;
using testing_support::DesignerLook;
using testing_support::ExpectSameLook;
namespace pc = platform::chart;

namespace {

graph::frmGraph& Designer() { return Load<graph::frmGraph>(false); }
graph::DesignerControls& Ui() { return DesignerUi(Designer()); }

// A mouse event on the chart with the pointer at a point of the page (pixels).
void MouseOnChart(QEvent::Type type, QPoint onPage) {
    pc::ChartWidget& chart = *Ui().MSChart1;
    const QPoint local = onPage - chart.pos();
    switch (type) {
    case QEvent::MouseButtonPress: testing_support::MousePress(chart, local); break;
    case QEvent::MouseButtonRelease: testing_support::MouseRelease(chart, local); break;
    default: testing_support::MouseMove(chart, local); break;
    }
}

// FreeHand on, the chart dragged by `by` pixels, FreeHand off.
void MoveChart(QPoint by) {
    Ui().optFree->SetValue(1);
    const QPoint grab = Ui().MSChart1->pos() + QPoint(60, 40);
    MouseOnChart(QEvent::MouseButtonPress, grab);
    MouseOnChart(QEvent::MouseMove, grab + by);
    MouseOnChart(QEvent::MouseButtonRelease, grab + by);
    Ui().optFree->SetValue(0);
}

void TypeColour(QLineEdit* box, platform::PictureButton* set, const QString& hex) {
    box->setText(hex);
    set->Click();
}

// The palette's colour at a pixel of its picture, picked for `set`'s row.
void PickColour(platform::PictureButton* set, QPoint at) {
    set->Click();
    const QColor colour = Ui().picColor->Picture().pixelColor(at);
    ASSERT_TRUE(HoverPalette(Designer(), colour));
    Ui().picColor->Click();
}

DesignerLook LookOfDesigner() { return testing_support::LookOfDesigner(Designer()); }

}  // namespace

class ReopenedLookTest : public testing_support::ProgramSandbox {
protected:
    // Region, North, South, East: four records, plotted as `type`.
    void PlotRegions(testing_support::GraphTypeOption type) {
        Restart(QString());
        const QString csv = WriteFile(QStringLiteral("regions.csv"),
                                      "Region,North,South,East\r\nWest,12,30,18\r\nCentre,25,14,22\r\n"
                                      "Coast,8,21,35\r\nHills,17,26,11\r\n");
        testing_support::ImportCsv(dialogs, csv, QStringLiteral(","));
        testing_support::PlotChartOf(QStringLiteral("Region"),
                                     {QStringLiteral("North"), QStringLiteral("South"), QStringLiteral("East")}, type);
        ASSERT_TRUE(Designer().isVisible());
        // Room for the chart's whole page beside the side bar.
        Load<shell::MDImain>(false).resize(1500, 1000);
        QApplication::processEvents();
    }

    // OK (unless the canvas is up already), the project saved, and the
    // program started afresh on it: the store emptied and every window gone
    // first.
    void SaveAndReopen(bool ok = true) {
        if (ok) Designer().cmdOk_Click();
        savedPage = state::Page().Setup();
        const QString path = root.filePath(QStringLiteral("look%1.ztv").arg(++saves));
        dialogs.fileAnswers.push_back(path);
        ASSERT_TRUE(shell::SaveTemplateAs());
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        state::Store().Clear();
        Restart(path);
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        ASSERT_TRUE(platform::IsLoaded<graph::frmGraph>());
        ASSERT_TRUE(Designer().isVisible());
    }

    // Saved and reopened, twice: the plot framed as `frame` each time, and
    // the designer looking as `look`.
    void ExpectFrameKeptReopened(int frame, const DesignerLook& look, const QString& name) {
        for (const char* time : {"reopened", "reopened again"}) {
            SCOPED_TRACE(time);
            SaveAndReopen();
            EXPECT_EQ(Ui().MSChart1->Chart().Plot().Backdrop().Frame().Style(), frame);
            ExpectSameLook(look, LookOfDesigner(), name);
        }
    }

    state::PageSetup savedPage;  // the page the first OK gave the canvas
    int saves = 0;               // projects saved so far, each under its own name
};

// Colours typed into the hexadecimal boxes are the project's as much as
// picked ones; an emptied back or wall box takes its fill away for good;
// the chart stays where FreeHand put it.
TEST_F(ReopenedLookTest, TypedColoursEmptiedBoxesAndAMovedChartComeBack) {
    PlotRegions(&graph::frmAcceptData::Opt3dBar);
    graph::DesignerControls& ui = Ui();
    ui.chkData->SetValue(1);
    // Every element row typed, each colour its own; the wall emptied first
    // (no fill) and then coloured, the graph back emptied and left so.
    TypeColour(ui.txtGWCol, ui.cmdWCol, QString());
    int32_t colour = 0x203040;
    for (const graph::ColourRow& row : graph::ColourRows()) {
        if (!row.element) continue;
        colour += 0x0A0B0C;
        TypeColour(ui.*row.box, ui.*row.button, graph::HexColour(colour));
    }
    TypeColour(ui.txtGBCol, ui.cmdGBCol, QString());
    // Series 2 typed (after a click on it), series 3 typed as its click
    // left it and then changed.
    ui.MSChart1->SeriesSelected(2);
    TypeColour(ui.txtGCol, ui.cmdGCol, QStringLiteral("8000FF"));
    ui.MSChart1->SeriesSelected(3);
    TypeColour(ui.txtGCol, ui.cmdGCol, QStringLiteral("A0B0"));
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    const pc::ChartModel& chart = ui.MSChart1->Chart();
    ASSERT_EQ(chart.Plot().Wall().Brush().Style(), pc::kFillNone);
    ASSERT_EQ(chart.Plot().Backdrop().Fill().Style(), pc::kFillNone);
    ASSERT_EQ(chart.Legend().Backdrop().Fill().Style(), pc::kFillBrush);
    const QColor wallColour = chart.Plot().Wall().Brush().FillColor().ToQColor();
    MoveChart({70, 45});
    const QPoint moved(ui.MSChart1->Left(), ui.MSChart1->Top());
    const DesignerLook before = LookOfDesigner();
    testing_support::SaveScreenshot(Designer(), QStringLiteral("typed-colours-before-save"));

    SaveAndReopen();
    EXPECT_EQ(QPoint(Ui().MSChart1->Left(), Ui().MSChart1->Top()), moved);
    pc::ChartModel& reopened = Ui().MSChart1->Chart();
    EXPECT_EQ(reopened.Plot().Wall().Brush().Style(), pc::kFillNone);
    EXPECT_EQ(reopened.Plot().Backdrop().Fill().Style(), pc::kFillNone);
    EXPECT_EQ(reopened.Plot().Wall().Brush().FillColor().ToQColor(), wallColour);
    EXPECT_EQ(reopened.Legend().Backdrop().Fill().Brush().FillColor().ToQColor(),
              platform::ToQColor(0x203040 + 2 * 0x0A0B0C));
    EXPECT_EQ(reopened.Plot().SeriesCollection().Item(2).DataPoints(pc::kAllPoints).Brush().FillColor().ToQColor(),
              platform::ToQColor(0x8000FF));
    ExpectSameLook(before, LookOfDesigner(), QStringLiteral("typed-colours"));
    testing_support::SaveScreenshot(Designer(), QStringLiteral("typed-colours-after-reopen"));
}

// The road a user takes: every panel styled, saved, reopened in a fresh
// program: the same picture and the same boxes.
TEST_F(ReopenedLookTest, EveryPanelStyledComesBackTheSame) {
    PlotRegions(&graph::frmAcceptData::Opt3dBar);
    graph::DesignerControls& ui = Ui();
    // Graph mode: series in rows.
    ui.optColRow->SetValue(true);
    // Graph settings: every grid, the second Y axis, the values shown, and
    // limits typed.
    for (platform::VbCheckBox* box : {ui.chkXgrid, ui.chkYgrid, ui.chkY2grid, ui.chkZGrid, ui.chkYaxis, ui.chkData})
        box->SetValue(1);
    ui.txtMinLim->setText(QStringLiteral("0"));
    ui.txtMaxLim->setText(QStringLiteral("40"));
    ui.txtMinDiv->setText(QStringLiteral("2"));
    ui.txtMaxDiv->setText(QStringLiteral("4"));
    ui.cmdSet->Click();
    // Fonts: each part its own name, size and style.
    const int fonts = ui.Combo1->count();
    ASSERT_GE(fonts, 2);
    for (int part = 1; part <= graph::kFontParts; ++part) {
        ui.cmbComp->SetListIndex(part);
        ui.Combo1->SetListIndex(part % fonts);
        ui.Combo2->SetListIndex(7 + part);  // 8 to 15 points
        ui.Combo3->SetListIndex(part % 4);
    }
    // Chart size, then an A4 page in landscape.
    ui.txtWidth->setText(QStringLiteral("6.5"));
    ui.txtHeight->setText(QStringLiteral("4.25"));
    ui.cmdSizeOk->Click();
    ui.cmbSizeOpts->SetListIndex(0);
    ui.cmbOri->SetListIndex(1);
    // 3D: turned a few degrees, then stopped.
    ui.picRotate->Click();
    QElapsedTimer turning;
    turning.start();
    while (turning.elapsed() < 350) QApplication::processEvents(QEventLoop::AllEvents, 50);
    ui.picStop->Click();
    // Legend shown; titles; both borders.
    ui.optLegendOn->SetValue(true);
    ui.txtXTitle->setText(QStringLiteral("Region"));
    ui.txtYTitle->setText(QStringLiteral("Sales (units)"));
    ui.cmdTitle->Click();
    ui.optLB->SetValue(1);
    ui.cmbLBorder->SetListIndex(pc::kFrameDouble);
    ui.optGB->SetValue(1);
    ui.cmbGBorder->SetListIndex(pc::kFrameThickInner);
    // Colours, typed and picked: the backs, the wall, labels, grids, axes,
    // titles, the values, the borders and two series.
    // A row with a text is typed, one without is picked at a pixel of the palette.
    const struct {
        QLineEdit* box;
        platform::PictureButton* set;
        const char* typed;
        QPoint picked;
    } rows[] = {{ui.txtLBCol, ui.cmdLBCol, "E0F0FF", {}},  {ui.txtGBCol, ui.cmdGBCol, nullptr, {10, 20}},
                {ui.txtGWCol, ui.cmdWCol, "F0FFF0", {}},   {ui.txtXValCol, ui.cmdXVCol, "800000", {}},
                {ui.txtYValCol, ui.cmdYVCOl, nullptr, {40, 20}}, {ui.txtYGCol, ui.cmdYGCol, "C0C0C0", {}},
                {ui.txtXGCol, ui.cmdXGCol, nullptr, {70, 30}}, {ui.txtXCol, ui.cmdXCol, "FF", {}},
                {ui.txtYTCol, ui.cmdYTCol, "8000", {}},    {ui.txtXTCol, ui.cmdXTCol, nullptr, {100, 10}},
                {ui.txtValCol, ui.cmdValCol, "404040", {}}, {ui.txtLBRCol, ui.cmdLBRCol, "FF00", {}},
                {ui.txtGBRCol, ui.cmdGBRCol, nullptr, {130, 25}}, {ui.txtLLCol, ui.cmdLLCol, "600060", {}}};
    for (const auto& row : rows) {
        if (row.typed)
            TypeColour(row.box, row.set, QString::fromLatin1(row.typed));
        else
            PickColour(row.set, row.picked);
    }
    ui.MSChart1->SeriesSelected(1);
    TypeColour(ui.txtGCol, ui.cmdGCol, QStringLiteral("FFA000"));
    ui.MSChart1->SeriesSelected(3);
    PickColour(ui.cmdGCol, {20, 40});
    ui.cmdColDone->Click();
    // The chart moved on its page, and made larger by its lower right handle.
    MoveChart({35, 25});
    ui.optFree->SetValue(1);
    const QPoint corner = ui.MSChart1->geometry().bottomRight() + QPoint(1, 1);
    EXPECT_TRUE(platform::DropControl(*ui.lowerRight, ui.page->mapToGlobal(corner + QPoint(30, 20))));
    ui.optFree->SetValue(0);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
    const DesignerLook before = LookOfDesigner();
    testing_support::SaveScreenshot(Load<shell::MDImain>(false), QStringLiteral("road-styled-before-save"));

    SaveAndReopen();
    ExpectSameLook(before, LookOfDesigner(), QStringLiteral("road-styled"));
    testing_support::SaveScreenshot(Load<shell::MDImain>(false), QStringLiteral("road-styled-after-reopen"));
    // OK again hands the canvas the same page.
    Designer().cmdOk_Click();
    const state::PageSetup page = state::Page().Setup();
    EXPECT_EQ(page.heightInches, savedPage.heightInches);
    EXPECT_EQ(page.widthInches, savedPage.widthInches);
    EXPECT_EQ(page.paperSizeCode, savedPage.paperSizeCode);
    EXPECT_EQ(page.paperOrientation, savedPage.paperOrientation);
}

// The values' font and colour chosen while "Show Data" is not ticked, then
// the labels shown, then the graph type chosen again: the labels the user
// sees are the ones the reopened project shows.
TEST_F(ReopenedLookTest, ValueLabelsStyledBeforeTheyShowComeBackAsShown) {
    PlotRegions(&graph::frmAcceptData::opt2dBar);
    graph::DesignerControls& ui = Ui();
    ui.cmbComp->SetListIndex(7);  // "Values"
    ui.Combo1->SetListIndex(1);
    ui.Combo2->SetListIndex(13);  // 14 points
    ui.Combo3->SetListIndex(1);   // bold
    TypeColour(ui.txtValCol, ui.cmdValCol, QStringLiteral("C00000"));
    ui.chkData->SetValue(1);
    pc::PointLabel& label =
        ui.MSChart1->Chart().Plot().SeriesCollection().Item(1).DataPoints(pc::kAllPoints).DataPointLabel();
    EXPECT_EQ(label.Font().Size(), 14.0f);
    EXPECT_EQ(label.Font().Color().ToQColor(), QColor(0, 0, 0xC0));
    platform::ExplorerBar* types = ui.vbeGraph->Bars().Item(graph::kBarGraphType);
    ASSERT_NE(types, nullptr);
    Designer().vbeGraph_ItemClick(*types->Items().Item(QStringLiteral("1a")));
    EXPECT_EQ(label.Font().Size(), 14.0f);
    const DesignerLook before = LookOfDesigner();

    SaveAndReopen();
    ExpectSameLook(before, LookOfDesigner(), QStringLiteral("value-labels"));
}

// A graph border colour frames the plot as the designer framed it, whatever
// the graph back and the border row did before or after it, and the
// reopened project keeps that frame when it is saved and reopened again.
TEST_F(ReopenedLookTest, AGraphBorderColourFramesTheReopenedChartAsItFramedTheSavedOne) {
    const auto emptyBack = [] { TypeColour(Ui().txtGBCol, Ui().cmdGBCol, QString()); };
    const auto colourBack = [] { TypeColour(Ui().txtGBCol, Ui().cmdGBCol, QStringLiteral("E0F0FF")); };
    const auto colourBorder = [] { TypeColour(Ui().txtGBRCol, Ui().cmdGBRCol, QStringLiteral("FF")); };
    const auto tickBorder = [](int style) {
        Ui().optGB->SetValue(1);
        if (style >= 0) Ui().cmbGBorder->SetListIndex(style);
    };
    const auto untickBorder = [] { Ui().optGB->SetValue(0); };
    const struct {
        const char* road;
        std::function<void()> steps;
        int frame;  // the designer's
    } roads[] = {
        {"back emptied, border coloured", [&] { emptyBack(); colourBorder(); }, pc::kFrameNone},
        {"Double Line, border coloured, unticked",
         [&] { tickBorder(pc::kFrameDouble); colourBorder(); untickBorder(); }, pc::kFrameNone},
        {"back emptied, border coloured, back coloured",
         [&] { emptyBack(); colourBorder(); colourBack(); }, pc::kFrameNone},
        {"ticked with no style, back emptied, border coloured",
         [&] { tickBorder(-1); emptyBack(); colourBorder(); }, pc::kFrameNone},
        {"unticked, border coloured", [&] { tickBorder(pc::kFrameDouble); untickBorder(); colourBorder(); },
         pc::kFrameSingle},
        {"border coloured, back emptied", [&] { colourBorder(); emptyBack(); }, pc::kFrameSingle},
        {"Thick Outer, border coloured", [&] { tickBorder(pc::kFrameThickOuter); colourBorder(); },
         pc::kFrameThickOuter},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        PlotRegions(&graph::frmAcceptData::opt2dBar);
        road.steps();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        ASSERT_EQ(Ui().MSChart1->Chart().Plot().Backdrop().Frame().Style(), road.frame);
        ExpectFrameKeptReopened(road.frame, LookOfDesigner(), QStringLiteral("border-colour"));
    }
}

// The roads through Edit > Graph, on a project styled in the designer: a
// styling cancelled, then OK and Done; the project saved and reopened in a
// fresh program shows the chart the canvas shows, pixel for pixel.
TEST_F(ReopenedLookTest, AfterACancelledEditGraphTheReopenedChartIsTheCanvasChart) {
    const auto menu = [](const char* item) { Load<shell::MDImain>(false).Item(QString::fromLatin1(item))->trigger(); };
    const auto okAndDone = [] {
        Designer().cmdOk_Click();
        auto& canvas = Load<canvas::frmCanvas>(false);
        const QImage chart = CanvasUi(canvas).HoldGraph->Picture().copy();
        CanvasUi(canvas).cmdConfirm->click();
        return chart;
    };
    const struct {
        const char* road;
        std::function<void()> design;
    } roads[] = {
        {"a border colour without a back, a double border unticked",
         [] {
             TypeColour(Ui().txtGBCol, Ui().cmdGBCol, QString());
             TypeColour(Ui().txtGBRCol, Ui().cmdGBRCol, QStringLiteral("FF"));
             TypeColour(Ui().txtLBRCol, Ui().cmdLBRCol, QStringLiteral("FF00"));
             Ui().optGB->SetValue(1);
             Ui().cmbGBorder->SetListIndex(pc::kFrameDouble);
             Ui().optGB->SetValue(0);
         }},
        {"the values shown, then the series in rows",
         [] {
             Ui().chkData->SetValue(1);
             Ui().optColRow->SetValue(true);
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        PlotRegions(&graph::frmAcceptData::opt2dBar);
        road.design();
        okAndDone();

        // Edit > Graph, an X title and red X labels, Cancel.
        menu("mnuEditGraph");
        ASSERT_TRUE(Designer().isVisible());
        Ui().txtXTitle->setText(QStringLiteral("Region"));
        Ui().cmdTitle->Click();
        TypeColour(Ui().txtXValCol, Ui().cmdXVCol, QStringLiteral("FF"));
        Ui().cmdCancel->click();

        // Edit > Graph, OK, Done.
        menu("mnuEditGraph");
        const QImage canvasChart = okAndDone();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        SaveAndReopen(false);
        const QImage reopened = Ui().MSChart1->RenderImage();
        const int differ = testing_support::DifferentPixels(reopened, canvasChart);
        EXPECT_EQ(differ, 0) << "pixels of the chart";
        if (differ == 0) continue;
        testing_support::SaveScreenshotImage(canvasChart, QStringLiteral("edit-graph-road-canvas"));
        testing_support::SaveScreenshotImage(reopened, QStringLiteral("edit-graph-road-reopened"));
    }
}

// A graph border ticked, given a style, unticked and coloured: a project an
// older program wrote stored "0" for the unticked row whatever frame came
// after, and its border colour frames the plot; a project of this program
// stores the frame the designer showed, none where the colour came before
// the untick. Each opens with its own frame, and keeps it saved and
// reopened, twice.
TEST_F(ReopenedLookTest, OlderAndCurrentProjectsKeepTheGraphFrameTheyHad) {
    const struct {
        const char* fixture;
        int frame;
    } projects[] = {
        {"border-unticked-then-coloured-older.ztv", pc::kFrameSingle},
        {"border-coloured-then-unticked.ztv", pc::kFrameNone},
        {"border-unticked-then-coloured.ztv", pc::kFrameSingle},
    };
    const QString folder = testing_support::TestData(QStringLiteral("projects"));
    for (const auto& project : projects) {
        SCOPED_TRACE(project.fixture);
        // The fixture's data file, where the fixture lies.
        QString text = QString::fromUtf8(ReadFile(folder + QLatin1Char('/') + QString::fromLatin1(project.fixture)));
        ASSERT_TRUE(text.startsWith(QStringLiteral("Filename:regions.csv\r\n")));
        text.replace(QStringLiteral("Filename:regions.csv"),
                     QStringLiteral("Filename:") + folder + QStringLiteral("/regions.csv"));
        Restart(WriteFile(QString::fromLatin1(project.fixture), text.toUtf8()));
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join('\n').toStdString();
        ASSERT_TRUE(platform::IsLoaded<graph::frmGraph>());
        EXPECT_EQ(Ui().MSChart1->Chart().Plot().Backdrop().Frame().Style(), project.frame);
        EXPECT_EQ(Ui().optGB->Value(), 0);
        ExpectFrameKeptReopened(project.frame, LookOfDesigner(), QStringLiteral("older-border"));
    }
}
