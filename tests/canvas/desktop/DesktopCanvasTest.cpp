// The canvas on a real window system, driven as a person drives it: the
// pointer and the keys through the X server (xdotool), and a picture put
// on the clipboard by another program (xclip).
#include "../CanvasFixture.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMenus.h"
#include "canvas/frmToolOptions.h"
#include "canvas/frmToolbox.h"
#include "graph/frmGraph.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/dialogs/QtDialogService.h"
#include "platform/forms/FormRegistry.h"
#include "platform/widgets/PictureButton.h"
#include "shell/frmProgress.h"
#include "support/CanvasAccess.h"
#include "support/DesignerAccess.h"
#include "support/DesktopDisplay.h"
#include "support/CancelPress.h"
#include "support/PictureFiles.h"
#include "support/RoadSteps.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

// This program's tests run on the test services' X server (the test main
// reads this before it makes the application).
[[maybe_unused]] const bool kOnDesktop = qputenv("ZV_TEST_DESKTOP", "1");

// The X and D-Bus client libraries keep what they allocate until the
// process ends: not this program's leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

using testing_support::At;
using testing_support::Settle;
using testing_support::SettleUntil;
using testing_support::Xdotool;

class DesktopCanvasTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        ZV_NEEDS_SERVICES_DISPLAY();
    }
    void TearDown() override {
        if (opener.state() != QProcess::NotRunning) {
            opener.kill();
            opener.waitForFinished(2000);
        }
        CanvasFixture::TearDown();
    }

    // The main window shown, active, with the canvas and its first chart placed.
    canvas::frmCanvas& OpenCanvas() {
        main().resize(1280, 880);
        main().show();
        canvas::frmCanvas& page = PlacedChart();
        EXPECT_TRUE(SettleUntil([this] {
            return QApplication::activeWindow() == &main() && main().windowHandle()->isExposed();
        }, 10000));
        Settle(500);
        return page;
    }
    QPoint OnPage(canvas::frmCanvas& page, QPoint pixels) { return CanvasUi(page).MainPic->mapToGlobal(pixels); }

    QProcess opener;
};

// Select with the Pointer, open the Edit menu from the menu bar and close it
// again: Delete still reaches the page and whitens the selection, and Esc
// after a new selection still ends it.
TEST_F(DesktopCanvasTest, DeleteAndEscReachThePageAfterTheMenuBarWasUsed) {
    canvas::frmCanvas& page = OpenCanvas();
    const QPoint from = OnPage(page, {100, 100}), to = OnPage(page, {200, 200});
    Xdotool(At(from) + QStringList{"mousedown", "1"} + At(to) + QStringList{"mouseup", "1"});
    ASSERT_TRUE(SettleUntil([&page] { return canvas::ToolState().SelectionMade(); }));
    ASSERT_NE(CanvasUi(page).MainPic->Image().pixel(150, 150), qRgb(255, 255, 255));

    QMenuBar* bar = main().menuBar;
    QMenu* edit = main().Menu(QStringLiteral("mnuEdit"));
    const QPoint title = bar->mapToGlobal(bar->actionGeometry(edit->menuAction()).center());
    Xdotool(At(title) + QStringList{"click", "1"});
    ASSERT_TRUE(SettleUntil([edit] { return edit->isVisible(); })) << "the Edit menu opened";
    testing_support::SaveScreenshot(main(), QStringLiteral("desktop-edit-menu-open"));
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(SettleUntil([edit] { return !edit->isVisible(); }));

    Xdotool({QStringLiteral("key"), QStringLiteral("Delete")});
    SettleUntil([&page] { return CanvasUi(page).MainPic->Image().pixel(150, 150) == qRgb(255, 255, 255); }, 3000);
    EXPECT_EQ(CanvasUi(page).MainPic->Image().pixel(150, 150), qRgb(255, 255, 255)) << "Delete reached the page";

    // The same with a menu closed by a click on its title.
    Xdotool(At(OnPage(page, {250, 100})) + QStringList{"mousedown", "1"} + At(OnPage(page, {300, 150})) +
            QStringList{"mouseup", "1"});
    ASSERT_TRUE(SettleUntil([&page] { return canvas::ToolState().SelectionMade(); }));
    Xdotool(At(title) + QStringList{"click", "1"});
    ASSERT_TRUE(SettleUntil([edit] { return edit->isVisible(); }));
    Xdotool(At(title) + QStringList{"click", "1"});
    ASSERT_TRUE(SettleUntil([edit] { return !edit->isVisible(); }));
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    SettleUntil([&page] { return !canvas::ToolState().SelectionMade(); }, 3000);
    EXPECT_FALSE(canvas::ToolState().SelectionMade()) << "Esc reached the page";
}

