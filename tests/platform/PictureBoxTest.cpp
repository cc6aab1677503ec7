#include "platform/picture/PictureBox.h"
#include "platform/picture/PictureSurface.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using namespace platform;

namespace {

void PressAndRelease(QWidget& widget, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    testing_support::MousePress(widget, at, button, modifiers);
    testing_support::MouseRelease(widget, at, button, modifiers);
}

// A parent that notes the keys its children let through.
struct KeyCatcher : QWidget {
    std::vector<int> keys;
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

}  // namespace

// The box tells its handlers the pointer in its own scale mode.
TEST(PictureBox, MouseHandlersTakeThePointerInTheBoxsScale) {
    PictureBox box;
    box.resize(100, 100);
    box.show();
    std::vector<std::tuple<int, int, double, double>> heard;
    box.MouseDown = [&](int button, int shift, double x, double y) { heard.emplace_back(button, shift, x, y); };

    PressAndRelease(box, QPoint(4, 6), Qt::LeftButton, Qt::ShiftModifier);
    box.SetScaleMode(vbPixels);
    PressAndRelease(box, QPoint(4, 6), Qt::RightButton, Qt::AltModifier);

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_tuple(int(vbLeftButton), int(vbShiftMask), 60.0, 90.0));  // twips
    EXPECT_EQ(heard[1], std::make_tuple(int(vbRightButton), int(vbAltMask), 4.0, 6.0));
}

// A key goes to KeyDown with its shift state, and on to the parent.
TEST(PictureBox, KeysReachKeyDownAndTheParent) {
    KeyCatcher parent;
    auto* box = new PictureBox(&parent);
    std::vector<std::pair<int, int>> heard;
    box->KeyDown = [&](int key, int shift) { heard.emplace_back(key, shift); };

    parent.show();
    testing_support::TypeKey(*box, Qt::Key_Escape, Qt::ControlModifier);

    // Ctrl goes down first, as on a keyboard; both keys carry the Ctrl mask.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{Qt::Key_Control, vbCtrlMask}, {Qt::Key_Escape, vbCtrlMask}}));
    EXPECT_EQ(parent.keys, (std::vector<int>{Qt::Key_Control, Qt::Key_Escape}));
}
