/*
 * Writes one rich two-page document and has independent PDF tools read it back, which catches
 * faults that comparing our own bytes would miss. The file's cross-reference table is checked
 * first, then the extracted text and its position, the link, and finally the pixels of a rendered
 * first page. The sample's coordinates and colours are repeated in the checks, so the two have to
 * be changed together.
 */
#include "PdfTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

using namespace pdf_test;

// A document with every kind of drawing, read back by real PDF tools.
class PdfReaderTest : public PdfWriterTest {
protected:
    // Two pages: text in all 14 core fonts, a wrapped framed cell, shapes,
    // a linked rectangle, an image and a watermark.
    void WriteSampleDocument() {
        pdf = NewWriter();
        pdf->PDFTitle(QStringLiteral("Reader check"));
        pdf->PDFWatermark(QStringLiteral("DRAFT"));
        pdf->PDFBeginDoc();
        pdf->PDFSetFont(0, 12, 0);
        // Plain Helvetica at 12 points, the fourteenth font beside the thirteen in the table
        // below. The position and size are measured again in the test.
        pdf->PDFTextOut(QStringLiteral("Hello"), 100, 50);

        struct FontCase {
            int family;
            int style;
            const char* text;
        };
        // For families 0 to 2 the text is the name of the font it should appear in, so a missing
        // line in the extracted text points to its font. Style 1 is the slanted face, 2 the bold
        // one and 12 both together.
        const FontCase fonts[] = {
            {0, 1, "Helvetica-Oblique"}, {0, 2, "Helvetica-Bold"}, {0, 12, "Helvetica-BoldOblique"},
            {1, 0, "Courier"},           {1, 1, "Courier-Oblique"}, {1, 2, "Courier-Bold"},
            {1, 12, "Courier-BoldOblique"}, {2, 0, "Times-Roman"},  {2, 1, "Times-Italic"},
            {2, 2, "Times-Bold"},        {2, 12, "Times-BoldItalic"}, {3, 0, "abgd"},
            {4, 0, "3456"},
        };
        double y = 80;
        for (const FontCase& font : fonts) {
            pdf->PDFSetFont(font.family, 11, font.style);
            pdf->PDFTextOut(QLatin1String(font.text), 60, y);
            // Thirteen rows of 16 points run from 80 to 272 down the left side, clear of the
            // shapes further down.
            y += 16;
        }

        pdf->PDFSetFont(2, 10, 0);
        pdf->PDFSetBorder(1);
        pdf->PDFSetFill(true);
        pdf->PDFSetDrawColor(QStringLiteral("#E0F0FF"));
        pdf->PDFSetTextColor(0);
        pdf->PDFSetAlignement(3);
        pdf->PDFCell(QStringLiteral("Cells wrap their text at spaces and justify every line to the cell width."),
                     320, 80, 160, 14);

        pdf->PDFSetLineWidth(2);
        pdf->PDFSetLineColor(QVariantList{200, 0, 0});
        pdf->PDFSetDrawColor(QVariantList{255, 230, 150});
        pdf->PDFSetDrawMode(2);
        // Parentheses also delimit strings in PDF, so this address shows whether the link text
        // survives being written and read back.
        pdf->PDFDrawRectangle(320, 300, 160, 60, QStringLiteral("https://example.org/zentrova?a=(1)"));
        pdf->PDFDrawEllipse(320, 380, 160, 80);
        pdf->PDFSetLineStyle(1);
        // The list holds x and y in turn: a triangle with corners (330, 560), (470, 560) and (400,
        // 480).
        pdf->PDFDrawPolygon({330, 560, 470, 560, 400, 480});
        // Back to solid, or the lines that follow would be dashed like the polygon.
        pdf->PDFSetLineStyle(0);
        pdf->PDFDrawLineHor(60, 620, 420);
        pdf->PDFDrawLineVer(60, 640, 100);
        pdf->PDFDrawLine(80, 640, 480, 740);
        // With the height left at 0 it follows from the aspect: 160 wide gives 120 high.
        pdf->PDFImage(WriteJpeg(QStringLiteral("photo.jpg"), MakeJpeg(160, 120)), 60, 640, 160, 0);
        pdf->PDFEndPage();

        // PDFBeginDoc has already opened the first page, so this call makes the second and the
        // document has two.
        pdf->PDFNewPage();
        pdf->PDFSetTextColor(0);
        pdf->PDFSetFont(1, 14, 0);
        pdf->PDFTextOut(QStringLiteral("Second page"), 60, 60);
        pdf->PDFEndPage();
        pdf->PDFEndDoc();
    }
};

