/*
 * Pins down the exact bytes the PDF writer produces for numbers, colours, dashes and rectangles.
 * The first two tests call the number and colour functions directly, while the fixture tests drive
 * a writer and look at the operators it stores or puts on the page. A drawing test begins a
 * document, sets a style, draws and then finishes, because the page content is read from the
 * finished output. Bad settings are checked through the recorded dialogs, whose texts are compared
 * letter by letter in the order of the calls.
 */
#include "PdfTestSupport.h"

#include "output/pdf/PdfColor.h"
#include "output/pdf/PdfErrors.h"
#include "output/pdf/PdfNumberFormat.h"

#include <QLocale>

using namespace pdf_test;
using output::pdf::PdfColorError;

// German writes a decimal comma, so a formatter that followed the default locale would give
// "12,35" here. The locale saved first is put back at the end. The checks use EXPECT rather than
// ASSERT, so a failed one still reaches that line and later tests do not inherit German.
TEST(PdfNumberFormatTest, FixedAndPlainNumbersUseAFullStopWhateverTheLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(output::pdf::FormatFixed(12.3456, 2), QByteArray("12.35"));
    EXPECT_EQ(output::pdf::FormatFixed(3, 2), QByteArray("3.00"));
    EXPECT_EQ(output::pdf::FormatFixed(-0.5, 2), QByteArray("-0.50"));
    // The value rounds to zero and loses its sign as well: "0.00", not "-0.00".
    EXPECT_EQ(output::pdf::FormatFixed(-0.001, 2), QByteArray("0.00"));
    EXPECT_EQ(output::pdf::FormatFixed(1234567.891, 3), QByteArray("1234567.891"));
    EXPECT_EQ(output::pdf::FormatFixed(0.70710678, 5), QByteArray("0.70711"));
    EXPECT_EQ(output::pdf::PlainNumber(595.28), QByteArray("595.28"));
    EXPECT_EQ(output::pdf::PlainNumber(842), QByteArray("842"));
    // As a double the sum is 0.30000000000000004, which fifteen significant digits shorten to 0.3.
    EXPECT_EQ(output::pdf::PlainNumber(0.1 + 0.2), QByteArray("0.3"));
    EXPECT_EQ(output::pdf::PlainNumber(-12.5), QByteArray("-12.5"));
    // PDF has no exponent notation for numbers, so large values are written out in full.
    EXPECT_EQ(output::pdf::PlainNumber(1e20), QByteArray("100000000000000000000"));
    // Fifteen significant digits, also where nine decimals are not enough.
    EXPECT_EQ(output::pdf::PlainNumber(801.89), QByteArray("801.89"));
    EXPECT_EQ(output::pdf::PlainNumber(1.0 / 3), QByteArray("0.333333333333333"));
    EXPECT_EQ(output::pdf::PlainNumber(123.4567891234), QByteArray("123.4567891234"));
    EXPECT_EQ(output::pdf::PlainNumber(0.000123456789012345), QByteArray("0.000123456789012345"));
    // Ties go to the even neighbour: 576.5 gives 576 and not 577, while 9.5 gives 10.
    EXPECT_EQ(output::pdf::RoundHalfEven(576.5), 576);
    EXPECT_EQ(output::pdf::RoundHalfEven(9.5), 10);
    EXPECT_EQ(output::pdf::RoundHalfEven(-2.5), -2);
    QLocale::setDefault(previous);
}

