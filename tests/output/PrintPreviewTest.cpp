// The print preview over the canvas: its zoom steps and sizing rule, the
// window the Preview button opens (the picture control, the strip, the
// hidden canvas and the menus), the print panel, Close, and the window
// without its control library.
#include "PreviewFixture.h"

#include "output/PreviewRules.h"
#include "platform/component/HostedControl.h"
#include "platform/component/LumivexTypeLibrary.h"
#include "platform/drawing/Colors.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/picture/Line.h"
#include "platform/picture/PictureBox.h"
#include "platform/widgets/PictureButton.h"
#include "state/Globals.h"
#include "state/PageSetup.h"
#include "state/Theme.h"
#include "support/CanvasAccess.h"
#include "support/Screenshot.h"
#include "support/UserInput.h"

#include <QFile>
#include <QMap>
#include <QApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

using output::frmGraphPrint;
using platform::units::TwipsToPixels;
namespace preview = output::preview;
namespace member = component::lumivex::member;

namespace {

// The menus compared before and after the preview. Those missing here are not watched.
const char* const kMenuItems[] = {"mnuFileNew",    "mnuFileOpen",   "mnuFileRecent", "mnuFileImport",
                                  "mnuFileSave",   "mnuFileSaveAs", "mnuFileExport", "mnuFilePrev",
                                  "mnuFilePrint",  "mnuFileExit",   "mnuEdit",       "mnuView"};
// The windows that the preview hides when it opens and that Close shows again.
const char* const kCanvasWindows[] = {"frmCanvas", "frmToolbox", "frmToolOptions"};

// Position and size are converted one by one; at 15 twips a pixel, (1200, 400, 495, 495) starts at
// x 80 and is 33 wide.
QRect twips(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// False both for a window that is hidden and for one that is not registered. Qt also counts a
// window as not visible while its parent is hidden, so a true result needs the whole chain to be
// shown.
bool shown(const char* window) {
    const QWidget* form = platform::FormRegistry::Instance().Find(QString::fromLatin1(window));
    return form && form->isVisible();
}

class PrintPreviewTest : public PreviewFixture {
protected:
    QMap<QString, bool> menuStates() {
        QMap<QString, bool> states;
        for (const char* item : kMenuItems) states.insert(QString::fromLatin1(item), enabled(item));
        return states;
    }
    // The page as the preview was given it.
    static QImage page() { return Preview()->picBackUp->Picture(); }
};

}  // namespace

// An empty result means that the button does nothing. Stepping out is decided by the zoom it
// starts from and not by the result: 15 still steps out to 5, while 10 and 5 give nothing. A zoom
// already past the top, such as 1005, can come down to 995 but not go up.
TEST(PreviewRules, ZoomButtonsStepByTenWithinTenToAThousand) {
    struct Case {
        double from;
        std::optional<double> in, out;
    } cases[] = {
        {60, 70, 50}, {990, 1000, 980}, {1000, std::nullopt, 990}, {1005, std::nullopt, 995},
        {20, 30, 10}, {10, 20, std::nullopt}, {5, 15, std::nullopt}, {15, 25, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(preview::ZoomedIn(c.from), c.in);
        EXPECT_EQ(preview::ZoomedOut(c.from), c.out);
    }
}

// Sizes are in twips and each direction is decided by itself. 11820 x 8490 gives 11520 x 6490. A
// result of exactly 0 is a valid size, but one below 0 is left empty: 5000 x 1500 gives the width
// 4700 and no height.
TEST(PreviewRules, ControlIs300NarrowerAnd2000ShorterWhereTheWindowAllows) {
    struct Case {
        int width, height;
        std::optional<int> controlWidth, controlHeight;
    } cases[] = {
        {11820, 8490, 11520, 6490},
        {300, 2000, 0, 0},
        {299, 1999, std::nullopt, std::nullopt},
        {5000, 1500, 4700, std::nullopt},
        {200, 9000, std::nullopt, 7000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const preview::ControlSize size = preview::PrintPicSize(c.width, c.height);
        EXPECT_EQ(size.width, c.controlWidth);
        EXPECT_EQ(size.height, c.controlHeight);
    }
}

TEST_F(PrintPreviewTest, PreviewButtonOpensThePageInTheControlInPlaceOfTheCanvas) {
    CopySkins();
    // Has to come before OpenPreview, as the control is loaded when the window opens.
    InstallControlLibrary();
    PlacedChart();
    frmGraphPrint* window = OpenPreview();
    ASSERT_NE(window, nullptr);
    // A control that cannot be loaded is reported in a message, so this stops the test with that
    // text before the control is used below.
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();

    EXPECT_EQ(window->Caption(), "Print Preview");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), main().client);
    EXPECT_EQ(window->geometry(), main().client->rect()) << "maximised";
    // The two flags change places: the preview is now the current step and the canvas is not.
    EXPECT_TRUE(state::gStepGraphPrint);
    EXPECT_FALSE(state::gStepCanvas);
    for (const char* canvasWindow : kCanvasWindows) EXPECT_FALSE(shown(canvasWindow)) << canvasWindow;

    // The page the canvas shows is the page printed and the page previewed.
    const QImage canvasPage = CanvasUi(*Canvas()).MainPic->Image();
    EXPECT_EQ(page(), canvasPage);
    // This hidden picture box keeps the page at full size, apart from the control. Printing uses
    // the same picture, which is why the preview can print without a control.
    EXPECT_FALSE(window->picBackUp->isVisible());
    component::HostedControl* control = window->PrintPic();
    ASSERT_NE(control, nullptr);
    EXPECT_DOUBLE_EQ(window->Zoom(), 60);
    EXPECT_TRUE(control->Get(member::AllowZoomIn).toBool());
    EXPECT_TRUE(control->Get(member::AllowZoomOut).toBool());
    EXPECT_FALSE(control->Get(member::UseQuickBar).toBool());
    EXPECT_TRUE(control->Get(member::PanActive).toBool()) << "a page larger than the window is dragged";
    // The control hands out its view as a QObject inside a variant. The casts give null for
    // anything else, so the check must come before the sizes are read.
    auto* view = qobject_cast<QWidget*>(control->Get(member::hwnd).value<QObject*>());
    ASSERT_NE(view, nullptr);
    // 60 percent of the page, with one pixel allowed for rounding.
    EXPECT_NEAR(view->width(), canvasPage.width() * 0.6, 1);
    EXPECT_NEAR(view->height(), canvasPage.height() * 0.6, 1);

    // The control 300 twips narrower and 2000 shorter than the window, below the strip.
    EXPECT_EQ(control->Widget()->geometry(),
              QRect(TwipsToPixels(120), TwipsToPixels(1080), TwipsToPixels(window->Width() - 300),
                    TwipsToPixels(window->Height() - 2000)));
    // The strip is 975 twips high, 65 pixels, and the control starts at 1080 twips, pixel 72, so
    // the two do not overlap.
    EXPECT_EQ(window->picZoom->geometry(), QRect(0, 0, window->width(), TwipsToPixels(975)));

    // The strip and the panel as laid out, coloured and skinned.
    EXPECT_EQ(window->cmdZoomIn->geometry(), twips(1200, 400, 495, 520));
    EXPECT_EQ(window->cmdZoomOut->geometry(), twips(2160, 400, 495, 520));
    EXPECT_EQ(window->cmdPrint->geometry(), twips(3960, 400, 495, 495));
    EXPECT_EQ(window->cmdClose->geometry(), twips(4920, 400, 495, 495));
    EXPECT_EQ(window->cmdOkPrint->geometry(), twips(2040, 1920, 495, 495));
    EXPECT_EQ(window->cmdCanPrint->geometry(), twips(2640, 1920, 495, 495));
    // Keyed by the expected tip, so the loop can compare each button's tip with its key.
    const QMap<QString, platform::PictureButton*> tips{{"Zoom In", window->cmdZoomIn},
                                                        {"Zoom Out", window->cmdZoomOut},
                                                        {"Print", window->cmdPrint},
                                                        {"Close Preview", window->cmdClose}};
    for (auto it = tips.begin(); it != tips.end(); ++it) EXPECT_EQ(it.value()->toolTip(), it.key());
    for (platform::PictureButton* button : {window->cmdZoomIn, window->cmdZoomOut, window->cmdPrint, window->cmdClose,
                                            window->cmdOkPrint, window->cmdCanPrint})
        EXPECT_FALSE(button->Picture().isNull()) << button->toolTip().toStdString();
    EXPECT_EQ(window->lblZoom->text(), "Zoom");
    EXPECT_EQ(window->lblPrn->text(), "Printer");
    EXPECT_EQ(window->lblZoom->pos(), QPoint(TwipsToPixels(1680), TwipsToPixels(120)));
    // Lines are one pixel thick: this one runs across for 33 pixels, and the last one checked runs
    // down for 17.
    EXPECT_EQ(window->Line[0]->geometry(), QRect(TwipsToPixels(1080), TwipsToPixels(240), 33, 1));
    EXPECT_EQ(window->Line[7]->geometry(), QRect(TwipsToPixels(5520), TwipsToPixels(240), 1, 17));
    EXPECT_EQ(platform::BackColorOf(window), state::gThemeBackColor);
    EXPECT_EQ(platform::BackColorOf(window->picZoom), state::gThemePanelColor);
    EXPECT_EQ(platform::BackColorOf(window->picPrint), state::gThemePanelColor);
    for (platform::Line* line : window->Line) EXPECT_EQ(line->BorderColor(), state::gThemeTextColor);
    EXPECT_EQ(platform::ForeColorOf(window->lblPrn), state::gThemeTextColor);
    // The panel starts hidden, yet its fields already hold their defaults, so it is ready at the
    // first click on Print.
    EXPECT_FALSE(window->picPrint->isVisible());
    EXPECT_EQ(window->cmbQuality->Text(), "Medium");
    EXPECT_EQ(window->txtCopies->text(), "1");
    EXPECT_EQ(window->Label1->text(), "Paper Quality:");
    EXPECT_EQ(window->Label4->text(), "No of Copies:");
}

TEST_F(PrintPreviewTest, FilePrintPreviewOpensItAsThePreviewButtonDoes) {
    InstallControlLibrary();
    PlacedChart();
    // The menu is on once the chart is placed. It goes off while the preview is open, so the
    // preview cannot be opened a second time from there.
    ASSERT_TRUE(enabled("mnuFilePrev"));
    main().Item(QStringLiteral("mnuFilePrev"))->trigger();
    frmGraphPrint* window = Preview();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_DOUBLE_EQ(window->Zoom(), 60);
    EXPECT_EQ(page(), CanvasUi(*Canvas()).MainPic->Image());
    for (const char* canvasWindow : kCanvasWindows) EXPECT_FALSE(shown(canvasWindow)) << canvasWindow;
    EXPECT_FALSE(enabled("mnuFilePrev"));
}

// Zoomed in past the window, the page moves under a left-button drag and
// scrolls with the wheel.
TEST_F(PrintPreviewTest, TheZoomedPageIsDraggedAndScrolled) {
    InstallControlLibrary();
    PlacedChart();
    frmGraphPrint* window = OpenPreview();
    ASSERT_NE(window, nullptr);
    // Ten steps from 60 bring the zoom to 160. The start position is read only afterwards, because
    // zooming may move the view too.
    for (int i = 0; i < 10; ++i) window->cmdZoomIn_Click();
    auto* view = qobject_cast<QWidget*>(window->PrintPic()->Get(member::hwnd).value<QObject*>());
    ASSERT_NE(view, nullptr);
    const QPoint start = view->pos();
    // The page is pointed at where it shows: in the middle of the area around it.
    QWidget* area = view->parentWidget();
    const QPoint grip = area->rect().center();
    testing_support::MousePress(*area, grip);
    // The pointer moves 20 pixels left and 30 up with the button held. The test asks only that the
    // page moved, not by how much.
    testing_support::MouseMove(*area, grip - QPoint(20, 30));
    testing_support::MouseRelease(*area, grip - QPoint(20, 30));
    EXPECT_NE(view->pos(), start) << "the drag moved the page";
    const QPoint dragged = view->pos();
    testing_support::TurnWheel(*area, grip, -1);
    // Scrolling down moves the view up inside its area, so its y gets smaller.
    EXPECT_LT(view->y(), dragged.y()) << "the wheel scrolled it down";
}

TEST_F(PrintPreviewTest, ZoomButtonsStopAtTenAndAThousand) {
    InstallControlLibrary();
    PlacedChart();
    frmGraphPrint* window = OpenPreview();
    ASSERT_TRUE(window && window->PrintPic());
    // Sets the zoom on the control directly, so each case starts from its own value whatever the
    // case before left.
    const auto zoomTo = [&](double zoom) { window->PrintPic()->Let(member::Zoom, zoom); };
    struct Case {
        double from;
        platform::PictureButton* button;
        double to;
    } cases[] = {
        {60, window->cmdZoomIn, 70},   {990, window->cmdZoomIn, 1000}, {1000, window->cmdZoomIn, 1000},
        {20, window->cmdZoomOut, 10},  {10, window->cmdZoomOut, 10},   {60, window->cmdZoomOut, 50},
    };
    // At either limit the click must leave the zoom as it is: 1000 stays 1000 and 10 stays 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.button->toolTip().toStdString());
        zoomTo(c.from);
        c.button->click();
        EXPECT_DOUBLE_EQ(window->Zoom(), c.to);
    }
    // At a thousand percent the view is ten times the page, drawn only where it shows.
    zoomTo(990);
    window->cmdZoomIn->click();
    auto* view = qobject_cast<QWidget*>(window->PrintPic()->Get(member::hwnd).value<QObject*>());
    // One more step from 990 gives 1000 percent, where the factor is a whole number, so the size
    // must match exactly.
    EXPECT_EQ(view->size(), page().size() * 10);
}

