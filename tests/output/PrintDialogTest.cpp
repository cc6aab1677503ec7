// The print dialog of File > Print over the canvas: its controls, its
// place, the menus it leaves alone, and what OK and Cancel print.
#include "canvas/CanvasFixture.h"

#include "output/frmPrints.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "platform/widgets/PictureButton.h"
#include "shell/MenuSwitching.h"
#include "shell/WindowRoutines.h"
#include "state/Globals.h"
#include "state/PageSetup.h"
#include "state/Theme.h"
#include "support/CanvasAccess.h"
#include "support/Screenshot.h"

#include <QMap>
#include <gtest/gtest.h>

using output::frmPrints;
using platform::units::TwipsToPixels;

namespace {

// The menus whose enabled state is compared before, during and after the dialog; one left out of
// this list goes unchecked.
const char* const kMenuItems[] = {"mnuFileNew",  "mnuFileOpen",   "mnuFileRecent", "mnuFileImport", "mnuFileSave",
                                  "mnuFileSaveAs", "mnuFileExport", "mnuFilePrev", "mnuFilePrint", "mnuFileExit",
                                  "mnuEdit",     "mnuView",       "mnuPopup"};

class PrintDialogTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        state::Page().SetPaperOrientation(QStringLiteral("1"));  // as the designer's load sets it
    }
    // Keyed by name, so two snapshots compare with == and a failure prints against the same items.
    QMap<QString, bool> menuStates() {
        QMap<QString, bool> states;
        for (const char* item : kMenuItems) states.insert(QString::fromLatin1(item), enabled(item));
        return states;
    }
    // File > Print, as the user chooses it.
    frmPrints* openFromMenu() {
        // trigger() comes back with the dialog still open, so a test can go on to fill its fields
        // and click its buttons. The result is null when no dialog is registered.
        main().Item(QStringLiteral("mnuFilePrint"))->trigger();
        return dynamic_cast<frmPrints*>(platform::FormRegistry::Instance().Find(QStringLiteral("frmPrints")));
    }
    // Closing is checked through this and not through the dialog pointer, which no test reads
    // after a close.
    static bool loaded() { return platform::IsLoaded<frmPrints>(); }
};

// Each of the four values is converted by itself. At 15 twips a pixel, (1830, 240, 1335, 315)
// becomes (122, 16, 89, 21).
QRect twips(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace

TEST_F(PrintDialogTest, ControlsAndDefaults) {
    CopySkins();
    PlacedChart();
    frmPrints* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);

    EXPECT_EQ(dialog->size(), QSize(TwipsToPixels(4290), TwipsToPixels(2295)));
    // The dialog is a child of the client area, so its position counts from there and not from the
    // screen.
    EXPECT_EQ(dialog->parentWidget(), main().client);
    EXPECT_TRUE(dialog->isVisible());
    QStringList qualities;
    for (int i = 0; i < dialog->cmbQuality->ListCount(); ++i) qualities << dialog->cmbQuality->List(i);
    EXPECT_EQ(qualities, (QStringList{"Low", "Medium", "High"}));
    EXPECT_EQ(dialog->cmbQuality->Text(), "Medium");
    EXPECT_TRUE(dialog->cmbQuality->isEditable());
    EXPECT_EQ(dialog->cmbQuality->font().family(), "Verdana");
    EXPECT_DOUBLE_EQ(dialog->cmbQuality->font().pointSizeF(), 8.25);
    EXPECT_EQ(dialog->txtCopies->text(), "1");
    EXPECT_EQ(dialog->Label1->text(), "Paper Quality:");
    EXPECT_EQ(dialog->Label4->text(), "No of Copies:");
    EXPECT_TRUE(dialog->Label1->alignment() & Qt::AlignRight);
    EXPECT_EQ(dialog->cmbQuality->geometry(), twips(1830, 240, 1335, 315));
    EXPECT_EQ(dialog->txtCopies->geometry(), twips(1830, 840, 855, 285));
    EXPECT_EQ(dialog->cmdOkPrint->geometry(), twips(1995, 1440, 495, 495));
    EXPECT_EQ(dialog->cmdCanPrint->geometry(), twips(2595, 1440, 495, 495));
    EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(0x33, 0x33, 0x33));
    EXPECT_FALSE(dialog->cmdOkPrint->Picture().isNull());
    EXPECT_FALSE(dialog->cmdCanPrint->Picture().isNull());

    // A little above the middle of the main window (measured outside).
    const QSize outer = main().frameGeometry().size();
    // Width() and Height() are in twips, so the outer pixel size is multiplied by 15 first: 1000
    // pixels make 15000 twips.
    const shell::Placement at =
        shell::CentredPlacement(outer.width() * 15.0, outer.height() * 15.0, dialog->Width(), dialog->Height());
    EXPECT_EQ(dialog->Left(), at.left);
    // The top may be off by 15 twips, which is one pixel; the left edge must match exactly.
    EXPECT_NEAR(dialog->Top(), at.top, 15);
    testing_support::SaveScreenshot(main(), "print-dialog-over-canvas");
}

