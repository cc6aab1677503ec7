#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/ImageEncoders.h"
#include "platform/gdi/PngRowFilters.h"
#include "platform/runtime/ParallelBands.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <tiffio.h>

namespace png = platform::gdiplus::encoders::png;
using platform::gdiplus::GpImage;

namespace {

// The five PNG filters of one byte, as the format defines them.
uint8_t Filtered(int type, int x, int a, int b, int c) {
    switch (type) {
    case 0: return static_cast<uint8_t>(x);
    case 1: return static_cast<uint8_t>(x - a);
    case 2: return static_cast<uint8_t>(x - b);
    case 3: return static_cast<uint8_t>(x - (a + b) / 2);
    default: {
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        return static_cast<uint8_t>(x - (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
    }
    }
}

// A row of pixels (blue, green, red, fourth byte) of one of several kinds.
std::vector<uint8_t> Row(int width, int kind, int y, std::mt19937& gen) {
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < 4; ++c) {
            uint8_t& v = row[static_cast<size_t>(4 * x + c)];
            switch (kind) {
            case 0: v = static_cast<uint8_t>(gen()); break;                // noise
            case 1: v = static_cast<uint8_t>(200 + c); break;              // flat
            case 2: v = static_cast<uint8_t>(3 * x + 5 * c); break;        // across
            case 3: v = static_cast<uint8_t>(7 * y + c); break;            // down
            default: v = static_cast<uint8_t>(x * y + 11 * c + (gen() & 3)); break;  // diagonal
            }
        }
    return row;
}

QString Written(const QTemporaryDir& dir, const char* name, bool (*write)(const GpImage&, int), const GpImage& image) {
    const QString path = dir.filePath(QLatin1String(name));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_TRUE(write(image, fd)) << name;
    return path;
}

// A picture of flat areas, gradients and noise, top row first; with
// `colours` > 0 only that many colours (long runs of each).
QImage Page(int width, int height, int colours) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 gen(static_cast<unsigned>(width + height + colours));
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (colours > 0)
                row[x] = qRgb(((x / 37 + y / 23) % colours) * 3, 17 * ((x / 37) % 5), 250);
            else if (y < height / 3)
                row[x] = qRgb(255, 255, 255);
            else if (y < 2 * height / 3)
                row[x] = qRgb(x & 255, y & 255, (x + y) & 255);
            else
                row[x] = static_cast<QRgb>(gen()) | 0xFF000000u;
        }
    }
    return image;
}

}  // namespace

// Every row gets the filter of least magnitude sum (the first of equal
// ones), and exactly that filter's bytes, at widths that end anywhere in
// a vector, with alpha and without, on rows of every kind.
TEST(PngRowFilter, ChoosesTheSmallestFilterAndWritesItsBytes) {
    std::mt19937 gen(5);
    std::vector<int> chosen(5, 0);
    for (const bool alpha : {false, true})
        for (const int width : {1, 2, 5, 6, 16, 21, 64, 101}) {
            const png::RowLayout layout{width, alpha};
            png::RowFilter filter(layout);
            const int bpp = layout.BytesPerPixel();
            std::vector<uint8_t> prior(layout.RawBytes(), 0);
            for (int y = 0; y < 25; ++y) {
                const std::vector<uint8_t> pixels = Row(width, y % 5, y, gen);
                std::vector<uint8_t> raw;
                for (int x = 0; x < width; ++x) {
                    const uint8_t* p = &pixels[static_cast<size_t>(4 * x)];
                    raw.insert(raw.end(), {p[2], p[1], p[0]});
                    if (alpha) raw.push_back(p[3]);
                }
                std::vector<uint8_t> out(layout.FilteredBytes());
                const int type = filter.Next(pixels.data(), out.data());
                int64_t sums[5] = {};
                std::vector<uint8_t> expected[5];
                for (int t = 0; t < 5; ++t)
                    for (size_t i = 0; i < raw.size(); ++i) {
                        const int a = i >= static_cast<size_t>(bpp) ? raw[i - bpp] : 0;
                        const int c = i >= static_cast<size_t>(bpp) ? prior[i - bpp] : 0;
                        const uint8_t v = Filtered(t, raw[i], a, prior[i], c);
                        expected[t].push_back(v);
                        sums[t] += v < 128 ? v : 256 - v;
                    }
                const int least = static_cast<int>(std::min_element(sums, sums + 5) - sums);
                ASSERT_EQ(type, least) << width << " " << alpha << " row " << y;
                ASSERT_EQ(out[0], least);
                ASSERT_EQ(std::vector<uint8_t>(out.begin() + 1, out.end()), expected[least]) << width << " row " << y;
                ++chosen[static_cast<size_t>(least)];
                prior = raw;
            }
        }
    for (int t = 0; t < 5; ++t) EXPECT_GT(chosen[static_cast<size_t>(t)], 0) << "filter " << t << " never chosen";
}

