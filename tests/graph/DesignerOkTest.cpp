// The designer's OK: its state into the store, the page size and paper code
// into the globals, and the chart handed to the canvas as a picture.
#include "DesignerFixture.h"

#include "canvas/frmCanvas.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "graph/PageSize.h"
#include "import/frmImportShow.h"
#include "output/frmPrints.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/ControlGeometry.h"
#include "shell/frmProgress.h"
#include "state/Globals.h"
#include "state/PageSetup.h"
#include "state/Settings.h"
#include "support/CanvasAccess.h"
#include "support/DesignerAccess.h"
#include "support/Screenshot.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using platform::IsLoaded;
using platform::Load;

namespace {

// A clipboard another program empties right after the designer's copy.
class TakenClipboard : public platform::MemoryClipboard {
public:
    // Drops the first image and stores the later ones: the postfix increment compares 0 on the
    // first call, which returns with nothing stored, and 1 on the second, which reaches the base
    // class. Code that copies once and doesn't look again leaves this clipboard empty.
    void SetImage(const QImage& image) override {
        if (taken_++ == 0) return;
        MemoryClipboard::SetImage(image);
    }

private:
    // Counts the calls to SetImage, the dropped one included.
    int taken_ = 0;
};

}  // namespace

// Names the suite and is also the base of the parameterized bad-box tests below, so a helper added
// here reaches both.
class DesignerOkTest : public DesignerFixture {};

TEST_F(DesignerOkTest, HandsTheChartToTheCanvas) {
    graph::frmGraph& d = PlotSales();
    // The height and width are typed and no size option is chosen, which is why the paper code
    // below is 256 although the numbers are those of A4.
    DesignerUi(d).txtCHeight->setText(QStringLiteral("11.69"));
    DesignerUi(d).txtCWidth->setText(QStringLiteral("8.24"));
    DesignerUi(d).cmdOk->click();

    EXPECT_TRUE(state::gStepCanvas);
    EXPECT_FALSE(state::gStepGraph);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(IsLoaded<graph::frmGraph>());  // stays for Edit > Graph
    EXPECT_FALSE(IsLoaded<shell::frmProgress>());
    EXPECT_FALSE(chooser().isVisible());
    EXPECT_FALSE(Load<import::frmImportShow>(false).isVisible());
    // Exact equality holds only if the typed text is parsed straight into the page size. By way of
    // pixels, 11.69 inches would be 1122.24, rounded to 1122, and come back as 11.6875.
    EXPECT_EQ(state::Page().Setup().heightInches, 11.69);
    EXPECT_EQ(state::Page().Setup().widthInches, 8.24);
    EXPECT_EQ(state::Page().Setup().paperSizeCode, QStringLiteral("256"));

    canvas::frmCanvas& canvas = Load<canvas::frmCanvas>(false);
    EXPECT_TRUE(canvas.isVisible());
    EXPECT_TRUE(Load<canvas::frmToolOptions>(false).isVisible());
    EXPECT_TRUE(CanvasUi(canvas).MainPic->AutoRedraw());
    EXPECT_TRUE(canvas::ToolState().doneHold);
    EXPECT_TRUE(CanvasUi(canvas).HoldGraph->isVisible());
    EXPECT_EQ(platform::ControlLeft(*CanvasUi(canvas).HoldGraph), 200);
    EXPECT_EQ(platform::ControlTop(*CanvasUi(canvas).HoldGraph), 100);
    // Rendered again after OK, which may have resized the chart; the held picture and the
    // clipboard must both match it pixel for pixel, so rendering has to be repeatable.
    const QImage picture = DesignerUi(d).MSChart1->RenderImage();
    EXPECT_EQ(CanvasUi(canvas).HoldGraph->Picture(), picture);
    EXPECT_EQ(clipboard.GetImage(), picture);  // stays there until the canvas's Done
    EXPECT_EQ(CanvasUi(canvas).lblTip->text(), QStringLiteral("Move and Press Done to Paste anywhere"));
    // While the chart is held and waits for Done, the toolbox is disabled, though the menus below
    // are already on.
    EXPECT_FALSE(Load<canvas::frmToolbox>(false).isEnabled());
    for (const char* on : {"mnuFileSave", "mnuFileNew", "mnuFileExport", "mnuEdit", "mnuView", "mnuFilePrev",
                           "mnuFilePrint", "mnuFileImport"})
        EXPECT_TRUE(MenuEnabled(on)) << on;
    EXPECT_FALSE(MenuEnabled("mnuFileSaveAs"));
    // The chart took the size its boxes show, in the nearest whole pixels.
    EXPECT_EQ(DesignerUi(d).MSChart1->width(), std::lround(5.84 * 96));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DesignerOkTest, StoresEachKeyOnceHoweverOftenOkRuns) {
    graph::frmGraph& d = PlotSales();
    // Y2 grid on and X grid off give the store one value of each kind to show further down, as
    // Y2Grid:1 and XGrid:0.
    DesignerUi(d).chkY2grid->SetValue(1);
    DesignerUi(d).chkXgrid->SetValue(0);
    for (int i = 0; i < 3; ++i) {
        // OK hides the designer, so it is shown again before each further run.
        d.Show();
        d.cmdOk_Click();
    }
    // A key counted three times here would mean that OK appends its pairs; it has to replace the
    // value of a key already stored.
    for (const char* key : {"Legend", "PageWidth", "PageHeight", "XGrid", "Y2Grid", "Y2Axis", "YGrid", "ZGrid",
                            "CanvasHeight", "CanvasWidth", "CanvasOri", "SizeOpt"})
        EXPECT_EQ(PairsWithKey(key), 1) << key;
    const QStringList pairs = StorePairs();
    // The pairs are compared as text, so their form counts too: grids are stored as 0 or 1, the
    // legend and the second Y axis as True or False.
    for (const char* pair : {"Legend:True", "PageWidth:5.84", "PageHeight:4.09", "XGrid:0", "Y2Grid:1",
                             "Y2Axis:False", "YGrid:1", "ZGrid:0", "CanvasOri:0", "SizeOpt:4"})
        EXPECT_TRUE(pairs.contains(QString::fromLatin1(pair))) << pair;
    // This test never sets the page height, so the expected value is read from the box.
    EXPECT_TRUE(pairs.contains(QStringLiteral("CanvasHeight:") + DesignerUi(d).txtCHeight->text()));
}

