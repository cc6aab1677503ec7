// The imaging operations beside their peers, in turns in one process
// (RoundPairs.h), on the 300-dpi A4 pages:
//  - the optimal 256-colour palette of the photo page against
//    libimagequant at speed 10 on one thread, both building the palette
//    only; each palette's quality is the PSNR of the page with every pixel
//    set to its nearest entry, judged by the same code for both;
//  - Blur and Sharpen against a one-thread copy of the page, Soften
//    against Blur, and libvips's convolution with the same masks (through
//    its C API, on one thread, on a memory image) printed beside them;
//  - the GIF of the chart page against giflib encoding the palette indices
//    of that same GIF, both flushed to the disk.
// glib's headers come before Qt's, whose `signals` keyword they use as a name.
#ifdef ZV_BENCH_PEERS
#include <libimagequant.h>
#include <vips/vips.h>
#endif

#include "PageMaker.h"
#include "RoundPairs.h"

#include "imaging/GdiPlusBridge.h"
#include "imaging/cDIB.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "imaging/filters/cDIBFilter.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gif_lib.h>
#include <unistd.h>
#include <vector>


namespace bench {

namespace {

using bench_pairs::Rounds;

struct Rgb {
    int r, g, b;
};

// The PSNR of the page with every pixel set to its nearest colour of the
// palette (squared distance, the first of equal ones), over the three
// channels of every pixel, in dB.
double Psnr(imaging::cDIB& page, const std::vector<Rgb>& palette) {
    std::vector<int16_t> nearest(size_t{1} << 24, -1);  // by colour, found once
    double squares = 0;
    const uint8_t* p = page.lpBits();
    const int64_t pixels = int64_t{page.Width()} * page.Height();
    for (int64_t i = 0; i < pixels; ++i, p += 4) {
        const uint32_t key = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
        int best = nearest[key];
        if (best < 0) {
            int bestDistance = INT32_MAX;
            for (size_t k = 0; k < palette.size(); ++k) {
                const int dr = p[2] - palette[k].r, dg = p[1] - palette[k].g, db = p[0] - palette[k].b;
                const int d = dr * dr + dg * dg + db * db;
                if (d < bestDistance) bestDistance = d, best = static_cast<int>(k);
            }
            nearest[key] = static_cast<int16_t>(best);
        }
        const int dr = p[2] - palette[best].r, dg = p[1] - palette[best].g, db = p[0] - palette[best].b;
        squares += dr * dr + dg * dg + db * db;
    }
    const double mse = squares / (3.0 * static_cast<double>(pixels));
    return 10 * std::log10(255.0 * 255.0 / mse);
}

std::vector<Rgb> EntriesOf(const imaging::cDIBPal& pal) {
    std::vector<Rgb> entries;
    for (int i = 0; i < pal.Count(); ++i) {
        const auto k = static_cast<uint8_t>(i);
        entries.push_back({pal.rgbR(k), pal.rgbG(k), pal.rgbB(k)});
    }
    return entries;
}

// The PSNR of the page after the program's own colour dither (without
// diffusion) to the palette.
double PsnrThroughTheDither(imaging::cDIB& page, imaging::cDIBPal& pal) {
    imaging::cDIB mapped;
    CopyPixels(mapped, page);
    imaging::cDIBDither().DitherToColorPalette(mapped, pal, false);
    double squares = 0;
    for (int64_t i = 0; i < page.Size(); i += 4)
        for (int c = 0; c < 3; ++c) {
            const int d = page.lpBits()[i + c] - mapped.lpBits()[i + c];
            squares += d * d;
        }
    return 10 * std::log10(255.0 * 255.0 / (squares / (3.0 * static_cast<double>(page.Size() / 4))));
}

#ifdef ZV_BENCH_PEERS

// The page as libimagequant takes it: four bytes a pixel, red first.
std::vector<uint8_t> Rgba(imaging::cDIB& page) {
    std::vector<uint8_t> rgba(static_cast<size_t>(page.Size()));
    for (int64_t i = 0; i < page.Size(); i += 4) {
        rgba[i] = page.lpBits()[i + 2];
        rgba[i + 1] = page.lpBits()[i + 1];
        rgba[i + 2] = page.lpBits()[i];
        rgba[i + 3] = 255;
    }
    return rgba;
}

// libimagequant's palette of the page at speed 10 (on one thread: the
// program runs with OMP_NUM_THREADS=1).
std::vector<Rgb> ImageQuantPalette(const std::vector<uint8_t>& rgba, int width, int height) {
    liq_attr* attr = liq_attr_create();
    liq_set_speed(attr, 10);
    liq_set_max_colors(attr, 256);
    liq_image* image = liq_image_create_rgba(attr, rgba.data(), width, height, 0);
    liq_result* result = nullptr;
    std::vector<Rgb> entries;
    if (liq_image_quantize(image, attr, &result) == LIQ_OK) {
        const liq_palette* palette = liq_get_palette(result);
        for (unsigned i = 0; i < palette->count; ++i)
            entries.push_back({palette->entries[i].r, palette->entries[i].g, palette->entries[i].b});
        liq_result_destroy(result);
    }
    liq_image_destroy(image);
    liq_attr_destroy(attr);
    return entries;
}

#endif

void PalettePairs() {
    imaging::cDIB& page = PhotoBitmap();
    imaging::cDIBPal pal;
    std::printf("Optimal 256-colour palette of the %d x %d photo page (ms; quality in dB)\n", page.Width(),
                page.Height());
#ifdef ZV_BENCH_PEERS
    const std::vector<uint8_t> rgba = Rgba(page);
    std::vector<Rgb> theirs;
    const Rounds rounds = bench_pairs::Run(bench_pairs::Timed([&] { pal.CreateOptimal(page, 256, 8); }),
                                           bench_pairs::Timed([&] { theirs = ImageQuantPalette(rgba, page.Width(), page.Height()); }));
    const double ours = Psnr(page, EntriesOf(pal)), peer = Psnr(page, theirs);
    bench_pairs::PrintRow("palette: ours vs libimagequant (speed 10)", bench_pairs::Median(rounds.ours),
                          bench_pairs::Median(rounds.peer), "building the palette only, one thread");
    bench_pairs::PrintRow("quality: ours vs libimagequant (PSNR)", ours, peer, "each pixel its nearest entry");
    bench_pairs::PrintRow("quality through our colour dither (PSNR)", PsnrThroughTheDither(page, pal), 0,
                          "DitherToColorPalette without diffusion: a 16-level cube");
    bench_pairs::PrintRatioGoal("palette_256_vs_libimagequant", rounds, 0.5);
#else
    pal.CreateOptimal(page, 256, 8);
    bench_pairs::PrintRow("quality: ours (PSNR)", Psnr(page, EntriesOf(pal)), 0, "libimagequant missing: no pair");
#endif
}

#ifdef ZV_BENCH_PEERS

// libvips's integer convolution of the page (three bands) with a 3 x 3
// mask, on one thread, written to memory.
class VipsConvolution {
public:
    VipsConvolution(imaging::cDIB& page, std::initializer_list<double> mask, double scale) {
        rgb_.resize(static_cast<size_t>(page.Size() / 4 * 3));
        for (int64_t i = 0, o = 0; i < page.Size(); i += 4, o += 3)
            rgb_[o] = page.lpBits()[i + 2], rgb_[o + 1] = page.lpBits()[i + 1], rgb_[o + 2] = page.lpBits()[i];
        image_ = vips_image_new_from_memory(rgb_.data(), rgb_.size(), page.Width(), page.Height(), 3,
                                            VIPS_FORMAT_UCHAR);
        const std::vector<double> values(mask);
        mask_ = vips_image_new_matrix_from_array(3, 3, values.data(), static_cast<int>(values.size()));
        vips_image_set_double(mask_, "scale", scale);
        vips_image_set_double(mask_, "offset", 0);
    }
    ~VipsConvolution() {
        g_object_unref(mask_);
        g_object_unref(image_);
    }
    void Run() const {
        VipsImage* out = nullptr;
        if (vips_conv(image_, &out, mask_, "precision", VIPS_PRECISION_INTEGER, nullptr) != 0) return;
        size_t size = 0;
        g_free(vips_image_write_to_memory(out, &size));
        g_object_unref(out);
    }

private:
    std::vector<uint8_t> rgb_;
    VipsImage* image_ = nullptr;
    VipsImage* mask_ = nullptr;
};

#endif

void FilterPairs() {
    imaging::cDIB& page = PhotoBitmap();
    imaging::cDIB work, copy;
    CopyPixels(copy, page);
    imaging::cDIBFilter filter;
    // A filter on a fresh copy of the page; only the filter is timed.
    auto filtered = [&](void (imaging::cDIBFilter::*run)(imaging::cDIB&, int32_t), int32_t level) {
        return [&, run, level] {
            CopyPixels(work, page);
            return bench_pairs::Timed([&] { (filter.*run)(work, level); })();
        };
    };
    const bench_pairs::Side blur = filtered(&imaging::cDIBFilter::Blur, 100);
    const bench_pairs::Side sharpen = filtered(&imaging::cDIBFilter::Sharpen, 85);
    const bench_pairs::Side soften = filtered(&imaging::cDIBFilter::Soften, 95);
    const bench_pairs::Side pageCopy =
        bench_pairs::Timed([&] { std::memcpy(copy.lpBits(), page.lpBits(), static_cast<size_t>(page.Size())); });

    std::printf("Filters on the %d x %d photo page (ms)\n", page.Width(), page.Height());
    const Rounds blurRounds = bench_pairs::Run(blur, pageCopy);
    const Rounds sharpenRounds = bench_pairs::Run(sharpen, pageCopy);
    const Rounds softenRounds = bench_pairs::Run(soften, blur);
    bench_pairs::PrintRow("Blur vs a one-thread copy of the page", bench_pairs::Median(blurRounds.ours),
                          bench_pairs::Median(blurRounds.peer), "memcpy of the page's pixels");
    bench_pairs::PrintRow("Sharpen vs a one-thread copy of the page", bench_pairs::Median(sharpenRounds.ours),
                          bench_pairs::Median(sharpenRounds.peer), "memcpy of the page's pixels");
    bench_pairs::PrintRow("Soften vs Blur", bench_pairs::Median(softenRounds.ours),
                          bench_pairs::Median(softenRounds.peer), "");
#ifdef ZV_BENCH_PEERS
    const VipsConvolution vipsBlur(page, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9);
    const VipsConvolution vipsSharpen(page, {-1, -1, -1, -1, 24, -1, -1, -1, -1}, 16);
    const VipsConvolution vipsSoften(page, {0, 1, 0, 1, 6, 1, 0, 1, 0}, 10);
    for (const auto& [name, ours, peer] :
         {std::tuple{"Blur", blur, &vipsBlur}, std::tuple{"Sharpen", sharpen, &vipsSharpen},
          std::tuple{"Soften", soften, &vipsSoften}}) {
        const Rounds r = bench_pairs::Run(ours, bench_pairs::Timed([peer = peer] { peer->Run(); }));
        bench_pairs::PrintRow(std::string(name) + " vs libvips conv", bench_pairs::Median(r.ours),
                              bench_pairs::Median(r.peer), "vips_conv, integer, one thread, three bands in memory");
    }
#endif
    bench_pairs::PrintRatioGoal("blur_vs_page_copy", blurRounds, 1.5);
    bench_pairs::PrintRatioGoal("sharpen_vs_page_copy", sharpenRounds, 1.5);
    bench_pairs::PrintRatioGoal("soften_vs_blur", softenRounds, 1.2);
}

struct Indexed {
    int width = 0;
    int height = 0;
    std::vector<GifByteType> indices;
    std::vector<GifColorType> colours;
};

bool ReadGif(const QString& path, Indexed& gif) {
    int error = 0;
    GifFileType* file = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (!file) return false;
    const bool ok = DGifSlurp(file) == GIF_OK && file->ImageCount == 1 && file->SColorMap;
    if (ok) {
        const SavedImage& image = file->SavedImages[0];
        gif.width = image.ImageDesc.Width;
        gif.height = image.ImageDesc.Height;
        gif.indices.assign(image.RasterBits, image.RasterBits + static_cast<size_t>(gif.width) * gif.height);
        gif.colours.assign(file->SColorMap->Colors, file->SColorMap->Colors + file->SColorMap->ColorCount);
    }
    DGifCloseFile(file, &error);
    return ok;
}

// giflib writing the indices as a GIF into a new file, flushed to the disk
// and renamed over `path`.
bool GiflibWrite(const Indexed& gif, const std::string& path) {
    const std::string scratch = path + ".new";
    FILE* out = std::fopen(scratch.c_str(), "wb");
    if (!out) return false;
    int error = 0;
    GifFileType* file = EGifOpenFileHandle(dup(fileno(out)), &error);
    bool ok = file != nullptr;
    if (file) {
        int tableSize = 2;
        while (tableSize < static_cast<int>(gif.colours.size())) tableSize *= 2;
        ColorMapObject* map = GifMakeMapObject(tableSize, gif.colours.data());
        ok = map && EGifPutScreenDesc(file, gif.width, gif.height, 8, 0, map) == GIF_OK &&
             EGifPutImageDesc(file, 0, 0, gif.width, gif.height, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < gif.height; ++y)
            ok = EGifPutLine(file, const_cast<GifByteType*>(gif.indices.data()) + static_cast<size_t>(y) * gif.width,
                             gif.width) == GIF_OK;
        GifFreeMapObject(map);
        ok = EGifCloseFile(file, &error) == GIF_OK && ok;
    }
    ok = ok && fdatasync(fileno(out)) == 0;
    ok = std::fclose(out) == 0 && ok;
    return ok && std::rename(scratch.c_str(), path.c_str()) == 0;
}

void GifPairs() {
    imaging::cDIB& page = ChartBitmap();
    QTemporaryDir folder;
    const QString ours = folder.filePath(QStringLiteral("ours.gif"));
    Indexed gif;
    if (!imaging::SaveDIBGdiPlus(page, ours, imaging::kFormatGif, 90, 24, 6) || !ReadGif(ours, gif)) {
        std::printf("GIF: our file could not be written or read back\n");
        return;
    }
    const std::string theirs = QFile::encodeName(folder.filePath(QStringLiteral("giflib.gif"))).toStdString();
    const Rounds rounds =
        bench_pairs::Run(bench_pairs::Timed([&] { imaging::SaveDIBGdiPlus(page, ours, imaging::kFormatGif, 90, 24, 6); }),
                         bench_pairs::Timed([&] { GiflibWrite(gif, theirs); }));
    std::printf("GIF of the %d x %d chart page (ms)\n", page.Width(), page.Height());
    bench_pairs::PrintRow("ours vs giflib", bench_pairs::Median(rounds.ours), bench_pairs::Median(rounds.peer),
                          "giflib encoding the indices of our GIF; both flushed");
    bench_pairs::PrintRatioGoal("gif_export_vs_giflib", rounds, 1.2);
}

}  // namespace

int RunPairs() {
#ifdef ZV_BENCH_PEERS
    if (VIPS_INIT("bench_imaging")) return 1;
    vips_concurrency_set(1);
#endif
    PalettePairs();
    FilterPairs();
    GifPairs();
    return 0;
}

}  // namespace bench