// Pictures large enough to be worked in several bands at once: the PNG
// (with and without alpha) and the TIFF decode to their very pixels in
// readers of their own, and the GIF of a picture of few colours to its
// very pixels in giflib, byte for byte the file giflib itself writes of
// its indices (clear codes included: the code table fills many times).
TEST(ImageWriters, LargePicturesDecodeToTheirPixels) {
    QTemporaryDir dir;
    const QImage page = Page(700, 900, 0);
    EXPECT_GT(platform::SplitIntoBands(page.height(), platform::BandRows(page.width())).size(), 1u);
    const GpImage opaque(page);
    const QImage png(Written(dir, "page.png", platform::gdiplus::encoders::WritePng, opaque));
    EXPECT_FALSE(png.hasAlphaChannel());
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), page);

    QImage translucent = page.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < translucent.height(); ++y)
        for (int x = 0; x < translucent.width(); ++x)
            translucent.setPixel(x, y, (translucent.pixel(x, y) & 0xFFFFFFu) | (static_cast<uint32_t>((x * 3 + y) & 255) << 24));
    const QImage withAlpha(Written(dir, "alpha.png", platform::gdiplus::encoders::WritePng, GpImage(translucent)));
    EXPECT_EQ(withAlpha.convertToFormat(QImage::Format_ARGB32), translucent);

    Written(dir, "page.tif", platform::gdiplus::encoders::WriteTiff, opaque);
    TIFF* tif = TIFFOpen(QFile::encodeName(dir.filePath(QStringLiteral("page.tif"))).constData(), "r");
    ASSERT_NE(tif, nullptr);
    uint16_t bits = 0, samples = 0, compression = 0;
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(samples, 3);
    EXPECT_EQ(compression, COMPRESSION_NONE);
    EXPECT_GT(TIFFNumberOfStrips(tif), 1u);
    std::vector<uint8_t> line(static_cast<size_t>(TIFFScanlineSize(tif)));
    for (int y = 0; y < page.height(); ++y) {
        ASSERT_EQ(TIFFReadScanline(tif, line.data(), static_cast<uint32_t>(y), 0), 1);
        for (int x = 0; x < page.width(); ++x)
            ASSERT_EQ(qRgb(line[3 * x], line[3 * x + 1], line[3 * x + 2]), page.pixel(x, y)) << x << "," << y;
    }
    TIFFClose(tif);

    const QImage few = Page(1900, 1300, 40);
    const QString gifPath = Written(dir, "few.gif", platform::gdiplus::encoders::WriteGif, GpImage(few));
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(gifPath).constData(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    const SavedImage& frame = gif->SavedImages[0];
    for (int y = 0; y < few.height(); ++y)
        for (int x = 0; x < few.width(); ++x) {
            const GifColorType c = gif->SColorMap->Colors[frame.RasterBits[y * few.width() + x]];
            ASSERT_EQ(qRgb(c.Red, c.Green, c.Blue), few.pixel(x, y)) << x << "," << y;
        }
    // giflib's own file of the same table and indices.
    const QString theirs = dir.filePath(QStringLiteral("giflib.gif"));
    GifFileType* out = EGifOpenFileName(QFile::encodeName(theirs).constData(), false, &error);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(EGifPutScreenDesc(out, few.width(), few.height(), 8, 0, gif->SColorMap), GIF_OK);
    ASSERT_EQ(EGifPutImageDesc(out, 0, 0, few.width(), few.height(), false, nullptr), GIF_OK);
    for (int y = 0; y < few.height(); ++y) ASSERT_EQ(EGifPutLine(out, frame.RasterBits + y * few.width(), few.width()), GIF_OK);
    ASSERT_EQ(EGifCloseFile(out, &error), GIF_OK);
    DGifCloseFile(gif, &error);
    QFile ours(gifPath), giflib(theirs);
    ASSERT_TRUE(ours.open(QIODevice::ReadOnly) && giflib.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ours.readAll() == giflib.readAll());
}

