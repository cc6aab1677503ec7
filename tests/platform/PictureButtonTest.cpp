/*
 * Drives a picture button, an image control and a hover pair with made-up mouse input and
 * solid-colour pictures, so that one pixel tells which picture is on show. The button's choice of
 * picture is read through ShownPicture(), while masking and stretching are checked on a grab of
 * what is really painted. The tests share no state: each builds its own widgets, and windows are
 * shown before the pointer moves, since visibility and hovering depend on it.
 */
#include "platform/widgets/HoverImagePair.h"
#include "platform/widgets/ImageControl.h"
#include "platform/widgets/PictureButton.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QPainter>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QPixmap Filled(QColor colour, QSize size = {40, 30}) {
    QPixmap picture(size);
    picture.fill(colour);
    return picture;
}

// Reads the top-left pixel only. That stands for the whole of a picture from Filled, but in the
// disc art below it is the noisy corner.
QRgb Colour(const QPixmap& picture) { return picture.toImage().pixel(0, 0); }

using testing_support::MouseMove;

}  // namespace

TEST(PictureButton, ShowsThePictureOfItsState) {
    QWidget window;
    // The window owns the button and deletes it at the end of the test.
    auto* button = new PictureButton(&window);
    button->resize(60, 50);
    window.resize(120, 100);
    window.show();
    button->SetPicture(Filled(Qt::red));
    button->SetDownPicture(Filled(Qt::blue));

    EXPECT_EQ(Colour(button->ShownPicture()), QColor(Qt::red).rgb());
    button->setDown(true);
    EXPECT_EQ(Colour(button->ShownPicture()), QColor(Qt::blue).rgb());
    button->setDown(false);

    // Switched off without a disabled picture: a faded grey resting picture.
    button->SetEnabled(false);
    // fromRgba keeps the alpha; a QColor made straight from the QRgb would be opaque, and the
    // check for fading below would fail.
    const QColor greyed = QColor::fromRgba(Colour(button->ShownPicture()));
    // The resting picture is pure red (255, 0, 0), so equal red and green can only come from
    // greying.
    EXPECT_EQ(greyed.red(), greyed.green());
    EXPECT_LT(greyed.alpha(), 255);
    button->SetDisabledPicture(Filled(Qt::gray));
    EXPECT_EQ(Colour(button->ShownPicture()), QColor(Qt::gray).rgb());
    button->SetEnabled(true);

    MouseMove(*button, {3, 3});
    EXPECT_EQ(Colour(button->ShownPicture()), QColor(Qt::red).rgb()) << "no hover picture: the resting one, lit";
    // The pointer is still over the button, so the new picture has to show without another move.
    button->SetHoverPicture(Filled(Qt::green));
    EXPECT_EQ(Colour(button->ShownPicture()), QColor(Qt::green).rgb());
    MouseMove(window, {100, 80});  // off the button
    EXPECT_EQ(Colour(button->ShownPicture()), QColor(Qt::red).rgb());
    EXPECT_EQ(button->grab().size(), QSize(60, 50));  // paints in every state without trouble
}

TEST(PictureButton, RunsItsHandlersAndNoClickWhileDisabled) {
    QWidget window;
    auto* button = new PictureButton(&window);
    button->resize(40, 40);
    window.show();
    int clicks = 0, downs = 0, moves = 0;
    button->Click = [&] { ++clicks; };
    // Pixel (3, 3) arrives as 45.0 each way, at 15 twips to the pixel.
    button->MouseDown = [&](int buttons, int shift, double x, double y) {
        ++downs;
        // The handlers' one shape: the pointer in twips, as the chart's.
        EXPECT_EQ(std::make_tuple(buttons, shift, x, y), std::make_tuple(1, 0, 45.0, 45.0));
    };
    button->MouseMove = [&](int, int, double, double) { ++moves; };

    MouseMove(*button, {3, 3});
    testing_support::ClickWithMouse(*button, {3, 3});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(moves, 1);

    button->SetEnabled(false);
    // click() sends no mouse event, so this shows that disabling also holds for presses made by
    // code.
    button->click();
    EXPECT_EQ(clicks, 1);
    button->SetEnabled(true);
    button->click();  // code may press it too
    EXPECT_EQ(clicks, 2);
}