// A picture copied in another program: Paste comes on without anything done
// in this one, and pastes that picture.
TEST_F(DesktopCanvasTest, APictureCopiedInAnotherProgramCanBePasted) {
    canvas::frmCanvas& page = OpenCanvas();
    platform::SetClipboard(nullptr);  // the desktop's clipboard from here on
    platform::SystemClipboard().Clear();
    Settle();
    // Paste off, as the chart's Done left it with nothing to paste.
    for (state::MenuId item : {state::MenuId::EditPaste, state::MenuId::PopupPaste}) canvas::SetMenuItem(item, false);

    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(qRgb(0x20, 0xA0, 0x40));
    const QString file = root.filePath(QStringLiteral("copied.png"));
    ASSERT_TRUE(picture.save(file));
    opener.start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                                           QStringLiteral("clipboard"), QStringLiteral("-t"),
                                           QStringLiteral("image/png"), QStringLiteral("-i"), file});
    ASSERT_TRUE(opener.waitForStarted(5000)) << "xclip (scripts/deps.sh installs it)";
    EXPECT_TRUE(SettleUntil([this] { return enabled("mnuEditPaste"); })) << "Paste follows the clipboard";
    EXPECT_TRUE(enabled("popPaste"));

    main().Item("mnuEditPaste")->trigger();
    Settle();
    ASSERT_TRUE(canvas::ToolState().donePaste);
    EXPECT_EQ(CanvasUi(page).picSel->size(), picture.size());
    EXPECT_EQ(CanvasUi(page).picSel->Image().pixel(10, 10), picture.pixel(10, 10));
    page.cmdUnDone_Click();
    platform::SystemClipboard().Clear();  // xclip lets go and ends
}

// The designer reached by Edit > Graph: the Edit menu opened from the menu
// bar shows the canvas's items off, and Ctrl+V pastes nothing onto the
// hidden canvas.
TEST_F(DesktopCanvasTest, TheCanvasItemsAreOffInTheDesignerOfEditGraph) {
    main().resize(1280, 880);
    testing_support::ImportCsv(dialogs, testing_support::TestData("csv/co2-ppm_co2-annmean-mlo.csv"), ",");
    testing_support::PlotBarOf(QStringLiteral("Year"), QStringLiteral("Mean"));
    auto& designer = platform::Load<graph::frmGraph>(false);
    DesignerUi(designer).cmdOk->click();
    auto& page = platform::Load<canvas::frmCanvas>(false);
    CanvasUi(page).cmdConfirm->click();
    page.CheckClipBoard();
    clipboard.SetImage(ChartPicture(QSize(60, 40)));
    page.CheckClipBoard();
    ASSERT_TRUE(enabled("mnuEditPaste"));
    main().Item("mnuEditGraph")->trigger();
    ASSERT_TRUE(SettleUntil([&designer] { return designer.isVisible() && QApplication::activeWindow(); }));
    Settle(500);

    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")});
    EXPECT_FALSE(canvas::ToolState().donePaste) << "Ctrl+V reached the hidden canvas";

    QMenuBar* bar = main().menuBar;
    QMenu* edit = main().Menu(QStringLiteral("mnuEdit"));
    Xdotool(At(bar->mapToGlobal(bar->actionGeometry(edit->menuAction()).center())) + QStringList{"click", "1"});
    ASSERT_TRUE(SettleUntil([edit] { return edit->isVisible(); }));
    for (const char* item : {"mnuEditPaste", "mnuEditSelAll", "mnuEditUndo"}) EXPECT_FALSE(enabled(item)) << item;
    testing_support::SaveScreenshotImage(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                                         QStringLiteral("desktop-designer-edit-menu"));
    Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    DesignerUi(designer).cmdCancel->click();
    Settle();
    EXPECT_TRUE(enabled("mnuEditPaste"));
}

