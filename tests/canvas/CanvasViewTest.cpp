// The canvas beside its tool windows as the main window's View menu shows
// them, its inch ruler and its top bar under the pointer.
#include "CanvasFixture.h"

#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/drawing/Colors.h"
#include "state/Globals.h"
#include "state/ProgramTexts.h"
#include "support/CanvasAccess.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

using canvas::frmCanvas;
using platform::ControlLeft;
using platform::ControlTop;
using platform::ControlWidth;
using testing_support::SaveScreenshot;

namespace {

// Whole pixels apart: a form's place in twips stands on whole pixels.
constexpr double kPixel = 15;

}  // namespace

class CanvasViewTest : public CanvasFixture {
protected:
    // The skin pictures in the program folder: the ruler's inch, the
    // buttons' resting and hover faces.
    void SetUp() override {
        CanvasFixture::SetUp();
        CopySkins();
    }

    canvas::frmToolbox& toolbox() { return platform::Load<canvas::frmToolbox>(false); }
    canvas::frmToolOptions& options() { return platform::Load<canvas::frmToolOptions>(false); }
    QAction* item(const char* name) { return main().Item(QString::fromLatin1(name)); }
    // The user's click on a View item.
    void click(const char* name) { item(name)->trigger(); }

    // The canvas stands at `left`, as wide as the main window less the
    // shown tool windows and 200 twips, its frame as wide as it.
    void expectCanvas(const frmCanvas& canvas, double left, double shownToolWidths) {
        EXPECT_EQ(canvas.Top(), 0);
        EXPECT_NEAR(canvas.Left(), left, kPixel);
        EXPECT_NEAR(canvas.Width(), main().Width() - shownToolWidths - 200, kPixel);
        EXPECT_NEAR(ControlWidth(*CanvasUi(canvas).Frame3), canvas.Width(), kPixel);
    }

    // Each tile one inch after the one before, numbered 1 to `tiles` in
    // the ruler's face.
    static void expectRuler(const frmCanvas& canvas, int tiles) {
        ASSERT_FALSE(CanvasUi(canvas).hSkale[0]->Picture().isNull());
        ASSERT_EQ(CanvasUi(canvas).hSkale.size(), std::size_t(tiles + 1));
        ASSERT_EQ(CanvasUi(canvas).lblH.size(), std::size_t(tiles + 1));
        EXPECT_EQ(CanvasUi(canvas).hScale->findChildren<platform::PictureBox*>(Qt::FindDirectChildrenOnly).size(),
                  tiles + 1);
        for (int i = 1; i <= tiles; ++i) {
            EXPECT_NEAR(ControlLeft(*CanvasUi(canvas).hSkale[i]), 1440.0 * i, kPixel) << i;
            EXPECT_TRUE(CanvasUi(canvas).hSkale[i]->isVisible()) << i;
            EXPECT_EQ(CanvasUi(canvas).hSkale[i]->Picture(), CanvasUi(canvas).hSkale[0]->Picture()) << i;
            const QLabel& number = *CanvasUi(canvas).lblH[i];
            EXPECT_EQ(number.text(), QString::number(i));
            EXPECT_EQ(number.parentWidget(), CanvasUi(canvas).hSkale[i]);
            EXPECT_EQ(number.pos(), CanvasUi(canvas).lblH[0]->pos()) << i;
            EXPECT_EQ(number.font().family(), QStringLiteral("Verdana"));
            EXPECT_TRUE(number.font().bold());
            EXPECT_DOUBLE_EQ(number.font().pointSizeF(), 6.75);
            EXPECT_EQ(platform::FromQColor(number.palette().color(QPalette::WindowText)), 0xA28E22) << i;
        }
    }
};