// A picture of several megabytes is compressed in pieces side by side and
// still decodes to its very pixels, with and without alpha.
TEST(ImageWriters, APngCompressedInPiecesDecodesToItsPixels) {
    QTemporaryDir dir;
    const QImage page = Page(1500, 1100, 0);
    const QImage png(Written(dir, "pieces.png", platform::gdiplus::encoders::WritePng, GpImage(page)));
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), page);
    QImage translucent = page.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < translucent.height(); y += 3)
        for (int x = 0; x < translucent.width(); ++x)
            translucent.setPixel(x, y, (translucent.pixel(x, y) & 0xFFFFFFu) | (static_cast<uint32_t>((x + y) & 255) << 24));
    const QImage withAlpha(Written(dir, "pieces-alpha.png", platform::gdiplus::encoders::WritePng, GpImage(translucent)));
    EXPECT_EQ(withAlpha.convertToFormat(QImage::Format_ARGB32), translucent);
}

// The bands cover every row once, in order, with none too small; each
// runs once whichever thread takes it; an exception comes back to the
// caller only after every band has run, the first band's first.
TEST(ParallelBands, EveryRowOnceAndErrorsAfterAll) {
    for (const auto& [rows, least] : {std::pair{0, 10}, std::pair{1, 10}, std::pair{9, 10}, std::pair{25, 10},
                                      std::pair{1000, 7}, std::pair{100000, 1}}) {
        const std::vector<platform::Band> bands = platform::SplitIntoBands(rows, least);
        int next = 0;
        for (const platform::Band& b : bands) {
            EXPECT_EQ(b.first, next);
            EXPECT_GE(b.last - b.first + 1, std::min(rows, least));
            next = b.last + 1;
        }
        EXPECT_EQ(next, rows);
        std::vector<std::atomic<int>> seen(static_cast<size_t>(rows));
        platform::ForEachBand(rows, least, [&](int first, int last) {
            for (int y = first; y <= last; ++y) ++seen[static_cast<size_t>(y)];
        });
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const std::atomic<int>& n) { return n == 1; })) << rows;
    }
    std::atomic<int> ran{0};
    try {
        platform::ForEachBand(640, 10, [&](int first, int) {
            ++ran;
            if (first >= 100) throw std::runtime_error(std::to_string(first / 100));
        });
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "1");
    }
    EXPECT_EQ(ran, 64);
}

