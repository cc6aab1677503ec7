/*
 * Checks how text reaches the page: its encoding and escaping, the choice of font, its position,
 * width, underline and rotation, the watermark, and the font objects the file carries. Most tests
 * draw through the fixture's writer and compare the resulting stream lines. Widths come from the
 * metric files, so expected numbers follow from the character widths there. Font names such as /F5
 * depend on the order in which the metric folder is listed, so adding a file to it can renumber
 * them.
 */
#include "PdfTestSupport.h"

#include "output/pdf/AfmFolder.h"
#include "output/pdf/PdfErrors.h"
#include "output/pdf/PdfStringText.h"

#include <QDir>
#include <QFile>

using namespace pdf_test;

namespace {

// "/Fn" of a core font: its place in the sorted listing.
int CoreFontNumber(const QString& name) {
    const QList<output::pdf::AfmFile> fonts = output::pdf::ListAfmFolder(CoreFontFolder());
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        // Fonts count from 1, so Courier, first in the listing, is /F1 and Helvetica, fifth, is
        // /F5.
        if (fonts[i].fontName == name) return static_cast<int>(i) + 1;
    }
    // No font has number 0, so a misspelt name makes the caller's comparison fail.
    return 0;
}

}  // namespace

TEST(PdfStringTextTest, TextBecomesWindows1252AndEscapedOperands) {
    EXPECT_EQ(output::pdf::AnsiBytes(QStringLiteral("plain")), QByteArray("plain"));
    // The euro sign, accented letters and dash have Windows-1252 codes, while the Japanese letter
    // has none and becomes "?". The literal is split after \x80 because the 5 would otherwise be
    // read as part of the hex escape.
    EXPECT_EQ(output::pdf::AnsiBytes(QStringLiteral("\u20ac5 \u00e9t\u00e9 \u2013 \u3042")), QByteArray("\x80" "5 \xE9t\xE9 \x96 ?"));
    EXPECT_EQ(output::pdf::EscapePdfString("a(b)\\c"), QByteArray("a\\(b\\)\\\\c"));
    EXPECT_EQ(output::pdf::EscapePdfString("plain"), QByteArray("plain"));
}

class PdfTextTest : public PdfWriterTest {
protected:
    void SetUp() override {
        PdfWriterTest::SetUp();
        pdf = NewWriter();
        pdf->PDFBeginDoc();
    }
};

TEST_F(PdfTextTest, TextOutEscapesAndPlacesTheText) {
    // The text starts 1 point right of the given x, at 11, but the position afterwards is 10 + 6 x
    // 6 = 46, without that point. The y position moves down by the font size.
    pdf->PDFTextOut(QStringLiteral("a(b)\\c"), 10, 20);  // no font set yet: the first listed one, at 10
    EXPECT_EQ(pdf->PDFGetX(), 46);                          // six Courier characters of 6 points
    EXPECT_EQ(pdf->PDFGetY(), 30);
    EXPECT_EQ(pdf->PDFTextHeight(), 10);
    EXPECT_EQ(FinishedPageLines(), (QList<QByteArray>{"q 0 g ", "%DEBUT_TEXT/%", "BT", "11.00 821.89 Td",
                                                      "/F1 10.00 Tf", "(a\\(b\\)\\\\c) Tj", "ET", "Q",
                                                      "%FIN_TEXT/%"}));
}