TEST(PictureButton, MaskColourLetsTheWindowShowAroundThePicture) {
    // A red disc on a dark backdrop (with JPEG-like noise in one corner),
    // and a dot of the backdrop's colour inside the disc.
    QImage art(32, 32, QImage::Format_RGB32);
    art.fill(QColor(0x33, 0x33, 0x33));
    // Off the backdrop by +3 in red and -2 in green: near enough that the mask must still clear
    // it.
    art.setPixelColor(0, 0, QColor(0x36, 0x31, 0x33));
    QPainter p(&art);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    // QPainter does not smooth edges unless told to, so the disc has no blended pixels at its rim.
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.end();
    art.setPixelColor(16, 16, QColor(0x33, 0x33, 0x33));

    QWidget window;
    window.setAutoFillBackground(true);
    // 12 levels lighter than the art's backdrop in each channel, so a see-through pixel cannot be
    // mistaken for an unmasked one.
    window.setPalette(QPalette(QColor(0x3F, 0x3F, 0x3F)));
    auto* button = new PictureButton(&window);
    button->setGeometry(0, 0, 32, 32);
    button->SetPicture(QPixmap::fromImage(art));
    window.resize(32, 32);
    window.show();
    // Grabs the window, not the button, so that what shows through the button is in the picture.
    const auto shown = [&](int x, int y) { return window.grab().toImage().pixelColor(x, y); };
    EXPECT_EQ(shown(0, 31), QColor(0x33, 0x33, 0x33)) << "without a mask colour the picture is square";

    button->SetMaskColor(0x333333);
    EXPECT_EQ(shown(0, 0), QColor(0x3F, 0x3F, 0x3F));
    EXPECT_EQ(shown(0, 31), QColor(0x3F, 0x3F, 0x3F));
    EXPECT_EQ(shown(16, 5), QColor(Qt::red));
    EXPECT_EQ(shown(16, 16), QColor(0x33, 0x33, 0x33)) << "walled in by the disc, the dot stays";
    EXPECT_EQ(Colour(button->ShownPicture()), QColor(0x36, 0x31, 0x33).rgb()) << "the picture itself is unchanged";
}

TEST(ImageControl, TakesThePicturesSizeUnlessStretched) {
    ImageControl image;
    image.resize(10, 10);
    image.SetPicture(Filled(Qt::red, {54, 52}));
    EXPECT_EQ(image.size(), QSize(54, 52));

    ImageControl stretched;
    // Stretching is switched on before the picture comes; otherwise SetPicture would replace 100 x
    // 20 by 54 x 52.
    stretched.SetStretch(true);
    stretched.resize(100, 20);
    stretched.SetPicture(Filled(Qt::red, {54, 52}));
    EXPECT_EQ(stretched.size(), QSize(100, 20));
    // The far corner is red only if the picture was scaled to fill the control.
    EXPECT_EQ(stretched.grab().toImage().pixel(99, 19), QColor(Qt::red).rgb());
}

TEST(HoverImagePair, HighlightsUnderThePointerAndActsOnPress) {
    QWidget strip;
    strip.resize(300, 100);
    HoverImagePair open(&strip);
    open.SetPictures(Filled(Qt::darkGray), Filled(Qt::white));
    open.SetGeometry(QRect(10, 10, 54, 52));
    open.SetToolTip("Open Project");
    strip.show();
    int pressed = 0;
    // Both start at the opposite of what is expected, so a handler that never ran fails the
    // checks.
    bool selectedAsItRan = true, normalAsItRan = false;
    open.Pressed = [&] {
        ++pressed;
        selectedAsItRan = open.IsSelected();
        normalAsItRan = open.Normal().isVisible();
    };

    EXPECT_TRUE(open.Normal().isVisible());
    EXPECT_FALSE(open.Selected().isVisible());
    EXPECT_EQ(open.Selected().toolTip(), "Open Project");

    MouseMove(open.Normal(), {3, 3});
    EXPECT_TRUE(open.IsSelected());
    EXPECT_TRUE(open.Selected().isVisible());
    EXPECT_FALSE(open.Normal().isVisible());
    EXPECT_EQ(open.Selected().geometry(), open.Normal().geometry());

    testing_support::ClickWithMouse(open.Selected(), {3, 3});
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(selectedAsItRan) << "the normal picture is back before the action runs";
    EXPECT_TRUE(normalAsItRan);

    // Leaving the highlighted picture, or the window's own reset, puts the normal one back.
    open.ShowSelected();
    // The pointer has to be inside the highlighted picture first, so that the next move leaves it:
    // (200, 80) is outside the pair's rectangle, which ends at x 64 and y 62.
    MouseMove(open.Selected(), {5, 5});
    MouseMove(strip, {200, 80});
    EXPECT_FALSE(open.IsSelected());
    open.ShowSelected();
    open.ShowNormal();
    EXPECT_TRUE(open.Normal().isVisible());
}

TEST(HoverImagePair, AHiddenPairShowsNothing) {
    QWidget strip;
    HoverImagePair help(&strip);
    strip.show();
    help.SetVisible(false);
    help.ShowNormal();
    // Nothing shows yet, but the last choice made while hidden is kept: SetVisible(true) brings up
    // the selected picture, not the normal one.
    help.ShowSelected();
    EXPECT_FALSE(help.Normal().isVisible());
    EXPECT_FALSE(help.Selected().isVisible());
    help.SetVisible(true);
    EXPECT_TRUE(help.Selected().isVisible());
}