TEST_F(PrintPreviewTest, WindowFollowsTheMainWindowAndKeepsItsControlRule) {
    InstallControlLibrary();
    PlacedChart();
    frmGraphPrint* window = OpenPreview();
    ASSERT_TRUE(window && window->PrintPic());
    QWidget* control = window->PrintPic()->Widget();
    // The same widget is followed through all the sizes, so each case starts from what the one
    // before left.
    struct Case {
        QSize main;
    } cases[] = {{{1000, 700}}, {{1500, 1000}}, {{400, 150}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.main.width() << " x " << c.main.height());
        // Kept because the rule may give no size for a direction, and the control then has to stay
        // as it was. A window less than 2000 twips high, about 133 pixels, is such a case for the
        // height.
        const QSize before = control->size();
        main().resize(c.main);
        EXPECT_EQ(window->geometry(), main().client->rect());
        // The expected size comes from the window's own twips after the resize and not from the
        // size asked of the main window, which also holds the parts around its client area.
        const preview::ControlSize want = preview::PrintPicSize(window->Width(), window->Height());
        EXPECT_EQ(control->width(), want.width ? TwipsToPixels(*want.width) : before.width());
        EXPECT_EQ(control->height(), want.height ? TwipsToPixels(*want.height) : before.height());
        EXPECT_EQ(window->picZoom->width(), window->width());
    }
}