// A message box of a short message shows its whole title in the window
// manager's title bar.
TEST_F(DesktopCanvasTest, AMessageBoxShowsItsWholeTitle) {
    main().show();
    platform::QtDialogService real;
    platform::SetDialogService(&real);
    QImage seen;
    int width = 0;
    // Looked at once the window manager has framed and shown it.
    QTimer watch;
    QDeadlineTimer framed(10000);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || box->frameGeometry() == box->geometry()) {
            if (!framed.hasExpired()) return;
            if (box) box->close();
            return;
        }
        watch.stop();
        Settle(300);
        width = box->frameGeometry().width();
        const QRect around = box->frameGeometry().adjusted(-20, -20, 20, 20);
        seen = QGuiApplication::primaryScreen()
                   ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
                   .toImage();
        box->close();
    });
    watch.start(50);
    platform::MsgBox(QStringLiteral("Overflow"), platform::vbCritical, QStringLiteral("Canvas Size Error"));
    platform::SetDialogService(&dialogs);
    ASSERT_FALSE(seen.isNull()) << "the message box was shown";
    testing_support::SaveScreenshotImage(seen, QStringLiteral("desktop-message-box-title"));
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    EXPECT_GE(width, QFontMetrics(titleFont).horizontalAdvance(QStringLiteral("Canvas Size Error")) + 140);
}

// A rectangle drawn with the pointer; B5 cuts it off (one step of Undo),
// A4 again cuts nothing and takes no step. Ctrl+Z gives the rectangle back
// on A4, Ctrl+Y the A4 page the user left; undoing everything and redoing
// everything ends there too, not on B5.
TEST_F(DesktopCanvasTest, RedoAfterAPageChangeComesBackToThePageLeft) {
    canvas::frmCanvas& page = OpenCanvas();
    auto& options = platform::Load<canvas::frmToolOptions>(false);
    platform::Load<canvas::frmToolbox>(false).tools_ButtonClick(canvas::kToolDrawRectangle);
    Settle();
    // Right of B5's 688 pixels, within A4's 791, where the window shows it.
    const QPoint from = OnPage(page, {700, 260}), to = OnPage(page, {760, 360});
    ASSERT_TRUE(CanvasUi(page).Frame3->rect().contains(CanvasUi(page).Frame3->mapFromGlobal(to)))
        << "the rectangle's place is in view";
    Xdotool(At(from) + QStringList{"mousedown", "1"} + At(to) + QStringList{"mouseup", "1"});
    ASSERT_TRUE(SettleUntil([this] { return enabled("mnuEditUndo"); }));
    const QImage drawn = CanvasUi(page).MainPic->Image().copy();
    const auto blankAround = [](const QImage& image) {
        for (int y = 250; y <= 370; ++y)
            for (int x = 690; x <= 770; ++x)
                if (image.rect().contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255)) return false;
        return true;
    };
    ASSERT_FALSE(blankAround(drawn)) << "the rectangle was drawn";

    options.cmbSetSize->SetListIndex(3);  // B5
    options.cmbSetSize->SetListIndex(0);  // A4
    const QImage left = CanvasUi(page).MainPic->Image().copy();
    ASSERT_EQ(left.size(), drawn.size());
    ASSERT_TRUE(blankAround(left)) << "B5 cut the rectangle away";
    Settle();

    const auto keys = [](const char* key, int times) {
        for (int i = 0; i < times; ++i) Xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
    };
    keys("ctrl+z", 1);
    EXPECT_EQ(CanvasUi(page).MainPic->Image(), drawn) << "Undo gives the rectangle back";
    testing_support::SaveScreenshotImage(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                                         QStringLiteral("desktop-undo-after-page-change"));
    keys("ctrl+y", 1);
    EXPECT_EQ(CanvasUi(page).MainPic->Image(), left) << "Redo gives the A4 page left";
    keys("ctrl+z", 2);
    EXPECT_FALSE(enabled("mnuEditUndo"));
    keys("ctrl+y", 2);
    EXPECT_EQ(CanvasUi(page).MainPic->Image(), left) << "Redo-all ends on the A4 page left";
    EXPECT_EQ(options.cmbSetSize->Text(), QStringLiteral("A4"));
    EXPECT_EQ(options.txtWidth->text(), QStringLiteral("8.24"));
    EXPECT_FALSE(enabled("mnuEditRedo"));
    Settle();
    testing_support::SaveScreenshotImage(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                                         QStringLiteral("desktop-redo-after-page-change"));
}

