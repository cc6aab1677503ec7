// The codec libraries on their own, as the peers of our export writers: the
// same page (a binary PPM written by `bench_imaging --write-pages`), held
// as the program holds a page (four bytes a pixel: blue, green, red, and a
// fourth byte), written as PNG, JPEG (quality 100) and TIFF (24 bits,
// uncompressed) by libpng, libjpeg and libtiff called directly with the
// settings our writers use, each taking those pixels its cheapest way
// (libpng and libjpeg through their own byte-order options, libtiff from
// rows turned into RGB), and as GIF by giflib from the palette indices and
// colour table of our own GIF of the page (read back from it before
// timing), so that only the encoding is timed. Every file is written the way our writers replace a
// file: into a new file beside the target, flushed to the disk, then
// renamed over it.
//
//   bench_rawcodecs --page=<chart.ppm> --gif=<chart.gif> [benchmark options]
#include "../support/ProcessMeasures.h"

#include <benchmark/benchmark.h>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <unistd.h>

namespace {

struct Page {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bgrx;  // top row first, four bytes a pixel
    const unsigned char* Row(int y) const { return bgrx.data() + static_cast<size_t>(y) * width * 4; }
};

struct Indexed {
    int width = 0;
    int height = 0;
    std::vector<GifByteType> indices;
    std::vector<GifColorType> colours;
};

Page gPage;
Indexed gGif;
std::string gFolder;

bool ReadPpm(const char* path, Page& page) {
    FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    int maxValue = 0;
    const bool header = std::fscanf(in, "P6 %d %d %d", &page.width, &page.height, &maxValue) == 3 && maxValue == 255 &&
                        std::fgetc(in) != EOF;
    std::vector<unsigned char> rgb(static_cast<size_t>(page.width) * page.height * 3);
    const bool ok = header && std::fread(rgb.data(), 1, rgb.size(), in) == rgb.size();
    std::fclose(in);
    page.bgrx.resize(rgb.size() / 3 * 4);
    for (size_t i = 0; i < rgb.size() / 3; ++i) {
        page.bgrx[4 * i] = rgb[3 * i + 2];
        page.bgrx[4 * i + 1] = rgb[3 * i + 1];
        page.bgrx[4 * i + 2] = rgb[3 * i];
        page.bgrx[4 * i + 3] = 0;
    }
    return ok;
}

bool ReadGif(const char* path, Indexed& gif) {
    int error = 0;
    GifFileType* file = DGifOpenFileName(path, &error);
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

std::string Target(const char* name) { return gFolder + "/" + name; }

void CountPage(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * gPage.width * gPage.height * 3);
}

bool WritePng(FILE* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, gPage.width, gPage.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < gPage.height; ++y) png_write_row(png, const_cast<png_bytep>(gPage.Row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WriteJpeg(FILE* out) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(gPage.width);
    cinfo.image_height = static_cast<JDIMENSION>(gPage.height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(gPage.Row(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

bool WriteTiff(FILE* out) {
    TIFF* tif = TIFFFdOpen(dup(fileno(out)), "raw.tif", "w");
    if (!tif) return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(gPage.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(gPage.height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    bool ok = true;
    std::vector<unsigned char> rgb(static_cast<size_t>(gPage.width) * 3);
    for (int y = 0; ok && y < gPage.height; ++y) {
        const unsigned char* p = gPage.Row(y);
        for (int x = 0; x < gPage.width; ++x, p += 4) {
            rgb[3 * x] = p[2];
            rgb[3 * x + 1] = p[1];
            rgb[3 * x + 2] = p[0];
        }
        ok = TIFFWriteScanline(tif, rgb.data(), static_cast<uint32_t>(y), 0) == 1;
    }
    TIFFClose(tif);
    return ok;
}

bool WriteGif(FILE* out) {
    int error = 0;
    GifFileType* gif = EGifOpenFileHandle(dup(fileno(out)), &error);
    if (!gif) return false;
    int tableSize = 2;
    while (tableSize < static_cast<int>(gGif.colours.size())) tableSize *= 2;
    ColorMapObject* map = GifMakeMapObject(tableSize, gGif.colours.data());
    bool ok = map && EGifPutScreenDesc(gif, gGif.width, gGif.height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, gGif.width, gGif.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < gGif.height; ++y)
        ok = EGifPutLine(gif, gGif.indices.data() + static_cast<size_t>(y) * gGif.width, gGif.width) == GIF_OK;
    GifFreeMapObject(map);
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

// Writes through `write` into a new file beside the target, flushes it to
// the disk and renames it over the target.
bool ReplaceFile(const std::string& path, bool (*write)(FILE*)) {
    const std::string scratch = path + ".new";
    FILE* out = std::fopen(scratch.c_str(), "wb");
    if (!out) return false;
    bool ok = write(out) && std::fflush(out) == 0 && fdatasync(fileno(out)) == 0;
    ok = std::fclose(out) == 0 && ok;
    return ok && std::rename(scratch.c_str(), path.c_str()) == 0;
}

void Write(benchmark::State& state, const char* name, bool (*write)(FILE*)) {
    const std::string path = Target(name);
    for (auto _ : state)
        if (!ReplaceFile(path, write)) state.SkipWithError("write failed");
    CountPage(state);
}

void BM_RawWrite_png(benchmark::State& state) { Write(state, "raw.png", WritePng); }
void BM_RawWrite_jpeg(benchmark::State& state) { Write(state, "raw.jpg", WriteJpeg); }
void BM_RawWrite_tiff(benchmark::State& state) { Write(state, "raw.tif", WriteTiff); }
void BM_RawWrite_gif(benchmark::State& state) { Write(state, "raw.gif", WriteGif); }

}  // namespace

BENCHMARK(BM_RawWrite_png)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite_jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite_tiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite_gif)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const char* page = bench_support::Option(argc, argv, "--page=");
    const char* gif = bench_support::Option(argc, argv, "--gif=");
    if (!page || !gif || !ReadPpm(page, gPage) || !ReadGif(gif, gGif)) {
        std::fprintf(stderr, "usage: bench_rawcodecs --page=<page.ppm> --gif=<page.gif> [benchmark options]\n");
        return 2;
    }
    char folder[] = "/tmp/bench_rawcodecs.XXXXXX";
    if (!mkdtemp(folder)) return 1;
    gFolder = folder;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i)
        if (std::strncmp(argv[i], "--page=", 7) != 0 && std::strncmp(argv[i], "--gif=", 6) != 0) rest.push_back(argv[i]);
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* name : {"raw.png", "raw.jpg", "raw.tif", "raw.gif"}) std::remove(Target(name).c_str());
    rmdir(folder);
    return 0;
}
