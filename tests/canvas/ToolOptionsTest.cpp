// The canvas's option pane: its bars, the drawing colour, the eraser, the
// text, the page size from the lists, the boxes and the page handle.
#include "CanvasFixture.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/PalettePicture.h"
#include "canvas/frmToolOptions.h"
#include "output/PagePrinting.h"
#include "platform/drawing/Colors.h"
#include "platform/explorerbar/ExplorerBarControl.h"
#include "platform/forms/AutoDrag.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/picture/CursorFile.h"
#include "platform/picture/PictureBox.h"
#include "state/Globals.h"
#include "state/PageSetup.h"
#include "support/CanvasAccess.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

using canvas::frmCanvas;
using canvas::frmToolOptions;
using platform::ControlHeight;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;

class ToolOptionsTest : public CanvasFixture {
public:
    // The page, the size boxes, the whole inches, the scroll maxima and the
    // printer's codes as they stand.
    struct PageState {
        double heightTwips, widthTwips;
        QString heightBox, widthBox;
        int widthWhole, heightWhole;
        int hMax, vMax;
        QString paper, orientation;
        bool operator==(const PageState&) const = default;
    };

protected:
    frmToolOptions& pane() { return platform::Load<frmToolOptions>(false); }

    PageState page(frmCanvas& canvas) {
        return {ControlHeight(*CanvasUi(canvas).MainPic),
                ControlWidth(*CanvasUi(canvas).MainPic),
                pane().txtHeight->text(),
                pane().txtWidth->text(),
                canvas::gCanvasWidthWhole,
                canvas::gCanvasHeightWhole,
                CanvasUi(canvas).HScroll1->maximum(),
                CanvasUi(canvas).VScroll1->maximum(),
                state::Page().Setup().paperSizeCode,
                state::Page().Setup().paperOrientation};
    }
};

void PrintTo(const ToolOptionsTest::PageState& s, std::ostream* os) {
    *os << s.heightTwips << " x " << s.widthTwips << " twips, boxes " << s.heightBox.toStdString() << " / "
        << s.widthBox.toStdString() << ", whole " << s.widthWhole << " x " << s.heightWhole << ", maxima " << s.hMax
        << " / " << s.vMax << ", paper " << s.paper.toStdString() << ", orientation " << s.orientation.toStdString();
}

TEST_F(ToolOptionsTest, FiveCollapsedBarsEachHostingItsPanel) {
    PlacedChart();
    frmToolOptions& options = pane();
    EXPECT_EQ(options.Caption(), QStringLiteral("Canvas Options"));
    EXPECT_TRUE(options.isEnabled());
    struct Row {
        const char* key;
        const char* title;
        const char* item;
        QWidget* panel;
    };
    const Row rows[] = {{"Color", "Choose Color", "COLORS", options.ColorBox},
                        {"Pen", "Pen Size", "PENSIZE", options.PenSize},
                        {"ERASER", "Choose Eraser", "ERASER", options.PicSize},
                        {"FONTS", "Type Text", "TEXTPROP", options.FontTools},
                        {"Size", "Canvas Size", "SIZE", options.picSizeSettings}};
    ASSERT_EQ(options.vbeOptions->Bars().Count(), 5);
    for (int position = 1; position <= 5; ++position) {
        const Row& row = rows[position - 1];
        const platform::ExplorerBar& bar = *options.vbeOptions->Bars().Item(position);
        EXPECT_EQ(bar.Key(), QString::fromLatin1(row.key));
        EXPECT_EQ(bar.Title(), QString::fromLatin1(row.title));
        EXPECT_FALSE(bar.Expanded()) << row.key;
        ASSERT_EQ(bar.Items().Count(), 1);
        EXPECT_EQ(bar.Items().Item(1)->Key(), QString::fromLatin1(row.item));
        EXPECT_EQ(bar.Items().Item(1)->Control(), row.panel);
    }
    EXPECT_EQ(options.CDr->ListCount(), 100);
    EXPECT_EQ(options.CDr->Text(), QStringLiteral("1"));
    EXPECT_EQ(options.CDr->List(99), QStringLiteral("100"));

    // The eraser bar opens from its title only while Erase is the tool; any
    // other title closes it.
    platform::ExplorerBar& eraser = *options.vbeOptions->Bars().Item(frmToolOptions::kBarEraser);
    canvas::ToolState().ChooseTool(canvas::kToolFreeHand);
    options.vbeOptions_BarClick(eraser);
    EXPECT_FALSE(options.BarExpanded(frmToolOptions::kBarEraser));
    canvas::ToolState().ChooseTool(canvas::kToolErase);
    options.vbeOptions_BarClick(eraser);
    EXPECT_TRUE(options.BarExpanded(frmToolOptions::kBarEraser));
    options.vbeOptions_BarClick(*options.vbeOptions->Bars().Item(frmToolOptions::kBarPen));
    EXPECT_FALSE(options.BarExpanded(frmToolOptions::kBarEraser));
}