TEST_F(PdfReaderTest, RealReadersOpenTheDocumentAndFindItsTexts) {
    WriteSampleDocument();
    ExpectConsistentXref(ReadFile(outPath));
    ExpectReadable(outPath, 2, QStringLiteral("595.28 x 841.89 pts"));

    const auto text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), outPath, QStringLiteral("-")});
    // From here on the test needs pdftotext. Its absence skips the rest instead of failing, but
    // the checks above have run by then.
    if (!text) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(text->exitCode, 0) << text->output.constData();
    for (const char* expected : {"Hello", "Helvetica-BoldOblique", "Courier-Oblique", "Times-BoldItalic",
                                 "Second page", "justify"}) {
        EXPECT_TRUE(text->output.contains(expected)) << expected;
    }
    // The tool can report a damaged file and still exit with 0, so the exit code alone is not
    // enough.
    EXPECT_FALSE(text->output.contains("Syntax Error")) << text->output.constData();

    // "Hello" at 100 from the left margin (1) and 50 from the top: its box
    // starts at x 101 and spans its baseline.
    const auto boxes = RunTool(QStringLiteral("pdftotext"),
                               {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                QStringLiteral("-l"), QStringLiteral("1"), outPath, QStringLiteral("-")});
    ASSERT_TRUE(boxes);
    // The pattern depends on the order in which pdftotext writes the attributes. Its y values grow
    // downwards from the top of the page, so yMin is the upper edge.
    const QRegularExpression hello(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">Hello</word>"));
    const QRegularExpressionMatch match = hello.match(QString::fromUtf8(boxes->output));
    ASSERT_TRUE(match.hasMatch()) << boxes->output.left(2000).constData();
    EXPECT_NEAR(match.captured(1).toDouble(), 101.0, 0.5);
    EXPECT_LT(match.captured(2).toDouble(), 50.0);
    EXPECT_GT(match.captured(4).toDouble(), 50.0);
    // The Helvetica widths of the five letters, 722 + 556 + 222 + 222 + 556, make 2278 thousandths
    // of the font size, or 27.34 points at size 12.
    EXPECT_NEAR(match.captured(3).toDouble() - match.captured(1).toDouble(), 12 * 2.278, 0.5);  // Helvetica "Hello"

    // This tool is optional: without it just the link check is left out. Its JSON marks text
    // strings with "u:".
    if (const auto json = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--json"), outPath})) {
        EXPECT_EQ(json->exitCode, 0);
        EXPECT_TRUE(json->output.contains("\"/URI\": \"u:https://example.org/zentrova?a=(1)\""))
            << json->output.left(3000).constData();
    }

    const QString pngBase = root.filePath(QStringLiteral("page"));
    const auto render = RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                                             QStringLiteral("40"), QStringLiteral("-f"),
                                                             QStringLiteral("1"), QStringLiteral("-l"),
                                                             QStringLiteral("1"), outPath, pngBase});
    // A missing pdftoppm is a failure here, since it belongs to the same Poppler tools as
    // pdftotext, which was found above.
    ASSERT_TRUE(render);
    EXPECT_EQ(render->exitCode, 0) << render->output.constData();
    EXPECT_FALSE(render->output.contains("Error")) << render->output.constData();
    // pdftoppm adds the page number to the base name, with a single digit because the document has
    // fewer than ten pages.
    const QImage page(pngBase + QStringLiteral("-1.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), 331);  // 595.28 points at 40 dpi
    // The filled rectangle (320-480, 300-360 points) is drawn in its fill colour.
    const QColor fill = page.pixelColor(static_cast<int>(400 * 40 / 72.0), static_cast<int>(330 * 40 / 72.0));
    EXPECT_EQ(fill, QColor(255, 230, 150));
    // The watermark is the only pink on the page.
    int pink = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) pink += page.pixelColor(x, y) == QColor(255, 192, 203) ? 1 : 0;
    }
    EXPECT_GT(pink, 100);

    // With ZV_SCREENSHOTS set, page 1 is kept as a picture to look at.
    const QString shots = qEnvironmentVariable("ZV_SCREENSHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        // The result is ignored, so a failed picture does not fail the test. With -singlefile the
        // name gets no page number.
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                             outPath, shots + QStringLiteral("/pdf-sample-page1")});
    }
}
