/*
 * Checks how text is broken into lines for a cell and how the writer draws those lines with their
 * frames, fills and links. The wrapping tests call WrapCellText directly; the others draw on an
 * open page in a 10-point font, finish the file and compare what its content stream holds. A
 * finished writer cannot be used again, so loops begin each round with a new one. Positions are
 * given from the top of the page, but PDF counts from the bottom: on these 841.89-point pages, 100
 * points down is written as 741.89.
 */
#include "PdfTestSupport.h"

#include "output/pdf/CellWrap.h"
#include "output/pdf/FontMetricsCache.h"
#include "output/pdf/PdfErrors.h"

using namespace pdf_test;

namespace {

// The lines a text wraps to in Helvetica at 10 points.
QList<QByteArray> Wrap(const QByteArray& text, double limit, QList<bool>* brokenInWord = nullptr) {
    output::pdf::FontMetricsCache cache;
    const auto& widths = cache.Widths(CoreFontFolder() + QStringLiteral("/Helvetica.afm"));
    QList<QByteArray> lines;
    for (const output::pdf::CellLineSpan& span : output::pdf::WrapCellText(text, limit, widths, 10)) {
        lines << text.mid(span.start, span.length);
        if (brokenInWord) *brokenInWord << span.brokenInWord;
    }
    return lines;
}

QList<QByteArray> Matching(const QList<QByteArray>& lines, const char* ending) {
    QList<QByteArray> found;
    for (const QByteArray& line : lines) {
        if (line.endsWith(ending)) found << line;
    }
    return found;
}

}  // namespace

TEST(CellWrapTest, BreaksAtSpacesBetweenCharactersAndAtLineBreaks) {
    QList<bool> broken;
    EXPECT_EQ(Wrap("Hello world", 194), QList<QByteArray>{"Hello world"});
    // At 10 points Hello is 22.78 wide, the space 2.78 and world 23.89: 49.45 together, over the
    // limit of 34. The space at the break belongs to neither line.
    EXPECT_EQ(Wrap("Hello world", 34), (QList<QByteArray>{"Hello", "world"}));
    // A W is 9.44 wide: three take 28.32, a fourth would make 37.76. The flag marks lines cut
    // inside a word; the last line ends with the text, so its flag is false.
    EXPECT_EQ(Wrap("WWWWWWWW", 34, &broken), (QList<QByteArray>{"WWW", "WWW", "WW"}));
    EXPECT_EQ(broken, (QList<bool>{true, true, false}));
    EXPECT_EQ(Wrap("ab", 0), (QList<QByteArray>{"a", "b", ""}));  // at least one character a line
    EXPECT_EQ(Wrap("Hello\r\nworld", 194), (QList<QByteArray>{"Hello", "world"}));
    EXPECT_EQ(Wrap("Hello\r\n", 194), QList<QByteArray>{"Hello"});
    EXPECT_EQ(Wrap("", 194), QList<QByteArray>{""});
}

class PdfCellTest : public PdfWriterTest {
protected:
    void SetUp() override {
        PdfWriterTest::SetUp();
        pdf = NewWriter();
        pdf->PDFBeginDoc();
        pdf->PDFSetFont(0, 10, 0);
    }
};

TEST_F(PdfCellTest, OneLineCellStartsTwoCellMarginsIn) {
    pdf->PDFCell(QStringLiteral("Hello world"), 50, 100, 200, 12);
    // The box starts one 3-point margin left of the given x, so it ends at 50 - 3 + 200 = 247. The
    // text begins two margins into the box, at 47 + 6 = 53, and its baseline lies 9 points below
    // the cell's top: 841.89 - 109 = 732.89.
    EXPECT_EQ(pdf->PDFGetX(), 247);
    EXPECT_EQ(pdf->PDFGetY(), 112);
    EXPECT_EQ(FinishedPageLines(), (QList<QByteArray>{"%DEBUT_CELL/%", "0 G", "0 g", "q 0 g ", "BT", "/F5 10 Tf",
                                                      "53.00 732.89 Td", "(Hello world) Tj", "ET", "Q", "%FIN_CELL/%"}));
}

TEST_F(PdfCellTest, WrappedLinesGoDownOneLineHeightEach) {
    pdf->PDFCell(QStringLiteral("Hello world"), 50, 100, 40, 12);
    pdf->PDFCell(QStringLiteral("WWWWWWWW"), 50, 200, 40, 12);
    const QList<QByteArray> lines = FinishedPageLines();
    // The baselines within a cell are 12 points apart. The first two lines of W were cut inside a
    // word and start at 56, one margin further right than the others at 53.
    EXPECT_EQ(Matching(lines, " Td"), (QList<QByteArray>{"53.00 732.89 Td", "53.00 720.89 Td", "56.00 632.89 Td",
                                                         "56.00 620.89 Td", "53.00 608.89 Td"}));
    EXPECT_EQ(Matching(lines, " Tj"), (QList<QByteArray>{"(Hello) Tj", "(world) Tj", "(WWW) Tj", "(WWW) Tj", "(WW) Tj"}));
}

