/*
 * Checks how JPEG images get into a document: where they land, how they are stored as objects,
 * which inputs are refused and how a link is attached. The tests place small generated JPEGs
 * through a writer, then read the cursor, the page operators or the bytes of the finished file.
 * Positions are given from the top left, whereas the page operators count from the bottom, so the
 * expected numbers come from subtracting from the page height of 841.89.
 */
#include "PdfTestSupport.h"

using namespace pdf_test;

class PdfImageTest : public PdfWriterTest {
protected:
    // This runs before each test, so a test may overwrite the photo without affecting the others.
    void SetUp() override {
        PdfWriterTest::SetUp();
        photo = WriteJpeg(QStringLiteral("photo.jpg"), MakeJpeg(640, 480));
    }
    QString photo;
};

TEST_F(PdfImageTest, PlacesTheImageByItsTopLeftCornerInAnyUnit) {
    pdf = NewWriter();
    pdf->PDFBeginDoc();
    // With both sizes zero the image keeps its own size, and the cursor moves to its lower right
    // corner: 10 + 640 and 20 + 480.
    pdf->PDFImage(photo, 10, 20, 0, 0);  // one point per pixel
    EXPECT_EQ(pdf->PDFGetX(), 650);
    EXPECT_EQ(pdf->PDFGetY(), 500);
    pdf->PDFImage(photo, 10, 20, 100, 0);  // height from the aspect: 75
    EXPECT_EQ(pdf->PDFGetY(), 95);
    const QList<QByteArray> lines = FinishedPageLines();
    // The lower edge is 841.89 - 20 - 480 = 341.89 for the first and 841.89 - 20 - 75 = 746.89 for
    // the second. Placing the same file twice gives two names, not one shared image.
    EXPECT_EQ(lines, (QList<QByteArray>{"q", "640.00 0 0 480.00 10.00 341.89 cm /ImgJPEG1 Do Q", "q",
                                        "100.00 0 0 75.00 10.00 746.89 cm /ImgJPEG2 Do Q"}));

    // In centimetres the image keeps its points: 22.58 by 16.93 cm.
    pdf = NewWriter(2);
    pdf->PDFBeginDoc();
    pdf->PDFImage(photo, 1, 1, 0, 0);
    // The sum 23.58 is rounded, as the cursor holds a whole number here.
    EXPECT_EQ(pdf->PDFGetX(), 24);  // 1 + 22.58
    // One centimetre is 28.35 points, so the lower edge is 841.89 - 28.35 - 480 = 333.54.
    EXPECT_EQ(FinishedPageLines().at(1), QByteArray("640.00 0 0 480.00 28.35 333.54 cm /ImgJPEG1 Do Q"));
}

TEST_F(PdfImageTest, EveryPlacedImageBecomesAnObjectWithItsColourSpace) {
    // The third argument is the number of colour components, from which the colour space follows:
    // one gives DeviceGray, four give DeviceCMYK.
    const QString grey = WriteJpeg(QStringLiteral("grey.jpeg"), MakeJpeg(50, 40, 1));
    const QString cmyk = WriteJpeg(QStringLiteral("cmyk.jpg"), MakeJpeg(30, 20, 4, true));
    pdf = NewWriter();
    pdf->PDFBeginDoc();
    pdf->PDFImage(grey, 10, 10, 0, 0);
    pdf->PDFImage(cmyk, 10, 100, 0, 0);
    const QByteArray file = Finish();
    // The object numbers are part of the expectation, so a new object written ahead of the images
    // would shift them.
    EXPECT_TRUE(file.contains("/ImgJPEG1 6 0 R\r\n/ImgJPEG2 7 0 R\r\n"));
    EXPECT_TRUE(file.contains("6 0 obj\r\n<</Type /XObject\r\n/Subtype /Image\r\n/Filter [/DCTDecode ]\r\n/Width 50\r\n"
                              "/Height 40\r\n/ColorSpace /DeviceGray\r\n"));
    EXPECT_TRUE(file.contains("/Width 30\r\n/Height 20\r\n/ColorSpace /DeviceCMYK\r\n"));
    EXPECT_TRUE(file.contains(ReadFile(grey)));  // the file's bytes unchanged
    EXPECT_TRUE(file.contains(ReadFile(cmyk)));
    ExpectConsistentXref(file);
    ExpectReadable(outPath, 1, QStringLiteral("595.28 x 841.89 pts"));
}