TEST_F(PrintPreviewTest, CloseBringsBackTheCanvasAndTheMenusAsTheyWere) {
    InstallControlLibrary();
    PlacedChart();
    // Save Template As is on only after a template was saved; either way
    // the preview gives it back as it found it.
    for (const bool saveAs : {false, true}) {
        for (const bool closeBox : {false, true}) {
            SCOPED_TRACE(testing::Message() << "Save As " << saveAs << (closeBox ? ", close box" : ", Close"));
            // Set by hand to both values, so a close that simply turned every menu on, or left
            // this one off, would fail one of the passes.
            main().Item(QStringLiteral("mnuFileSaveAs"))->setEnabled(saveAs);
            // Taken after Save As is set and before the preview opens; this is the state that the
            // close has to give back.
            const QMap<QString, bool> before = menuStates();
            frmGraphPrint* window = OpenPreview();
            ASSERT_NE(window, nullptr);
            for (const char* off : {"mnuEdit", "mnuView", "mnuFileExit", "mnuFileOpen", "mnuFileRecent", "mnuFileSave",
                                    "mnuFileSaveAs", "mnuFilePrev", "mnuFileImport", "mnuFileExport", "mnuFileNew"})
                EXPECT_FALSE(enabled(off)) << off;
            // File > Print is the one File menu here that the preview leaves as it found it.
            EXPECT_EQ(enabled("mnuFilePrint"), before["mnuFilePrint"]);

            // The window's close box and the Close button must end the same way: the preview is
            // unloaded, the menus are restored and the canvas windows are shown.
            if (closeBox) window->close();
            else window->cmdClose->click();

            EXPECT_EQ(Preview(), nullptr);
            EXPECT_EQ(menuStates(), before);
            EXPECT_TRUE(state::gStepCanvas);
            for (const char* canvasWindow : kCanvasWindows) EXPECT_TRUE(shown(canvasWindow)) << canvasWindow;
        }
    }
}

