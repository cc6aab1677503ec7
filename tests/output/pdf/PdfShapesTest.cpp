/*
 * Draws shapes through the PDF writer and compares the finished page's content stream with the
 * expected operators. The fixture opens a document on a fresh writer before the test body runs,
 * and the body then ends the document and reads the file back. Callers count y down from the top
 * of the page while the file counts up from the bottom, so y = 20 points is written as 841.89 - 20
 * = 821.89.
 */
#include "PdfTestSupport.h"

#include "output/pdf/PdfErrors.h"

#include <QDir>
#include <QFile>

using namespace pdf_test;

class PdfShapesTest : public PdfWriterTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because NewWriter passes on the output path that it
        // fills in.
        PdfWriterTest::SetUp();
        pdf = NewWriter();
        pdf->PDFBeginDoc();
        pdf->PDFSetLineWidth(1);
    }
};

TEST_F(PdfShapesTest, EllipseIsFourCurvesClockwiseFromTheLeft) {
    pdf->PDFSetDrawMode(2);
    // The centre is (200, 841.89 - 150 = 691.89) with radii 100 and 50. Control points lie 0.55 of
    // a radius from the axis points: 200 - 0.55 x 100 = 145 and 691.89 + 0.55 x 50 = 719.39.
    pdf->PDFDrawEllipse(100, 100, 200, 100);
    EXPECT_EQ(pdf->PDFGetX(), 100);
    EXPECT_EQ(pdf->PDFGetY(), 150);
    EXPECT_EQ(pdf->PDFGetTextColor(), QStringLiteral("1.000 1.000 1.000 rg"));
    EXPECT_EQ(FinishedPageLines(), (QList<QByteArray>{
                                       "0 g", "0 G", "", "100.00 691.89 m",
                                       "100.00 719.39 145.00 741.89 200.00 741.89 c",
                                       "255.00 741.89 300.00 719.39 300.00 691.89 c",
                                       "300.00 664.39 255.00 641.89 200.00 641.89 c",
                                       "145.00 641.89 100.00 664.39 100.00 691.89 c", "1.00 w B"}));
}

TEST_F(PdfShapesTest, EllipseWithoutHeightIsACircle) {
    pdf->PDFSetDrawMode(1);
    // A height of 0 takes the width instead, so the radius is 25 both ways and the top touches the
    // page edge at 841.89.
    pdf->PDFDrawEllipse(0, 0, 50, 0);
    const QList<QByteArray> lines = FinishedPageLines();
    EXPECT_EQ(lines.at(2), QByteArray("0.00 816.89 m"));
    EXPECT_TRUE(lines.at(3).endsWith("25.00 841.89 c"));
    EXPECT_TRUE(lines.at(4).endsWith("50.00 816.89 c"));
    EXPECT_TRUE(lines.at(5).endsWith("25.00 791.89 c"));
    EXPECT_EQ(lines.at(7), QByteArray("1.00 w h f"));
}

TEST_F(PdfShapesTest, RectangleInPointsAndInCentimetres) {
    pdf->PDFDrawRectangle(10, 20, 30, 40);
    EXPECT_EQ(pdf->PDFGetY(), 60);
    EXPECT_EQ(FinishedPageLines(),
              (QList<QByteArray>{"%DEBUT_RECT/%", "0 G", "", "10.00 821.89 30.00 -40.00 re s", "1.00 w S", "%FIN_RECT/%"}));

    // A new writer needs its own PDFBeginDoc. Unit 2 scales by 72 / 2.54 = 28.35 points, so the
    // top edge is at 841.89 - 28.35 = 813.54.
    pdf = NewWriter(2);
    pdf->PDFBeginDoc();
    pdf->PDFDrawRectangle(1, 1, 2, 1);
    EXPECT_EQ(FinishedPageLines().at(3), QByteArray("28.35 813.54 56.69 -28.35 re s"));
}