TEST(PdfColorTest, ReadsEveryFormOfColourArgument) {
    using output::pdf::ColorTriple;
    using output::pdf::ReadColorArgument;
    EXPECT_EQ(ReadColorArgument(QVariantList{255, 0, 0}), (ColorTriple{255, 0, 0}));
    // List entries are rounded half to even, 0.5 to 0 and 1.5 to 2, and are not limited to 255.
    EXPECT_EQ(ReadColorArgument(QVariantList{510, 0.5, 1.5}), (ColorTriple{510, 0, 2}));
    EXPECT_EQ(ReadColorArgument(QStringLiteral("#FF8000")), (ColorTriple{255, 128, 0}));
    EXPECT_EQ(ReadColorArgument(QStringLiteral("#12FF8000")), (ColorTriple{255, 128, 0}));  // the last six digits
    // A number carries red in its lowest byte: 0xFF is red 255, 0xC0 green 192, 0xCB blue 203.
    // That is the reverse of the "#" text form.
    EXPECT_EQ(ReadColorArgument(0xCBC0FF), (ColorTriple{255, 192, 203}));
    // The fraction is dropped. Rounding would give 256, which reads as {0, 1, 0}.
    EXPECT_EQ(ReadColorArgument(255.9), (ColorTriple{255, 0, 0}));
    // Text without a "#" does not throw but yields no value, which lets the setters answer with a
    // message and black.
    EXPECT_EQ(ReadColorArgument(QStringLiteral("red")), std::nullopt);

    // These throw: digits that are not hexadecimal, too few digits, a list that is short or holds
    // text, an entry beyond the signed 16-bit range, numbers outside 0 to 16777215, and a bool
    // although it would convert to a number.
    for (const QVariant& bad : {QVariant(QStringLiteral("#GG0000")), QVariant(QStringLiteral("#FFF")),
                                QVariant(QVariantList{1, 2}), QVariant(QVariantList{1, 2, QStringLiteral("x")}),
                                QVariant(QVariantList{1, 2, 40000}), QVariant(16777216), QVariant(-1),
                                QVariant(1e12), QVariant(true)}) {
        EXPECT_THROW(ReadColorArgument(bad), PdfColorError) << bad.toString().toStdString();
    }
    // The loop above already requires this value to throw, so only the error number is left to
    // check.
    try {
        ReadColorArgument(16777216);
    } catch (const PdfColorError& error) {
        EXPECT_EQ(error.Number(), PdfColorError::kOverflow);
    }
    // Components are divided by 255: 192 gives 0.753 and 203 gives 0.796. Upper case RG sets the
    // stroke colour, lower case rg the fill colour, which PDF also uses for text.
    EXPECT_EQ(output::pdf::ColorOperator({255, 192, 203}, output::pdf::ColorUse::Line), QByteArray("1.000 0.753 0.796 RG"));
    EXPECT_EQ(output::pdf::ColorOperator({0, 0, 0}, output::pdf::ColorUse::Text), QByteArray("0.000 0.000 0.000 rg"));
}

class PdfGraphicsTest : public PdfWriterTest {};

TEST_F(PdfGraphicsTest, ColourSettersStoreOperatorsOrComplainAndUseBlack) {
    pdf = NewWriter();
    pdf->PDFSetTextColor(QVariantList{255, 0, 0});
    EXPECT_EQ(pdf->PDFGetTextColor(), QStringLiteral("1.000 0.000 0.000 rg"));
    pdf->PDFSetTextColor(QStringLiteral("#0000FF"));
    EXPECT_EQ(pdf->PDFGetTextColor(), QStringLiteral("0.000 0.000 1.000 rg"));
    // The number 255 is red while the text "#0000FF" is blue, because the two forms order their
    // bytes differently.
    pdf->PDFSetTextColor(255);
    EXPECT_EQ(pdf->PDFGetTextColor(), QStringLiteral("1.000 0.000 0.000 rg"));
    pdf->PDFSetLineColor(0xCBC0FF);
    EXPECT_EQ(pdf->PDFGetLineColor(), QStringLiteral("1.000 0.753 0.796 RG"));
    EXPECT_TRUE(dialogs.messages.empty());

    pdf->PDFSetLineColor(QStringLiteral("red"));
    pdf->PDFSetTextColor(QStringLiteral("red"));
    pdf->PDFSetDrawColor(QStringLiteral("blue"));
    EXPECT_EQ(pdf->PDFGetLineColor(), QStringLiteral("0.000 0.000 0.000 RG"));
    EXPECT_EQ(pdf->PDFGetTextColor(), QStringLiteral("0.000 0.000 0.000 rg"));
    EXPECT_EQ(pdf->PDFGetDrawColor(), QStringLiteral("0.000 0.000 0.000 rg"));
    EXPECT_EQ(dialogs.MessageLog(),
              (QStringList{QStringLiteral("Invalid line color set red.\r\nSetting line color to black. / Line Color - ozkPDF 1.0"),
                           QStringLiteral("Invalid HTMl color setred.\r\nSet color to  black. / Text Color ozkPDF 1.0"),
                           QStringLiteral("Invalid Draw Color set blue.\r\nUsing black. / Draw Color - ozkPDF 1.0")}));

    // What is no colour at all is refused and the colour is kept.
    pdf->PDFSetDrawColor(QVariantList{0, 128, 0});
    // The throw must come before the stored operator changes: green stays, with 128 / 255 written
    // as 0.502.
    EXPECT_THROW(pdf->PDFSetDrawColor(16777216), PdfColorError);
    EXPECT_THROW(pdf->PDFSetDrawColor(QStringLiteral("#00ZZ00")), PdfColorError);
    EXPECT_EQ(pdf->PDFGetDrawColor(), QStringLiteral("0.000 0.502 0.000 rg"));
}