// Insert Image and Paste of a large picture (a progressive JPEG of many
// scans, which takes seconds to read): Cancel, with the pointer or with
// Escape, gives control back within a second, and the page is as it was:
// nothing floats on it and nothing is said.
TEST_F(DesktopCanvasTest, CancelByPointerOrEscapeGivesUpALargePicture) {
    canvas::frmCanvas& page = OpenCanvas();
    const QImage before = CanvasUi(page).MainPic->Image();
    const QByteArray jpeg =
        testing_support::WithLastScanRepeated(testing_support::ProgressiveJpeg(QSize(4096, 4096)), 80);
    const QString file = root.filePath(QStringLiteral("large.jpg"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(jpeg) == jpeg.size());
    }
    struct Road {
        const char* name;
        std::function<void()> give;
    };
    const Road roads[] = {
        {"Insert Image",
         [&] {
             dialogs.fileAnswers.push_back(file);
             platform::Load<canvas::frmToolbox>(false).tools_ButtonClick(canvas::kToolInsertImage);
         }},
        {"Paste",
         [&] {
             // Another program's picture file on the desktop's clipboard.
             platform::SetClipboard(nullptr);
             auto* offered = new QMimeData;
             offered->setData(QStringLiteral("image/jpeg"), jpeg);
             QGuiApplication::clipboard()->setMimeData(offered);
             main().Item("mnuEditPaste")->setEnabled(true);
             main().Item("mnuEditPaste")->trigger();
             QGuiApplication::clipboard()->clear();
             platform::SetClipboard(&clipboard);
         }},
    };
    using testing_support::CancelBy;
    for (const Road& road : roads) {
        for (const CancelBy by : {CancelBy::Pointer, CancelBy::Escape}) {
            SCOPED_TRACE(std::string(road.name) + (by == CancelBy::Pointer ? ", pointer" : ", Escape"));
            dialogs.messages.clear();
            {
                testing_support::CancelPress cancel(1, by);
                road.give();
                ASSERT_TRUE(cancel.Pressed()) << "the please-wait window was up with its Cancel";
                EXPECT_GE(cancel.PressToControlMs(), 0) << "Cancel reached the please-wait window";
                EXPECT_LT(cancel.PressToControlMs(), 1000);
            }
            Settle();
            EXPECT_FALSE(canvas::ToolState().doneImg || canvas::ToolState().donePaste) << "nothing floats";
            EXPECT_EQ(CanvasUi(page).MainPic->Image(), before);
            EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
            EXPECT_FALSE(platform::IsLoaded<shell::frmProgress>() &&
                         platform::Load<shell::frmProgress>(false).isVisible());
            if (canvas::ToolState().doneImg || canvas::ToolState().donePaste) page.cmdUnDone_Click();
            page.SetPointer(canvas::kToolPointer);
            // A read given up may still run to its end: one at a time here.
            EXPECT_TRUE(SettleUntil([] { return platform::AbandonedWorkRunning() == 0; }, 60000));
        }
    }
}
