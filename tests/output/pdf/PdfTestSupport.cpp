/*
 * Builds the JPEG bytes and finished PDF files that the writer tests work on, and takes those
 * files apart again. A test gets a writer from NewWriter, starts the document and draws, then
 * Finish closes it and returns the bytes from disk. PageContent cuts one page's stream out of them
 * and ContentLines splits it. The structure check parses the bytes itself, while the readability
 * check runs outside tools on the file's path.
 */
#include "PdfTestSupport.h"

#include <QDir>
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace pdf_test {

// Compresses generated rows in memory. The libjpeg calls depend on their order: the input colour
// space must be set before jpeg_set_defaults, which must precede the quality and progression
// settings because it resets them.
QByteArray MakeJpeg(int width, int height, int components, bool progressive, int quality) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(width) * components);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < components; ++c) {
                // The average of both gradients, shifted by 40 per channel and wrapped at 256.
                // Halfway across and down a 100 x 50 picture, channel 1 gets (127 + 127) / 2 + 40
                // = 167.
                const int smooth = (x * 255 / width + y * 255 / height) / 2 + c * 40;
                row[static_cast<size_t>(x) * components + c] = static_cast<unsigned char>(smooth & 0xFF);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        // Writing a row advances next_scanline, which is what ends the loop.
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The buffer and its size are final only after jpeg_finish_compress. libjpeg leaves the buffer
    // to the caller, so it is copied and then freed here.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    free(buffer);
    return bytes;
}

QByteArray PadJpeg(const QByteArray& jpeg, qsizetype size) {
    const qsizetype padding = size - jpeg.size() - 4;  // the comment marker and length
    // A segment's 16-bit length counts its own two bytes, so the filler can be at most 65535 - 2
    // bytes. Targets outside the range give an empty array.
    if (padding < 0 || padding > 65533) return {};
    QByteArray comment("\xFF\xFE", 2);
    // Growing by 300 bytes needs 296 of filler, so the length is 298, stored high byte first as 01
    // 2A.
    const int length = static_cast<int>(padding) + 2;
    comment.append(static_cast<char>(length >> 8));
    comment.append(static_cast<char>(length & 0xFF));
    comment.append(QByteArray(padding, 'z'));
    QByteArray padded = jpeg;
    padded.insert(2, comment);
    return padded;
}

QString CoreFontFolder() { return QDir::cleanPath(QStringLiteral(ZV_TEST_DATA_DIR "/../../resources")); }

QDateTime FixedCreationDate() { return QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)); }

QByteArray PageContent(const QByteArray& pdf, int page) {
    // The leading line break keeps object 2 from matching inside "12 0 obj".
    const QByteArray head = "\r\n" + QByteArray::number(2 * page) + " 0 obj\r\n";
    const qsizetype object = pdf.indexOf(head);
    if (object < 0) return {};
    const qsizetype start = pdf.indexOf("stream\r\n", object) + 8;
    const qsizetype end = pdf.indexOf("endstream\r\n", start);
    return pdf.mid(start, end - start);
}

QList<QByteArray> ContentLines(const QByteArray& content) {
    QList<QByteArray> lines = content.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) line.chop(1);
    }
    // Drops just the empty piece after the final line break. Blank lines inside the stream stay,
    // as tests address lines by index, and empty content gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void ExpectConsistentXref(const QByteArray& pdf) {
    ASSERT_TRUE(pdf.endsWith("%%EOF\r\n"));
    const qsizetype startxref = pdf.lastIndexOf("startxref\r\n");
    ASSERT_GT(startxref, 0);
    const qsizetype xref = pdf.mid(startxref + 11).split('\r').first().toLongLong();
    ASSERT_TRUE(pdf.mid(xref).startsWith("xref\r\n0 "));
    const QList<QByteArray> lines = ContentLines(pdf.mid(xref));
    // The line reads "0 N", where N counts object 0 too. Object k is therefore at lines[2 + k] and
    // the trailer at lines[2 + N].
    const int size = lines[1].mid(2).toInt();
    ASSERT_EQ(lines[2], QByteArray("0000000000 65535 f"));
    for (int object = 1; object < size; ++object) {
        const QByteArray entry = lines[2 + object];
        // An entry is 20 bytes in the file, and ContentLines has removed the CR LF.
        ASSERT_EQ(entry.size(), 18) << entry.constData();
        const qsizetype offset = entry.left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(object) + " 0 obj\r\n"))
            << "object " << object << " at " << offset;
    }
    EXPECT_EQ(lines[3 + size - 1], QByteArray("trailer"));
}

void ExpectReadable(const QString& path, int pages, const QString& size) {
    const auto check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    EXPECT_TRUE(check) << "qpdf is not installed (scripts/deps.sh installs it)";
    if (check) {
        EXPECT_EQ(check->exitCode, 0) << check->output.constData();
    }
    const auto info = RunTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info) << "pdfinfo is not installed (scripts/deps.sh installs poppler-utils)";
    if (info) {
        EXPECT_EQ(info->exitCode, 0) << info->output.constData();
        const QString text = QString::fromLatin1(info->output);
        // The line break after the number keeps 1 page from matching 12.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(pages)))) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page size: +") + QRegularExpression::escape(size))))
            << text.toStdString();
        EXPECT_FALSE(info->output.contains("Syntax Error")) << info->output.constData();
    }
}

void PdfWriterTest::SetUp() {
    // The sandbox provides root, so it is set up before the path is built. pdf stays null here,
    // and derived fixtures assign it.
    ProgramSandbox::SetUp();
    outPath = root.filePath(QStringLiteral("out.pdf"));
}

std::unique_ptr<output::ozkPDF> PdfWriterTest::NewWriter(int unit) {
    // Does not begin the document, so callers do that before drawing.
    auto writer = std::make_unique<output::ozkPDF>([] { return FixedCreationDate(); });
    writer->PDFLoadAfm(CoreFontFolder());
    writer->PDFFileName(outPath);
    writer->PDFSetUnit(unit);
    return writer;
}

QByteArray PdfWriterTest::Finish() {
    pdf->PDFEndPage();
    pdf->PDFEndDoc();
    return ReadFile(outPath);
}

// Finishes the document as well as reading it, so a test that checks several lines keeps the
// returned list.
QList<QByteArray> PdfWriterTest::FinishedPageLines(int page) { return ContentLines(PageContent(Finish(), page)); }

QString PdfWriterTest::WriteJpeg(const QString& name, const QByteArray& bytes) { return WriteFile(name, bytes); }

}  // namespace pdf_test
