#include "canvas/GrabBoxDrag.h"
#include "canvas/PageExportFiles.h"
#include "canvas/frmCanvas.h"
#include "imaging/GdiPlusBridge.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "imaging/cDIBSave.h"
#include "imaging/ShowFileDialog.h"
#include "imaging/fDialogEx.h"
#include "imaging/filters/cDIBFilter.h"
#include "imaging/ucCanvas.h"
#include "output/pdf/ozkPDF.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BitmapFile.h"
#include "platform/gdi/FileReplace.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/picture/ControlGeometry.h"
#include "platform/runtime/ParallelBands.h"
#include "platform/runtime/VbError.h"
#include "state/StepHost.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QScopeGuard>
#include <functional>
#include <optional>

// The page on its way out of the canvas: the snapshot into the image
// holder, the image save, the PDF's JPEG, the preview's bitmap, and the
// imaging start and stop around them.
namespace canvas {

using platform::MsgBox;

namespace {

QString scratchFile(const char* name) { return platform::ProgramPath(QStringLiteral("temp/") + QLatin1String(name)); }

void reportWriteFailure(const QString& path) { MsgBox(QStringLiteral("Error occured in opening File ") + path); }

// The canvas window as the extended save dialog sees it: the dialog is
// modal over the main window (so no second export can start beside it),
// its panel reads and sets DialogPreview, and its close sets FileExt.
class SaveDialogOwner : public imaging::DialogExOwner {
public:
    SaveDialogOwner(CanvasWindowState& canvas, QWidget& window) : canvas_(canvas), window_(window) {}
    bool DialogPreview() const override { return canvas_.DialogPreview; }
    void SetDialogPreview(bool preview) override { canvas_.DialogPreview = preview; }
    void SetFileExt(const QString& pattern) override { canvas_.FileExt = pattern; }
    QWidget* DialogOwnerWindow() const override { return window_.window(); }

private:
    CanvasWindowState& canvas_;
    QWidget& window_;
};

}  // namespace

void frmCanvas::GDIInitialization() {
    if (platform::gdiplus::GdiplusStartup(&gdipToken, platform::gdiplus::GdiplusStartupInput{}) !=
        platform::gdiplus::Status::Ok) {
        MsgBox(QStringLiteral("Error loading GDI+!"), platform::vbCritical);
        return;
    }
    DIBFilter = std::make_unique<imaging::cDIBFilter>();
    DIBDither = std::make_unique<imaging::cDIBDither>();
}

void frmCanvas::FinishScratchFiles() {
    finishJpg();
    bitmapFilledLater_ = false;
    if (!scratchBitmap_.Finish()) reportWriteFailure(scratchBitmap_.Path());
    if (!pdfJpegFile_.Finish()) MsgBox(QStringLiteral("Error Creating PDF"));
}

void frmCanvas::releaseScratchFiles() {
    // pdf.jpg's write reads what the encoder wrote.
    finishJpg();
    scratchBitmap_.Release();
    pdfJpegFile_.Release();
}

void frmCanvas::UnloadVars() {
    // The export is done: its scratch files are written now, after the
    // user's own file, and waited for by the next step that needs them.
    releaseScratchFiles();
    pdfJpeg.clear();
    snapshot_ = QImage();
    if (gdipToken != 0) platform::gdiplus::GdiplusShutdown(gdipToken);
    gdipToken = 0;
    DIBFilter.reset();
    DIBDither.reset();
    DIBPal.reset();
    DIBSave.reset();
    DetachDragFromControl(*MainPic);
}

bool frmCanvas::failSnapshot() {
    // Nothing fills the bitmap any more (a failure was shown already),
    // and no bitmap of an older page may be saved in place of this one.
    scratchBitmap_.Finish();
    Canvas->DIB.Destroy();
    DIBbpp = 0;
    UnloadVars();
    return false;
}

bool frmCanvas::CreateImg() {
    // The scratch files of the last export are complete before this one
    // takes their place.
    FinishScratchFiles();
    GDIInitialization();
    const QString path = scratchFile("temp.bmp");
    // The page as it is now, its pixels shared rather than copied: a copy
    // of a page is megabytes of new memory, and on the first export every
    // new page of memory is a fault to wait for.
    const QImage snapshot = MainPic->Image();
    if (snapshot.isNull()) {
        reportWriteFailure(path);
        return failSnapshot();
    }
    // The bitmap of an earlier snapshot of this size is filled anew: every
    // pixel is written below, and its memory is already the process's own.
    imaging::cDIB& dib = Canvas->DIB;
    const bool reusable = dib.hDIB() && dib.Width() == snapshot.width() && dib.Height() == snapshot.height();
    if (!reusable && !dib.Create(snapshot.width(), snapshot.height(), 0)) {
        MsgBox(QStringLiteral("Unexpected error loading image"), platform::vbExclamation);
        return failSnapshot();
    }
    // temp.bmp is written once the export is done, and the bitmap made
    // from the same pixels beside it: it is the one loading temp.bmp would
    // give, and is not read back from the disk. The saves in the codecs'
    // types and the PDF take the page itself, so the user waits neither for
    // the file nor for the megabytes of the bitmap (on a first export, new
    // memory to fault in). A folder that cannot take the file fails the
    // snapshot at once, as a failed write did.
    const auto writeBitmap = [snapshot](int fd) { return platform::gdi::WriteBitmapFile24(snapshot, fd); };
    const auto fillBitmap = [snapshot, bits = dib.lpBits()] { platform::gdi::BitmapRows32(snapshot, bits); };
    if (!scratchBitmap_.Prepare(path, writeBitmap, fillBitmap)) {
        reportWriteFailure(path);
        return failSnapshot();
    }
    if (!DIBPal) DIBPal = std::make_unique<imaging::cDIBPal>();
    DIBPal->Clear();
    DIBbpp = 24;
    bitmapFilledLater_ = true;
    snapshot_ = snapshot;
    Canvas->Repaint();
    return true;
}

platform::gdi::Picture frmCanvas::LoadImageFile(const QString& path, bool& ok) {
    const QString kind = path.right(3);
    const bool codec = kind.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0 ||
                       kind.compare(QLatin1String("tif"), Qt::CaseInsensitive) == 0;
    platform::gdi::Picture picture = codec ? imaging::LoadPictureGdiPlus(path) : platform::gdi::LoadPicture(path);
    ok = !picture.IsEmpty();
    if (!ok) MsgBox(QStringLiteral("Unexpected error loading image"), platform::vbExclamation);
    return picture;
}

void frmCanvas::AddMissingExtension(QString& path) {
    if (pdfJpegPending) {
        FileExt = QStringLiteral(".jpg");
        pdfJpegPending = false;
    }
    path = WithTypeExtension(path, FileExt);
}

bool frmCanvas::writePageImage(const QString& path, const ImageWriter& writer) {
    if (!writer.bitmapWriter)
        return imaging::SaveImageGdiPlus(snapshot_, path, writer.format, writer.quality, kCodecColorDepth,
                                         kCodecCompression);
    // The bitmap writer takes the snapshot's bitmap, complete first.
    if (bitmapFilledLater_) FinishScratchFiles();
    if (!DIBSave) DIBSave = std::make_unique<imaging::cDIBSave>();
    if (!DIBPal) DIBPal = std::make_unique<imaging::cDIBPal>();
    if (!DIBDither) DIBDither = std::make_unique<imaging::cDIBDither>();
    return DIBSave->Save_BMP(path, Canvas->DIB, *DIBPal, *DIBDither, DIBbpp);
}

void frmCanvas::SaveImage() {
    // A snapshot that failed has been reported already: there is no page
    // to ask a file name for.
    if (!Canvas->DIB.hDIB()) {
        UnloadVars();
        return;
    }
    SaveDialogOwner owner(*this, *this);
    imaging::fDialogEx panel(owner);
    int32_t filterIndex = 0;
    QString path = imaging::ShowFileDialog(LastFilename, ImageSaveFilter(), filterIndex, QStringLiteral("Save as"),
                                           false, &panel);
    if (!path.isEmpty()) {
        AddMissingExtension(path);
        QCoreApplication::processEvents();
        if (const auto writer = WriterFor(FileExt); writer && !writePageImage(path, *writer))
            reportWriteFailure(path);
        if (FileExt.compare(QLatin1String("*.bmp"), Qt::CaseInsensitive) == 0) LastFilename = path;
    }
    UnloadVars();
}

QString frmCanvas::correctExt(const QString& name) const { return ReplaceTypeExtension(name, FileExt); }

bool frmCanvas::CreateJpg() { return startJpg({}) && finishJpg(); }

bool frmCanvas::startJpg(const std::function<void()>& meanwhile) {
    finishJpg();
    pdfJpeg.clear();
    pdfJpegPending = true;
    // The JPEG of the snapshot's bitmap is the JPEG of the page it is made
    // of: a helper encodes it from the page while the snapshot is taken
    // (which finishes the last export's scratch files, not this JPEG: it is
    // the export's own only once pdf.jpg's write is prepared).
    auto jpeg = std::make_shared<QByteArray>();
    auto encode = std::make_unique<platform::WorkAside>(
        [jpeg, page = MainPic->Image()] { *jpeg = imaging::JpegOfImage(page, kPdfJpegQuality); });
    const bool taken = CreateImg();
    if (taken && meanwhile) meanwhile();
    if (!taken) {
        // The next image save must keep the type its dialog chose.
        pdfJpegPending = false;
        return false;
    }
    QString path = scratchFile("pdf.jpg");
    AddMissingExtension(path);
    QCoreApplication::processEvents();
    FileExt = QStringLiteral("*.jpg");
    // The PDF places these bytes as they are: pdf.jpg is written for the
    // steps that look for it, not read back, once the export is done (and
    // the JPEG with it, finishJpg having waited for it).
    if (pdfJpegFile_.Prepare(path, [jpeg](int fd) { return !jpeg->isEmpty() && platform::gdi::WriteFully(fd, *jpeg); })) {
        jpegEncode_ = std::move(encode);
        encodedJpeg_ = std::move(jpeg);
        return true;
    }
    encode.reset();
    MsgBox(QStringLiteral("Error Creating PDF"));
    UnloadVars();
    return false;
}

bool frmCanvas::finishJpg() {
    if (!jpegEncode_) return true;
    // Taken first: what the failure below unloads comes back here.
    const std::unique_ptr<platform::WorkAside> encode = std::move(jpegEncode_);
    encode->Finish();
    pdfJpeg = *encodedJpeg_;
    encodedJpeg_.reset();
    if (!pdfJpeg.isEmpty()) return true;
    // Nothing to place or to write: pdf.jpg's write, failing, is dropped
    // here so that the failure is shown once.
    pdfJpegFile_.Finish();
    MsgBox(QStringLiteral("Error Creating PDF"));
    UnloadVars();
    return false;
}

void frmCanvas::WritePDF() {
    // The PDF writer is made while the page's JPEG is being encoded: making
    // it lists the font metrics of the program's folder, and the first
    // document of a program loads the local time zone for its date.
    std::optional<output::ozkPDF> writer;
    if (!startJpg([&writer] {
            writer.emplace();
            (void)QDateTime::currentDateTime().offsetFromUtc();
        }))
        return;
    // The export's scratch files are written when it ends, also after a
    // cancel.
    const auto writeScratch = qScopeGuard([this] { releaseScratchFiles(); });
    try {
        cd.Filter = QStringLiteral("PDF (*.pdf)");
        cd.CancelError = true;
        cd.Flags = platform::CommonDialog::cdlOFNOverwritePrompt;
        cd.DefaultExt = QStringLiteral("pdf");
        cd.ShowSave();
        const QString target = cd.FileName;
        if (target.isEmpty()) return;
        output::ozkPDF& pdf = *writer;
        pdf.PDFFileName(target);
        pdf.PDFSetLayoutMode(0);
        const PdfPageSize page = PdfPageFor(platform::ControlWidth(*MainPic), platform::ControlHeight(*MainPic));
        pdf.PDFSetCallerPageSize(page.pageWidth, page.pageHeight);
        pdf.PDFFormatPage(QVariant::fromValue<int32_t>(4));
        pdf.PDFSetUnit(0);
        pdf.PDFBeginDoc();
        // The file is begun while the JPEG may still be being encoded; a
        // JPEG that could not be made leaves no file (the writer drops it).
        if (!finishJpg()) return;
        pdf.PDFImageData(scratchFile("pdf.jpg"), pdfJpeg, 0, 0, page.imageWidth, page.imageHeight, QString());
        pdf.PDFEndPage();
        pdf.PDFEndDoc();
        UnloadVars();
    } catch (const platform::VbError& e) {
        if (e.Number() == platform::kErrCancel) return;
        MsgBox(QStringLiteral("Error Creating PDF"));
    }
}

void frmCanvas::ShowPreview() {
    const QString path = scratchFile("print1.bmp");
    if (!SaveBitmapFile(MainPic->Image(), path)) {
        reportWriteFailure(path);
        return;
    }
    state::Host().ShowPrintPreview(MainPic->Image());
    state::Host().Hide(state::StepWindow::Canvas);
}

}  // namespace canvas
