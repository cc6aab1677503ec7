#include "platform/picture/PictureBox.h"
#include "platform/picture/PictureSurface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using namespace platform;

namespace {

void SendPress(QWidget& widget, QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), button, button, modifiers);
    QApplication::sendEvent(&widget, &event);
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
    std::vector<std::tuple<int, int, double, double>> heard;
    box.MouseDown = [&](int button, int shift, double x, double y) { heard.emplace_back(button, shift, x, y); };

    SendPress(box, QPointF(4, 6), Qt::LeftButton, Qt::ShiftModifier);
    box.SetScaleMode(vbPixels);
    SendPress(box, QPointF(4, 6), Qt::RightButton, Qt::AltModifier);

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

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::ControlModifier);
    QApplication::sendEvent(box, &escape);

    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{Qt::Key_Escape, vbCtrlMask}}));
    EXPECT_EQ(parent.keys, std::vector<int>{Qt::Key_Escape});
}