TEST_F(PrintDialogTest, OkPrintsThePageAsItIsNowAndCloses) {
    canvas::frmCanvas& canvas = PlacedChart();
    // Both are changed after the chart was placed, and the orientation differs from the one SetUp
    // gave. The job must carry 8 and 2, so values set this late still count.
    state::Page().SetPaperSizeCode(QStringLiteral("8"));
    state::Page().SetPaperOrientation(QStringLiteral("2"));
    frmPrints* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    // A drawing made while the dialog is open is on the printed page.
    QImage mark(40, 40, QImage::Format_RGB32);
    mark.fill(Qt::green);
    CanvasUi(canvas).MainPic->SetAutoRedraw(true);  // as a drawing tool draws
    // The position is in twips: 1500 is pixel 100, so the mark covers pixels 100 to 139 each way
    // and (120, 120), read below, lies inside it.
    CanvasUi(canvas).MainPic->PaintPicture(mark, 1500, 1500);
    dialog->cmbQuality->setEditText(QStringLiteral("High"));
    dialog->txtCopies->setText(QStringLiteral("2"));

    dialog->cmdOkPrint->click();

    // Checked before the documents, so that a failed print shows its message text in the test
    // output.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    ASSERT_EQ(printer.documents.size(), 1u);
    const auto& document = printer.documents[0];
    EXPECT_EQ(document.job.paperSize, 8);
    EXPECT_EQ(document.job.orientation, 2);
    // The quality text becomes a number in the job: "High" gives -4, "Low" gives -2 and a text
    // outside the list gives 0, as the other tests here show.
    EXPECT_EQ(document.job.quality, -4);
    EXPECT_EQ(document.job.picture, CanvasUi(canvas).MainPic->Image());
    EXPECT_EQ(document.job.picture.pixel(100 + 20, 100 + 20), qRgb(0, 0xFF, 0));
    // Two copies are two pages of one document, not two documents.
    ASSERT_EQ(document.pages.size(), 2u);
    const QImage page = CanvasUi(canvas).MainPic->Image();
    // Page and sheet may differ in size, so only their common top left part is compared: a page of
    // 800 x 600 on a sheet of 700 x 900 is compared over 700 x 600. The page is converted to the
    // sheet's format because QImages of different formats never compare equal.
    for (const QImage& sheet : document.pages)
        EXPECT_EQ(sheet.copy(QRect(QPoint(0, 0), page.size().boundedTo(sheet.size()))),
                  page.copy(QRect(QPoint(0, 0), page.size().boundedTo(sheet.size()))).convertToFormat(sheet.format()));
    EXPECT_FALSE(loaded());
}

