/*
 * Checks how skin pictures reach a control: a stem stands for a JPG in the program folder's
 * Icons/img/images, and a control whose file is absent or unreadable keeps the picture it had.
 * Tests write solid-colour files into the sandbox, apply them by stem, and tell from the colour
 * which picture the control ended up with. The about window is then opened with no skin files
 * written at all.
 */
#include "platform/forms/FormRegistry.h"
#include "platform/widgets/ImageControl.h"
#include "platform/widgets/PictureButton.h"
#include "shell/frmAbout.h"
#include "state/Skins.h"
#include "support/ProgramSandbox.h"

#include <QDir>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace shell;

namespace {

QPixmap Filled(QColor colour) {
    QPixmap picture(32, 32);
    picture.fill(colour);
    return picture;
}

// The picture's colour is about `colour` (JPEG may shift it a step or two).
bool Shows(const QPixmap& picture, QColor colour) {
    const QColor c = picture.toImage().pixelColor(5, 5);
    // Sums the three channel distances: blue stored as (0,0,254) scores 1 and passes, while red
    // against blue scores 510.
    return std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
               std::abs(c.blue() - colour.blue()) < 12;
}

}  // namespace

class SkinsTest : public testing_support::ProgramSandbox {
protected:
    void SetUp() override {
        ProgramSandbox::SetUp();
        // QPixmap::save creates no folders, so WriteSkin depends on this one being there.
        QDir().mkpath(ProgramFile("Icons/img/images"));
    }
    void WriteSkin(const char* stem, QColor colour) {
        Filled(colour).save(ProgramFile(QStringLiteral("Icons/img/images/%1.jpg").arg(stem)), "JPG", 100);
    }
};

TEST_F(SkinsTest, LoadersTakeTheFilesThatExistAndKeepTheOwnPictureOtherwise) {
    WriteSkin("rest", Qt::blue);
    WriteSkin("pressed", Qt::green);
    // The temporary QFile closes at the end of the statement and leaves a zero-byte file, so this
    // stem exists but holds no image.
    QFile(ProgramFile("Icons/img/images/broken.jpg")).open(QIODevice::WriteOnly);  // empty: unreadable

    platform::PictureButton button;
    button.SetPicture(Filled(Qt::red));
    button.SetDisabledPicture(Filled(Qt::yellow));
    state::ApplySkin(&button, "rest", "pressed", "missing");
    EXPECT_TRUE(Shows(button.Picture(), Qt::blue));
    EXPECT_TRUE(Shows(button.DownPicture(), Qt::green));
    EXPECT_TRUE(Shows(button.DisabledPicture(), Qt::yellow)) << "no file: its own picture stays";

    platform::ImageControl image;
    image.SetPicture(Filled(Qt::red));
    state::ApplySkin(&image, "broken");
    EXPECT_TRUE(Shows(image.Picture(), Qt::red)) << "unreadable: its own picture stays";
    EXPECT_EQ(state::SkinPath("rest"), ProgramFile("Icons/img/images/rest.jpg"));
}

TEST_F(SkinsTest, AboutWindowOpensWithoutItsPictures) {
    auto& about = platform::Load<frmAbout>();
    EXPECT_TRUE(about.isVisible());
    EXPECT_TRUE(about.cmdClose->Picture().isNull());
    // Its back colour is the skin loader's, set even without pictures.
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(0x3F, 0x3F, 0x3F));
}