TEST_F(PrintPreviewTest, UnloadedByTheProgramItShowsNothingAgain) {
    InstallControlLibrary();
    PlacedChart();
    ASSERT_NE(OpenPreview(), nullptr);
    // Unloading through the registry is not a close by the user. The preview goes away, but the
    // canvas windows stay hidden.
    platform::FormRegistry::Instance().Unload(QStringLiteral("frmGraphPrint"));
    EXPECT_EQ(Preview(), nullptr);
    for (const char* canvasWindow : kCanvasWindows) EXPECT_FALSE(shown(canvasWindow)) << canvasWindow;
}

TEST_F(PrintPreviewTest, PrintPanelPrintsThePageOrStaysWithTheFailure) {
    InstallControlLibrary();
    PlacedChart();
    // Set before the preview opens. The jobs below must carry this paper together with the
    // orientation "1" from SetUp.
    state::Page().SetPaperSizeCode(QStringLiteral("8"));
    frmGraphPrint* window = OpenPreview();
    ASSERT_NE(window, nullptr);

    // Print in the strip only opens the panel; nothing is printed until the panel's own OK.
    window->cmdPrint->click();
    ASSERT_TRUE(window->picPrint->isVisible());
    EXPECT_EQ(window->picPrint->geometry().center(), window->rect().center()) << "centred in the window";
    // A point just inside the panel's corner. childAt gives the topmost visible child there, so it
    // would name the control if the panel lay beneath it.
    const QPoint corner = window->picPrint->geometry().topLeft() + QPoint(3, 3);
    EXPECT_EQ(window->childAt(corner), window->picPrint) << "over the picture control";
    window->cmdCanPrint->click();
    EXPECT_FALSE(window->picPrint->isVisible());
    EXPECT_TRUE(printer.documents.empty());

    // One row for each print. "medium" in small letters prints with the code 0. Zero copies is no
    // failure: a document is recorded without pages and the panel closes. "two" cannot be read as
    // a number, so nothing is printed.
    struct Case {
        const char* quality;
        const char* copies;
        bool prints;
        int quality_code;
        size_t pages;
    } cases[] = {
        {"Low", "3", true, -2, 3},
        {"medium", "1", true, 0, 1},
        {"High", "0", true, -4, 0},
        {"High", "two", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quality << ", " << c.copies);
        // All the cases share one window and one printer, so the records of the case before are
        // dropped; otherwise the counts below would add up.
        printer.documents.clear();
        dialogs.messages.clear();
        // A print that succeeded has hidden the panel, so it is opened again for every case.
        window->cmdPrint->click();
        window->cmbQuality->setEditText(QString::fromLatin1(c.quality));
        window->txtCopies->setText(QString::fromLatin1(c.copies));
        window->cmdOkPrint->click();
        EXPECT_EQ(window->picPrint->isVisible(), !c.prints);
        if (!c.prints) {
            EXPECT_EQ(dialogs.MessageLog(), QStringList{"Error Printing Canvas / Printing Error"});
            EXPECT_TRUE(printer.documents.empty());
            // A failed print leaves no document, so the checks below, which read the first one,
            // are skipped.
            continue;
        }
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
        // An ASSERT, because the lines after it index the first document.
        ASSERT_EQ(printer.documents.size(), 1u);
        EXPECT_EQ(printer.documents[0].job.paperSize, 8);
        EXPECT_EQ(printer.documents[0].job.orientation, 1);
        EXPECT_EQ(printer.documents[0].job.quality, c.quality_code);
        EXPECT_EQ(printer.documents[0].job.picture, page());
        EXPECT_EQ(printer.documents[0].pages.size(), c.pages);
    }
    EXPECT_NE(Preview(), nullptr) << "printing leaves the preview open";
}

