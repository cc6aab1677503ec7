/*
 * Checks whole PDF files: the numbering of their objects, the cross-reference table, page sizes,
 * catalog, document information, bookmarks and link annotations, and what happens to the target
 * file when an export fails. Apart from the first test, which spells out the full call sequence,
 * most tests take a writer from NewWriter, choose their options before PDFBeginDoc, draw, and let
 * Finish end the document and hand back its bytes. Expected object numbers depend on how many
 * pages, images and bookmarks come before them, so adding one to a test moves the numbers after
 * it.
 */
#include "PdfTestSupport.h"

#include "output/pdf/AfmFolder.h"
#include "output/pdf/PdfErrors.h"

#include <QDir>
#include <QFile>

using namespace pdf_test;
using output::ozkPDF;

namespace {

// The page export's one-page file, as its layout prescribes it, around a
// JPEG of 794 x 1123 pixels.
QByteArray ExpectedOnePageFile(const QByteArray& jpeg) {
    // Each line gets a CRLF, and those two bytes count in the offsets of the table at the end: the
    // 8 characters of the header put object 1 at byte 10. Changing the length of a line therefore
    // shifts the offset of each object after it.
    QByteArray text;
    const auto line = [&](const QByteArray& l) { text += l + "\r\n"; };
    line("%PDF-1.3");
    for (const char* l : {"1 0 obj", "<<", "/Producer ()", "/Author ()", "/CreationDate (D:20240309140507)",
                          "/Creator ()", "/Keywords ()", "/Subject ()", "/Title ()", "/ModDate ()", ">>", "endobj", ""}) {
        line(l);
    }
    for (const char* l : {"2 0 obj", "<< /Length 3 0 R", " >>", "stream", "q",
                          "595.00 0 0 842.00 0.00 0.00 cm /ImgJPEG1 Do Q", "endstream", "endobj", "", "3 0 obj", "50",
                          "endobj", "", "4 0 obj", "<< /Type /Pages", "/Kids [", "7 0 R", "]", "/Count 1", ">>",
                          "endobj", "", "5 0 obj", "<< /ProcSet [ /PDF /Text /ImageC]", "/XObject << ",
                          "/ImgJPEG1 6 0 R", ">>", "/Font << ", ">>", ">>", "endobj", "", "6 0 obj",
                          "<</Type /XObject", "/Subtype /Image", "/Filter [/DCTDecode ]", "/Width 794",
                          "/Height 1123", "/ColorSpace /DeviceRGB", "/BitsPerComponent 8", "/Length 20000",
                          "/Name /ImgJPEG1>>", "stream"}) {
        line(l);
    }
    // The CRLF after the image bytes is not part of their /Length of 20000.
    line(jpeg);
    // PDF asks for cross-reference entries of exactly 20 bytes, here 18 characters and the CRLF.
    // /Size is 9 because it counts object 0 as well. The number under startxref is the byte at
    // which the table begins: object 8 starts at 20790 and is 108 bytes long, which gives 20898.
    for (const char* l : {"endstream", "endobj", "", "7 0 obj", "<< /Type /Page", "/Parent 4 0 R",
                          "/MediaBox [ 0 0 595 842]", "/Resources 5 0 R", "/Contents 2 0 R", ">>", "endobj", "",
                          "8 0 obj", "<<", "/Type /Catalog", "/Pages 4 0 R", "/OpenAction [7 0 R /Fit]",
                          "/PageLayout /SinglePage", ">>", "endobj", "", "xref", "0 9", "0000000000 65535 f",
                          "0000000010 00000 n", "0000000161 00000 n", "0000000272 00000 n", "0000000295 00000 n",
                          "0000000364 00000 n", "0000000472 00000 n", "0000020675 00000 n", "0000020790 00000 n",
                          "trailer", "<< /Size 9", "/Root 8 0 R", "/Info 1 0 R", ">>", "startxref", "20898", "",
                          "%%EOF"}) {
        line(l);
    }
    return text;
}

}  // namespace