TEST_F(ToolOptionsTest, PaletteSetsTheDrawingColourAndInTextModeTheText) {
    frmCanvas& canvas = PlacedChart();
    frmToolOptions& options = pane();
    const QImage swatches = canvas::SwatchPalettePicture();
    EXPECT_NEAR(swatches.width(), 200, 5);
    EXPECT_NEAR(swatches.height(), 113, 5);
    const QPoint red(10, 40), blue(150, 70);
    const int32_t redValue = platform::FromQColor(swatches.pixelColor(red));
    const int32_t blueValue = platform::FromQColor(swatches.pixelColor(blue));
    ASSERT_NE(redValue, blueValue);

    options.MainToolBox1_MouseMove(0, 0, red.x(), red.y());
    EXPECT_EQ(options.BCP->BackColor(), redValue);
    EXPECT_FALSE(canvas::ToolState().currentColor.isValid());
    // Off the picture: nothing.
    options.MainToolBox1_MouseMove(0, 0, 500, 500);
    EXPECT_EQ(options.BCP->BackColor(), redValue);

    // Before the text tool: only a left press chooses.
    options.MainToolBox1_MouseDown(platform::vbRightButton, 0, red.x(), red.y());
    EXPECT_FALSE(canvas::ToolState().currentColor.isValid());
    options.MainToolBox1_MouseDown(platform::vbLeftButton, 0, red.x(), red.y());
    EXPECT_EQ(canvas::ToolState().currentColor.toInt(), redValue);
    EXPECT_EQ(options.FCP->BackColor(), redValue);
    EXPECT_NE(platform::ForeColorOf(CanvasUi(canvas).picText), redValue);

    // Once the text tool was chosen, any press colours the three texts.
    canvas::ToolState().textToolActive = true;
    options.MainToolBox1_MouseDown(platform::vbRightButton, 0, blue.x(), blue.y());
    EXPECT_EQ(canvas::ToolState().currentColor.toInt(), blueValue);
    EXPECT_EQ(options.FCP->BackColor(), blueValue);
    for (const QWidget* text : {static_cast<QWidget*>(options.lblFonCol), static_cast<QWidget*>(options.txt),
                                static_cast<QWidget*>(CanvasUi(canvas).picText)})
        EXPECT_EQ(platform::ForeColorOf(text), blueValue) << text->objectName().toStdString();
}

