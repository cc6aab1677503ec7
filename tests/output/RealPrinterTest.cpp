// Printing on a real printer: the PDF printer of scripts/test-printer.sh
// (a scheduler of its own with cups-pdf as its default printer), through
// the print preview's panel and through File > Print. Each print must
// leave a PDF of its pages on A4 paper in the printer's folder.
#include "PreviewFixture.h"

#include "output/frmPrints.h"
#include "platform/dialogs/PrinterService.h"
#include "platform/forms/FormRegistry.h"
#include "platform/widgets/PictureButton.h"
#include "state/PageSetup.h"
#include "support/CanvasAccess.h"
#include "support/MissingService.h"
#include "support/TestPrinter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using testing_support::PdfPrinter;

namespace {

class RealPrinterTest : public PreviewFixture {
protected:
    void SetUp() override {
        PreviewFixture::SetUp();
        QString why;
        printer_ = testing_support::RunningPdfPrinter(&why);
        if (!printer_) ZV_SERVICE_MISSING(why.toStdString());
        platform::SetPrinterService(nullptr);  // the system's printing, not the scripted printer
        turn_.emplace(*printer_);
        ASSERT_TRUE(turn_->Held()) << "another test kept the printer";
        before_ = testing_support::PrintedFiles(*printer_);
    }

    // The PDF the print left: two A4 pages.
    void ExpectTwoA4Pages() {
        const QString info = testing_support::AwaitPrintedPdf(*printer_, before_);
        ASSERT_FALSE(info.isEmpty()) << "no PDF appeared in " << printer_->output.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts"))))
            << info.toStdString();
    }

    std::optional<PdfPrinter> printer_;
    std::optional<testing_support::PrinterTurn> turn_;
    QStringList before_;
};

}  // namespace

TEST_F(RealPrinterTest, PreviewPrintsTwoCopiesAtHighOnA4) {
    InstallControlLibrary();
    PlacedChart();  // paper "9", portrait
    output::frmGraphPrint* window = OpenPreview();
    ASSERT_NE(window, nullptr);
    window->cmdPrint->click();
    window->cmbQuality->setEditText(QStringLiteral("High"));
    window->txtCopies->setText(QStringLiteral("2"));
    window->cmdOkPrint->click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    EXPECT_FALSE(window->picPrint->isVisible());
    ExpectTwoA4Pages();
}

TEST_F(RealPrinterTest, FilePrintPrintsTwoCopiesAtHighOnA4) {
    PlacedChart();
    main().Item(QStringLiteral("mnuFilePrint"))->trigger();
    auto* dialog = dynamic_cast<output::frmPrints*>(platform::FormRegistry::Instance().Find(QStringLiteral("frmPrints")));
    ASSERT_NE(dialog, nullptr);
    dialog->cmbQuality->setEditText(QStringLiteral("High"));
    dialog->txtCopies->setText(QStringLiteral("2"));
    dialog->cmdOkPrint->click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    ExpectTwoA4Pages();
}

// A4 chosen in landscape: the page is A4's own 11.69 x 8.24 inches, and
// the printer is asked for A4 (the PDF printer lays a landscape job on the
// A4 sheet as it stands, turning the print).
TEST_F(RealPrinterTest, ALandscapeA4PagePrintsOnA4) {
    DesignerPage a4Landscape;
    a4Landscape.orientation = 1;
    HandOverChart(ChartPicture(), a4Landscape).cmdConfirm_Click();
    state::Page().SetPaperOrientation(QStringLiteral("2"));  // as the designer's orientation list sets it
    ASSERT_EQ(CanvasUi(*Canvas()).MainPic->Image().size(), QSize(1122, 791));
    main().Item(QStringLiteral("mnuFilePrint"))->trigger();
    auto* dialog = dynamic_cast<output::frmPrints*>(platform::FormRegistry::Instance().Find(QStringLiteral("frmPrints")));
    ASSERT_NE(dialog, nullptr);
    dialog->cmdOkPrint->click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.MessageLog().join("; ").toStdString();
    const QString info = testing_support::AwaitPrintedPdf(*printer_, before_);
    ASSERT_FALSE(info.isEmpty()) << "no PDF appeared in " << printer_->output.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+(595(\\.\\d+)? x 842|842(\\.\\d+)? x 595)"))))
        << info.toStdString();
}