TEST_F(PrintPreviewTest, WithoutItsControlLibraryThePreviewStillPrints) {
    // InstallControlLibrary is left out on purpose, so the load fails and the window opens without
    // its control.
    PlacedChart();  // no library in the program folder
    frmGraphPrint* window = OpenPreview();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Print Preview");
    EXPECT_TRUE(dialogs.messages[0].text.contains("picture control could not be loaded"))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.contains(QString::fromLatin1(component::lumivex::kFileName)));
    // Null from here on: whatever works on the control has to allow for this.
    EXPECT_EQ(window->PrintPic(), nullptr);
    EXPECT_TRUE(window->isVisible());

    // With no control there is no zoom to change and nothing to size, so the two clicks and the
    // resize must pass without effect before the print is tried.
    window->cmdZoomIn->click();
    window->cmdZoomOut->click();
    main().resize(900, 600);
    window->cmdPrint->click();
    window->txtCopies->setText(QStringLiteral("2"));
    window->cmdOkPrint->click();
    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_EQ(printer.documents[0].pages.size(), 2u);
    // The printed picture comes from the hidden picture box, so it is complete although no control
    // ever showed it.
    EXPECT_EQ(printer.documents[0].job.picture, page());

    // A file that is no control library is refused the same way.
    window->cmdClose->click();
    // The canvas has to be back before the second try, as OpenPreview clicks its Preview button.
    EXPECT_TRUE(shown("frmCanvas"));
    // This writes a plain file under the library's name. It must not be combined with
    // InstallControlLibrary, which puts a link there: writing through the link would overwrite the
    // library itself.
    QFile junk(ProgramFile(QString::fromLatin1(component::lumivex::kFileName)));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    // The first failure's message is dropped, so that exactly one new message can be expected.
    dialogs.messages.clear();
    ASSERT_NE(OpenPreview(), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("could not be loaded")) << dialogs.messages[0].text.toStdString();
}

// With ZV_SCREENSHOTS set: the preview at 60 percent with the print panel
// open, and at 200 percent scrolled to the page's middle.
TEST_F(PrintPreviewTest, Screenshots) {
    CopySkins();
    InstallControlLibrary();
    main().resize(1280, 880);
    PlacedChart(ChartPicture(QSize(600, 400)));
    frmGraphPrint* window = OpenPreview();
    ASSERT_TRUE(window && window->PrintPic());
    main().show();
    window->cmdPrint->click();
    testing_support::SaveScreenshot(main(), "print-preview-60-panel");
    // The panel is hidden again so that it does not cover the page in the second picture.
    window->cmdCanPrint->click();
    window->PrintPic()->Let(member::Zoom, 200.0);
    // findChildren looks at every depth, so the bars of both directions are moved. A bar from 0 to
    // 300 is set to 100.
    for (QScrollBar* bar : window->PrintPic()->Widget()->findChildren<QScrollBar*>()) bar->setValue((bar->minimum() + bar->maximum()) / 3);
    testing_support::SaveScreenshot(main(), "print-preview-200-scrolled");
}