TEST_F(DesignerOkTest, PaperCodeOfEachSizeOption) {
    graph::frmGraph& d = PlotSales();
    const struct {
        // The index in the size list, which is also the number stored under SizeOpt.
        int option;
        const char* code;
        // Height comes before width, and the sizes are upright: A4 is 11.69 high and 8.24 wide.
        const char* height;
        const char* width;
    } cases[] = {{0, "9", "11.69", "8.24"}, {1, "8", "16.54", "11.69"}, {2, "12", "13.94", "9.84"}, {3, "13", "10.12", "7.17"}};
    for (const auto& c : cases) {
        d.Show();
        // Choosing a size fills the height and width boxes by itself; OK then takes the page from
        // those boxes, so both steps are checked below.
        DesignerUi(d).cmbSizeOpts->SetListIndex(c.option);
        d.cmdOk_Click();
        EXPECT_EQ(state::Page().Setup().paperSizeCode, QString::fromLatin1(c.code)) << c.option;
        // Each round must replace the SizeOpt of the round before, or the new option's pair would
        // be missing.
        EXPECT_TRUE(StorePairs().contains(QStringLiteral("SizeOpt:%1").arg(c.option)));
        // The canvas takes the page the boxes show: the paper's own size.
        EXPECT_EQ(DesignerUi(d).txtCHeight->text(), QString::fromLatin1(c.height)) << c.option;
        EXPECT_EQ(DesignerUi(d).txtCWidth->text(), QString::fromLatin1(c.width)) << c.option;
        EXPECT_EQ(state::Page().Setup().heightInches, QString::fromLatin1(c.height).toDouble()) << c.option;
        EXPECT_EQ(state::Page().Setup().widthInches, QString::fromLatin1(c.width).toDouble()) << c.option;
    }
}

