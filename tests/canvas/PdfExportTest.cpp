#include "CanvasFixture.h"

#include "canvas/PageExportFiles.h"
#include "shell/Globals.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The output of a poppler or qpdf tool, or nothing when it is not installed.
std::optional<QString> Tool(const QString& program, const QStringList& args, int* exitCode = nullptr) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    if (exitCode) *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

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
    PlacedChart();
    const QString target = root.filePath("page");
    dialogs.fileAnswers.push_back(target);
    main().muFileExportPdf_Click();

    const QString written = target + ".pdf";  // the dialog's default extension
    ASSERT_TRUE(QFile::exists(written)) << dialogs.MessageLog().join("; ").toStdString();
    EXPECT_TRUE(dialogs.MessageLog().isEmpty());
    EXPECT_EQ(dialogs.files.back().filter, QStringLiteral("PDF (*.pdf)"));
    EXPECT_TRUE(dialogs.files.back().overwritePrompt);
    EXPECT_EQ(shell::gPdfPageWidthPt, 576);
    EXPECT_EQ(shell::gPdfPageHeightPt, 864);
    EXPECT_TRUE(QFile::exists(ProgramFile("temp/pdf.jpg")));  // the File menu keeps it

    int exitCode = -1;
    if (auto check = Tool("qpdf", {"--check", written}, &exitCode)) EXPECT_EQ(exitCode, 0) << check->toStdString();
    if (auto info = Tool("pdfinfo", {written})) {
        EXPECT_TRUE(info->contains(QRegularExpression("Pages:\\s+1\\n"))) << info->toStdString();
        EXPECT_TRUE(info->contains(QRegularExpression("Page size:\\s+576 x 864 pts"))) << info->toStdString();
    }
    if (auto images = Tool("pdfimages", {"-list", written})) {
        const QStringList rows = images->split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(rows.size(), 3) << images->toStdString();  // two header lines and one image
        EXPECT_TRUE(rows[2].contains(QRegularExpression("\\b768\\s+1152\\b.*\\bjpeg\\b"))) << rows[2].toStdString();
    }
}

TEST_F(PdfExportTest, CancelWritesNoPdfAndSaysNothing) {
    PlacedChart();
    main().muFileExportPdf_Click();  // the unscripted dialog is cancelled
    EXPECT_TRUE(dialogs.MessageLog().isEmpty());
    EXPECT_TRUE(QDir(root.path()).entryList({"*.pdf"}).isEmpty());
    EXPECT_TRUE(QFile::exists(ProgramFile("temp/pdf.jpg")));
}

TEST_F(PdfExportTest, AnUnwritableTargetSaysSoAndLeavesNoFile) {
    PlacedChart();
    const QString target = root.filePath("missing-folder/page.pdf");
    dialogs.fileAnswers.push_back(target);
    main().muFileExportPdf_Click();
    EXPECT_EQ(dialogs.MessageLog(), QStringList{"Error Creating PDF / Zentrova"});
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PdfExportTest, ThePopupsPdfRemovesTheScratchJpeg) {
    PlacedChart();
    dialogs.fileAnswers.push_back(root.filePath("popup.pdf"));
    main().Item("popExpPDF")->trigger();
    EXPECT_TRUE(QFile::exists(root.filePath("popup.pdf")));
    EXPECT_FALSE(QFile::exists(ProgramFile("temp/pdf.jpg")));
}