class PdfDocumentTest : public PdfWriterTest {};

// The page export's call sequence, on a JPEG padded to 20,000 bytes. The
// program folder holds the core fonts' metrics, as it does for the program:
// a file without text has no font objects.
TEST_F(PdfDocumentTest, OnePageImageFileMatchesTheLayoutByteForByte) {
    for (const output::pdf::AfmFile& font : output::pdf::ListAfmFolder(CoreFontFolder())) {
        ASSERT_TRUE(QFile::copy(font.path, ProgramFile(font.fontName + QStringLiteral(".afm"))));
    }
    const QByteArray plain = MakeJpeg(794, 1123, 3, false, 50);
    // An encoder may give a JPEG of another length elsewhere; padding it to a fixed 20,000 bytes
    // keeps the expected offsets and /Length valid.
    const QByteArray jpeg = PadJpeg(plain, 20000);
    ASSERT_EQ(jpeg.size(), 20000) << "made " << plain.size() << " bytes";
    const QString jpegPath = WriteJpeg(ProgramFile(QStringLiteral("temp/pdf.jpg")), jpeg);

    // The fixed clock gives the /CreationDate that ExpectedOnePageFile spells out; the real time
    // would differ on each run.
    ozkPDF writer([] { return FixedCreationDate(); });
    // These whole numbers reach /MediaBox as 595 x 842, where the portrait pages of the other
    // tests get 595.28 x 841.89.
    writer.PDFSetCallerPageSize(595, 842);
    writer.PDFFileName(outPath);
    writer.PDFSetLayoutMode(0);
    writer.PDFFormatPage(int32_t{4});
    writer.PDFSetUnit(0);
    writer.PDFBeginDoc();
    writer.PDFImage(jpegPath, 0, 0, 595, 842, QString());
    writer.PDFEndPage();
    writer.PDFEndDoc();

    const QByteArray file = ReadFile(outPath);
    EXPECT_EQ(file, ExpectedOnePageFile(jpeg));
    ExpectConsistentXref(file);
    ExpectReadable(outPath, 1, QStringLiteral("595 x 842 pts"));
    // The message and the viewer stay off unless PDFConfirm and PDFView ask for them.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(processes.opened.isEmpty());
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.pdf")});  // no scratch file left
}

TEST_F(PdfDocumentTest, TwoPagesNumberContentsPagesAndCatalogInOrder) {
    const QString jpeg = WriteJpeg(QStringLiteral("a.jpg"), MakeJpeg(64, 48));
    pdf = NewWriter();
    pdf->PDFBeginDoc();
    // PDFBeginDoc has already opened page 1; PDFNewPage is for the pages after it.
    EXPECT_EQ(pdf->PDFNbPage(), 1);
    pdf->PDFImage(jpeg, 10, 10, 64, 48, QString());
    pdf->PDFEndPage();
    pdf->PDFNewPage();
    EXPECT_EQ(pdf->PDFPageNumber(), 2);
    const QByteArray file = Finish();
    EXPECT_EQ(pdf->PDFNbPage(), 2);

    // Object 1 is the document information. Each page then takes two numbers, its stream and the
    // length of that stream (2 and 3, 4 and 5), followed by the page tree 6, the resources 7, the
    // image 8, the page objects 9 and 10 and the catalog 11. That makes /Size 12, with object 0
    // counted.
    EXPECT_TRUE(file.contains("6 0 obj\r\n<< /Type /Pages\r\n/Kids [\r\n9 0 R\r\n10 0 R\r\n]\r\n/Count 2\r\n"));
    EXPECT_TRUE(file.contains("8 0 obj\r\n<</Type /XObject"));
    EXPECT_TRUE(file.contains("9 0 obj\r\n<< /Type /Page\r\n/Parent 6 0 R\r\n/MediaBox [ 0 0 595.28 841.89]\r\n"
                              "/Resources 7 0 R\r\n/Contents 2 0 R\r\n"));
    EXPECT_TRUE(file.contains("10 0 obj\r\n<< /Type /Page\r\n/Parent 6 0 R\r\n/MediaBox [ 0 0 595.28 841.89]\r\n"
                              "/Resources 7 0 R\r\n/Contents 4 0 R\r\n"));
    EXPECT_TRUE(file.contains("11 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages 6 0 R\r\n/OpenAction [9 0 R /Fit]\r\n"));
    EXPECT_TRUE(file.contains("<< /Size 12\r\n/Root 11 0 R\r\n"));
    // Page 2 has no drawing: its stream is empty.
    EXPECT_TRUE(file.contains("4 0 obj\r\n<< /Length 5 0 R\r\n >>\r\nstream\r\nendstream\r\nendobj\r\n\r\n"
                              "5 0 obj\r\n0\r\nendobj\r\n"));
    ExpectConsistentXref(file);
    ExpectReadable(outPath, 2, QStringLiteral("595.28 x 841.89 pts"));
}