TEST_F(PdfTextTest, SetFontPicksTheBaseFontByFamilyAndStyle) {
    struct Case {
        int family;
        int style;
        const char* font;
    };
    // Style 1 is italic, 2 is bold, and both 12 and 21 mean bold italic. The unknown family 7
    // falls back to plain Times-Roman, dropping its style 12, and brings up the one message
    // checked at the end.
    const Case cases[] = {
        {2, 12, "Times-BoldItalic"}, {2, 0, "Times-Roman"},   {2, 1, "Times-Italic"},    {2, 2, "Times-Bold"},
        {0, 0, "Helvetica"},         {0, 1, "Helvetica-Oblique"}, {1, 2, "Courier-Bold"}, {1, 21, "Courier-BoldOblique"},
        {3, 0, "Symbol"},            {4, 0, "ZapfDingbats"},  {7, 12, "Times-Roman"},
    };
    for (const Case& c : cases) {
        pdf->PDFSetFont(c.family, 12, c.style);
        pdf->PDFTextOut(QStringLiteral("x"), 10, 20);
    }
    const QList<QByteArray> lines = FinishedPageLines();
    int text = 0;
    for (const QByteArray& line : lines) {
        if (!line.endsWith(" Tf")) continue;
        // Stops before a surplus font line could index past the table. The count after the loop
        // catches missing ones.
        ASSERT_LT(text, static_cast<int>(std::size(cases)));
        EXPECT_EQ(line, "/F" + QByteArray::number(CoreFontNumber(QLatin1String(cases[text].font))) + " 12.00 Tf")
            << cases[text].font;
        ++text;
    }
    EXPECT_EQ(text, static_cast<int>(std::size(cases)));
    EXPECT_EQ(dialogs.MessageLog(), QStringList{QStringLiteral(
                                        "Font name set incorrectly : 7.\r\nFont set to Times New Roman. / Font name - ozkPDF 1.0")});
}

TEST_F(PdfTextTest, UnderlineLastsForOneTextAndRotationForOne) {
    // Style 3 underlines in the regular face. The bar is as wide as the text: H and i are 722 and
    // 222 thousandths, which at size 10 makes 9.44 points.
    pdf->PDFSetFont(0, 10, 3);
    pdf->PDFTextOut(QStringLiteral("Hi"), 10, 20);
    pdf->PDFSetRotation(45);
    pdf->PDFTextOut(QStringLiteral("Hi"), 10, 20);
    pdf->PDFTextOut(QStringLiteral("Hi"), 10, 20);
    const QList<QByteArray> lines = FinishedPageLines();
    EXPECT_EQ(lines.mid(0, 9), (QList<QByteArray>{"q 0 g ", "%DEBUT_TEXT/%", "BT", "11.00 821.89 Td", "/F5 10.00 Tf",
                                                  "(Hi) Tj", "ET", "11.00 820.00 9.44 -0.02 re f", "Q"}));
    EXPECT_EQ(lines.at(13), QByteArray("0.70711 0.70711 -0.70711 0.70711 10.00 821.89 Tm"));
    EXPECT_EQ(lines.at(17), QByteArray("Q"));  // no bar the second time
    EXPECT_EQ(lines.at(22), QByteArray("11.00 821.89 Td"));
}

TEST_F(PdfTextTest, WidthsComeFromTheMetricFiles) {
    EXPECT_NEAR(pdf->PDFGetStringWidth(QStringLiteral("  "), QStringLiteral("Helvetica"), 10), 5.56, 1e-9);
    // The letters add up to 722 + 444 + 278 + 278 + 500 = 2222 thousandths, times 12 points =
    // 26.664.
    EXPECT_NEAR(pdf->PDFGetStringWidth(QStringLiteral("Hello"), QStringLiteral("Times-Roman"), 12), 26.664, 1e-9);
    pdf->PDFSetFont(1, 10, 0);
    // Without a font name the current font is measured, but at the size passed in: 3 x 0.6 x 20 =
    // 36.
    EXPECT_NEAR(pdf->PDFGetStringWidth(QStringLiteral("abc"), QString(), 20), 36, 1e-9);
    EXPECT_THROW(pdf->PDFGetStringWidth(QStringLiteral("a"), QStringLiteral("NoSuchFont"), 10),
                 output::pdf::PdfMetricFileMissing);
}

TEST_F(PdfTextTest, AZeroPositionContinuesFromTheLastDrawing) {
    pdf->PDFSetFont(0, 10, 0);
    pdf->PDFDrawLine(50, 10, 20, 70);
    // The line left the position at (50, 70), which gives x = 50 + 1 and y = 841.89 - 70 = 771.89.
    pdf->PDFTextOut(QStringLiteral("x"), 0, 0);
    EXPECT_EQ(FinishedPageLines().at(10), QByteArray("51.00 771.89 Td"));
}