TEST_F(ToolOptionsTest, EraserBoxChoosesCursorSizeAndMark) {
    CopyCursors();
    frmCanvas& canvas = PlacedChart();
    frmToolOptions& options = pane();
    options.Si_Click(3);
    EXPECT_EQ(canvas::ToolState().eraserSize, 12);
    EXPECT_EQ(CanvasUi(canvas).MainPic->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(CanvasUi(canvas).MainPic->cursor().pixmap().toImage(),
              platform::CursorFromFile(ProgramFile(QStringLiteral("Cursors/Er3.cur"))).pixmap().toImage());
    const int32_t titleBar = platform::FromQColor(options.palette().color(QPalette::Highlight));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(options.Si[i]->BackColor() == titleBar, i == 3) << i;
    const int sizes[] = {4, 6, 12, 24, 32};
    for (int i = 1; i <= 5; ++i) {
        options.Si_Click(i);
        EXPECT_EQ(canvas::ToolState().eraserSize, sizes[i - 1]);
    }

    // A cursor file gone: a standard pointer, the size still chosen.
    QFile::remove(ProgramFile(QStringLiteral("Cursors/Er2.cur")));
    options.Si_Click(2);
    EXPECT_EQ(CanvasUi(canvas).MainPic->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(canvas::ToolState().eraserSize, 6);
}

TEST_F(ToolOptionsTest, TextSettingsReachThePaneAndTheFloatingText) {
    frmCanvas& canvas = PlacedChart();
    frmToolOptions& options = pane();
    EXPECT_GT(options.cmbFont->ListCount(), 0);
    for (int i = 1; i < options.cmbFont->ListCount(); ++i)
        EXPECT_LE(options.cmbFont->List(i - 1).compare(options.cmbFont->List(i), Qt::CaseInsensitive), 0);
    EXPECT_EQ(options.cmbSize->Text(), QStringLiteral("8"));
    EXPECT_EQ(options.cmbStyl->Text(), QStringLiteral("Regular"));
    EXPECT_EQ(options.txt->toPlainText(), QStringLiteral("Type your Text"));

    options.cmbSize->SetListIndex(options.cmbSize->findText(QStringLiteral("24")));
    options.cmbStyl->SetListIndex(2);  // Italic
    options.cmbStyl->SetListIndex(1);  // Bold
    for (const QWidget* text : {static_cast<QWidget*>(options.txt), static_cast<QWidget*>(CanvasUi(canvas).picText)}) {
        EXPECT_EQ(text->font().pointSize(), 24);
        EXPECT_TRUE(text->font().bold());
        EXPECT_TRUE(text->font().italic());
        EXPECT_EQ(text->font().family(), options.cmbFont->Text());
    }
    options.cmbStyl->SetListIndex(0);  // Regular
    EXPECT_FALSE(CanvasUi(canvas).picText->font().bold() || CanvasUi(canvas).picText->font().italic());
    options.cmbStyl->SetListIndex(3);  // Bold Italic
    EXPECT_TRUE(CanvasUi(canvas).picText->font().bold() && CanvasUi(canvas).picText->font().italic());

    options.txt->setPlainText(QStringLiteral("Sales\r\n2026"));
    EXPECT_EQ(CanvasUi(canvas).picText->text(), options.txt->toPlainText());
}

TEST_F(ToolOptionsTest, OpensWithTheDesignersPage) {
    frmCanvas& canvas = PlacedChart();
    const PageState opened = page(canvas);
    EXPECT_EQ(opened.heightBox, QStringLiteral("11.69"));
    EXPECT_EQ(opened.widthBox, QStringLiteral("8.24"));
    EXPECT_DOUBLE_EQ(opened.heightTwips, 11.69 * 1440);  // the page is what the boxes say
    EXPECT_DOUBLE_EQ(opened.widthTwips, 8.24 * 1440);
    EXPECT_EQ(pane().cmbOris->Text(), QStringLiteral("Potrait"));
    EXPECT_EQ(pane().cmbSetSize->Text(), QStringLiteral("A4"));
}

TEST_F(ToolOptionsTest, SizeListAndOrientationList) {
    frmCanvas& canvas = PlacedChart();
    frmToolOptions& options = pane();

    options.cmbSetSize->SetListIndex(1);  // A3, portrait
    EXPECT_EQ(page(canvas), (PageState{16.54 * 1440, 11.69 * 1440, "16.54", "11.69", 12, 17, 8, 13, "8", "1"}));

    options.cmbOris->SetListIndex(1);  // Landscape: the boxes and the page turn, the pair follows
    EXPECT_EQ(page(canvas), (PageState{11.69 * 1440, 16.54 * 1440, "11.69", "16.54", 17, 12, 13, 8, "8", "2"}));
    options.cmbOris->SetListIndex(0);  // and back
    EXPECT_EQ(page(canvas), (PageState{16.54 * 1440, 11.69 * 1440, "16.54", "11.69", 12, 17, 8, 13, "8", "1"}));

    options.cmbOris->SetListIndex(1);
    options.cmbSetSize->SetListIndex(3);  // B5, landscape
    // A part inch counts whole in the maxima: 10.12 as 11, 7.17 as 8.
    EXPECT_EQ(page(canvas), (PageState{7.17 * 1440, 10.12 * 1440, "7.17", "10.12", 10, 7, 7, 4, "13", "2"}));
    // The scroll values go back to the page's start.
    EXPECT_EQ(CanvasUi(canvas).HScroll1->value(), 0);
    EXPECT_EQ(CanvasUi(canvas).VScroll1->value(), 0);

    // Custom changes only the paper code.
    PageState custom = page(canvas);
    options.cmbSetSize->SetListIndex(4);
    custom.paper = "256";
    EXPECT_EQ(page(canvas), custom);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A wide custom page stays wide when Landscape is chosen and prints wide on
// landscape paper; Portrait then turns it. A landscape page of the designer
// opens wide on the canvas.
TEST_F(ToolOptionsTest, AWidePageStaysWideInLandscapeAndPrintsWide) {
    frmCanvas& canvas = PlacedChart();
    frmToolOptions& options = pane();
    options.cmbSetSize->SetListIndex(4);  // Custom
    options.txtHeight->setText(QStringLiteral("7.41"));
    options.txtWidth->setText(QStringLiteral("10.55"));
    options.cmdSizeOk_Click();
    options.cmbOris->SetListIndex(1);
    EXPECT_EQ(options.txtHeight->text(), QStringLiteral("7.41"));
    EXPECT_EQ(options.txtWidth->text(), QStringLiteral("10.55"));
    EXPECT_DOUBLE_EQ(ControlHeight(*CanvasUi(canvas).MainPic), 7.41 * 1440);
    EXPECT_DOUBLE_EQ(ControlWidth(*CanvasUi(canvas).MainPic), 10.55 * 1440);
    EXPECT_EQ(state::Page().Setup().paperOrientation, QStringLiteral("2"));
    testing_support::SaveScreenshot(main(), QStringLiteral("canvas-wide-page-landscape"));
    ASSERT_TRUE(
        output::PrintPagePicture(CanvasUi(canvas).MainPic->Image(), QStringLiteral("Medium"), QStringLiteral("1")));
    ASSERT_EQ(printer.documents.size(), 1u);
    const auto& printed = printer.documents[0];
    EXPECT_EQ(printed.job.orientation, 2);
    EXPECT_GT(printed.job.picture.width(), printed.job.picture.height());
    EXPECT_GT(printed.paperInches.width(), printed.paperInches.height());

    options.cmbOris->SetListIndex(0);  // Portrait turns the wide page
    EXPECT_EQ(options.txtHeight->text(), QStringLiteral("10.55"));
    EXPECT_DOUBLE_EQ(ControlWidth(*CanvasUi(canvas).MainPic), 7.41 * 1440);
}

TEST_F(ToolOptionsTest, ALandscapePageOfTheDesignerOpensWide) {
    // Custom, landscape: the designer keeps 10.55 x 7.41 (height x width).
    frmCanvas& canvas = HandOverChart(ChartPicture(), DesignerPage{10.55, 7.41, 1, 4, "256"});
    EXPECT_EQ(pane().txtHeight->text(), QStringLiteral("7.41"));
    EXPECT_EQ(pane().txtWidth->text(), QStringLiteral("10.55"));
    EXPECT_GT(ControlWidth(*CanvasUi(canvas).MainPic), ControlHeight(*CanvasUi(canvas).MainPic));
    EXPECT_EQ(canvas::gCanvasWidthWhole, 11);
    EXPECT_EQ(canvas::gCanvasHeightWhole, 7);
    EXPECT_EQ(state::Page().Setup().paperOrientation, QStringLiteral("2"));
}

TEST_F(ToolOptionsTest, TypedSizeWithOk) {
    frmCanvas& canvas = PlacedChart();
    frmToolOptions& options = pane();
    const auto ok = [&options](const char* height, const char* width) {
        options.txtHeight->setText(QString::fromLatin1(height));
        options.txtWidth->setText(QString::fromLatin1(width));
        options.cmdSizeOk_Click();
    };

    ok("26.5", "22.5");
    EXPECT_DOUBLE_EQ(ControlHeight(*CanvasUi(canvas).MainPic), 26.5 * 1440);
    EXPECT_DOUBLE_EQ(ControlWidth(*CanvasUi(canvas).MainPic), 22.5 * 1440);
    EXPECT_EQ(canvas::gCanvasWidthWhole, 22);  // halves to the even number
    EXPECT_EQ(canvas::gCanvasHeightWhole, 26);
    EXPECT_TRUE(dialogs.messages.empty());

    // Refused sizes and boxes that hold no size keep the page and the pair.
    const PageState kept = page(canvas);
    struct Refused {
        const char* height;
        const char* width;
        const char* message;
    };
    for (const Refused& r : {Refused{"27", "8", "Overflow / Canvas Size Error"},
                             Refused{"30", "10", "Overflow / Canvas Size Error"},
                             Refused{"12", "23", "Overflow / Canvas Size Error"},
                             // No page to draw on: refused like one too large.
                             Refused{"0", "8", "Overflow / Canvas Size Error"},
                             Refused{"-5", "8", "Overflow / Canvas Size Error"},
                             Refused{"0.01", "8", "Overflow / Canvas Size Error"},
                             Refused{"12", "0", "Overflow / Canvas Size Error"},
                             Refused{"", "8", "Please Input Height / Value Input Error"},
                             Refused{"12", " ", "Please Input Width / Value Input Error"},
                             Refused{"12a", "8", "Invalid Character / Value Error"},
                             Refused{"12", "eight", "Invalid Character / Value Error"}}) {
        dialogs.messages.clear();
        ok(r.height, r.width);
        EXPECT_EQ(dialogs.MessageLog(), QStringList{QString::fromLatin1(r.message)}) << r.height << " x " << r.width;
        PageState now = page(canvas);
        now.heightBox = kept.heightBox;
        now.widthBox = kept.widthBox;
        EXPECT_EQ(now, kept) << r.height << " x " << r.width;
    }
    // The chart was never cropped away: a page of 12 x 8 still shows it.
    const QImage beforeRefusals = CanvasUi(canvas).MainPic->Image().copy(0, 0, 400, 300);
    dialogs.messages.clear();
    ok("12", "8");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image().copy(0, 0, 400, 300), beforeRefusals);
    // Turning a page whose box holds no page leaves it as it is.
    const QSize sized = CanvasUi(canvas).MainPic->size();
    options.txtHeight->setText(QStringLiteral("0"));
    options.cmbOris->SetListIndex(1);
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Overflow / Canvas Size Error"});
    EXPECT_EQ(CanvasUi(canvas).MainPic->size(), sized);

    // A page too small to scroll: nothing to scroll, not a negative range.
    options.SetScrollMax1(3, 2);
    EXPECT_EQ(CanvasUi(canvas).HScroll1->maximum(), 0);
    EXPECT_EQ(CanvasUi(canvas).VScroll1->maximum(), 0);
}

TEST_F(ToolOptionsTest, PageHandleResizesThePage) {
    frmCanvas& canvas = PlacedChart();
    frmToolOptions& options = pane();
    canvas.show();
    EXPECT_FALSE(CanvasUi(canvas).lowerrightM->isVisibleTo(&canvas));
    options.chkManual->SetValue(1);
    EXPECT_TRUE(CanvasUi(canvas).lowerrightM->isVisibleTo(&canvas));
    EXPECT_DOUBLE_EQ(ControlLeft(*CanvasUi(canvas).lowerrightM),
                     ControlLeft(*CanvasUi(canvas).MainPic) + ControlWidth(*CanvasUi(canvas).MainPic));
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).lowerrightM),
                     ControlTop(*CanvasUi(canvas).MainPic) + ControlHeight(*CanvasUi(canvas).MainPic));
    EXPECT_TRUE(platform::AutoDrag(*CanvasUi(canvas).lowerrightM));
    options.chkManual->SetValue(0);
    EXPECT_FALSE(CanvasUi(canvas).lowerrightM->isVisibleTo(&canvas));

    // A drop inside the page, with a painting tool's pixels as its unit.
    CanvasUi(canvas).HScroll1->setValue(1);
    const QImage before = CanvasUi(canvas).MainPic->Image();
    CanvasUi(canvas).MainPic->SetScaleMode(platform::vbPixels);
    ASSERT_TRUE(
        platform::DropControl(*CanvasUi(canvas).lowerrightM, CanvasUi(canvas).MainPic->mapToGlobal(QPoint(500, 400))));
    EXPECT_DOUBLE_EQ(ControlWidth(*CanvasUi(canvas).MainPic), 500 * 15);
    EXPECT_DOUBLE_EQ(ControlHeight(*CanvasUi(canvas).MainPic), 400 * 15);
    EXPECT_EQ(options.txtWidth->text(), QStringLiteral("5.21"));
    EXPECT_EQ(options.txtHeight->text(), QStringLiteral("4.17"));
    EXPECT_EQ(CanvasUi(canvas).HScroll1->maximum(), 2);  // 5.21 counted as 6, 4.17 as 5
    EXPECT_EQ(CanvasUi(canvas).VScroll1->maximum(), 1);
    EXPECT_EQ(CanvasUi(canvas).HScroll1->value(), 0);
    EXPECT_TRUE(CanvasUi(canvas).lowerrightM->isVisibleTo(&canvas));
    testing_support::SaveScreenshot(main(), QStringLiteral("canvas-page-handle"));
    // The drawing stays where it was.
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image(), before.copy(0, 0, 500, 400));
    const QSize shrunk = CanvasUi(canvas).MainPic->size();

    // A drop on the frame beyond the page grows it to the drop point, the
    // new area white.
    CanvasUi(canvas).MainPic->SetScaleMode(platform::vbTwips);
    const QPoint corner = CanvasUi(canvas).MainPic->mapTo(CanvasUi(canvas).Frame3, QPoint(0, 0)) + QPoint(600, 450);
    ASSERT_TRUE(platform::DropControl(*CanvasUi(canvas).lowerrightM, CanvasUi(canvas).Frame3->mapToGlobal(corner)));
    EXPECT_NEAR(ControlWidth(*CanvasUi(canvas).MainPic), 600 * 15, 15);
    EXPECT_NEAR(ControlHeight(*CanvasUi(canvas).MainPic), 450 * 15, 15);
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image().pixel(550, 420), qRgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(CanvasUi(canvas).MainPic->Image().copy(QRect(QPoint(0, 0), shrunk)),
              before.copy(QRect(QPoint(0, 0), shrunk)));
    // The same corner dropped on the frame and on the page, in pixels, gives
    // the same page.
    options.SetFormSize(3, 3);
    const QPoint sameCorner = CanvasUi(canvas).MainPic->mapTo(CanvasUi(canvas).Frame3, QPoint(0, 0)) + QPoint(550, 420);
    ASSERT_TRUE(platform::DropControl(*CanvasUi(canvas).lowerrightM, CanvasUi(canvas).Frame3->mapToGlobal(sameCorner)));
    const QSizeF fromFrame(ControlWidth(*CanvasUi(canvas).MainPic), ControlHeight(*CanvasUi(canvas).MainPic));
    options.SetFormSize(8, 8);
    CanvasUi(canvas).MainPic->SetScaleMode(platform::vbPixels);
    ASSERT_TRUE(
        platform::DropControl(*CanvasUi(canvas).lowerrightM, CanvasUi(canvas).MainPic->mapToGlobal(QPoint(550, 420))));
    EXPECT_NEAR(ControlWidth(*CanvasUi(canvas).MainPic), fromFrame.width(), 15);
    EXPECT_NEAR(ControlHeight(*CanvasUi(canvas).MainPic), fromFrame.height(), 15);
    EXPECT_TRUE(dialogs.messages.empty());

    // A corner above the page's own corner, or beyond the limits: the page
    // keeps its size.
    const QSize kept = CanvasUi(canvas).MainPic->size();
    const QPoint abovePage = CanvasUi(canvas).MainPic->mapTo(CanvasUi(canvas).Frame3, QPoint(100, -5));
    CanvasUi(canvas).MainPic->SetScaleMode(platform::vbTwips);
    ASSERT_TRUE(platform::DropControl(*CanvasUi(canvas).lowerrightM, CanvasUi(canvas).Frame3->mapToGlobal(abovePage)));
    EXPECT_EQ(CanvasUi(canvas).MainPic->size(), kept);
    EXPECT_TRUE(dialogs.messages.empty());
    canvas.Frame3_DragDrop(*CanvasUi(canvas).lowerrightM, ControlLeft(*CanvasUi(canvas).MainPic) + 24 * 1440, 5000);
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Overflow / Canvas Size Error"});
    EXPECT_EQ(CanvasUi(canvas).MainPic->size(), kept);
}

