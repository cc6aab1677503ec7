#include "output/pdf/AfmWidths.h"
#include "output/pdf/FontMetricsCache.h"
#include "output/pdf/PdfErrors.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using output::pdf::CharWidths;
using output::pdf::ParseAfmWidths;
using output::pdf::PdfMetricFormatError;

namespace {

CharWidths Parse(const char* text) { return ParseAfmWidths(QByteArray(text), QStringLiteral("test.afm")); }

}  // namespace

TEST(AfmWidthsTest, ReadsTheCodedCharactersUpToTheFirstUncodedOne) {
    const CharWidths widths = Parse(
        "StartFontMetrics 4.1\r\nFontName Test\r\nStartCharMetrics 4\r\n"
        "C 32 ; WX 250 ; N space ; B 0 0 0 0 ;\r\n"
        "C 65 ; WX 600.7 ; N A ; B 0 0 1 1 ;\r\n"
        "C -1 ; WX 900 ; N Aacute ;\r\n"
        "C 66 ; WX 700 ; N B ;\r\n"
        "EndCharMetrics\r\n");
    EXPECT_EQ(widths.width[32], 250);
    EXPECT_EQ(widths.width[65], 600);  // the whole part
    EXPECT_EQ(widths.width[66], 0);    // after the first uncoded character
    EXPECT_DOUBLE_EQ(widths.Measure("A A", 10), 14.5);
    EXPECT_DOUBLE_EQ(widths.Measure(QByteArray("A\0", 2), 10), 6.0);  // code 0 measures nothing
}

// Codes below the first line's and above the last line's count 0, whatever
// lines between them said; the second word of each piece is read, whatever
// its first.
TEST(AfmWidthsTest, CodesOutsideTheFirstAndLastLineCountZero) {
    const CharWidths widths = Parse(
        "StartCharMetrics\nC 65 ; W0X 600 ; N A\nC 32 ; WX 250 ; N space\nC 90 ; WX 610 ; N Z\n"
        "C 70 ; WX 500 ; N F\nEndCharMetrics\n");
    EXPECT_EQ(widths.width[65], 600);
    EXPECT_EQ(widths.width[32], 0);  // below the first code
    EXPECT_EQ(widths.width[90], 0);  // above the last code (70)
    EXPECT_EQ(widths.width[70], 500);
}

TEST(AfmWidthsTest, MetricsThatNeverEndMeasureNothing) {
    const CharWidths widths = Parse("StartCharMetrics 1\nC 32 ; WX 250 ; N space\n");
    EXPECT_EQ(widths.Measure("   ", 10), 0);
    EXPECT_EQ(Parse("FontName NoMetrics\n").Measure("abc", 10), 0);
}

TEST(AfmWidthsTest, BrokenMetricLinesAreRefused) {
    for (const char* text : {
             "StartCharMetrics 0\nEndCharMetrics\n",          // ends before any character
             "StartCharMetrics 1\nC 300 ; WX 250 ; N x\nEndCharMetrics\n",  // code beyond 255
             "StartCharMetrics 1\nC 0 ; WX 250 ; N x\nEndCharMetrics\n",
             "StartCharMetrics 1\nC x ; WX 250 ; N x\nEndCharMetrics\n",
             "StartCharMetrics 1\nC 32 ; WX wide ; N x\nEndCharMetrics\n",
             "StartCharMetrics 1\nC 32\nEndCharMetrics\n",
             "StartCharMetrics 1\n\nEndCharMetrics\n",
         }) {
        EXPECT_THROW(Parse(text), PdfMetricFormatError) << text;
    }
}

TEST(FontMetricsCacheTest, ReadsEachFileOnceAndReportsMissingOnes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("F.afm"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("StartCharMetrics 1\nC 32 ; WX 250 ; N space\nEndCharMetrics\n");
    file.close();

    output::pdf::FontMetricsCache cache;
    EXPECT_EQ(cache.Widths(path).width[32], 250);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(cache.Widths(path).width[32], 250);  // cached: the file is not read again
    EXPECT_THROW(cache.Widths(dir.filePath(QStringLiteral("G.afm"))), output::pdf::PdfMetricFileMissing);
}