TEST_F(PdfShapesTest, LinesMoveThePositionAndHorizontalOnesTakeTheFillColour) {
    pdf->PDFSetLineColor(QVariantList{255, 0, 0});
    pdf->PDFDrawLineHor(10, 20, 30);
    EXPECT_EQ(pdf->PDFGetDrawColor(), QStringLiteral("1.000 0.000 0.000 rg"));
    EXPECT_EQ(pdf->PDFGetX(), 40);
    EXPECT_EQ(pdf->PDFGetY(), 20);
    pdf->PDFDrawLineVer(10, 20, 30);
    EXPECT_EQ(pdf->PDFGetY(), 50);
    // The line ends at x = 20, yet the position keeps x = 50 and takes y = 70.
    pdf->PDFDrawLine(50, 10, 20, 70);
    EXPECT_EQ(pdf->PDFGetX(), 50);
    EXPECT_EQ(pdf->PDFGetY(), 70);
    EXPECT_EQ(FinishedPageLines(),
              (QList<QByteArray>{"%DEBUT_LNH/%", "", "10.00 821.89 m", "40.00 821.89 l", "1.000 0.000 0.000 RG",
                                 "1.00 w S", "%FIN_LNH/%", "%DEBUT_LNV/%", "", "10.00 821.89 m", "10.00 791.89 l",
                                 "1.000 0.000 0.000 RG", "1.00 w S", "%FIN_LNV/%", "%DEBUT_LN/%", "", "50.00 831.89 m",
                                 "20.00 771.89 l", "1.000 0.000 0.000 RG", "1.00 w S", "%FIN_LN/%"}));
}

TEST_F(PdfShapesTest, PolygonClosesOnItsFirstCornerAndRefusesBadLists) {
    EXPECT_THROW(pdf->PDFDrawPolygon({}), output::pdf::PdfPolygonError);
    // Three numbers cannot form x, y pairs. The full comparison below also shows that neither
    // refused call left anything in the stream.
    EXPECT_THROW(pdf->PDFDrawPolygon({1, 2, 3}), output::pdf::PdfPolygonError);
    pdf->PDFDrawPolygon({10, 10, 50, 10, 30, 40});
    EXPECT_EQ(FinishedPageLines(),
              (QList<QByteArray>{"0 G", "%DEBUT_POLY/%", "", "10.00 831.89 m", "50.00 831.89 l", "30.00 801.89 l",
                                 "10.00 831.89 l", "1.00 w s", "%FIN_POLY/%"}));
}

TEST_F(PdfShapesTest, LinkedShapesRecordTheirArea) {
    pdf->PDFSetFont(0, 10, 0);
    pdf->PDFDrawEllipse(100, 100, 200, 100, QStringLiteral("https://e.org"));
    // The link is an annotation outside the content stream, so the whole file is searched. Its top
    // is 841.89 - 122 = 719.89, and its bottom is 10 points lower.
    const QByteArray file = Finish();
    // At (X - a, cy - b c) = (0, 122), as wide as "LINK" (22 points) and the font size high.
    EXPECT_TRUE(file.contains("/Rect [0 719.89 22 709.89] /Border [0 0 0] /A <</S /URI /URI (https://e.org)>>>>"));
    ExpectReadable(outPath, 1, QStringLiteral("595.28 x 841.89 pts"));
}

// A linked ellipse measures its link text: without that font's metrics it
// fails before anything is drawn.
TEST_F(PdfShapesTest, LinkedEllipseWithoutMetricsDrawsNothing) {
    const QString fonts = root.filePath(QStringLiteral("fonts"));
    QDir().mkpath(fonts);
    QFile::copy(CoreFontFolder() + QStringLiteral("/Helvetica.afm"), fonts + QStringLiteral("/Helvetica.afm"));
    // Loading this folder replaces the core font listing, leaving Helvetica as the one font with
    // metrics.
    pdf->PDFLoadAfm(fonts);
    pdf->PDFSetFont(1, 10, 0);  // Courier: not in the folder
    EXPECT_THROW(pdf->PDFDrawEllipse(100, 100, 200, 100, QStringLiteral("https://e.org")),
                 output::pdf::PdfMetricFileMissing);
    EXPECT_TRUE(FinishedPageLines().isEmpty());
}
