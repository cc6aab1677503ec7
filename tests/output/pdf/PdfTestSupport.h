#pragma once
#include "output/pdf/ozkPDF.h"
#include "support/ExternalTool.h"
#include "support/ProgramSandbox.h"

#include <QByteArray>
#include <QStringList>
#include <memory>

namespace pdf_test {

// A JPEG made with libjpeg: a gradient of `components` channels (1 grey,
// 3 RGB, 4 CMYK), baseline or progressive.
QByteArray MakeJpeg(int width, int height, int components = 3, bool progressive = false, int quality = 90);

// The JPEG with a comment segment after its start marker, grown to exactly
// `size` bytes (still a valid JPEG).
QByteArray PadJpeg(const QByteArray& jpeg, qsizetype size);

// The folder of the program's own font metric files.
QString CoreFontFolder();

// The date every test document is stamped with.
QDateTime FixedCreationDate();

// The content stream of page `page` of a file this writer made (object 2 x page).
QByteArray PageContent(const QByteArray& pdf, int page = 1);

// The lines of a content stream (CR LF separated).
QList<QByteArray> ContentLines(const QByteArray& content);

// Checks a finished file's structure: every cross-reference entry points at
// its "N 0 obj" line, startxref at "xref", and the file ends with %%EOF.
void ExpectConsistentXref(const QByteArray& pdf);

// Checks a file with qpdf --check and pdfinfo, which the test set-up
// installs (a missing tool fails the test): a valid file of `pages` pages
// whose first page is `size` (e.g. "595 x 842 pts").
void ExpectReadable(const QString& path, int pages, const QString& size);

using testing_support::RunTool;

// A scratch program folder, scripted dialogs, and a writer in points on A4
// with the program's core font metrics, writing to out.pdf.
class PdfWriterTest : public testing_support::ProgramSandbox {
protected:
    void SetUp() override;

    // A new writer with the fixed clock, the core fonts listed and the
    // output file named; unit points unless said.
    std::unique_ptr<output::ozkPDF> NewWriter(int unit = 0);

    // Ends the page and the document and returns the file's bytes.
    QByteArray Finish();
    // The content of page 1 after Finish().
    QList<QByteArray> FinishedPageLines(int page = 1);

    // A JPEG written into the sandbox, its path.
    QString WriteJpeg(const QString& name, const QByteArray& bytes);

    QString outPath;
    std::unique_ptr<output::ozkPDF> pdf;
};

}  // namespace pdf_test
