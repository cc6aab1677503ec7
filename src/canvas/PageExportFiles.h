#pragma once
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The files the page leaves the canvas as: the file types of the image
// save dialog, the writer each type takes, and the bitmap files of the
// page snapshot and the print preview.
namespace canvas {

// The file types of the image save dialog, in its order.
QString ImageSaveFilter();

// The path an image save writes, for the file type chosen in the save
// dialog (its pattern, "*.png"): the pattern's last four characters are
// appended when the path's own last four differ from them (case ignored).
// The type written is always the one chosen. "page" with "*.png" gives
// "page.png", "page.PNG" stays, "page.bmp" with "*.tif" gives
// "page.bmp.tif", "page.jpeg" with "*.jpg" gives "page.jpeg.jpg" and
// "my.chart" with "*.gif" gives "my.chart.gif".
QString WithTypeExtension(const QString& path, const QString& fileExt);

// The file name with its extension replaced by that of the file-type
// pattern, or the pattern's appended when it has none: "page.bmp" with
// "*.png" gives "page.png", "page" gives "page.png" ("a.b/page" too: only
// the name's own dot counts). An empty name, or a pattern that names no
// single extension ("", "*.*"), leaves the name as it is.
QString ReplaceTypeExtension(const QString& name, const QString& fileExt);

// How the page image of a file type is written.
struct ImageWriter {
    bool bitmapWriter = false;  // the BMP writer, at the scratch bitmap's depth
    int32_t format = 0;         // else the codec format code
    int32_t quality = 0;        // reaches JPEG only
};
// The writer of a dialog file type ("*.bmp", "*.gif", "*.jpg", "*.png",
// "*.tif", case ignored); nothing for any other text.
std::optional<ImageWriter> WriterFor(const QString& fileExt);
// The colour depth and compression every codec save passes: TIFF is
// written at 24 bits a pixel without compression.
inline constexpr int32_t kCodecColorDepth = 24;
inline constexpr int32_t kCodecCompression = 6;
// The quality of the JPEG the PDF export places on its page.
inline constexpr int32_t kPdfJpegQuality = 100;

// Writes the image as a 24-bit Windows bitmap scratch file (temp.bmp,
// print1.bmp: files of the program's temp folder that it and later steps
// read back), bands of rows side by side, a few rows at a time (no copy of
// the whole file is made in memory); with `bottomUpRows` (width x height x 4 bytes) the same pass
// fills it with the 32-bit rows of the bitmap the file holds, bottom row
// first. The file is replaced only once the whole new file is written:
// false, leaving whatever was there as it was and no partial file, when
// it cannot be.
bool SaveBitmapFile(const QImage& image, const QString& path, uint8_t* bottomUpRows = nullptr);

// A scratch file of an export (temp.bmp, pdf.jpg), which only later steps
// read: Prepare looks at once whether the file can be written and keeps
// the writing of it for later, so that the user does not wait for it nor
// does it compete with the user's own file; Release hands it to a helper
// once the export is done; Finish waits for it (writing it there when no
// helper has). Destroying it finishes it.
class ScratchFileWrite {
public:
    ScratchFileWrite();
    ~ScratchFileWrite();
    ScratchFileWrite(const ScratchFileWrite&) = delete;
    ScratchFileWrite& operator=(const ScratchFileWrite&) = delete;

    // Finishes the write prepared before, then prepares writing `path` (as
    // ReplaceScratchFile does) through `write`, which runs later, maybe on
    // a helper, and must own what it writes; `alongside`, when given, runs
    // just before it wherever it runs, also when the file then cannot be
    // made. False, with nothing kept and the file as it was, when the file
    // cannot be written there (no folder, a folder in its place, no right
    // to write in the folder).
    bool Prepare(const QString& path, std::function<bool(int fd)> write, std::function<void()> alongside = {});
    // Hands the prepared write to a helper without waiting for it; nothing
    // when there is none or it is on its way already.
    void Release();
    // Waits for the write last prepared, released or not. False, once,
    // when it failed (the file is then as it was); true when it succeeded
    // or none was prepared.
    bool Finish();
    // The file of the write last prepared.
    const QString& Path() const { return path_; }

private:
    struct Writing;
    std::unique_ptr<Writing> writing_;
    QString path_;
};

// The PDF page for a page picture of the given size in twips: the page size
// in whole points (halves to the even neighbour) and the image's exact size
// in points, which may be half a point larger.
struct PdfPageSize {
    int32_t pageWidth;
    int32_t pageHeight;
    double imageWidth;
    double imageHeight;
};
PdfPageSize PdfPageFor(double widthTwips, double heightTwips);

}  // namespace canvas
