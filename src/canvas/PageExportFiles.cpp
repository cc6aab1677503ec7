/*
 * Chooses names and writers for exported pages, and writes scratch files now or later.
 * SaveBitmapFile writes at once; ScratchFileWrite keeps a write from Prepare until Release hands
 * it to a helper or Finish runs it in the caller. At most one write is held at a time, and Finish
 * is the point where its result is collected.
 */
#include "canvas/PageExportFiles.h"

#include "platform/geometry/Units.h"

#include <QScopeGuard>
#include <cmath>

#include "imaging/GdiPlusBridge.h"
#include "platform/gdi/FileReplace.h"
#include "platform/gdi/BitmapFile.h"
#include "platform/runtime/ParallelBands.h"

namespace canvas {

QString ImageSaveFilter() {
    return QStringLiteral("Bitmap (*.bmp)|*.bmp|GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg|PNG (*.png)|*.png|"
                          "TIFF (*.tif)|*.tif");
}

namespace {

// The extension a file-type pattern gives (".png" of "*.png"); empty for a
// pattern that names no single extension.
QString typeExtension(const QString& fileExt) {
    // Drops the star: "*.png" gives ".png". The size test below turns away "*.", which leaves only
    // a dot.
    const QString extension = fileExt.mid(1);
    if (!fileExt.startsWith(QLatin1String("*.")) || extension.size() < 2 || extension.contains(QLatin1Char('*')) ||
        extension.contains(QLatin1Char('?')))
        return QString();
    return extension;
}

}  // namespace

QString WithTypeExtension(const QString& path, const QString& fileExt) {
    // Four characters are a dot and three letters, which fits each type in ImageSaveFilter.
    const QString extension = fileExt.right(4);
    if (path.right(4).compare(extension, Qt::CaseInsensitive) == 0) return path;
    return path + extension;
}

QString ReplaceTypeExtension(const QString& name, const QString& fileExt) {
    const QString extension = typeExtension(fileExt);
    if (name.isEmpty() || extension.isEmpty()) return name;
    // Without a slash lastIndexOf gives -1, so the name starts at 0. For "a.b/page" it starts at 4
    // and the dot at 1 lies before it, so the extension is appended.
    const qsizetype nameStart = name.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot >= nameStart ? name.left(dot) : name) + extension;
}

std::optional<ImageWriter> WriterFor(const QString& fileExt) {
    struct Row {
        const char* pattern;
        ImageWriter writer;
    };
    static const Row rows[] = {
        {"*.bmp", {true, 0, 0}},
        {"*.gif", {false, imaging::kFormatGif, 90}},
        {"*.jpg", {false, imaging::kFormatJpeg, 100}},
        {"*.png", {false, imaging::kFormatPng, 90}},
        {"*.tif", {false, imaging::kFormatTiff, 90}},
    };
    for (const Row& row : rows)
        if (fileExt.compare(QLatin1String(row.pattern), Qt::CaseInsensitive) == 0) return row.writer;
    return std::nullopt;
}

bool SaveBitmapFile(const QImage& image, const QString& path, uint8_t* bottomUpRows) {
    if (image.isNull()) return false;
    return platform::gdi::ReplaceScratchFile(
        path, [&](int fd) { return platform::gdi::WriteBitmapFile24(image, fd, bottomUpRows); });
}

struct ScratchFileWrite::Writing {
    // Stays false unless Complete reports success.
    bool written = false;
    platform::gdi::ScratchFileReplacement file;
    std::function<bool(int fd)> write;
    std::function<void()> alongside;
    // Declared last: destroyed first, it waits for the write before the
    // result and the file it writes go.
    std::optional<platform::WorkAside> work;

    explicit Writing(const QString& path) : file(path) {}
    void Run() {
        // What the write holds (the page's pixels, shared) is let go of once
        // it is done: a page still shared is copied whole at its next change.
        const auto release = qScopeGuard([this] {
            write = nullptr;
            alongside = nullptr;
        });
        if (alongside) alongside();
        written = file.Complete(write);
    }
};

ScratchFileWrite::ScratchFileWrite() = default;
// Waits for or runs a write still held; its result is dropped here, so a caller that needs it
// calls Finish first.
ScratchFileWrite::~ScratchFileWrite() { Finish(); }

bool ScratchFileWrite::Prepare(const QString& path, std::function<bool(int fd)> write,
                               std::function<void()> alongside) {
    Finish();
    path_ = path;
    // Held locally until the file proves ready, so a failed Prepare leaves no write behind, though
    // path_ already names the new file.
    auto writing = std::make_unique<Writing>(path);
    if (!writing->file.Ready()) return false;
    writing->write = std::move(write);
    writing->alongside = std::move(alongside);
    writing_ = std::move(writing);
    return true;
}

void ScratchFileWrite::Release() {
    if (!writing_ || writing_->work) return;
    Writing& w = *writing_;
    // The reference stays good while the helper runs: Writing lives on the heap, and Finish moves
    // only the pointer to it.
    w.work.emplace([&w] { w.Run(); });
}

bool ScratchFileWrite::Finish() {
    if (!writing_) return true;
    // Emptying writing_ first means the outcome is reported once, also after an exception; a
    // second Finish returns true.
    const std::unique_ptr<Writing> writing = std::move(writing_);
    try {
        if (writing->work)
            writing->work->Finish();
        else
            writing->Run();
    } catch (...) {
        return false;  // a write that threw (out of memory) wrote nothing
    }
    return writing->written;
}

PdfPageSize PdfPageFor(double widthTwips, double heightTwips) {
    const double width = widthTwips / platform::units::kTwipsPerInch * platform::units::kPointsPerInch;
    const double height = heightTwips / platform::units::kTwipsPerInch * platform::units::kPointsPerInch;
    // A width of 612.5 points gives a page of 612 and an image of 612.5, as nearbyint by default
    // rounds halves to the even number.
    return {static_cast<int32_t>(std::nearbyint(width)), static_cast<int32_t>(std::nearbyint(height)), width, height};
}

}  // namespace canvas