TEST_F(PdfImageTest, RefusedFilesShowTheirMessageAndPlaceNothing) {
    QByteArray badUnit = MakeJpeg(32, 24);
    // After the two-byte start marker, the header has its marker (2), length (2), identifier (5)
    // and version (2), which puts the unit byte at offset 11. The value 9 is outside the permitted
    // 0 to 2.
    badUnit[2 + 11] = 9;  // the JFIF header comes first
    struct Case {
        QString name;
        QByteArray bytes;
        QString message;
    };
    // The first two cases hold valid JPEG bytes, so the name alone causes the refusal; the
    // extension is compared with its case, and "JPG" fails. The others have a good name and bad
    // bytes.
    const QList<Case> cases = {
        {QStringLiteral("photo"), MakeJpeg(8, 8),
         QStringLiteral("File %1 does not have an extension\r\nInvalid filename specified. / Image File - ozkPDF 1.0")},
        {QStringLiteral("photo.JPG"), MakeJpeg(8, 8),
         QStringLiteral("Image format not supported.\r\nOnly JPEG images are supported.\r\nImpossible to include image "
                        "in PDF file. / Image File - ozkPDF 1.0")},
        {QStringLiteral("text.jpg"), QByteArray(300, 'a'),
         QStringLiteral("Invalid JPEG marker\r\nCannot add iamge to PDF file. / File Image - ozkPDF 1.0")},
        {QStringLiteral("empty.jpg"), QByteArray(),
         QStringLiteral("File Image is non JPEG\r\nCannot add image to PDF file. / File Image - ozkPDF 1.0")},
        {QStringLiteral("unit.jpg"), badUnit,
         QStringLiteral("Invalid image resolution9Valid resolution is: 0, 1, 2.\r\nCannot add image to PDF file. / "
                        "File Image - ozkPDF 1.0")},
    };
    pdf = NewWriter();
    pdf->PDFBeginDoc();
    for (const Case& c : cases) {
        // The log keeps growing, so it is emptied before each attempt to leave exactly one message
        // to compare.
        dialogs.messages.clear();
        const QString path = WriteJpeg(c.name, c.bytes);
        pdf->PDFImage(path, 10, 10, 0, 0);
        // One message quotes the full path, which is known only once the file has been written.
        const QStringList expected{QString(c.message).replace(QStringLiteral("%1"), path)};
        EXPECT_EQ(dialogs.MessageLog(), expected) << c.name.toStdString();
        EXPECT_EQ(dialogs.messages.front().style, platform::vbCritical);
        // The same bytes in memory are refused alike.
        dialogs.messages.clear();
        pdf->PDFImageData(path, c.bytes, 10, 10, 0, 0);
        EXPECT_EQ(dialogs.MessageLog(), expected) << c.name.toStdString();
        // Measuring a refused file gives 0 rather than an error.
        EXPECT_EQ(pdf->PDFImageWidth(path), 0);
    }
    pdf->PDFImage(root.filePath(QStringLiteral("missing.jpg")), 0, 0, 0, 0);
    EXPECT_EQ(dialogs.MessageLog().last(), QStringLiteral("File Image is non JPEG\r\nCannot add image to PDF file. / File Image - ozkPDF 1.0"));
    // The document can still be finished after all these refusals, with an empty page and no image
    // object.
    const QByteArray file = Finish();
    EXPECT_TRUE(PageContent(file).isEmpty());
    EXPECT_FALSE(file.contains("/ImgJPEG1"));
}

// Bytes at hand in memory are placed as the file holding them would be,
// without reading the file (here it holds other bytes).
TEST_F(PdfImageTest, BytesInMemoryArePlacedAsTheirFileWouldBe) {
    pdf = NewWriter();
    pdf->PDFBeginDoc();
    pdf->PDFImage(photo, 10, 20, 100, 0, QStringLiteral("https://example.org"));
    const QByteArray fromFile = Finish();

    const QByteArray bytes = ReadFile(photo);
    // The replacement is square. Had the writer read it, a width of 100 would give a height of 100
    // and a final y of 120 instead of 95.
    WriteJpeg(QStringLiteral("photo.jpg"), MakeJpeg(16, 16));
    pdf = NewWriter();
    pdf->PDFBeginDoc();
    pdf->PDFImageData(photo, bytes, 10, 20, 100, 0, QStringLiteral("https://example.org"));
    EXPECT_EQ(pdf->PDFGetY(), 95);
    const QByteArray fromMemory = Finish();
    EXPECT_TRUE(dialogs.messages.empty());
    // Comparing whole files also requires that nothing in the output differs between two runs,
    // such as a creation time.
    EXPECT_EQ(fromMemory, fromFile);
}

TEST_F(PdfImageTest, MeasuresTheFileWithoutPlacingIt) {
    pdf = NewWriter();
    // No document has been begun at this point; measuring does not need one.
    EXPECT_EQ(pdf->PDFImageWidth(photo), 640);
    EXPECT_EQ(pdf->PDFImageHeight(photo), 480);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PdfImageTest, ALinkedImageLinksItsWholeAreaAndLeavesTheTextBlue) {
    pdf = NewWriter();
    pdf->PDFBeginDoc();
    pdf->PDFImage(photo, 0, 0, 64, 48, QStringLiteral("https://example.org/a"));
    EXPECT_EQ(pdf->PDFGetTextColor(), QStringLiteral("0.000 0.000 1.000 rg"));
    EXPECT_EQ(pdf->PDFGetX(), 64);
    const QByteArray file = Finish();
    // The rectangle names the top edge first: 841.89 at y 0, then 841.89 - 48 = 793.89.
    EXPECT_TRUE(file.contains("/Rect [0 841.89 64 793.89] /Border [0 0 0] /A <</S /URI /URI (https://example.org/a)>>>>"));
    ExpectReadable(outPath, 1, QStringLiteral("595.28 x 841.89 pts"));
}