TEST_F(CanvasViewTest, ToolWindowItemsLayTheCanvasOutByCase) {
    frmCanvas& canvas = HandOverChart(ChartPicture());
    const double palette = toolbox().Width();
    const double pane = options().Width();
    const double paneLeftBoth = options().Left();

    // ToolBox off (case 1): the canvas at 0, the pane at its right edge.
    click("mnuViewTool");
    EXPECT_FALSE(item("mnuViewTool")->isChecked());
    EXPECT_FALSE(toolbox().isVisible());
    expectCanvas(canvas, 0, pane);
    EXPECT_NEAR(options().Left(), canvas.Width(), kPixel);
    EXPECT_NEAR(platform::ControlHeight(*CanvasUi(canvas).VScroll1), main().Height() - 2050, kPixel);
    EXPECT_NEAR(ControlLeft(*CanvasUi(canvas).VScroll1),
                ControlWidth(*CanvasUi(canvas).Frame3) - ControlWidth(*CanvasUi(canvas).VScroll1) + 10, kPixel);
    SaveScreenshot(main(), QStringLiteral("canvas-view-case1-pane-only"));

    // Properties off too (case 3): the whole width; the hidden pane stays.
    const double paneLeft = options().Left();
    click("mnuViewProp");
    EXPECT_FALSE(options().isVisible());
    expectCanvas(canvas, 0, 0);
    EXPECT_EQ(options().Left(), paneLeft);
    SaveScreenshot(main(), QStringLiteral("canvas-view-case3-neither"));

    // ToolBox on (case 2): the canvas from the palette's right edge.
    click("mnuViewTool");
    EXPECT_TRUE(item("mnuViewTool")->isChecked());
    EXPECT_TRUE(toolbox().isVisible());
    expectCanvas(canvas, toolbox().Left() + palette, palette);
    EXPECT_EQ(options().Left(), paneLeft);
    SaveScreenshot(main(), QStringLiteral("canvas-view-case2-palette-only"));

    // Properties on (case 4): as the canvas load laid it out.
    click("mnuViewProp");
    EXPECT_TRUE(options().isVisible());
    expectCanvas(canvas, toolbox().Left() + palette, palette + pane);
    EXPECT_NEAR(options().Left(), palette + canvas.Width(), kPixel);
    EXPECT_NEAR(options().Left(), paneLeftBoth, kPixel);
    SaveScreenshot(main(), QStringLiteral("canvas-view-case4-both"));
}

TEST_F(CanvasViewTest, ButtonBarAndScaleItems) {
    frmCanvas& canvas = HandOverChart(ChartPicture());
    const double canvasWidth = canvas.Width();

    click("mnuViewPane");
    EXPECT_FALSE(item("mnuViewPane")->isChecked());
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).Frame3), -240);
    EXPECT_FALSE(CanvasUi(canvas).Picture1->isVisible());
    EXPECT_FALSE(CanvasUi(canvas).Command1->isVisible());
    EXPECT_TRUE(toolbox().isVisible());
    EXPECT_EQ(canvas.Width(), canvasWidth);
    SaveScreenshot(main(), QStringLiteral("canvas-view-without-button-bar"));
    click("mnuViewPane");
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).Frame3), 600);
    EXPECT_TRUE(CanvasUi(canvas).Picture1->isVisible());
    EXPECT_TRUE(CanvasUi(canvas).Command1->isVisible());

    click("mnuViewHori");
    EXPECT_FALSE(item("mnuViewHori")->isChecked());
    EXPECT_FALSE(CanvasUi(canvas).hScale->isVisible());
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).MainPic), 400);
    SaveScreenshot(main(), QStringLiteral("canvas-view-without-scale"));
    click("mnuViewHori");
    EXPECT_TRUE(item("mnuViewHori")->isChecked());
    EXPECT_TRUE(CanvasUi(canvas).hScale->isVisible());
    EXPECT_DOUBLE_EQ(ControlTop(*CanvasUi(canvas).MainPic), 615);
}

TEST_F(CanvasViewTest, TheHorizontalBarShowsExactlyWhenThePageIsWiderThanTheFrame) {
    frmCanvas& canvas = HandOverChart(ChartPicture());
    click("mnuViewTool");
    click("mnuViewProp");  // the frame now wider than the 8 inch page
    ASSERT_GT(ControlWidth(*CanvasUi(canvas).Frame3), ControlWidth(*CanvasUi(canvas).MainPic));
    EXPECT_FALSE(CanvasUi(canvas).HScroll1->isVisible());
    click("mnuViewTool");
    platform::SetControlWidth(*CanvasUi(canvas).MainPic, ControlWidth(*CanvasUi(canvas).Frame3) + 300);
    click("mnuViewProp");
    EXPECT_TRUE(CanvasUi(canvas).HScroll1->isVisible());
}