TEST_F(PdfCellTest, FrameSpreadsOverTheLinesAndLetterCodesGoOnEveryLine) {
    struct Case {
        int border;
        QList<int> segmentsPerLine;  // sides drawn on each of the three lines
    };
    // Code 1 frames the cell as a whole: left and right on each line, the top on the first and the
    // bottom on the last, hence 3, 2, 3. Codes 2 to 5 each name one side, and their digits
    // combine: 45 draws two sides on every line, 2345 four. 6 names no side.
    for (const Case& c : {Case{1, {3, 2, 3}}, Case{45, {2, 2, 2}}, Case{2345, {4, 4, 4}}, Case{6, {0, 0, 0}},
                          Case{0, {0, 0, 0}}}) {
        pdf->PDFSetBorder(c.border);
        pdf->PDFCell(QStringLiteral("Hello big world"), 50, 100, 40, 12);
        const QList<QByteArray> lines = ContentLines(PageContent(Finish()));
        QList<int> segments;
        // The strokes of one line are joined by bare carriage returns and so stay in one entry of
        // ContentLines, where counting the operators gives the number of sides. A line without
        // sides leaves no entry, hence the padding with zeros below.
        for (const QByteArray& line : lines) {
            if (line.contains(" l S")) segments << static_cast<int>(line.count(" l S"));
        }
        while (segments.size() < 3) segments << 0;
        EXPECT_EQ(segments, c.segmentsPerLine) << c.border;
        pdf = NewWriter();
        pdf->PDFBeginDoc();
        pdf->PDFSetFont(0, 10, 0);
    }

    // The frame's top is on the first line only, its bottom on the last.
    pdf->PDFSetBorder(1);
    pdf->PDFCell(QStringLiteral("Hello big world"), 50, 100, 40, 12);
    QList<QByteArray> sides;
    for (const QByteArray& line : ContentLines(PageContent(Finish()))) {
        if (line.contains(" l S")) sides << line;
    }
    ASSERT_EQ(sides.size(), 3);
    EXPECT_TRUE(sides[0].contains("47.00 741.89 m 87.00 741.89 l S"));   // top
    EXPECT_TRUE(sides[2].contains("47.00 705.89 m 87.00 705.89 l S"));   // bottom
    pdf = NewWriter();
    pdf->PDFBeginDoc();
    pdf->PDFSetFont(0, 10, 0);

    // A one-line framed cell has all four sides, filled box first.
    pdf->PDFSetBorder(1);
    pdf->PDFSetFill(true);
    pdf->PDFCell(QStringLiteral("Hello world"), 50, 100, 200, 12);
    // The fill has to come before the strokes: PDF paints in the order of the stream, and a later
    // fill would cover part of them.
    EXPECT_TRUE(FinishedPageLines().contains(
        "47.00 741.89 200.00 -12.00 re f\r47.00 741.89 m 47.00 729.89 l S\r47.00 741.89 m 247.00 741.89 l S \r"
        "247.00 741.89 m 247.00 729.89 l S \r47.00 729.89 m 247.00 729.89 l S \r"));
}

TEST_F(PdfCellTest, AlignmentMovesTheTextAndJustifiedCellsResetWordSpacing) {
    struct Case {
        int alignment;
        const char* td;
    };
    // 2 is right, 0 centre and 1 left. Right-aligned, the 49.45 points of text start at 195 and
    // end at 244.45, just inside the box's right edge at 247.
    for (const Case c : {Case{2, "195.00 732.89 Td"}, Case{0, "123.00 732.89 Td"}, Case{1, "53.00 732.89 Td"}}) {
        pdf->PDFSetAlignement(c.alignment);
        pdf->PDFCell(QStringLiteral("Hello world"), 50, 100, 200, 12);
        EXPECT_EQ(Matching(FinishedPageLines(), " Td"), QList<QByteArray>{c.td});
        pdf = NewWriter();
        pdf->PDFBeginDoc();
        pdf->PDFSetFont(0, 10, 0);
    }

    pdf->PDFSetAlignement(3);
    EXPECT_EQ(pdf->PDFGetAlignement(), QStringLiteral("Left"));
    pdf->PDFCell(QStringLiteral("a b c"), 50, 100, 200, 12);
    const QList<QByteArray> lines = FinishedPageLines();
    // The text is 21.68 points wide and is stretched to 191: (191 - 21.68) / 2 spaces = 84.66 for
    // each space. Word spacing stays in force until it is changed, so without the closing 0 Tw,
    // text drawn later on the page would be spread too.
    EXPECT_EQ(Matching(lines, " Tw"), (QList<QByteArray>{"84.660 Tw", "0 Tw"}));
    EXPECT_EQ(lines.at(lines.size() - 2), QByteArray("0 Tw"));

    pdf = NewWriter();
    pdf->PDFSetAlignement(5);
    EXPECT_EQ(dialogs.MessageLog(), QStringList{QStringLiteral(
                                        "Invalid alignment set. : 5.\r\nUsing left alignment. / Alignment - ozkPDF 1.0")});
}

