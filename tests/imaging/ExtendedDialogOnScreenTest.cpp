// The extended save dialog on Qt's own file dialog, driven by timers from
// inside its modal loop (a watchdog closes it should a step go wrong).
// Set ZV_SCREENSHOTS to a folder to keep a picture of it.
#include "imaging/ShowFileDialog.h"
#include "imaging/fDialogEx.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Keeps the last pattern it was told, for the test to read once the dialog has closed. The preview
// is reported as off and stays off. Without a window set, the dialog gets no owner window.
struct Owner : imaging::DialogExOwner {
    QWidget* window = nullptr;
    QString fileExt;
    bool DialogPreview() const override { return false; }
    void SetDialogPreview(bool) override {}
    void SetFileExt(const QString& pattern) override { fileExt = pattern; }
    QWidget* DialogOwnerWindow() const override { return window; }
};

// Closes whatever modal dialog is still open after a while.
struct Watchdog {
    // Must exist before the dialog opens, because the opening call blocks and only timers run
    // inside its loop. Rejecting the dialog ends that loop, so a failed step shows as a failed
    // expectation and not as a hanging test. The timer is a member, so it cannot fire once the
    // watchdog is gone.
    Watchdog() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
        });
        timer.start(20000);
    }
    QTimer timer;
};

}  // namespace

TEST(ExtendedDialogOnScreen, JpegChosenInTheSaveDialogWithItsPanel) {
    QTemporaryDir dir;
    QWidget mainWindow;
    mainWindow.resize(900, 700);
    mainWindow.show();
    Owner owner;
    owner.window = &mainWindow;
    imaging::fDialogEx panel(owner);

    // Filled inside the modal loop and checked after it, since the dialog's widgets can be
    // examined only while it is open. parent is merely compared later, not followed.
    struct Seen {
        bool ran = false;
        QWidget* parent = nullptr;
        bool panelInside = false;
        QRect dialog, panel, screen;
        QString box, defaultSuffix;
        bool jpegOptions = false;
    } seen;
    Watchdog watchdog;
    // A zero timer fires once the dialog's own event loop runs. Capturing locals by reference
    // works because ShowFileDialog does not return before that loop ends.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Leaves seen.ran false, which the ASSERT after the call reports. The watchdog then has to
        // close whatever is open.
        if (!dialog) return;
        seen.ran = true;
        seen.parent = dialog->parentWidget();
        seen.panelInside = panel.parentWidget() == dialog && panel.isVisible();
        // The user picks JPEG in the type list.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        types->setCurrentIndex(2);
        // Setting the index from code does not send the activated signals, which Qt keeps for a
        // user's choice, so they are sent by hand.
        emit types->activated(2);
        emit types->textActivated(types->itemText(2));
        seen.box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        seen.defaultSuffix = dialog->defaultSuffix();
        seen.jpegOptions = panel.fraJPEGOptions->isVisibleTo(&panel);
        seen.dialog = dialog->geometry();
        // The panel's place is taken in the dialog's coordinates, so its right edge can be
        // compared with the dialog's width.
        seen.panel = QRect(panel.mapTo(dialog, QPoint(0, 0)), panel.size());
        seen.screen = dialog->screen()->availableGeometry();
        testing_support::SaveScreenshot(*dialog, QStringLiteral("save-dialog-jpeg-panel"));
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();  // the OK button
    });
    int32_t index = 0;
    const QString chosen = imaging::ShowFileDialog(dir.filePath(QStringLiteral("page.bmp")),
                                                   QStringLiteral("Bitmap (*.bmp)|*.bmp|GIF (*.gif)|*.gif|JPEG (*.jpg)|"
                                                                  "*.jpg|PNG (*.png)|*.png|TIFF (*.tif)|*.tif"),
                                                   index, QStringLiteral("Save as"), false, &panel);
    ASSERT_TRUE(seen.ran);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(seen.parent, &mainWindow);  // modal over the main window
    EXPECT_TRUE(seen.panelInside);
    EXPECT_EQ(seen.box, QStringLiteral("page"));
    EXPECT_EQ(seen.defaultSuffix, QStringLiteral("jpg"));
    EXPECT_TRUE(seen.jpegOptions);
    // The panel along the right edge, the dialog centred on the screen.
    EXPECT_EQ(seen.panel.width(), 163);
    // Some pixels are allowed for the margin between panel and frame, and one pixel below for
    // halving odd sizes.
    EXPECT_LE(std::abs(seen.panel.right() - seen.dialog.width()), 12);
    EXPECT_LE(std::abs(seen.dialog.center().x() - seen.screen.center().x()), 1);
    EXPECT_LE(std::abs(seen.dialog.center().y() - seen.screen.center().y()), 1);
    // The type change removed .bmp from the name, and the default suffix then added .jpg.
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("page.jpg")));
    EXPECT_EQ(owner.fileExt, QStringLiteral("*.jpg"));
    EXPECT_EQ(panel.parentWidget(), nullptr);  // given back
    EXPECT_FALSE(panel.isVisible());
}

TEST(ExtendedDialogOnScreen, CancelAnswersNothingAndStillTellsTheType) {
    Owner owner;
    imaging::fDialogEx panel(owner);
    Watchdog watchdog;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // nameFilters counts from 0, so 3 is the PNG type. It is chosen before the dialog is
            // rejected, to show that a cancel still reports the last type.
            dialog->selectNameFilter(dialog->nameFilters().at(3));
            dialog->reject();
        }
    });
    int32_t index = 0;
    EXPECT_EQ(imaging::ShowFileDialog(QString(), QStringLiteral("Bitmap (*.bmp)|*.bmp|GIF (*.gif)|*.gif|JPEG (*.jpg)|"
                                                                "*.jpg|PNG (*.png)|*.png|TIFF (*.tif)|*.tif"),
                                      index, QStringLiteral("Save as"), false, &panel),
              QString());
    EXPECT_EQ(owner.fileExt, QStringLiteral("*.png"));
}