TEST_F(PrintDialogTest, TypedQualityOutsideTheListPrintsAtTheDefault) {
    PlacedChart();
    frmPrints* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    // The box is editable, so any text can reach the print; an unknown one is no failure and still
    // prints the single default copy.
    dialog->cmbQuality->setEditText(QStringLiteral("Best"));
    dialog->cmdOkPrint->click();
    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_EQ(printer.documents[0].job.quality, 0);
    EXPECT_EQ(printer.documents[0].pages.size(), 1u);
}

TEST_F(PrintDialogTest, FailureKeepsTheDialogWithItsSettings) {
    PlacedChart();
    frmPrints* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    dialog->cmbQuality->setEditText(QStringLiteral("Low"));
    // "two" is no number. The print must fail before a document is begun and leave both fields as
    // they were typed, so that the user can correct one and try again.
    dialog->txtCopies->setText(QStringLiteral("two"));
    dialog->cmdOkPrint->click();

    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Error Printing Canvas / Printing Error"});
    EXPECT_TRUE(printer.documents.empty());
    // An ASSERT, because the lines below use the dialog and must not run once it is gone.
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->cmbQuality->Text(), "Low");
    EXPECT_EQ(dialog->txtCopies->text(), "two");

    // Corrected, it prints.
    dialog->txtCopies->setText(QStringLiteral("1"));
    dialog->cmdOkPrint->click();
    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_EQ(printer.documents[0].job.quality, -2);
    EXPECT_FALSE(loaded());
}

TEST_F(PrintDialogTest, NoPrinterIsAFailureToo) {
    PlacedChart();
    // The dialog still opens without a printer. OK then gives the same single message as a bad
    // copy count, and the dialog stays loaded.
    printer.noPrinter = true;
    frmPrints* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    dialog->cmdOkPrint->click();
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Error Printing Canvas / Printing Error"});
    EXPECT_TRUE(loaded());
}

TEST_F(PrintDialogTest, CancelPrintsNothingAndTheNextDialogStartsAfresh) {
    PlacedChart();
    frmPrints* dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    dialog->cmbQuality->setEditText(QStringLiteral("High"));
    dialog->txtCopies->setText(QStringLiteral("5"));
    dialog->cmdCanPrint->click();
    EXPECT_FALSE(loaded());
    EXPECT_TRUE(printer.documents.empty());
    EXPECT_TRUE(dialogs.messages.empty());

    // The second dialog must show the defaults again, with nothing left of the "High" and "5"
    // typed into the first.
    dialog = openFromMenu();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cmbQuality->Text(), "Medium");
    EXPECT_EQ(dialog->txtCopies->text(), "1");
}

TEST_F(PrintDialogTest, MenusAroundTheDialog) {
    // Off at start-up, on once the chart reached the canvas.
    EXPECT_FALSE(enabled("mnuFilePrint"));
    PlacedChart();
    ASSERT_TRUE(enabled("mnuFilePrint"));

    // The dialog switches no menu and hides no window, whichever way it ends.
    const QMap<QString, bool> before = menuStates();
    // Cancel goes first, then OK on a newly opened dialog, so both ways of closing start from the
    // same menu states.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        frmPrints* dialog = openFromMenu();
        ASSERT_NE(dialog, nullptr);
        // Checked with the dialog open as well: even File > Print itself stays enabled.
        EXPECT_EQ(menuStates(), before);
        for (const char* window : {"frmCanvas", "frmToolbox", "frmToolOptions"})
            EXPECT_TRUE(platform::FormRegistry::Instance().Find(QString::fromLatin1(window))->isVisible()) << window;
        (ok ? dialog->cmdOkPrint : dialog->cmdCanPrint)->click();
        EXPECT_EQ(menuStates(), before);
    }
    // One document from the OK pass and none from the Cancel pass.
    EXPECT_EQ(printer.documents.size(), 1u);

    // Back at the start screen File > Print is off again.
    shell::DisableProjectMenus();
    EXPECT_FALSE(enabled("mnuFilePrint"));
}