// A line's room is the cell's width in points less a cell margin each side,
// whatever the font size and the unit, so no text runs past its cell.
TEST_F(PdfCellTest, LinesFitTheCellAtEverySizeAndUnit) {
    struct Case {
        int unit;
        int size;
        double width;
        QList<QByteArray> lines;
    };
    // The margins are 3 points in either unit. At size 5 two greetings take 50.84 of the 54 points
    // and three would take 76.96. In the last case 15 mm are 42.52 points, and less 6 that is too
    // little for the 49.45 of the whole text.
    const Case cases[] = {
        {0, 20, 200, {"(Hello world) Tj"}},                                             // 98.9 of 194 points
        {0, 5, 60, {"(Hello world Hello world) Tj", "(Hello world) Tj"}},               // 54 points of room
        {1, 10, 30, {"(Hello world) Tj"}},                                              // 30 mm: 79 points
        {1, 10, 15, {"(Hello) Tj", "(world) Tj"}},                                      // 15 mm: 36.5 points
    };
    for (const Case& c : cases) {
        pdf = NewWriter(c.unit);
        pdf->PDFBeginDoc();
        pdf->PDFSetFont(0, c.size, 0);
        const QString text = c.size == 5 ? QStringLiteral("Hello world Hello world Hello world") : QStringLiteral("Hello world");
        pdf->PDFCell(text, 10, 10, c.width, 12);
        EXPECT_EQ(Matching(FinishedPageLines(), " Tj"), c.lines) << "unit " << c.unit << ", size " << c.size;
    }
}

TEST_F(PdfCellTest, LineBreaksEndLinesAndAreNotDrawn) {
    pdf->PDFCell(QStringLiteral("Hello\r\nworld\r\n"), 50, 100, 200, 12);
    EXPECT_EQ(Matching(FinishedPageLines(), " Tj"), (QList<QByteArray>{"(Hello) Tj", "(world) Tj"}));
}

TEST_F(PdfCellTest, CellWithoutAFontSizeIsRefusedBeforeDrawing) {
    pdf->PDFSetFont(0, 0, 0);
    EXPECT_THROW(pdf->PDFCell(QStringLiteral("x"), 50, 100, 200, 12), output::pdf::PdfFontSizeError);
    // Not even the cell's opening marker may have reached the page.
    EXPECT_TRUE(FinishedPageLines().isEmpty());
}

TEST_F(PdfCellTest, CellLinkCoversEveryLineUnderlined) {
    pdf->PDFCell(QStringLiteral("Hello world"), 50, 100, 40, 12, QStringLiteral("https://e.org"));
    const QByteArray file = Finish();
    const QList<QByteArray> lines = ContentLines(PageContent(file));
    EXPECT_EQ(Matching(lines, " re f").size(), 2);
    EXPECT_EQ(file.count("/URI (https://e.org)"), 2);
    // The first line's area: its text (Hello, 22.78 points) as high as the font, around the line's middle.
    EXPECT_TRUE(file.contains("/Rect [53 740.89 75.78 730.89]"));
    ExpectReadable(outPath, 1, QStringLiteral("595.28 x 841.89 pts"));
}

TEST_F(PdfCellTest, DirectLinkDrawsItsTextUnderlinedAndLinksToIt) {
    pdf->PDFLink(10, 20, QStringLiteral("site"), QString());
    const QByteArray file = Finish();
    // The text is 15.56 points wide, and the link area takes it as 16, from 10 to 26. With the
    // target left empty, the text itself becomes the URI.
    EXPECT_TRUE(file.contains("/Rect [10 821.89 26 811.89] /Border [0 0 0] /A <</S /URI /URI (site)>>>>"));
    const QList<QByteArray> lines = ContentLines(PageContent(file));
    EXPECT_EQ(lines.first(), QByteArray("%DEBUT_LINK/%"));
    EXPECT_EQ(Matching(lines, " Tj"), QList<QByteArray>{"(site) Tj"});
    EXPECT_EQ(Matching(lines, " re f").size(), 1);
}

TEST_F(PdfCellTest, LinksBelongToThePageTheyWereMadeOn) {
    pdf->PDFEndPage();
    pdf->PDFNewPage();
    pdf->PDFDrawRectangle(10, 20, 30, 40, QStringLiteral("https://e.org/2"));
    const QByteArray file = Finish();
    // Page objects 8 (page 1) and 9 (page 2).
    EXPECT_TRUE(file.contains("8 0 obj\r\n<< /Type /Page\r\n/Parent 6 0 R\r\n/MediaBox [ 0 0 595.28 841.89]\r\n"
                              "/Resources 7 0 R\r\n/Contents 2 0 R\r\n"));
    // On page 1 /Contents follows /Resources directly, so no /Annots entry stands between them;
    // page 2 has one there.
    EXPECT_TRUE(file.contains("9 0 obj\r\n<< /Type /Page\r\n/Parent 6 0 R\r\n/MediaBox [ 0 0 595.28 841.89]\r\n"
                              "/Resources 7 0 R\r\n/Annots [<</Type /Annot"));
    ExpectReadable(outPath, 2, QStringLiteral("595.28 x 841.89 pts"));
}