TEST_F(PdfDocumentTest, PageSizesFollowTheirSlots) {
    pdf = NewWriter();
    pdf->PDFFormatPage(int32_t{1});  // page 1: A3
    pdf->PDFBeginDoc();
    pdf->PDFEndPage();
    // Set between two pages, the orientation takes effect on the next page and leaves the ended
    // one as it is.
    pdf->PDFOrientation(0);  // page 2: A3 landscape
    pdf->PDFNewPage();
    pdf->PDFEndPage();
    pdf->PDFNewPage();  // page 3 keeps page 2's size
    const QByteArray file = Finish();
    EXPECT_TRUE(file.contains("/MediaBox [ 0 0 841.89 1190.55]"));
    EXPECT_EQ(file.count("/MediaBox [ 0 0 1191 842]"), 2);
    ExpectReadable(outPath, 3, QStringLiteral("841.89 x 1190.55 pts"));
}

TEST_F(PdfDocumentTest, CatalogWritesOpenActionLayoutAndViewerPreferences) {
    struct Case {
        int zoom;
        int layout;
        const char* expected;
    };
    // Zoom codes 0 to 2 choose a view, while 150 is a percentage, written as the factor 1.50.
    // Layout 3 writes no /PageLayout, so the dictionary closes right after /OpenAction.
    const Case cases[] = {
        {0, 0, "/OpenAction [6 0 R /Fit]\r\n/PageLayout /SinglePage\r\n"},
        {1, 1, "/OpenAction [6 0 R /FitH null]\r\n/PageLayout /OneColumn\r\n"},
        {2, 2, "/OpenAction [6 0 R /XYZ null null 1]\r\n/PageLayout /TwoColumnLeft\r\n"},
        {150, 3, "/OpenAction [6 0 R /XYZ null null 1.50]\r\n>>"},
    };
    for (const Case& c : cases) {
        pdf = NewWriter();
        pdf->PDFSetZoomMode(c.zoom);
        pdf->PDFSetLayoutMode(c.layout);
        pdf->PDFBeginDoc();
        EXPECT_TRUE(Finish().contains(c.expected)) << c.expected;
    }

    pdf = NewWriter();
    EXPECT_FALSE(pdf->PDFGetZoomMode().has_value());
    pdf->PDFSetViewerPreferences(123);
    pdf->PDFUseThumbs(true);
    pdf->PDFBeginDoc();
    EXPECT_TRUE(Finish().contains("/PageMode /UseThumbs\r\n/ViewerPreferences<<\r\n/HideMenubar true\r\n"
                                  "/HideToolbar true\r\n/HideWindowUI true\r\n>>\r\n>>\r\nendobj"));
    ExpectReadable(outPath, 1, QStringLiteral("595.28 x 841.89 pts"));
}

