// The program's main road in one run, as a user takes it: a CSV file from
// the start screen, the column chooser, the designer on an A4 page, the
// chart placed and committed on the canvas, and the page out as a PDF.
#include "CanvasFixture.h"

#include "canvas/frmToolbox.h"
#include "graph/frmGraph.h"
#include "import/SourceCommands.h"
#include "import/frmDelimeter.h"
#include "import/frmImportShow.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/picture/ControlGeometry.h"
#include "support/CanvasAccess.h"
#include "support/DesignerAccess.h"
#include "support/RoadSteps.h"
#include "support/Screenshot.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;
using platform::Load;

class MainRoadTest : public CanvasFixture {};

TEST_F(MainRoadTest, FromACsvFileToAPdfPage) {
    // Start screen, CSV, the delimiter prompt, the data view.
    platform::CommonDialog startDialog;
    dialogs.fileAnswers.push_back(testing_support::TestData("csv/co2-ppm_co2-annmean-mlo.csv"));
    import::CsvCommand(startDialog);
    testing_support::PressEnter(Load<import::frmDelimeter>().txtDelimeter);
    Load<import::frmImportShow>().cmdNext->click();

    // The chooser: Year as the items, Mean as the values, a 2D bar.
    testing_support::PlotBarOf(QStringLiteral("Year"), QStringLiteral("Mean"));
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();

    // The designer on an A4 page, then OK.
    auto& designer = Load<graph::frmGraph>(false);
    ASSERT_TRUE(designer.isVisible());
    EXPECT_EQ(DesignerUi(designer).MSChart1->Chart().RowCount(), 67);
    DesignerUi(designer).cmbSizeOpts->SetListIndex(0);
    DesignerUi(designer).cmdOk->click();

    // The chart floats on the page, waiting for Done.
    auto& canvas = Load<canvas::frmCanvas>(false);
    EXPECT_DOUBLE_EQ(ControlWidth(*CanvasUi(canvas).MainPic), 8.24 * 1440);  // A4's own size
    EXPECT_DOUBLE_EQ(ControlHeight(*CanvasUi(canvas).MainPic), 11.69 * 1440);
    EXPECT_EQ(CanvasUi(canvas).HScroll1->maximum(), 4);
    EXPECT_EQ(CanvasUi(canvas).VScroll1->maximum(), 6);
    EXPECT_DOUBLE_EQ(ControlLeft(*CanvasUi(canvas).HoldGraph), 200);
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).HoldGraph), 100);
    EXPECT_DOUBLE_EQ(ControlLeft(*CanvasUi(canvas).tempshp), 180);
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).tempshp), 90);
    EXPECT_DOUBLE_EQ(ControlWidth(*CanvasUi(canvas).tempshp), ControlWidth(*CanvasUi(canvas).HoldGraph) + 30);
    EXPECT_DOUBLE_EQ(ControlHeight(*CanvasUi(canvas).tempshp), ControlHeight(*CanvasUi(canvas).HoldGraph) + 30);
    EXPECT_EQ(CanvasUi(canvas).lblTip->text(), QStringLiteral("Move and Press Done to Paste anywhere"));
    EXPECT_TRUE(CanvasUi(canvas).picOptions->isVisible());
    EXPECT_FALSE(Load<canvas::frmToolbox>(false).isEnabled());
    const QImage chart = clipboard.GetImage();
    ASSERT_FALSE(chart.isNull());
    EXPECT_EQ(CanvasUi(canvas).HoldGraph->Picture(), chart);
    testing_support::SaveScreenshot(main(), "main-road-floating-chart");

    // Dragged by 600 x 300 twips and committed.
    Drag(*CanvasUi(canvas).HoldGraph, QPoint(10, 10), QPoint(50, 30));
    CanvasUi(canvas).cmdConfirm->click();
    ExpectChartAt(CanvasUi(canvas).MainPic->Image(), chart,
                  QPoint(platform::units::TwipsToPixels(800), platform::units::TwipsToPixels(400)));
    EXPECT_FALSE(clipboard.HasImage());
    EXPECT_FALSE(main().Item("mnuEditUndo")->isEnabled());
    EXPECT_FALSE(main().Item("mnuEditRedo")->isEnabled());
    EXPECT_EQ(canvas.Ring().Slot(0), CanvasUi(canvas).MainPic->Image());
    EXPECT_EQ(CanvasUi(canvas).picIniBuf.Image(), CanvasUi(canvas).MainPic->Image());
    testing_support::SaveScreenshot(main(), "main-road-page-after-done");

    // File > Export As > PDF.
    const QString pdf = root.filePath("co2.pdf");
    dialogs.fileAnswers.push_back(pdf);
    main().muFileExportPdf_Click();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    ExpectOnePageJpegPdf(pdf, QSize(593, 842), QSize(791, 1122));  // A4: 593.28 x 841.68 points
}
