/*
 * Covers what is configured around a document: unit, page size, orientation, margins, layout, file
 * name and the folder of font metrics. Most tests set a value on a bare writer and read it
 * straight back, without beginning a document. Values out of range are replaced by a fallback and
 * reported in a dialog, so those tests check both the resulting state and the exact message.
 */
#include "PdfTestSupport.h"

#include "output/pdf/AfmFolder.h"

using namespace pdf_test;
using output::ozkPDF;

class PdfSetupTest : public PdfWriterTest {};

TEST_F(PdfSetupTest, ANewWriterHasTheDefaults) {
    // Built directly and not through NewWriter, so that no helper has changed a setting before it
    // is read.
    ozkPDF writer;
    EXPECT_EQ(writer.PDFGetUnit(), QStringLiteral("cm"));
    EXPECT_DOUBLE_EQ(writer.PDFGetPageWidth(), 595.28);
    EXPECT_DOUBLE_EQ(writer.PDFGetPageHeight(), 841.89);
    EXPECT_EQ(writer.PDFGetLeftMargin(), 1);
    EXPECT_EQ(writer.PDFGetTopMargin(), 1);
    EXPECT_EQ(writer.PDFGetRightMargin(), 1);
    EXPECT_EQ(writer.PDFGetBottomMargin(), 1);
    EXPECT_EQ(writer.PDFGetCellMargin(), 3);
    EXPECT_EQ(writer.PDFGetX(), 1);
    EXPECT_EQ(writer.PDFGetY(), 1);
    // There is no page yet, and the count says so with -1 rather than 0.
    EXPECT_EQ(writer.PDFNbPage(), -1);
    EXPECT_FALSE(writer.PDFGetLayoutMode().has_value());
    // The initial black has the short one-component form; a colour setter stores three components,
    // as in "0.000 0.000 0.000 rg".
    EXPECT_EQ(writer.PDFGetTextColor(), QStringLiteral("0 g"));
    EXPECT_EQ(writer.PDFGetLineColor(), QStringLiteral("0 G"));
    EXPECT_EQ(writer.PDFGetDrawColor(), QStringLiteral("0 g"));
    EXPECT_EQ(writer.PDFGetAlignement(), QStringLiteral("Left"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PdfSetupTest, UnitsChangeTheFactorButNotWhatIsStored) {
    ozkPDF writer;
    writer.PDFSetUnit(0);
    EXPECT_EQ(writer.PDFGetUnit(), QStringLiteral("pt"));
    // The stored number keeps its value while its meaning changes: the margin of 1 centimetre is
    // now 1 point.
    EXPECT_EQ(writer.PDFGetLeftMargin(), 1);
    EXPECT_EQ(writer.PDFGetCellMargin(), 3);
    writer.PDFSetUnit(1);
    EXPECT_EQ(writer.PDFGetUnit(), QStringLiteral("mm"));
    EXPECT_TRUE(dialogs.messages.empty());

    // The unit was millimetres before this call. A bad value moves the writer to centimetres
    // instead of keeping the earlier unit.
    writer.PDFSetUnit(7);
    EXPECT_EQ(writer.PDFGetUnit(), QStringLiteral("cm"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Incorrect Unit of Measure : 7.\r\nUsing centimeter "));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Error in measurement unit - ozkPDF 1.0"));
    EXPECT_EQ(dialogs.messages[0].style, platform::vbCritical);
}

TEST_F(PdfSetupTest, PageFormatsBySlotTypeAndValue) {
    ozkPDF writer;
    // The type is spelled out because the variant's type decides how the argument is understood,
    // not just its value.
    writer.PDFFormatPage(int32_t{4});  // the caller's size: none given yet
    EXPECT_EQ(writer.PDFGetPageWidth(), 0);
    writer.PDFSetCallerPageSize(612, 792);
    writer.PDFFormatPage(int32_t{4});
    EXPECT_EQ(writer.PDFGetPageWidth(), 612);
    EXPECT_EQ(writer.PDFGetPageHeight(), 792);

    writer.PDFFormatPage(int32_t{3});
    EXPECT_DOUBLE_EQ(writer.PDFGetPageWidth(), 516.24);
    writer.PDFFormatPage(QVariantList{200.0, 300.0});
    EXPECT_EQ(writer.PDFGetPageWidth(), 200);
    EXPECT_EQ(writer.PDFGetPageHeight(), 300);
    EXPECT_TRUE(dialogs.messages.empty());

    // Only a 32-bit integer is a format number; anything else falls back to A4.
    writer.PDFFormatPage(QVariant::fromValue<qint16>(4));
    EXPECT_DOUBLE_EQ(writer.PDFGetPageWidth(), 595.28);
    writer.PDFFormatPage(int32_t{9});
    EXPECT_DOUBLE_EQ(writer.PDFGetPageHeight(), 841.89);
    EXPECT_EQ(dialogs.MessageLog(),
              (QStringList{QStringLiteral("Format page set incorrectly : 4.\r\nFormat page set to A4 / Format Page - ozkPDF 1.0"),
                           QStringLiteral("Format page set incorrectly : 9.\r\nFormat page set to A4. / Format Page - ozkPDF 1.0")}));
}

TEST_F(PdfSetupTest, OrientationSwapsRoundedSizesEachTime) {
    ozkPDF writer;
    // The sizes are rounded as they change places: 595.28 by 841.89 becomes 842 by 595. The call
    // does not look at the present orientation, so repeating it turns the page back to upright.
    writer.PDFOrientation(0);
    EXPECT_EQ(writer.PDFGetPageWidth(), 842);
    EXPECT_EQ(writer.PDFGetPageHeight(), 595);
    writer.PDFOrientation(0);
    EXPECT_EQ(writer.PDFGetPageWidth(), 595);
    EXPECT_EQ(writer.PDFGetPageHeight(), 842);
    // The bad value is reported and the upright size stays.
    writer.PDFOrientation(5);
    EXPECT_EQ(writer.PDFGetPageWidth(), 595);
    EXPECT_EQ(dialogs.MessageLog(), QStringList{QStringLiteral(
                                        "Orientation set incorrectly: 5.\r\nOrientation set to portrait. / Error in orientation - ozkPDF 1.0")});
}

TEST_F(PdfSetupTest, MarginsRoundHalfToEvenAndDefaultToLeftAndTop) {
    ozkPDF writer;
    // The right margin takes the left one's value and the bottom margin the top one's when they
    // are not given.
    writer.PDFSetMargins(2, 3);
    EXPECT_EQ(writer.PDFGetRightMargin(), 2);
    EXPECT_EQ(writer.PDFGetBottomMargin(), 3);
    // Both ties go to the even number: 2.5 down to 2, 3.5 up to 4.
    writer.PDFSetLeftMargin(2.5);
    EXPECT_EQ(writer.PDFGetLeftMargin(), 2);
    writer.PDFSetLeftMargin(3.5);
    EXPECT_EQ(writer.PDFGetLeftMargin(), 4);
    writer.PDFSetCellMargin(-0.5);
    EXPECT_EQ(writer.PDFGetCellMargin(), 0);
}

TEST_F(PdfSetupTest, LayoutModeOutsideItsRangeBecomesSinglePage) {
    ozkPDF writer;
    writer.PDFSetLayoutMode(3);
    EXPECT_EQ(writer.PDFGetLayoutMode(), 3);
    writer.PDFSetLayoutMode(-1);
    // Zero is a real mode here and differs from the empty value a new writer returns.
    EXPECT_EQ(writer.PDFGetLayoutMode(), 0);
    EXPECT_EQ(dialogs.MessageLog(), QStringList{QStringLiteral(
                                        "Layout incorrect : -1.\r\nLayout will be set to simple single page. / Layout Mode - ozkPDF 1.0")});
}

TEST_F(PdfSetupTest, FileNameCreatesTheFileOnlyWhenTheDocumentEnds) {
    ozkPDF writer;
    writer.PDFFileName(outPath);
    EXPECT_EQ(writer.PDFGetFileName(), outPath);
    EXPECT_FALSE(QFile::exists(outPath));  // written beside it until the end
    // The shortest complete sequence: beginning the document opens a page, which is ended before
    // the document is.
    writer.PDFBeginDoc();
    writer.PDFEndPage();
    writer.PDFEndDoc();
    EXPECT_TRUE(ReadFile(outPath).startsWith("%PDF-1.3\r\n"));
}

TEST_F(PdfSetupTest, MetricFolderListsAfmFilesInSortedOrder) {
    const QString folder = root.filePath(QStringLiteral("fonts"));
    // The extension is accepted in either case but must come last, which rules out "c.afm.bak".
    for (const char* name : {"b.afm", "A.AFM", "c.afm.bak", "notes.txt", "Courier-Bold.afm", "Courier.afm"}) {
        WriteFile(folder + QLatin1Char('/') + QLatin1String(name), "x");
    }
    QStringList names;
    for (const output::pdf::AfmFile& file : output::pdf::ListAfmFolder(folder)) names << file.fontName;
    // Sorting ignores case, or "b" would come after "Courier". It also compares names without
    // their extension: with it, "Courier-Bold.afm" would precede "Courier.afm", since a hyphen
    // sorts before a full stop.
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("Courier"),
                                  QStringLiteral("Courier-Bold")}));
    EXPECT_TRUE(output::pdf::ListAfmFolder(root.filePath(QStringLiteral("missing"))).isEmpty());
    EXPECT_EQ(output::pdf::ListAfmFolder(CoreFontFolder()).size(), 14);

    // A folder without metric files changes nothing.
    pdf = NewWriter();
    pdf->PDFLoadAfm(root.filePath(QStringLiteral("db")));
    // A Helvetica space is 278 thousandths wide, so 2.78 at size 10 means the metrics are still
    // there after loading the folder without any.
    EXPECT_NEAR(pdf->PDFGetStringWidth(QStringLiteral(" "), QStringLiteral("Helvetica"), 10), 2.78, 1e-9);
}

// The program folder is the default metric folder: the build puts the
// core fonts' metrics there.
TEST_F(PdfSetupTest, ProgramFolderMetricsServeANewWriter) {
    for (const output::pdf::AfmFile& file : output::pdf::ListAfmFolder(CoreFontFolder())) {
        // QFile::copy does not overwrite, so metrics already in the program folder stay as they
        // are. The copying comes before the writer is created, so the files are there whenever it
        // reads them.
        QFile::copy(file.path, ProgramFile(file.fontName + QStringLiteral(".afm")));
    }
    ozkPDF writer;
    // Two spaces of 2.78 each, measured without any call to PDFLoadAfm.
    EXPECT_NEAR(writer.PDFGetStringWidth(QStringLiteral("  "), QStringLiteral("Helvetica"), 10), 5.56, 1e-9);
}