// A4 landscape is an A4 page from the designer's OK on: the canvas's page,
// the image and the PDF written from it, and the print job.
TEST_F(DesignerOkTest, ANamedPaperIsThatPaperOnThePageImagePdfAndPrint) {
    graph::frmGraph& d = PlotSales();
    DesignerUi(d).cmbOri->SetListIndex(graph::kLandscape);
    DesignerUi(d).cmbSizeOpts->SetListIndex(graph::kSizeA4);
    // Landscape swaps the two sides of the paper: upright A4 is 11.69 high and 8.24 wide, here it
    // is 8.24 high and 11.69 wide.
    EXPECT_EQ(DesignerUi(d).txtCHeight->text(), QStringLiteral("8.24"));
    EXPECT_EQ(DesignerUi(d).txtCWidth->text(), QStringLiteral("11.69"));
    DesignerUi(d).cmdOk->click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    EXPECT_EQ(state::Page().Setup().paperSizeCode, QStringLiteral("9"));
    EXPECT_EQ(state::Page().Setup().paperOrientation, QStringLiteral("2"));

    canvas::frmCanvas& canvas = Load<canvas::frmCanvas>(false);
    // Control sizes are in twips, 1440 to the inch: 11.69 inches are 16833.6 and 8.24 are 11865.6,
    // so one twip is allowed for rounding.
    EXPECT_NEAR(platform::ControlWidth(*CanvasUi(canvas).MainPic), 11.69 * 1440, 1);
    EXPECT_NEAR(platform::ControlHeight(*CanvasUi(canvas).MainPic), 8.24 * 1440, 1);
    const QSize a4Pixels(std::lround(11.69 * 96), std::lround(8.24 * 96));  // 1122 x 791
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image().size(), a4Pixels);
    testing_support::SaveScreenshot(main(), QStringLiteral("canvas-a4-landscape-after-ok"));

    const QString png = root.filePath(QStringLiteral("a4.png"));
    // Both answers must be queued before the export command runs, since it asks for the file and
    // its filter on the way.
    dialogs.fileAnswers.push_back(png);
    dialogs.filterAnswers.push_back(4);
    main().mnuFileExportImg_Click();
    // Reading the file back also checks that it was written: an image that can't be loaded has
    // size 0 x 0.
    EXPECT_EQ(QImage(png).size(), a4Pixels);

    const QString pdf = root.filePath(QStringLiteral("a4.pdf"));
    dialogs.fileAnswers.push_back(pdf);
    main().muFileExportPdf_Click();
    // 11.69 x 8.24 inches are 841.68 x 593.28 points.
    EXPECT_TRUE(ReadFile(pdf).contains("/MediaBox [ 0 0 842 593]")) << ReadFile(pdf).left(400).toStdString();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();

    // Printed on A4 laid wide, the whole page fits the sheet (a 12-inch
    // page would lose its right edge past A4's 11.69): a mark in the page's
    // lower-right corner is printed too.
    canvas.cmdConfirm_Click();
    QImage mark(20, 20, QImage::Format_RGB32);
    mark.fill(Qt::red);
    const QSize pixels = CanvasUi(canvas).MainPic->Image().size();
    // What is painted next has to end up in Image(), which the assertion below and the comparison
    // with the printed sheet both read.
    CanvasUi(canvas).MainPic->SetAutoRedraw(true);
    // Positions are in twips, 15 to a pixel at 96 pixels an inch. On the 1122 x 791 page the mark
    // starts at pixel 1102, 771, which is 16530, 11565 twips.
    CanvasUi(canvas).MainPic->PaintPicture(mark, (pixels.width() - 20) * 15.0, (pixels.height() - 20) * 15.0);
    // Makes sure the mark covers the very last pixel; without it the print comparison would prove
    // nothing about the corner.
    ASSERT_EQ(CanvasUi(canvas).MainPic->Image().pixelColor(pixels.width() - 1, pixels.height() - 1), QColor(Qt::red));
    main().mnuFilePrint_Click();
    Load<output::frmPrints>(false).cmdOkPrint->click();
    ASSERT_EQ(printer.documents.size(), 1u) << dialogs.MessageLog().join("; ").toStdString();
    const platform::ScriptedPrinterService::Document& printed = printer.documents[0];
    // The designer's paper code "9" and orientation "2" arrive in the print job as numbers.
    EXPECT_EQ(printed.job.paperSize, 9);
    EXPECT_EQ(printed.job.orientation, 2);
    EXPECT_NEAR(printed.paperInches.width(), 11.69, 0.01);
    // The sheet is 8.27 inches high and the page 8.24, so the page fits with about three pixels to
    // spare at 96 an inch.
    EXPECT_NEAR(printed.paperInches.height(), 8.27, 0.01);
    ASSERT_EQ(printed.pages.size(), 1u);
    const QImage sheet = printed.pages[0];
    // Images of different formats don't compare equal in Qt, so the page is brought to the sheet's
    // format first.
    const QImage page = CanvasUi(canvas).MainPic->Image().convertToFormat(sheet.format());
    // Copying beyond a sheet's edge would fill in blank pixels, so a page too large is reported
    // here as such.
    ASSERT_LE(page.width(), sheet.width());
    ASSERT_LE(page.height(), sheet.height());
    // The page must lie at the sheet's upper left, one pixel to one pixel, with no scaling.
    EXPECT_EQ(sheet.copy(QRect(QPoint(0, 0), page.size())), page);
}

// One box, the wrong text typed into it, and the message expected from OK.
struct BadBoxCase {
    const char* name;
    // A pointer to the member and not to a box, because the cases are built before any designer
    // exists; the test applies it to the designer it has plotted.
    QLineEdit* graph::DesignerControls::*box;
    const char* text;
    const char* message;
};