TEST_F(PdfGraphicsTest, LineStylesScaleWithTheUnit) {
    struct Case {
        int unit;
        int style;
        const char* dash;
    };
    // In millimetres 16 and 8 points scale by 72 / 25.4 to 45.35 and 22.68. The expected 45 and 22
    // show that 22.68 is not rounded up.
    for (const Case c : {Case{0, 1, "[16 8 ] 0 d"}, Case{1, 1, "[45 22 ] 0 d"}, Case{0, 2, "[8 7 2 7 ] 0 d"},
                         Case{0, 3, "[8 4 2 4 2 4 ] 0 d"}, Case{0, 0, "[] 0 d"}}) {
        pdf = NewWriter(c.unit);
        pdf->PDFBeginDoc();
        pdf->PDFSetLineStyle(c.style);
        pdf->PDFDrawLine(1, 1, 2, 2);
        EXPECT_EQ(FinishedPageLines().at(1), QByteArray(c.dash));
    }
    EXPECT_TRUE(dialogs.messages.empty());

    pdf = NewWriter();
    pdf->PDFBeginDoc();
    pdf->PDFDrawLine(1, 1, 2, 2);  // before any style: an empty line
    pdf->PDFSetLineStyle(1);
    pdf->PDFSetLineStyle(4);
    pdf->PDFDrawLine(1, 1, 2, 2);
    // Nothing is drawn after this call, so it shows up in the dialogs alone.
    pdf->PDFSetLineStyle(-1);
    const QList<QByteArray> lines = FinishedPageLines();
    EXPECT_EQ(lines.at(1), QByteArray());
    // This is the dash of the second drawing, seven lines after the first one's. It is solid, so
    // the refused style 4 has replaced style 1 instead of leaving it in force.
    EXPECT_EQ(lines.at(8), QByteArray("[] 0 d"));
    EXPECT_EQ(dialogs.MessageLog(),
              (QStringList{QStringLiteral("Line style set incorrectly : 4.\r\nLine style set to solid. / Line Style - ozkPDF 1.0"),
                           QStringLiteral("Line style set incorrectly : -1.\r\nLine style set to solid. / Line Style - ozkPDF 1.0")}));
}

TEST_F(PdfGraphicsTest, DrawModeChoosesStrokeFillOrBoth) {
    pdf = NewWriter();
    pdf->PDFBeginDoc();
    pdf->PDFSetLineWidth(1);
    pdf->PDFSetDrawMode(1);
    pdf->PDFDrawRectangle(10, 20, 30, 40);
    pdf->PDFSetDrawMode(2);
    pdf->PDFDrawRectangle(10, 20, 30, 40);
    pdf->PDFSetDrawMode(7);
    pdf->PDFDrawRectangle(10, 20, 30, 40);
    const QByteArray content = PageContent(Finish());
    // PDF counts y from the bottom of the page: 841.89 - 20 = 821.89 is the top edge, and the
    // negative height draws downwards. Mode 1 sets just the fill colour, mode 2 sets both colours
    // and paints with B, and the refused mode 7 falls back to an outline.
    EXPECT_TRUE(content.contains("%DEBUT_RECT/%\r\n0 g\r\n\r\n10.00 821.89 30.00 -40.00 re f\r\n1.00 w S\r\n"));
    EXPECT_TRUE(content.contains("%DEBUT_RECT/%\r\n0 g\r\n0 G\r\n\r\n10.00 821.89 30.00 -40.00 re B\r\n"));
    EXPECT_TRUE(content.contains("%DEBUT_RECT/%\r\n0 G\r\n\r\n10.00 821.89 30.00 -40.00 re s\r\n"));
    EXPECT_EQ(dialogs.MessageLog(), QStringList{QStringLiteral(
                                        "Draw Mode set incorrectly : 7.\r\nDraw mode set to normal / Object Rectangle - ozkPDF 1.0")});
}