TEST_F(PdfDocumentTest, InfoValuesAreEscapedStrings) {
    pdf = NewWriter();
    pdf->PDFTitle(QStringLiteral("Sales (2024) \\ draft"));
    pdf->PDFAuthor(QStringLiteral("J\u00fcrgen"));
    pdf->PDFBeginDoc();
    const QByteArray file = Finish();
    EXPECT_TRUE(file.contains("/Title (Sales \\(2024\\) \\\\ draft)\r\n"));
    EXPECT_TRUE(file.contains("/Author (J\xFCrgen)\r\n"));
    ExpectReadable(outPath, 1, QStringLiteral("595.28 x 841.89 pts"));
    if (const auto info = RunTool(QStringLiteral("pdfinfo"), {outPath})) {
        EXPECT_TRUE(info->output.contains("Sales (2024) \\ draft")) << info->output.constData();
    }
}

TEST_F(PdfDocumentTest, BookmarksLinkSiblingsChildrenAndTheRoot) {
    pdf = NewWriter();
    pdf->PDFUseOutlines(true);
    pdf->PDFBeginDoc();
    // The arguments are title, level and y, and y is turned into PDF's upward count: 841.89 - 100
    // = 741.89. The level 1 entry becomes a child of the level 0 entry before it.
    pdf->PDFSetBookmark(QStringLiteral("One"), 0, 100);
    pdf->PDFSetBookmark(QStringLiteral("One (a)"), 1, 200);
    pdf->PDFSetBookmark(QStringLiteral("Two"), 0, -1);
    pdf->PDFSetBookmark(QStringLiteral("Three"), 0, 300);
    // A level two below the one before has no parent: refused, nothing stored.
    EXPECT_THROW(pdf->PDFSetBookmark(QStringLiteral("Lost"), 2, 0), output::pdf::PdfStructureError);
    const QByteArray file = Finish();

    // Objects: 1 Info, 2-3 page, 4 Pages, 5 Resources, 6 Page, 7-10 items, 11 root, 12 Catalog.
    EXPECT_TRUE(file.contains("7 0 obj\r\n<</Title (One)\r\n/Parent 11 0 R\r\n/Next 9 0 R\r\n/First 8 0 R\r\n"
                              "/Last 8 0 R\r\n/Dest [6 0 R /XYZ 0 741.89 null]\r\n/Count 0>>\r\n"));
    EXPECT_TRUE(file.contains("8 0 obj\r\n<</Title (One \\(a\\))\r\n/Parent 7 0 R\r\n/Dest [6 0 R /XYZ 0 641.89 null]"));
    // /Prev and /Next join bookmarks of one level: One points past its child, object 8, to object
    // 9, and Two points back to 7.
    EXPECT_TRUE(file.contains("9 0 obj\r\n<</Title (Two)\r\n/Parent 11 0 R\r\n/Prev 7 0 R\r\n/Next 10 0 R\r\n"
                              "/Dest [6 0 R /XYZ 0 840.89 null]"));  // y -1: the current y (1)
    EXPECT_TRUE(file.contains("10 0 obj\r\n<</Title (Three)\r\n/Parent 11 0 R\r\n/Prev 9 0 R\r\n/Dest"));
    // The refused bookmark used up no number: the four stored ones fill 7 to 10 and the root
    // follows as 11.
    EXPECT_TRUE(file.contains("11 0 obj\r\n<</Type /Outlines /First 7 0 R\r\n/Last 10 0 R>>\r\n"));
    EXPECT_TRUE(file.contains("/Outlines 11 0 R\r\n/PageMode /UseOutlines\r\n"));
    ExpectConsistentXref(file);
    ExpectReadable(outPath, 1, QStringLiteral("595.28 x 841.89 pts"));
}

TEST_F(PdfDocumentTest, OutlinesSwitchedOnWithoutBookmarksReferenceNothing) {
    pdf = NewWriter();
    pdf->PDFUseOutlines(true);
    pdf->PDFBeginDoc();
    const QByteArray file = Finish();
    EXPECT_FALSE(file.contains("/Outlines"));
    // The leading space keeps references such as 10 0 R from matching. Object 0 heads the list of
    // free entries and can hold nothing, so a reference to it would point at an outline root that
    // was not written.
    EXPECT_FALSE(file.contains(" 0 0 R"));
    ExpectReadable(outPath, 1, QStringLiteral("595.28 x 841.89 pts"));
}