TEST_F(CanvasViewTest, ANewCanvasStartsWithEveryPartShown) {
    HandOverChart(ChartPicture());
    click("mnuViewTool");
    click("mnuViewPane");
    // Close, with the project saved.
    state::gProjectSaved = true;
    dialogs.messageAnswers = {platform::vbYes};
    platform::Load<frmCanvas>(false).picCancel_Click();
    ASSERT_FALSE(platform::IsLoaded<frmCanvas>());

    frmCanvas& canvas = HandOverChart(ChartPicture());
    for (const char* ticked : {"mnuViewTool", "mnuViewProp", "mnuViewPane", "mnuViewHori"})
        EXPECT_TRUE(item(ticked)->isChecked()) << ticked;
    // The flags went with the marks: hiding the option pane is case 2.
    click("mnuViewProp");
    EXPECT_TRUE(toolbox().isVisible());
    EXPECT_FALSE(options().isVisible());
    expectCanvas(canvas, toolbox().Left() + toolbox().Width(), toolbox().Width());
    // And the bar item hides the bar at its first click.
    click("mnuViewPane");
    EXPECT_FALSE(CanvasUi(canvas).Picture1->isVisible());
}

TEST_F(CanvasViewTest, AMainWindowResizeKeepsTheCaseTheViewItemsSay) {
    frmCanvas& canvas = HandOverChart(ChartPicture());
    click("mnuViewTool");
    main().resize(1400, 900);
    main().Form_Resize();
    expectCanvas(canvas, 0, options().Width());
    EXPECT_NEAR(options().Left(), canvas.Width(), kPixel);
    // The resize keeps its own scroll-bar length.
    EXPECT_NEAR(platform::ControlHeight(*CanvasUi(canvas).VScroll1), main().Height() - 2400, kPixel);
}

TEST_F(CanvasViewTest, TheRulerFollowsThePageWidth) {
    frmCanvas& canvas = HandOverChart(ChartPicture());
    // A4's 8.24 inches make an 8 inch page.
    expectRuler(canvas, 11);
    EXPECT_NEAR(ControlWidth(*CanvasUi(canvas).hScale), ControlWidth(*CanvasUi(canvas).MainPic), kPixel);
    SaveScreenshot(canvas, QStringLiteral("canvas-ruler-8in"));

    platform::SetControlWidth(*CanvasUi(canvas).MainPic, 22.9 * 1440);
    expectRuler(canvas, 26);
    platform::SetControlWidth(*CanvasUi(canvas).MainPic, 5 * 1440);
    expectRuler(canvas, 8);
    EXPECT_NEAR(ControlWidth(*CanvasUi(canvas).hScale), 5 * 1440, kPixel);
}

TEST_F(CanvasViewTest, TopBarButtonsShowTheirHoverPictureAndTip) {
    frmCanvas& canvas = PlacedChart();
    const QImage resting = CanvasUi(canvas).picNew->Picture();
    ASSERT_NE(resting, CanvasUi(canvas).imgNew);

    testing_support::MouseMove(*CanvasUi(canvas).picNew, {2, 2});
    EXPECT_EQ(CanvasUi(canvas).picNew->Picture(), CanvasUi(canvas).imgNew);
    EXPECT_EQ(CanvasUi(canvas).lblTip->text(), state::GetTipText(QStringLiteral("02")));
    EXPECT_TRUE(canvas.barHover());
    SaveScreenshot(canvas, QStringLiteral("canvas-top-bar-hover"));

    // Over the New caption: the button rests again, the tip stays.
    testing_support::MouseMove(*CanvasUi(canvas).Label3, {2, 2});
    EXPECT_EQ(CanvasUi(canvas).picNew->Picture(), resting);
    EXPECT_FALSE(canvas.barHover());
    EXPECT_EQ(CanvasUi(canvas).lblTip->text(), state::GetTipText(QStringLiteral("02")));

    // Over the bar's own background: the tip clears, the flag stays up.
    testing_support::MouseMove(*CanvasUi(canvas).picSave, {2, 2});
    // The bar runs on past the window's edge: its background near the edge that shows.
    QWidget& bar = *CanvasUi(canvas).Picture1;
    const QPoint background(bar.visibleRegion().boundingRect().right() - 5, 2);
    ASSERT_EQ(bar.childAt(background), nullptr);
    testing_support::MouseMove(bar, background);
    EXPECT_NE(CanvasUi(canvas).picSave->Picture(), CanvasUi(canvas).imgSave);
    EXPECT_TRUE(CanvasUi(canvas).lblTip->text().isEmpty());
    EXPECT_TRUE(canvas.barHover());
}

