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
#include "support/Screenshot.h"

#include <QCoreApplication>
#include <QMouseEvent>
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
        EXPECT_NEAR(ControlWidth(*canvas.Frame3), canvas.Width(), kPixel);
    }

    // Each tile one inch after the one before, numbered 1 to `tiles` in
    // the ruler's face.
    static void expectRuler(const frmCanvas& canvas, int tiles) {
        ASSERT_FALSE(canvas.hSkale[0]->Picture().isNull());
        ASSERT_EQ(canvas.hSkale.size(), std::size_t(tiles + 1));
        ASSERT_EQ(canvas.lblH.size(), std::size_t(tiles + 1));
        EXPECT_EQ(canvas.hScale->findChildren<platform::PictureBox*>(Qt::FindDirectChildrenOnly).size(), tiles + 1);
        for (int i = 1; i <= tiles; ++i) {
            EXPECT_NEAR(ControlLeft(*canvas.hSkale[i]), 1440.0 * i, kPixel) << i;
            EXPECT_TRUE(canvas.hSkale[i]->isVisible()) << i;
            EXPECT_EQ(canvas.hSkale[i]->Picture(), canvas.hSkale[0]->Picture()) << i;
            const QLabel& number = *canvas.lblH[i];
            EXPECT_EQ(number.text(), QString::number(i));
            EXPECT_EQ(number.parentWidget(), canvas.hSkale[i]);
            EXPECT_EQ(number.pos(), canvas.lblH[0]->pos()) << i;
            EXPECT_EQ(number.font().family(), QStringLiteral("Verdana"));
            EXPECT_TRUE(number.font().bold());
            EXPECT_DOUBLE_EQ(number.font().pointSizeF(), 6.75);
            EXPECT_EQ(platform::FromQColor(number.palette().color(QPalette::WindowText)), 0xA28E22) << i;
        }
    }
};

TEST_F(CanvasViewTest, TheRulerFollowsThePageWidth) {
    frmCanvas& canvas = HandOverChart(ChartPicture());
    // A4's 8.24 inches make an 8 inch page.
    expectRuler(canvas, 11);
    EXPECT_NEAR(ControlWidth(*canvas.hScale), ControlWidth(*canvas.MainPic), kPixel);
    SaveScreenshot(canvas, QStringLiteral("canvas-ruler-8in"));

    platform::SetControlWidth(*canvas.MainPic, 22.9 * 1440);
    expectRuler(canvas, 26);
    platform::SetControlWidth(*canvas.MainPic, 5 * 1440);
    expectRuler(canvas, 8);
    EXPECT_NEAR(ControlWidth(*canvas.hScale), 5 * 1440, kPixel);
}
