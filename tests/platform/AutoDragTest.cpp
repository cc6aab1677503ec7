#include "platform/forms/AutoDrag.h"
#include "platform/picture/PictureBox.h"
#include "platform/picture/PictureSurface.h"
#include "support/UserInput.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <optional>

using namespace platform;

namespace {

using testing_support::MouseMove;
using testing_support::MousePress;
using testing_support::MouseRelease;

struct Drop {
    QWidget* source = nullptr;
    double x = 0, y = 0;
};

// A window with a page in pixels holding a frame of twips, and a handle on
// the page that drags itself.
struct DragWindow : ::testing::Test {
    QWidget window;
    PictureBox* page = new PictureBox(&window);
    QWidget* frame = new QWidget(page);
    QWidget* handle = new QWidget(page);
    QWidget* label = new QWidget(frame);
    std::optional<Drop> onPage, onFrame;
    int pressesSeen = 0;

    void SetUp() override {
        window.resize(400, 300);
        page->setGeometry(10, 10, 300, 200);
        page->SetScaleMode(vbPixels);
        frame->setGeometry(150, 100, 100, 80);
        label->setGeometry(10, 10, 30, 20);
        handle->setGeometry(20, 20, 10, 10);
        page->MouseDown = [this](int, int, double, double) { ++pressesSeen; };
        SetAutoDrag(*handle);
        SetDragDrop(*page, [this](QWidget& source, double x, double y) { onPage = Drop{&source, x, y}; });
        SetDragDrop(*frame, [this](QWidget& source, double x, double y) { onFrame = Drop{&source, x, y}; });
        window.show();
    }

    // Presses the handle at (4,4), moves by `by` and releases there.
    void DragHandle(QPoint by) {
        MousePress(*handle, {4, 4});
        MouseMove(*handle, QPoint(4, 4) + by / 2);
        MouseMove(*handle, QPoint(4, 4) + by);
        MouseRelease(*handle, QPoint(4, 4) + by);
    }
};

}  // namespace

TEST_F(DragWindow, ReleaseDropsOnTheControlUnderThePointerInItsOwnUnits) {
    // Over the page: page pixels.
    DragHandle({100, 50});
    ASSERT_TRUE(onPage);
    EXPECT_EQ(onPage->source, handle);
    EXPECT_DOUBLE_EQ(onPage->x, 124);
    EXPECT_DOUBLE_EQ(onPage->y, 74);
    EXPECT_FALSE(onFrame);

    // Over the frame (through the label it holds, which takes no drops): twips
    // from the frame's corner.
    onPage.reset();
    DragHandle({150, 100});
    ASSERT_TRUE(onFrame);
    EXPECT_DOUBLE_EQ(onFrame->x, (174 - 150) * 15.0);
    EXPECT_DOUBLE_EQ(onFrame->y, (124 - 100) * 15.0);
    EXPECT_FALSE(onPage);

    // The handle stays where it was; the page never saw the presses.
    EXPECT_EQ(handle->pos(), QPoint(20, 20));
    EXPECT_EQ(pressesSeen, 0);
}

TEST_F(DragWindow, ADropOverNothingThatTakesDropsChangesNothing) {
    DragHandle({330, 0});  // beyond the page, on the bare window
    EXPECT_FALSE(onPage);
    EXPECT_FALSE(onFrame);

    // Switched off: the presses reach the control again and nothing drops.
    SetAutoDrag(*handle, false);
    EXPECT_FALSE(AutoDrag(*handle));
    DragHandle({100, 50});
    EXPECT_FALSE(onPage);
}

TEST_F(DragWindow, TheOutlineFollowsThePointerKeepingTheGrabbedPoint) {
    MousePress(*handle, {4, 4});
    MouseMove(*handle, {54, 34});
    QWidget* outline = nullptr;
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != page && child->isVisible()) outline = child;
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->size(), handle->size());
    // The handle's corner stands at page (20,20) = window (30,30); moved by (50,30).
    EXPECT_EQ(outline->pos(), QPoint(80, 60));
    MouseRelease(*handle, {54, 34});
    EXPECT_FALSE(outline->isVisible());
}

TEST_F(DragWindow, OtherButtonsAndRemovedReceiversDoNotDrag) {
    MousePress(*handle, {4, 4}, Qt::RightButton);
    MouseMove(*handle, {104, 54});
    MouseRelease(*handle, {104, 54}, Qt::RightButton);
    EXPECT_FALSE(onPage);

    SetDragDrop(*page, {});
    DragHandle({100, 50});
    EXPECT_FALSE(onPage);
}