TEST_F(CanvasViewTest, TheViewMenuListsTheOpenChildWindows) {
    HandOverChart(ChartPicture());
    click("mnuViewProp");  // a hidden window is not listed
    QMenu* view = main().Menu(QStringLiteral("mnuView"));
    const auto listed = [view] {
        QStringList names;
        for (QAction* a : view->actions())
            if (!a->isSeparator() && a->objectName().isEmpty()) names << a->text();
        return names;
    };
    emit view->aboutToShow();
    emit view->aboutToShow();  // made anew, not added twice
    const QStringList names = listed();
    EXPECT_EQ(names.size(), 2) << names.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("&1 Canvas")) || names.contains(QStringLiteral("&2 Canvas")));
    EXPECT_TRUE(names.contains(QStringLiteral("&1 ToolBox")) || names.contains(QStringLiteral("&2 ToolBox")));
}

// A page wider and taller than the frame, in a narrow main window: nothing
// of the page shows below the horizontal scroll bar or where the two bars
// meet; scrolled down, the
// page passes under the ruler, not over it; the tip keeps to the canvas's
// width, on more lines where one does not fit.
TEST_F(CanvasViewTest, ANarrowWindowScrolledDownKeepsItsBarsRulerAndTip) {
    frmCanvas& canvas = HandOverChart(ChartPicture(), DesignerPage{16.54, 11.69, 0, 1, "8"});  // A3
    canvas.cmdConfirm_Click();
    main().show();
    main().resize(1024, 700);
    main().Form_Resize();
    QApplication::processEvents();
    ASSERT_TRUE(CanvasUi(canvas).HScroll1->isVisible());
    EXPECT_EQ(CanvasUi(canvas).Frame3->geometry().bottom(),
              CanvasUi(canvas).Frame3->y() + CanvasUi(canvas).HScroll1->geometry().bottom())
        << "the page frame ends with the horizontal scroll bar";
    const QPoint betweenBars(CanvasUi(canvas).VScroll1->geometry().center().x(),
                             CanvasUi(canvas).HScroll1->geometry().center().y());
    QWidget* inCorner = CanvasUi(canvas).Frame3->childAt(betweenBars);
    EXPECT_TRUE(inCorner != CanvasUi(canvas).MainPic && !CanvasUi(canvas).MainPic->isAncestorOf(inCorner))
        << "no page shows where the two scroll bars meet";

    CanvasUi(canvas).VScroll1->setValue(2);
    ASSERT_LT(CanvasUi(canvas).MainPic->y(), CanvasUi(canvas).hScale->y());
    const QPoint onRuler = CanvasUi(canvas).hScale->geometry().center();
    QWidget* seen = CanvasUi(canvas).Frame3->childAt(onRuler);
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(seen == CanvasUi(canvas).hScale || CanvasUi(canvas).hScale->isAncestorOf(seen))
        << "the ruler stays over the page";

    CanvasUi(canvas).lblTip->setText(state::GetTipText(QStringLiteral("11")));
    EXPECT_LE(CanvasUi(canvas).lblTip->geometry().right(), canvas.width());
    EXPECT_GE(CanvasUi(canvas).lblTip->height(),
              CanvasUi(canvas).lblTip->heightForWidth(CanvasUi(canvas).lblTip->width()));
    SaveScreenshot(main(), QStringLiteral("canvas-narrow-scrolled-down"));
}