// A font without metrics (Symbol has no bold) fails before anything is
// appended, and so does a metric file whose character lines are broken.
TEST_F(PdfTextTest, TextInAFontWithoutMetricsDrawsNothing) {
    // Selecting the font succeeds, and the missing metrics only show when text is drawn.
    pdf->PDFSetFont(3, 10, 2);
    EXPECT_THROW(pdf->PDFTextOut(QStringLiteral("x"), 10, 20), output::pdf::PdfMetricFileMissing);

    const QString fonts = root.filePath(QStringLiteral("fonts"));
    WriteFile(fonts + QStringLiteral("/Helvetica.afm"), "StartCharMetrics 1\nC 32 ; WX wide ; N space\nEndCharMetrics\n");
    // Replaces the core listing, so Helvetica now resolves to the broken file.
    pdf->PDFLoadAfm(fonts);
    pdf->PDFSetFont(0, 10, 0);
    EXPECT_THROW(pdf->PDFTextOut(QStringLiteral("x"), 10, 20), output::pdf::PdfMetricFormatError);
    EXPECT_THROW(pdf->PDFCell(QStringLiteral("x"), 10, 20, 100, 12), output::pdf::PdfMetricFormatError);
    EXPECT_TRUE(FinishedPageLines().isEmpty());
}

TEST_F(PdfTextTest, WatermarkIsPinkBoldAndTurnedOnEveryEndedPage) {
    pdf->PDFWatermark(QStringLiteral("DRAFT"));
    pdf->PDFEndPage();
    const QList<QByteArray> lines = ContentLines(PageContent(Finish()));
    ASSERT_GE(lines.size(), 8);
    // Pink as fractions of 255: 192 / 255 = 0.753 and 203 / 255 = 0.796.
    EXPECT_EQ(lines.at(0), QByteArray("q 1.000 0.753 0.796 rg "));
    EXPECT_TRUE(lines.at(3).startsWith("0.70711 0.70711 -0.70711 0.70711 ")) << lines.at(3).constData();
    EXPECT_EQ(lines.at(4), "/F" + QByteArray::number(CoreFontNumber(QStringLiteral("Helvetica-Bold"))) + " 50.00 Tf");
    EXPECT_EQ(lines.at(5), QByteArray("(DRAFT) Tj"));
    EXPECT_EQ(pdf->PDFGetTextColor(), QStringLiteral("1.000 0.753 0.796 rg"));
}

// Text makes the document carry one Type1 font per listed metric file,
// numbered after the Page objects; symbolic fonts keep their own encoding.
TEST_F(PdfTextTest, TextBringsOneFontObjectPerListedMetricFile) {
    pdf->PDFSetFont(0, 10, 0);
    pdf->PDFTextOut(QStringLiteral("Hello"), 10, 20);
    const QByteArray file = Finish();
    // Only Helvetica is used, yet all 14 listed fonts are written. Font n is object n + 6, so /F9
    // is object 15, /F14 is object 20, and the catalog follows as 21.
    EXPECT_TRUE(file.contains("/Font << \r\n/F1 7 0 R \r\n/F2 8 0 R \r\n"));
    EXPECT_TRUE(file.contains("/F14 20 0 R \r\n>>\r\n>>\r\nendobj"));
    EXPECT_TRUE(file.contains("7 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F1\r\n/BaseFont /Courier\r\n"
                              "/Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n"));
    EXPECT_TRUE(file.contains("15 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F9\r\n/BaseFont /Symbol\r\n>>\r\n"));
    EXPECT_TRUE(file.contains("21 0 obj\r\n<<\r\n/Type /Catalog"));
    ExpectConsistentXref(file);
    ExpectReadable(outPath, 1, QStringLiteral("595.28 x 841.89 pts"));
}