TEST_F(PdfDocumentTest, LinkTargetsAreEscapedAndEveryAnnotationIsClosed) {
    pdf = NewWriter();
    pdf->PDFBeginDoc();
    pdf->PDFSetFont(0, 10, 0);
    pdf->PDFDrawRectangle(10, 20, 30, 40, QStringLiteral("C:\\a(b).pdf"));
    pdf->PDFLink(50, 60, QString(), QString());  // no text, no target
    const QByteArray file = Finish();
    // An unescaped parenthesis or backslash could end or alter a PDF string, so each gets a
    // backslash in front. The second link has neither text nor target: its area has no width, from
    // 50 to 50, and it has no /A entry, but it still needs its own closing brackets for the array
    // to be readable.
    EXPECT_TRUE(file.contains("/Annots [<</Type /Annot /Subtype /Link /Rect [15 801.89 45 791.89] /Border [0 0 0] "
                              "/A <</S /URI /URI (C:\\\\a\\(b\\).pdf)>>>>\r\n"
                              "<</Type /Annot /Subtype /Link /Rect [50 781.89 50 771.89] /Border [0 0 0] >>\r\n]\r\n"));
    ExpectReadable(outPath, 1, QStringLiteral("595.28 x 841.89 pts"));
}

TEST_F(PdfDocumentTest, AFailedOrAbandonedExportLeavesTheTargetAsItWas) {
    WriteFile(outPath, "old file");
    {
        pdf = NewWriter();
        pdf->PDFBeginDoc();
        pdf->PDFDrawLine(1, 1, 2, 2);
        // Destroying the writer without PDFEndDoc must discard what was drawn and leave the old
        // file in place.
        pdf.reset();  // the export failed before PDFEndDoc
    }
    EXPECT_EQ(ReadFile(outPath), QByteArray("old file"));

    // A second page that was never ended has no size: refused before writing.
    pdf = NewWriter();
    pdf->PDFBeginDoc();
    pdf->PDFNewPage();
    EXPECT_THROW(pdf->PDFEndDoc(), output::pdf::PdfStructureError);
    pdf.reset();
    EXPECT_EQ(ReadFile(outPath), QByteArray("old file"));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.pdf")});
}

TEST_F(PdfDocumentTest, NoOutputFileFailsAtTheFirstWrite) {
    ozkPDF unnamed;
    unnamed.PDFFileName(QString());
    EXPECT_EQ(unnamed.PDFGetFileName(), QString());
    // An empty name is accepted when it is set and fails once PDFBeginDoc has something to write.
    // A path that cannot be created is refused earlier, by PDFFileName itself.
    EXPECT_THROW(unnamed.PDFBeginDoc(), output::pdf::PdfOutputError);

    ozkPDF uncreatable;
    EXPECT_THROW(uncreatable.PDFFileName(root.filePath(QStringLiteral("no such folder/a.pdf"))),
                 output::pdf::PdfOutputError);

    // After the end the file is closed: a second end cannot write.
    pdf = NewWriter();
    pdf->PDFBeginDoc();
    Finish();
    EXPECT_THROW(pdf->PDFEndDoc(), output::pdf::PdfOutputError);
}

TEST_F(PdfDocumentTest, ConfirmationAndViewerAfterTheEnd) {
    pdf = NewWriter();
    pdf->PDFConfirm(true);
    pdf->PDFView(true);
    pdf->PDFBeginDoc();
    Finish();
    // The log joins the message's text and its title with a slash; both are compared here.
    EXPECT_EQ(dialogs.MessageLog(), QStringList{QStringLiteral("PDF file generated. / Generated PDF file - ozkPDF 1.0")});
    EXPECT_EQ(dialogs.messages.front().style, platform::vbOKOnly);
    EXPECT_EQ(processes.opened, QStringList{outPath});
}