// A helper the machine holds up in the middle of its band (here: asleep,
// far longer than every other band takes) is waited for, is moved to the
// caller's processor and back, and the helpers serve the next bands, also
// bands asked for from within a band, every row once.
TEST(ParallelBands, AHelperHeldUpMidBandIsWaitedForAndServesOnAfterwards) {
    const std::thread::id caller = std::this_thread::get_id();
    for (int round = 0; round < 3; ++round) {
        std::vector<std::atomic<int>> seen(2000);
        std::atomic<bool> heldUp{false};
        platform::ForEachBand(2000, 20, [&](int first, int last) {
            if (std::this_thread::get_id() != caller && !heldUp.exchange(true))
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            if (first == 0) {
                std::vector<std::atomic<int>> inner(500);
                platform::ForEachBand(500, 5, [&](int a, int b) {
                    for (int y = a; y <= b; ++y) ++inner[static_cast<size_t>(y)];
                });
                EXPECT_TRUE(std::all_of(inner.begin(), inner.end(), [](const std::atomic<int>& n) { return n == 1; }));
            }
            for (int y = first; y <= last; ++y) ++seen[static_cast<size_t>(y)];
        });
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const std::atomic<int>& n) { return n == 1; })) << round;
    }
}

// The bands done are handed on on the caller's thread, once each, in the
// bands' order, each only once it has ended, and while later bands still
// run: here a band on a helper cannot end before the band ahead of it has
// been handed on (a chain that holds only when each band is handed on as
// it ends, not after them all). A band that fails, and a hand-on that
// throws, end the hand-ons there; the error comes back once every band has
// run, the hand-on's before a later band's.
TEST(ParallelBands, BandsAreHandedOnInOrderOnTheCallersThreadAsTheyEnd) {
    struct Case {
        int failingBand;    // -1: none
        int failingHandOn;  // -1: none
        const char* error;  // nullptr: none
        size_t handedOn;
    };
    for (const Case c : {Case{-1, -1, nullptr, 64}, Case{10, -1, "band 10", 10}, Case{20, 5, "hand-on 5", 6}}) {
        const std::thread::id caller = std::this_thread::get_id();
        const std::vector<platform::Band> bands = platform::SplitIntoBands(256, 4);
        ASSERT_EQ(bands.size(), 64u);
        std::vector<std::atomic<bool>> ended(bands.size()), handed(bands.size());
        std::atomic<int> ran{0}, stuck{0};
        std::atomic<bool> callerBegan{false}, helperBegan{false};
        std::vector<size_t> order;
        int elsewhere = 0, early = 0;
        std::string error;
        try {
            platform::RunBands(
                bands,
                [&](const platform::Band& b) {
                    const size_t k = static_cast<size_t>(b.first / 4);
                    // Guards against waiting for ever, not measures.
                    auto waitFor = [](const std::atomic<bool>& flag, std::chrono::seconds most) {
                        const auto until = std::chrono::steady_clock::now() + most;
                        while (!flag && std::chrono::steady_clock::now() < until) std::this_thread::yield();
                        return flag.load();
                    };
                    ++ran;
                    if (std::this_thread::get_id() == caller) {
                        // The caller's first band lasts until a helper has a
                        // band (when there are helpers), so that the helpers
                        // take some of these tiny bands.
                        if (!callerBegan.exchange(true)) waitFor(helperBegan, std::chrono::seconds(5));
                    } else {
                        helperBegan = true;
                        if (k > 0 && c.failingBand < 0 && !waitFor(handed[k - 1], std::chrono::seconds(10))) ++stuck;
                    }
                    ended[k] = true;
                    if (static_cast<int>(k) == c.failingBand) throw std::runtime_error("band " + std::to_string(k));
                },
                [&](const platform::Band& b) {
                    const size_t k = static_cast<size_t>(b.first / 4);
                    if (std::this_thread::get_id() != caller) ++elsewhere;
                    if (!ended[k]) ++early;
                    order.push_back(k);
                    handed[k] = true;
                    if (static_cast<int>(k) == c.failingHandOn) throw std::runtime_error("hand-on " + std::to_string(k));
                });
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error ? c.error : "");
        EXPECT_EQ(ran, 64);
        EXPECT_EQ(stuck, 0);
        EXPECT_EQ(elsewhere, 0);
        EXPECT_EQ(early, 0);
        std::vector<size_t> expected(c.handedOn);
        std::iota(expected.begin(), expected.end(), size_t{0});
        EXPECT_EQ(order, expected) << c.failingBand << " " << c.failingHandOn;
    }
}
