// File > Export As > Image as the user waits for it, beside the plain
// libraries doing the same work, in turns in one process (RoundPairs.h):
// The goals are on the A4 page; the largest page the option pane allows is
// measured the same way and printed beside.
//  - PNG: the whole export (the snapshot CreateImg takes before every
//    export, the dialog answered at once, the encode, the flush) against
//    libpng with its default settings writing the page's pixels, and its
//    file's size against libpng's; libdeflate writing a plain PNG of the
//    same pixels (every row "up"-filtered, level 6) is printed beside them
//    as the floor of the library we encode with;
//  - TIFF: the whole export against one plain write of the page's pixels
//    (three bytes each).
// Every side writes its file the way the program replaces a user's file:
// a new file beside the target, flushed to the disk, renamed over it.
#include "../imaging/RoundPairs.h"
#include "ExportPages.h"
#include "canvas/frmCanvas.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "platform/files/ProgramFolder.h"
#include "platform/gdi/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <csetjmp>
#include <cstdio>
#include <libdeflate.h>
#include <png.h>
#include <unistd.h>
#include <vector>
#include "support/CanvasAccess.h"

namespace bench_export {

namespace {

using bench_pairs::Rounds;

// The page's pixels: top row first, four bytes a pixel (blue, green, red,
// a fourth byte), as the canvas holds them.
struct Pixels {
    int width = 0;
    int height = 0;
    QImage image;
    const uint8_t* Row(int y) const { return image.constScanLine(y); }
};

// Writes through `write` into a new file beside `path`, flushes it to the
// disk and renames it over `path`.
template <class Write>
bool ReplaceFile(const std::string& path, Write&& write) {
    const std::string scratch = path + ".new";
    FILE* out = std::fopen(scratch.c_str(), "wb");
    if (!out) return false;
    bool ok = write(out) && std::fflush(out) == 0 && fdatasync(fileno(out)) == 0;
    ok = std::fclose(out) == 0 && ok;
    return ok && std::rename(scratch.c_str(), path.c_str()) == 0;
}

// Kept free of objects with destructors: a library error jumps back here.
bool LibpngWrite(const Pixels& page, FILE* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(page.width), static_cast<png_uint_32>(page.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < page.height; ++y) png_write_row(png, const_cast<png_bytep>(page.Row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    Put32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    Put32(out, libdeflate_crc32(0, out.data() + start, size + 4));
}

// A plain PNG through libdeflate: every row "up"-filtered, one zlib
// stream at level 6, one write.
bool LibdeflateWrite(const Pixels& page, FILE* out) {
    const size_t stride = static_cast<size_t>(page.width) * 3 + 1;
    std::vector<uint8_t> filtered(stride * static_cast<size_t>(page.height));
    std::vector<uint8_t> previous(stride, 0), current(stride);
    for (int y = 0; y < page.height; ++y) {
        const uint8_t* p = page.Row(y);
        for (int x = 0; x < page.width; ++x, p += 4) {
            current[1 + 3 * x] = p[2];
            current[2 + 3 * x] = p[1];
            current[3 + 3 * x] = p[0];
        }
        uint8_t* row = filtered.data() + stride * static_cast<size_t>(y);
        row[0] = 2;
        for (size_t i = 1; i < stride; ++i) row[i] = static_cast<uint8_t>(current[i] - previous[i]);
        std::swap(previous, current);
    }
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
    std::vector<uint8_t> zlib(libdeflate_zlib_compress_bound(compressor, filtered.size()));
    zlib.resize(libdeflate_zlib_compress(compressor, filtered.data(), filtered.size(), zlib.data(), zlib.size()));
    libdeflate_free_compressor(compressor);
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(page.width));
    Put32(header, static_cast<uint32_t>(page.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", zlib.data(), zlib.size());
    PutChunk(file, "IEND", nullptr, 0);
    return !zlib.empty() && std::fwrite(file.data(), 1, file.size(), out) == file.size();
}

// The page's pixels as three bytes each, red first, top row first.
std::vector<uint8_t> RgbBytes(const Pixels& page) {
    std::vector<uint8_t> rgb(static_cast<size_t>(page.width) * page.height * 3);
    uint8_t* o = rgb.data();
    for (int y = 0; y < page.height; ++y) {
        const uint8_t* p = page.Row(y);
        for (int x = 0; x < page.width; ++x, p += 4, o += 3) o[0] = p[2], o[1] = p[1], o[2] = p[0];
    }
    return rgb;
}

int64_t FileSize(const QString& path) { return QFileInfo(path).size(); }

// The times of the export's two parts, per round.
struct Parts {
    std::vector<double> snapshot, save;
};

// The whole export of the page as the dialog's type `type` (its filter
// index less one) to temp/whole.<ext>; its parts' times go to `parts`.
double WholeExport(canvas::frmCanvas& canvas, int type, Parts* parts = nullptr) {
    platform::ScriptedDialogService& dialogs = TheSession().dialogs.service;
    dialogs.fileDialogScripts.push_back({platform::FileDialogStep::Choose(type + 1),
                                         platform::FileDialogStep::Type(platform::ProgramPath(QStringLiteral("temp/whole"))),
                                         platform::FileDialogStep::Ok()});
    bool taken = false;
    const double snapshot = bench_pairs::Timed([&] { taken = canvas.CreateImg(); })();
    const double save = bench_pairs::Timed([&] {
        if (taken) canvas.SaveImage();
    })();
    if (parts) parts->snapshot.push_back(snapshot), parts->save.push_back(save);
    // temp.bmp is written once the export is done, while a user would be
    // looking at the file just saved: complete before the next turn, of
    // either side, starts.
    canvas.FinishScratchFiles();
    // So is the file the save replaced, let go of on a helper.
    platform::gdi::FinishDroppingReplacedFiles();
    return snapshot + save;
}

void PrintParts(const Parts& parts) {
    bench_pairs::PrintRow("  of which the snapshot (CreateImg)", bench_pairs::Median(parts.snapshot), 0,
                          "its bitmap and temp.bmp after the export");
    bench_pairs::PrintRow("  and the save (dialog, encode, flush)", bench_pairs::Median(parts.save), 0, "");
}

constexpr int kPng = 3;
constexpr int kTiff = 4;
// Turns of each side a round: the flush to the disk varies more from one
// moment to the next than the work does.
const int kTurns = bench_pairs::TurnCount(5);

void PngPairs(PageSize size) {
    canvas::frmCanvas& canvas = CanvasWithPage(size);
    Pixels page;
    page.image = CanvasUi(canvas).MainPic->Image().convertToFormat(QImage::Format_RGB32);
    page.width = page.image.width();
    page.height = page.image.height();
    const std::string folder = QFile::encodeName(platform::ProgramPath(QStringLiteral("temp"))).toStdString();
    const std::string libpng = folder + "/libpng.png", deflate = folder + "/libdeflate.png";
    const std::string label = PageLabel(size);

    Parts parts;
    const Rounds rounds = bench_pairs::Run([&] { return WholeExport(canvas, kPng, &parts); },
                                           bench_pairs::Timed([&] {
                                               ReplaceFile(libpng, [&](FILE* out) { return LibpngWrite(page, out); });
                                           }),
                                           bench_pairs::RoundCount(), kTurns);
    const Rounds floor = bench_pairs::Run([&] { return WholeExport(canvas, kPng); },
                                          bench_pairs::Timed([&] {
                                              ReplaceFile(deflate, [&](FILE* out) { return LibdeflateWrite(page, out); });
                                          }));
    const double ours = static_cast<double>(FileSize(platform::ProgramPath(QStringLiteral("temp/whole.png"))));
    const double peer = static_cast<double>(FileSize(QString::fromStdString(libpng)));
    std::printf("PNG export of the %s page (ms; files in KiB)\n", label.c_str());
    bench_pairs::PrintRow("ours (snapshot, encode, flush) vs libpng", bench_pairs::Median(rounds.ours),
                          bench_pairs::Median(rounds.peer), "libpng at its defaults, flushed");
    PrintParts(parts);
    bench_pairs::PrintRow("ours vs plain libdeflate PNG", bench_pairs::Median(floor.ours),
                          bench_pairs::Median(floor.peer), "libdeflate level 6, rows up-filtered, flushed");
    bench_pairs::PrintRow("file size: ours vs libpng", ours / 1024, peer / 1024,
                          "libdeflate's file: " + bench_pairs::Number(FileSize(QString::fromStdString(deflate)) / 1024.0));
    // The goals are on the A4 page, the program's own; the largest page
    // shows how the figures grow.
    if (size == kA4) {
        bench_pairs::PrintRatioGoal("png_export_vs_libpng", rounds, 0.5);
        bench_pairs::PrintFigureGoal("png_size_vs_libpng", ours / 1024, peer / 1024, "KiB", 1.0, false,
                                     rounds.ours.size(), true);
    }
}

void TiffPairs(PageSize size) {
    canvas::frmCanvas& canvas = CanvasWithPage(size);
    Pixels page;
    page.image = CanvasUi(canvas).MainPic->Image().convertToFormat(QImage::Format_RGB32);
    page.width = page.image.width();
    page.height = page.image.height();
    const std::vector<uint8_t> rgb = RgbBytes(page);
    const std::string plain =
        QFile::encodeName(platform::ProgramPath(QStringLiteral("temp/plain.rgb"))).toStdString();
    Parts parts;
    const Rounds rounds = bench_pairs::Run([&] { return WholeExport(canvas, kTiff, &parts); },
                                           bench_pairs::Timed([&] {
                                               ReplaceFile(plain, [&](FILE* out) {
                                                   return std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
                                               });
                                           }),
                                           bench_pairs::RoundCount(), kTurns);
    std::printf("TIFF export of the %s page (ms)\n", PageLabel(size).c_str());
    bench_pairs::PrintRow("ours (snapshot, encode, flush) vs a plain write", bench_pairs::Median(rounds.ours),
                          bench_pairs::Median(rounds.peer), "the pixels' bytes in one write, flushed");
    PrintParts(parts);
    if (size == kA4) bench_pairs::PrintRatioGoal("tiff_export_vs_plain_write", rounds, 1.5);
}

}  // namespace

int RunPairs(const std::string& only) {
    for (PageSize size : {kA4, kLargest}) {
        if (only.empty() || only == "png") PngPairs(size);
        if (only.empty() || only == "tiff") TiffPairs(size);
    }
    platform::ScriptedDialogService& dialogs = TheSession().dialogs.service;
    if (!dialogs.messages.empty()) {
        std::fprintf(stderr, "the export said: %s\n", dialogs.MessageLog().join(QStringLiteral("; ")).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

}  // namespace bench_export