// Makes googletest print the case's name in place of its raw bytes. It is found through the
// argument's namespace, so it must stay in the same one as BadBoxCase.
void PrintTo(const BadBoxCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter through WithParamInterface because the fixture already derives from a test
// class; TestWithParam would bring in a second one.
class DesignerOkBadBoxTest : public DesignerOkTest, public ::testing::WithParamInterface<BadBoxCase> {};

TEST_P(DesignerOkBadBoxTest, TellsTheBoxAndStays) {
    const BadBoxCase& c = GetParam();
    graph::frmGraph& d = PlotSales();
    (DesignerUi(d).*c.box)->setText(QString::fromLatin1(c.text));
    // Counted after Plot has stored its own pairs and before OK, so any pair that OK adds before
    // it rejects the box shows up below.
    const int pairs = state::Store().PairCount();
    DesignerUi(d).cmdOk->click();
    // The whole log is compared: one message, and no second one for another box.
    EXPECT_EQ(dialogs.MessageLog(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(state::gStepGraph);
    EXPECT_FALSE(IsLoaded<canvas::frmCanvas>());
    EXPECT_EQ(state::Store().PairCount(), pairs);
    EXPECT_EQ(PairsWithKey("CanvasHeight"), 0);
}

// Text that is no number, or a number not above zero, gets the message of its own box. A positive
// number the chart can't be drawn at gets Overflow: 0.001 inches are 0.096 pixels, which round to
// none. The names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Boxes, DesignerOkBadBoxTest,
    ::testing::Values(
        BadBoxCase{"empty_page_height", &graph::DesignerControls::txtCHeight, "", "Please Input Canvas Height / Value Input Error"},
        BadBoxCase{"page_width_no_number", &graph::DesignerControls::txtCWidth, "8,5x",
                   "Please Input Canvas Width / Value Input Error"},
        BadBoxCase{"page_height_negative", &graph::DesignerControls::txtCHeight, "-3",
                   "Please Input Canvas Height / Value Input Error"},
        BadBoxCase{"chart_width_zero", &graph::DesignerControls::txtWidth, "0", "Please Input Chart Width / Value Input Error"},
        BadBoxCase{"chart_height_no_number", &graph::DesignerControls::txtHeight, "tall",
                   "Please Input Chart Height / Value Input Error"},
        // A chart of 22 inches or more would take gigabytes to draw.
        BadBoxCase{"chart_width_34000", &graph::DesignerControls::txtWidth, "34000", "Overflow / Error"},
        BadBoxCase{"chart_height_22", &graph::DesignerControls::txtHeight, "22", "Overflow / Error"},
        // A chart of no pixel would leave the page empty.
        BadBoxCase{"chart_height_thousandth", &graph::DesignerControls::txtHeight, "0.001", "Overflow / Error"}),
    [](const ::testing::TestParamInfo<BadBoxCase>& info) { return std::string(info.param.name); });

TEST_F(DesignerOkTest, AClipboardTakenMeanwhileStillGetsTheChart) {
    TakenClipboard taken;
    // Put in place before Plot, so the first image copied from here on, by whichever step, is the
    // one that gets lost.
    platform::SetClipboard(&taken);
    graph::frmGraph& d = PlotSales();
    d.cmdOk_Click();
    const QImage picture = DesignerUi(d).MSChart1->RenderImage();
    EXPECT_EQ(taken.GetImage(), picture);
    canvas::frmCanvas& canvas = Load<canvas::frmCanvas>(false);
    EXPECT_TRUE(canvas::ToolState().doneHold);
    EXPECT_EQ(CanvasUi(canvas).HoldGraph->Picture(), picture);
    // The fixture's clipboard goes back in before the local one is destroyed, or the platform
    // would keep a pointer to a dead object. The checks above don't end the test, so this line is
    // reached even when they fail.
    platform::SetClipboard(&clipboard);
}

TEST_F(DesignerOkTest, SizesKeepTheirPointWhateverTheLocale) {
    // A default-constructed QLocale takes the current default, so this keeps the one to put back.
    const QLocale before;
    // German writes a decimal comma and groups thousands with a point, so a conversion by locale
    // would misread 11.69. It is set before Plot so that the designer is also built and filled
    // under it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    graph::frmGraph& d = PlotSales();
    DesignerUi(d).txtCHeight->setText(QStringLiteral("11.69"));
    DesignerUi(d).txtCWidth->setText(QStringLiteral("8.5"));
    d.cmdOk_Click();
    // The default locale belongs to the whole process, so it is put back before the checks and
    // doesn't leak into other tests.
    QLocale::setDefault(before);
    EXPECT_EQ(state::Page().Setup().heightInches, 11.69);
    EXPECT_EQ(state::Page().Setup().widthInches, 8.5);
    const QStringList pairs = StorePairs();
    EXPECT_TRUE(pairs.contains(QStringLiteral("CanvasHeight:11.69")));
    EXPECT_TRUE(pairs.contains(QStringLiteral("CanvasWidth:8.5")));
    EXPECT_TRUE(pairs.contains(QStringLiteral("PageWidth:5.84")));
}