// Every change of the page's size that cuts part of its drawing is one step
// of Undo: one Undo gives back the page's size, its whole drawing and the
// pane's size choices, Redo the page as the user left it (cut, and turned
// back where a change without a step followed); the sizes themselves are those the
// lists, the boxes and the handle give. Also when the page was changed
// since the last step (a pasted selection's Done keeps none).
struct CutCase {
    const char* name;
    std::function<void(frmCanvas&, frmToolOptions&)> cut;
    bool drawnSinceLastStep = false;
    // What follows the cut without a step of its own.
    std::function<void(frmToolOptions&)> then = {};
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class PageCutTest : public ToolOptionsTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(PageCutTest, IsOneUndoStepBackToTheWholePage) {
    const CutCase& c = GetParam();
    frmCanvas& canvas = PlacedChart();
    frmToolOptions& options = pane();
    platform::PictureBox& pic = *CanvasUi(canvas).MainPic;
    // Blue near the portrait page's bottom, below any landscape height.
    pic.SetAutoRedraw(true);
    pic.Surface().FilledBox(600 * 15, 1000 * 15, 700 * 15, 1100 * 15, 0xFF0000);
    if (!c.drawnSinceLastStep) canvas.SetImageBuffer();
    const QImage whole = pic.Image().copy();
    const PageState portrait = page(canvas);
    const QString lists = options.cmbOris->Text() + QLatin1Char('/') + options.cmbSetSize->Text();
    const int ring = canvas.Ring().Current();

    c.cut(canvas, options);
    const QImage cutImage = pic.Image().copy();
    const PageState cut = page(canvas);
    const QString cutLists = options.cmbOris->Text() + QLatin1Char('/') + options.cmbSetSize->Text();
    ASSERT_LT(cutImage.height(), whole.height());
    if (c.then) c.then(options);
    // The page the user left, which Redo comes back to.
    const QImage leftImage = pic.Image().copy();
    const PageState left = page(canvas);
    const QString leftLists = options.cmbOris->Text() + QLatin1Char('/') + options.cmbSetSize->Text();
    // The blue is gone: off the page, or white where the page grew again.
    const QImage shown = pic.Image();
    if (shown.rect().contains(650, 1050)) {
        EXPECT_EQ(shown.pixel(650, 1050), qRgb(0xFF, 0xFF, 0xFF));
    }
    EXPECT_EQ(canvas.Ring().Current(), ring + (c.drawnSinceLastStep ? 2 : 1));
    EXPECT_TRUE(enabled("mnuEditUndo"));
    EXPECT_FALSE(enabled("mnuEditRedo"));
    testing_support::SaveScreenshot(main(), QStringLiteral("canvas-page-cut-%1").arg(QString::fromLatin1(c.name)));
    testing_support::SaveScreenshotImage(pic.Image(),
                                         QStringLiteral("canvas-page-cut-%1-page").arg(QString::fromLatin1(c.name)));

    canvas.pUndo();
    EXPECT_EQ(pic.Image(), whole);
    EXPECT_EQ(page(canvas), portrait);
    EXPECT_EQ(options.cmbOris->Text() + QLatin1Char('/') + options.cmbSetSize->Text(), lists);
    EXPECT_EQ(state::Page().Setup().paperOrientation, QStringLiteral("1"));
    EXPECT_TRUE(enabled("mnuEditRedo"));
    testing_support::SaveScreenshot(main(),
                                    QStringLiteral("canvas-page-cut-%1-undone").arg(QString::fromLatin1(c.name)));
    testing_support::SaveScreenshotImage(
        pic.Image(), QStringLiteral("canvas-page-cut-%1-undone-page").arg(QString::fromLatin1(c.name)));

    canvas.pRedo();
    EXPECT_EQ(pic.Image(), leftImage);
    EXPECT_EQ(page(canvas), left);
    EXPECT_EQ(options.cmbOris->Text() + QLatin1Char('/') + options.cmbSetSize->Text(), leftLists);

    // Undone once more, the same change makes the same page again.
    canvas.pUndo();
    c.cut(canvas, options);
    EXPECT_EQ(pic.Image(), cutImage);
    EXPECT_EQ(page(canvas), cut);
    EXPECT_TRUE(dialogs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    ToolOptions, PageCutTest,
    ::testing::Values(
        CutCase{"Landscape", [](frmCanvas&, frmToolOptions& o) { o.cmbOris->SetListIndex(1); }},
        // Portrait again gives the page its height but not what was cut
        // away: the one step of the turn gives that back, and Redo the
        // portrait page left.
        CutCase{"LandscapeThenPortrait", [](frmCanvas&, frmToolOptions& o) { o.cmbOris->SetListIndex(1); }, false,
                [](frmToolOptions& o) { o.cmbOris->SetListIndex(0); }},
        CutCase{"SizeListB5", [](frmCanvas&, frmToolOptions& o) { o.cmbSetSize->SetListIndex(3); }},
        CutCase{"TypedSizeWithOk",
                [](frmCanvas&, frmToolOptions& o) {
                    o.txtHeight->setText(QStringLiteral("9"));
                    o.txtWidth->setText(QStringLiteral("6"));
                    o.cmdSizeOk_Click();
                }},
        CutCase{"PageHandle",
                [](frmCanvas& canvas, frmToolOptions&) {
                    const QWidget& pic = *CanvasUi(canvas).MainPic;
                    canvas.Frame3_DragDrop(*CanvasUi(canvas).lowerrightM, ControlLeft(pic) + 720 * 15,
                                           ControlTop(pic) + 900 * 15);
                }},
        CutCase{"LandscapeAfterAnEditWithoutAStep", [](frmCanvas&, frmToolOptions& o) { o.cmbOris->SetListIndex(1); },
                true}),
    [](const auto& info) { return std::string(info.param.name); });

// A page that grows, or loses only blank page, cuts no drawing and takes no
// step of Undo.
TEST_F(ToolOptionsTest, APageThatCutsNoDrawingTakesNoUndoStep) {
    frmCanvas& canvas = PlacedChart();
    const int ring = canvas.Ring().Current();
    pane().cmbSetSize->SetListIndex(1);  // A3
    pane().cmbSetSize->SetListIndex(3);  // B5, the chart at its top left kept
    pane().cmbOris->SetListIndex(1);
    EXPECT_EQ(canvas.Ring().Current(), ring);
    EXPECT_FALSE(enabled("mnuEditUndo"));
}

// Pictures to look at (set ZV_SCREENSHOTS to a folder).
TEST_F(ToolOptionsTest, EveryBarOpenAlone) {
    CopySkins();
    PlacedChart();
    frmToolOptions& options = pane();
    options.vbeOptions->SetAnimated(false);
    for (int position = frmToolOptions::kBarColor; position <= frmToolOptions::kBarSize; ++position) {
        for (int other = frmToolOptions::kBarColor; other <= frmToolOptions::kBarSize; ++other)
            options.SetBarExpanded(other, other == position);
        QApplication::processEvents();
        EXPECT_TRUE(options.vbeOptions->Bars().Item(position)->Items().Item(1)->Control()->isVisible()) << position;
        testing_support::SaveScreenshot(options, QStringLiteral("canvas-options-bar-%1").arg(position));
    }
}
