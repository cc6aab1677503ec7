#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasToolEnvironment.h"
#include "canvas/EraseTool.h"
#include "canvas/FreeHandTool.h"
#include "canvas/LineTool.h"
#include "canvas/RectangleTool.h"
#include "platform/picture/PictureSurface.h"

#include <QImage>
#include <QList>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A page of its own for the tools, with no window: a white drawing surface
// in pixels, a colour and a pen. What a painting stroke does not need fails
// the test.
class PageOnly : public canvas::CanvasToolEnvironment {
public:
    PageOnly() : surface(QSize(80, 60)) {
        surface.SetScaleMode(platform::vbPixels);
        surface.SetAutoRedraw(true);
    }

    platform::PictureSurface& Surface() override { return surface; }
    int32_t DrawingColour() const override { return colour; }
    int PenSize() const override { return pen; }
    void PushUndoSnapshot() override { ++snapshots; }

    platform::PictureBox& Page() override { unused("Page"); }
    platform::PictureBox& FloatingSelection() override { unused("FloatingSelection"); }
    platform::PictureBox& FloatingImage() override { unused("FloatingImage"); }
    QLabel& FloatingText() override { unused("FloatingText"); }
    platform::PictureSurface& CutBuffer() override { unused("CutBuffer"); }
    platform::Shape& SelectionOutline() override { unused("SelectionOutline"); }
    platform::Shape& SelectAllOutline() override { unused("SelectAllOutline"); }
    void StickHandles(QWidget&) override { unused("StickHandles"); }
    void DrawSelectionBand() override { unused("DrawSelectionBand"); }
    void CutSelection() override { unused("CutSelection"); }
    void SetTip(const QString&) override { unused("SetTip"); }
    void ShowDoneBar() override { unused("ShowDoneBar"); }
    void EnableTextControls(bool) override { unused("EnableTextControls"); }
    void EnterPointerMode() override { unused("EnterPointerMode"); }
    bool EveryObjectPressed() const override { unused("EveryObjectPressed"); }
    bool OpenInsertImage() override { unused("OpenInsertImage"); }
    void FitFloatingText() override { unused("FitFloatingText"); }
    void FillArea(double, double) override { unused("FillArea"); }
    int EraserCursorNo() const override { unused("EraserCursorNo"); }

    platform::PictureSurface surface;
    int32_t colour = 0x0000FF;  // red
    int pen = 1;
    int snapshots = 0;

private:
    [[noreturn]] static void unused(const char* what) {
        ADD_FAILURE() << "a painting stroke reached " << what;
        std::abort();
    }
};

constexpr QRgb kRed = qRgb(0xFF, 0, 0);
constexpr QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);

QRgb at(const PageOnly& env, int x, int y) { return env.surface.Image().pixel(x, y) | 0xFF000000; }

// The rows that hold a pixel of a colour.
QList<int> rowsWith(const PageOnly& env, QRgb colour) {
    QList<int> rows;
    const QImage& image = env.surface.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000) == colour) {
                rows << y;
                break;
            }
    return rows;
}

}  // namespace

// The band tools draw their shape in the environment's colour and pen on
// release, and the band they showed while dragging leaves no trace.
TEST(ToolEnvironmentTest, LineAndRectangleDrawOnlyTheirShapeOnRelease) {
    PageOnly env;
    canvas::LineTool line(env);
    line.Press(1, 0, 10, 20);
    line.Move(1, 0, 30, 40);  // a band elsewhere first
    line.Move(1, 0, 50, 20);
    line.Release(1, 0, 50, 20);
    EXPECT_EQ(at(env, 10, 20), kRed);
    EXPECT_EQ(at(env, 30, 20), kRed);
    EXPECT_EQ(at(env, 50, 20), kRed);
    EXPECT_EQ(at(env, 30, 30), kWhite) << "the band's trace stayed";
    EXPECT_EQ(rowsWith(env, kRed), QList<int>{20});

    PageOnly boxEnv;
    boxEnv.colour = 0xFF0000;  // blue
    canvas::RectangleTool rectangle(boxEnv);
    rectangle.Press(1, 0, 10, 10);
    rectangle.Move(1, 0, 40, 30);
    rectangle.Release(1, 0, 40, 30);
    const QRgb blue = qRgb(0, 0, 0xFF);
    EXPECT_EQ(at(boxEnv, 10, 10), blue);
    EXPECT_EQ(at(boxEnv, 40, 30), blue);
    EXPECT_EQ(at(boxEnv, 25, 10), blue);
    EXPECT_EQ(at(boxEnv, 25, 20), kWhite) << "the rectangle is an outline";
    EXPECT_TRUE(rowsWith(boxEnv, kRed).isEmpty());
    // The tools leave the undo ring to the page.
    EXPECT_EQ(env.snapshots + boxEnv.snapshots, 0);
}

// Free Hand draws from the last point at the environment's pen and puts the
// pen width back to 1; Erase whitens a square of the eraser size.
TEST(ToolEnvironmentTest, FreeHandFollowsThePointerAndEraseWhitensItsSquare) {
    PageOnly env;
    env.pen = 3;
    canvas::FreeHandTool pencil(env);
    pencil.Press(1, 0, 10, 30);
    pencil.Move(1, 0, 60, 30);
    EXPECT_EQ(at(env, 35, 30), kRed);
    EXPECT_EQ(at(env, 35, 31), kRed) << "drawn at the pen size";
    EXPECT_EQ(at(env, 35, 40), kWhite);
    EXPECT_EQ(env.surface.DrawWidth, 1);

    canvas::ToolState().eraserSize = 6;
    canvas::EraseTool eraser(env);
    eraser.Press(1, 0, 30, 27);
    for (int x = 30; x < 36; ++x)
        for (int y = 27; y < 33; ++y) EXPECT_EQ(at(env, x, y), kWhite) << x << "," << y;
    EXPECT_EQ(at(env, 40, 30), kRed);
    canvas::ClearCanvasState();
}
