#include "CanvasFixture.h"
#include "WriteProtectedFolder.h"

#include "canvas/PageExportFiles.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/ControlGeometry.h"
#include "support/CanvasAccess.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

TEST(PdfPageSize, WholePointsForThePageExactPointsForTheImage) {
    const auto a4 = canvas::PdfPageFor(11520, 17280);
    EXPECT_EQ(a4.pageWidth, 576);
    EXPECT_EQ(a4.pageHeight, 864);
    EXPECT_DOUBLE_EQ(a4.imageWidth, 576);
    const auto wider = canvas::PdfPageFor(11530, 17280);
    EXPECT_EQ(wider.pageWidth, 576);  // 576.5: halves go to the even neighbour
    EXPECT_DOUBLE_EQ(wider.imageWidth, 576.5);
    EXPECT_EQ(canvas::PdfPageFor(11550, 17280).pageWidth, 578);  // 577.5
}

class PdfExportTest : public CanvasFixture {};

TEST_F(PdfExportTest, ThePageBecomesAOnePagePdfWithItsJpeg) {
    canvas::frmCanvas& canvas = PlacedChart();
    const QString target = root.filePath("page");
    dialogs.fileAnswers.push_back(target);
    main().muFileExportPdf_Click();
    canvas.FinishScratchFiles();  // the scratch files are written after the export

    const QString written = target + ".pdf";  // the dialog's default extension
    ASSERT_TRUE(QFile::exists(written)) << dialogs.MessageLog().join("; ").toStdString();
    EXPECT_TRUE(dialogs.MessageLog().isEmpty());
    EXPECT_EQ(dialogs.files.back().filter, QStringLiteral("PDF (*.pdf)"));
    EXPECT_TRUE(dialogs.files.back().overwritePrompt);
    EXPECT_TRUE(QFile::exists(ProgramFile("temp/pdf.jpg")));  // the File menu keeps it
    // A4's 8.24 x 11.69 inches: 593.28 x 841.68 points, 791 x 1122 pixels.
    ExpectOnePageJpegPdf(written, QSize(593, 842), QSize(791, 1122));
    // The page's JPEG is embedded as pdf.jpg holds it (the page at full
    // quality), and the scratch files leave nothing beside them.
    EXPECT_TRUE(ReadFile(written).contains(ReadFile(ProgramFile("temp/pdf.jpg"))));
    EXPECT_TRUE(QFile::exists(ProgramFile("temp/temp.bmp")));
    EXPECT_EQ(QDir(ProgramFile("temp")).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(PdfExportTest, AHalfPointPageKeepsItsImageExact) {
    canvas::frmCanvas& canvas = PlacedChart();
    platform::MoveControl(*CanvasUi(canvas).MainPic, platform::ControlLeft(*CanvasUi(canvas).MainPic),
                          platform::ControlTop(*CanvasUi(canvas).MainPic), 11530, 17280);
    const QString target = root.filePath("half.pdf");
    dialogs.fileAnswers.push_back(target);
    main().muFileExportPdf_Click();

    const QByteArray pdf = ReadFile(target);
    EXPECT_TRUE(pdf.contains("/MediaBox [ 0 0 576 864]"));
    EXPECT_TRUE(pdf.contains("576.50 0 0 864.00 0.00 0.00 cm /ImgJPEG1 Do"));
}

TEST_F(PdfExportTest, CancelWritesNoPdfAndSaysNothing) {
    canvas::frmCanvas& canvas = PlacedChart();
    main().muFileExportPdf_Click();  // the unscripted dialog is cancelled
    canvas.FinishScratchFiles();
    EXPECT_TRUE(dialogs.MessageLog().isEmpty());
    EXPECT_TRUE(QDir(root.path()).entryList({"*.pdf"}).isEmpty());
    // The JPEG encoded while the dialog was up is whole in pdf.jpg.
    EXPECT_EQ(QImage(ProgramFile("temp/pdf.jpg")).size(), QSize(791, 1122));
}

TEST_F(PdfExportTest, AnUnwritableTargetSaysSoAndLeavesNoFile) {
    PlacedChart();
    ASSERT_TRUE(QDir(root.path()).mkdir("locked"));
    for (const char* where : {"missing-folder", "locked"}) {
        SCOPED_TRACE(where);
        dialogs.messages.clear();
        std::optional<WriteProtectedFolder> locked;
        if (QDir(root.filePath(where)).exists()) {
            locked.emplace(root.filePath(where));
            if (!locked->Refuses()) continue;  // this process writes into read-only folders
        }
        const QString target = root.filePath(QString::fromLatin1(where) + "/page.pdf");
        dialogs.fileAnswers.push_back(target);
        main().muFileExportPdf_Click();
        EXPECT_EQ(dialogs.MessageLog(), QStringList{"Error Creating PDF / Zentrova"});
        EXPECT_FALSE(QFile::exists(target));
    }
    EXPECT_TRUE(QDir(root.filePath("locked")).isEmpty());
}

TEST_F(PdfExportTest, ThePopupsPdfRemovesTheScratchJpeg) {
    canvas::frmCanvas& canvas = PlacedChart();
    dialogs.fileAnswers.push_back(root.filePath("popup.pdf"));
    main().Item("popExpPDF")->trigger();
    EXPECT_TRUE(QFile::exists(root.filePath("popup.pdf")));
    EXPECT_FALSE(QFile::exists(ProgramFile("temp/pdf.jpg")));
    // pdf.jpg was written before it was deleted: nothing brings it back
    // once every scratch write is done.
    canvas.FinishScratchFiles();
    EXPECT_FALSE(QFile::exists(ProgramFile("temp/pdf.jpg")));
    EXPECT_TRUE(QFile::exists(ProgramFile("temp/temp.bmp")));
    EXPECT_TRUE(dialogs.MessageLog().isEmpty());
}

// The scratch files are written after the export: the canvas window's
// unload waits for them, showing a failed write as the export did.
TEST_F(PdfExportTest, NoScratchWriteOutlastsTheCanvas) {
    canvas::frmCanvas& canvas = PlacedChart();
    ASSERT_TRUE(canvas.CreateJpg());
    const QImage page = CanvasUi(canvas).MainPic->Image().convertToFormat(QImage::Format_RGB32);
    // Something takes pdf.jpg's place once the export has looked at it.
    ASSERT_TRUE(QDir().mkpath(ProgramFile("temp/pdf.jpg")));
    canvas.UnloadVars();
    EXPECT_TRUE(dialogs.MessageLog().isEmpty());

    platform::Unload<canvas::frmCanvas>();
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Error Creating PDF / Zentrova"});
    EXPECT_TRUE(QImage(ProgramFile("temp/temp.bmp")).convertToFormat(QImage::Format_RGB32) == page);
    EXPECT_EQ(QDir(ProgramFile("temp")).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList());
}
