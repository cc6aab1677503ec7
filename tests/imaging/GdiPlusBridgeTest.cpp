/*
 * Checks saving bitmaps and page images as GIF, JPEG, PNG and TIFF, and loading pictures back.
 * Most saved files are decoded by something other than the bridge's own loader (giflib, libtiff or
 * Qt) and compared with the source pixels, so that an error shared by saver and loader would still
 * show. The fixture gives each codec test a temporary folder. Other tests cover the encoder
 * parameters, failed saves that must leave an existing file alone, transparency composed over
 * black, and the release of the module's global objects.
 */
#include "TestImages.h"
#include "imaging/GdiPlusBridge.h"
#include "imaging/Globals.h"
#include "imaging/cDIB.h"
#include "imaging/cDIBPal.h"
#include "platform/gdi/BitmapFile.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/StandardColours.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <tiffio.h>

using imaging::cDIB;
using imaging::SaveDIBGdiPlus;
namespace gp = platform::gdiplus;

namespace {

// A file that cannot be opened reads as empty, so the tests assert that a save succeeded before
// comparing bytes.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Decodes a GIF with giflib: the picture's colours, top row first.
QImage ReadGif(const QString& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (!gif) return {};
    QImage image;
    // Anything but a single-image GIF leaves the result null, which then fails the caller's
    // comparison.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
        const SavedImage& frame = gif->SavedImages[0];
        // A colour table belonging to the image takes precedence over the file's global one.
        const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        image = QImage(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
        for (int y = 0; y < gif->SHeight; ++y)
            for (int x = 0; x < gif->SWidth; ++x) {
                // Indexing the raster by the screen width presumes that the image covers the whole
                // logical screen.
                const GifColorType c = map->Colors[frame.RasterBits[y * gif->SWidth + x]];
                image.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
            }
    }
    DGifCloseFile(gif, &error);
    return image;
}

// Zero tags and a null image mean that the file could not be opened.
struct TiffFile {
    uint16_t bits = 0, samples = 0, compression = 0;
    QImage image;
};

// Decodes a TIFF with libtiff, reading its tags as written.
TiffFile ReadTiff(const QString& path) {
    TiffFile out;
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tif) return out;
    uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &out.bits);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &out.samples);
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &out.compression);
    // The buffer size comes from libtiff, but the loop below takes three bytes a pixel, so this
    // reader suits 8-bit interleaved RGB with no more than that. Callers check bits and samples
    // separately.
    std::vector<uint8_t> line(static_cast<size_t>(TIFFScanlineSize(tif)));
    out.image = QImage(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    for (uint32_t y = 0; y < h; ++y) {
        // Rows are read in rising order, as libtiff needs for compressed data that cannot be
        // entered at random.
        TIFFReadScanline(tif, line.data(), y, 0);
        for (uint32_t x = 0; x < w; ++x)
            out.image.setPixel(static_cast<int>(x), static_cast<int>(y), qRgb(line[3 * x], line[3 * x + 1], line[3 * x + 2]));
    }
    TIFFClose(tif);
    return out;
}

// The quantisation values of every table in a JPEG file.
std::vector<int> QuantisationValues(const QByteArray& jpeg) {
    std::vector<int> values;
    for (int i = 0; i + 4 < jpeg.size(); ++i) {
        if (static_cast<uint8_t>(jpeg[i]) != 0xFF || static_cast<uint8_t>(jpeg[i + 1]) != 0xDB) continue;
        // The length is big-endian and counts its own two bytes, so the segment ends at i + 2 +
        // length. A length of 67 holds one table (2 + 65) and 132 holds two, for which k takes the
        // values i + 4 and i + 69.
        const int length = (static_cast<uint8_t>(jpeg[i + 2]) << 8) | static_cast<uint8_t>(jpeg[i + 3]);
        for (int k = i + 4; k < i + 2 + length; k += 65)  // 8-bit tables: one id byte, 64 values
            for (int v = 1; v <= 64; ++v) values.push_back(static_cast<uint8_t>(jpeg[k + v]));
    }
    return values;
}

// The folder lives as long as the fixture object, so files from one test cannot affect another.
class CodecBridge : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    // The local QFile closes on return, so the old contents are on disk before a test tries to
    // save over them.
    void WriteOld(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    QTemporaryDir dir;
};

}  // namespace

TEST(CodecParameters, BlocksPerFormat) {
    // Three different values make a swapped parameter visible: 6 must arrive in the first TIFF
    // block and 24 in the second.
    const uint32_t quality = 100, compression = 6, depth = 24;
    const auto jpeg = imaging::EncoderParametersFor(imaging::kFormatJpeg, quality, compression, depth);
    ASSERT_EQ(jpeg.Count, 1u);
    EXPECT_EQ(jpeg.Parameter[0].Guid, QUuid::fromString(QStringLiteral("{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}")));
    EXPECT_EQ(jpeg.Parameter[0].NumberOfValues, 1u);
    EXPECT_EQ(jpeg.Parameter[0].Type, 4u);
    EXPECT_EQ(*static_cast<const uint32_t*>(jpeg.Parameter[0].Value), 100u);

    const auto tiff = imaging::EncoderParametersFor(imaging::kFormatTiff, quality, compression, depth);
    ASSERT_EQ(tiff.Count, 2u);
    EXPECT_EQ(tiff.Parameter[0].Guid, QUuid::fromString(QStringLiteral("{E09D739D-CCD4-44EE-8EBA-3FBF8BE4FC58}")));
    EXPECT_EQ(*static_cast<const uint32_t*>(tiff.Parameter[0].Value), 6u);
    EXPECT_EQ(tiff.Parameter[1].Guid, QUuid::fromString(QStringLiteral("{66087055-AD66-4C7C-9A18-38A2310B8337}")));
    EXPECT_EQ(*static_cast<const uint32_t*>(tiff.Parameter[1].Value), 24u);

    // GIF and PNG get an empty list even though the same three values are passed.
    EXPECT_EQ(imaging::EncoderParametersFor(imaging::kFormatGif, quality, compression, depth).Count, 0u);
    EXPECT_EQ(imaging::EncoderParametersFor(imaging::kFormatPng, quality, compression, depth).Count, 0u);
}

TEST(CodecParameters, EncoderLookupIgnoresCase) {
    QUuid png, upper;
    EXPECT_GT(imaging::GetEncoderClsid(QStringLiteral("image/png"), png), 0);
    EXPECT_EQ(imaging::GetEncoderClsid(QStringLiteral("IMAGE/PNG"), upper), imaging::GetEncoderClsid(QStringLiteral("image/png"), png));
    EXPECT_EQ(upper, png);
    // The output starts with a recognisable value, so the check after the failed lookup can tell
    // that it was not overwritten.
    QUuid none = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    EXPECT_EQ(imaging::GetEncoderClsid(QStringLiteral("image/x-unknown"), none), -1);
    EXPECT_EQ(none, QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-000000000001}")));
    EXPECT_EQ(imaging::StringFromPointer(u""), QString());
    EXPECT_EQ(imaging::StringFromPointer(nullptr), QString());
    EXPECT_EQ(imaging::StringFromPointer(u"image/gif"), QStringLiteral("image/gif"));
}

TEST_F(CodecBridge, PngAndTiffRoundTripsAreExact) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(37, 23));
    imaging_test::FillRandom(dib, 11);  // fourth bytes random too: they must not act as alpha
    const QImage expected = imaging_test::AsImage(dib);

    // The save takes quality, depth, compression, in that order, while EncoderParametersFor takes
    // compression before depth. All three are passed for each format, including those that get no
    // encoder parameters.
    ASSERT_TRUE(SaveDIBGdiPlus(dib, Path("p.png"), imaging::kFormatPng, 90, 24, 6));
    QImage png(Path("p.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_FALSE(png.hasAlphaChannel());
    // QImage equality also compares the format, so the decoded picture is brought to RGB32 first.
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), expected);

    ASSERT_TRUE(SaveDIBGdiPlus(dib, Path("t.tif"), imaging::kFormatTiff, 90, 24, 6));
    const TiffFile tiff = ReadTiff(Path("t.tif"));
    EXPECT_EQ(tiff.bits, 8);
    EXPECT_EQ(tiff.samples, 3);
    // The compression argument 6 must end up as the tag for uncompressed data, which is also why
    // the pixels can be checked row by row for an exact match.
    EXPECT_EQ(tiff.compression, COMPRESSION_NONE);
    EXPECT_EQ(tiff.image, expected);
}

TEST_F(CodecBridge, GifKeepsUpTo256ColoursExactly) {
    cDIB exact;
    ASSERT_TRUE(exact.Create(16, 16));
    {
        imaging::PixelView v = imaging::MapDIBArray(exact);
        // Sixteen blues (1 to 241) times sixteen greens (0 to 225) with a fixed red give 256
        // different colours, just as many as a GIF table can hold.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                v(x, y) = imaging::Bgra{static_cast<uint8_t>(x * 16 + 1), static_cast<uint8_t>(y * 15), 200, static_cast<uint8_t>(x)};
    }
    ASSERT_TRUE(SaveDIBGdiPlus(exact, Path("exact.gif"), imaging::kFormatGif, 90, 24, 6));
    EXPECT_EQ(ReadGif(Path("exact.gif")), imaging_test::AsImage(exact));  // 256 colours, all kept

    cDIB three;
    ASSERT_TRUE(three.Create(5, 3, platform::gdi::RGB(250, 1, 2)));
    // Two different colours in opposite corners would expose a picture saved upside down or
    // mirrored.
    imaging_test::SetPixel(three, 4, 2, 7, 7, 7);
    imaging_test::SetPixel(three, 0, 0, 0, 0, 0);
    ASSERT_TRUE(SaveDIBGdiPlus(three, Path("three.gif"), imaging::kFormatGif, 90, 24, 6));
    EXPECT_EQ(ReadGif(Path("three.gif")), imaging_test::AsImage(three));
}

TEST_F(CodecBridge, GifOfManyColoursTakesTheNearestWebSafeColour) {
    cDIB many;
    ASSERT_TRUE(many.Create(40, 30));
    // Random colours on 1200 pixels go far beyond 256, which forces the fallback to the fixed
    // web-safe palette.
    imaging_test::FillRandom(many, 5);
    ASSERT_TRUE(SaveDIBGdiPlus(many, Path("many.gif"), imaging::kFormatGif, 90, 24, 6));
    const QImage gif = ReadGif(Path("many.gif"));
    ASSERT_EQ(gif.size(), QSize(40, 30));

    std::vector<platform::gdi::PALETTEENTRY> entries;
    // The entries keep the order of WebSafeColours, because the index returned by the palette
    // search below is used directly on this list.
    for (const auto& c : platform::gdi::WebSafeColours()) entries.push_back({c.rgbRed, c.rgbGreen, c.rgbBlue, 0});
    platform::gdi::LOGPALETTE log;
    log.palPalEntry = entries;
    const platform::gdi::HPALETTE web = platform::gdi::CreatePalette(log);
    const QImage source = imaging_test::AsImage(many);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb c = source.pixel(x, y);
            // The expected colour is worked out from the source pixel alone, so dithering or an
            // adaptive palette would fail here.
            const auto& e = entries[platform::gdi::GetNearestPaletteIndex(web, platform::gdi::RGB(qRed(c), qGreen(c), qBlue(c)))];
            ASSERT_EQ(gif.pixel(x, y), qRgb(e.peRed, e.peGreen, e.peBlue)) << x << "," << y;
        }
    platform::gdi::DeletePalette(web);
}

TEST_F(CodecBridge, JpegAtQuality100) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(64, 48));
    {
        imaging::PixelView v = imaging::MapDIBArray(dib);
        // A smooth ramp keeps the JPEG loss small enough for a tight limit; random pixels would
        // not. The largest values are 252, 235 and 173, so no channel wraps round.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                v(x, y) = imaging::Bgra{static_cast<uint8_t>(4 * x), static_cast<uint8_t>(5 * y), static_cast<uint8_t>(2 * x + y), 0};
    }
    ASSERT_TRUE(SaveDIBGdiPlus(dib, Path("q.jpg"), imaging::kFormatJpeg, 100, 24, 6));
    const QByteArray bytes = ReadAll(Path("q.jpg"));
    EXPECT_EQ(imaging::JpegOfDIB(dib, 100), bytes);  // in memory the very file
    EXPECT_EQ(imaging::JpegOfImage(imaging_test::AsImage(dib), 100), bytes);  // and of the page it shows
    const std::vector<int> q = QuantisationValues(bytes);
    ASSERT_FALSE(q.empty());
    // The expected list takes its length from the one found, so the check does not depend on how
    // many tables the encoder writes.
    EXPECT_EQ(q, std::vector<int>(q.size(), 1));  // quality 100: every divisor 1

    const QImage decoded = QImage(Path("q.jpg")).convertToFormat(QImage::Format_RGB32);
    const QImage expected = imaging_test::AsImage(dib);
    ASSERT_EQ(decoded.size(), expected.size());
    // Even with divisors of 1 the colour conversion and the transform round, so the largest error
    // of any channel is bounded instead of demanding equality.
    int worst = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb a = decoded.pixel(x, y), b = expected.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 4);
}

// The image save writes the page itself: the very file the save of the
// snapshot's bitmap of it writes, in every codec's type, whatever the
// page's fourth bytes (an opaque page's odd ones, a page with alpha).
TEST_F(CodecBridge, TheImageSavesAsItsBitmapDoes) {
    // Both formats hold the same 32-bit words: RGB32 ignores the fourth byte, whereas ARGB32
    // treats it as alpha.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32}) {
        QImage page(97, 61, format);
        uint32_t seed = 7;
        for (int y = 0; y < page.height(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(page.scanLine(y));
            // The generator relies on unsigned overflow wrapping and yields the same page on each
            // run. From column 50 on the three colour bytes are inverted and the fourth is left as
            // generated.
            for (int x = 0; x < page.width(); ++x) row[x] = (seed = seed * 1664525u + 1013904223u) ^ (x < 50 ? 0 : 0xFFFFFFu);
        }
        cDIB dib;
        ASSERT_TRUE(dib.Create(page.width(), page.height()));
        // The page's rows are written straight into the bitmap's own storage, so the bitmap must
        // already have the page's size.
        ASSERT_TRUE(platform::gdi::BitmapRows32(page, dib.lpBits()));
        for (const int32_t type : {imaging::kFormatGif, imaging::kFormatJpeg, imaging::kFormatPng, imaging::kFormatTiff}) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", type " << type);
            ASSERT_TRUE(SaveDIBGdiPlus(dib, Path("bitmap.out"), type, 100, 24, 6));
            ASSERT_TRUE(imaging::SaveImageGdiPlus(page, Path("page.out"), type, 100, 24, 6));
            EXPECT_EQ(ReadAll(Path("page.out")), ReadAll(Path("bitmap.out")));
        }
    }
    // A null image is refused before a file appears under the target name.
    EXPECT_FALSE(imaging::SaveImageGdiPlus(QImage(), Path("none.out"), imaging::kFormatPng, 100, 24, 6));
    EXPECT_FALSE(QFile::exists(Path("none.out")));
}

TEST_F(CodecBridge, FailedSavesLeaveTheExistingFileUntouched) {
    const QString target = Path("page.out");
    WriteOld(target);
    cDIB wide;
    // JPEG and GIF store the width in 16 bits, so 65535 is the limit; a single row keeps the
    // bitmap small.
    ASSERT_TRUE(wide.Create(70000, 1));  // wider than JPEG and GIF can describe: the encoders fail
    EXPECT_FALSE(SaveDIBGdiPlus(wide, target, imaging::kFormatJpeg, 100, 24, 6));
    EXPECT_TRUE(imaging::JpegOfDIB(wide, 100).isEmpty());
    EXPECT_FALSE(SaveDIBGdiPlus(wide, target, imaging::kFormatGif, 90, 24, 6));

    cDIB small;
    ASSERT_TRUE(small.Create(4, 4));
    EXPECT_FALSE(SaveDIBGdiPlus(small, target, 7, 90, 24, 6));   // no such format
    EXPECT_FALSE(SaveDIBGdiPlus(small, target, imaging::kFormatTiff, 90, 24, 5));  // a compression it does not write
    // Quality ends at 100; 101 is refused, not lowered, both for a file and for the in-memory
    // version.
    EXPECT_FALSE(SaveDIBGdiPlus(small, target, imaging::kFormatJpeg, 101, 24, 6));
    EXPECT_TRUE(imaging::JpegOfDIB(small, 101).isEmpty());
    // No Create call was made here, so there are no pixels to save.
    cDIB empty;
    EXPECT_TRUE(imaging::JpegOfDIB(empty, 100).isEmpty());
    EXPECT_FALSE(SaveDIBGdiPlus(empty, target, imaging::kFormatPng, 90, 24, 6));
    // The save does not create missing folders.
    EXPECT_FALSE(SaveDIBGdiPlus(small, Path("missing/folder/x.png"), imaging::kFormatPng, 90, 24, 6));

    // One check after the whole series suffices, since a single failed save that touched the
    // target would have changed these bytes.
    EXPECT_EQ(ReadAll(target), QByteArray("old contents"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.out"});  // no partial file left

    ASSERT_TRUE(SaveDIBGdiPlus(small, target, imaging::kFormatPng, 90, 24, 6));  // a good save replaces it
    // The format is detected from the content, which shows that the extension .out plays no part
    // in choosing the encoder.
    EXPECT_EQ(QImageReader(target).format(), QByteArray("png"));
}

TEST_F(CodecBridge, LoadingComposesTransparencyOverBlack) {
    QImage source(3, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(255, 0, 0, 0));      // transparent red
    source.setPixel(1, 0, qRgba(10, 20, 30, 255));   // opaque
    source.setPixel(2, 0, qRgba(200, 100, 50, 128)); // half
    // Qt writes this file, so the loader is tested apart from the bridge's own PNG save.
    ASSERT_TRUE(source.save(Path("a.png")));

    const platform::gdi::Picture picture = imaging::LoadPictureGdiPlus(Path("a.png"));
    ASSERT_EQ(picture.Type(), platform::gdi::PictureType::Bitmap);
    const platform::gdi::Bitmap& bitmap = *picture.BitmapHandle();
    EXPECT_EQ(bitmap.BitsPerPixel(), 32);
    const auto c0 = bitmap.Colour(0, 0), c1 = bitmap.Colour(1, 0), c2 = bitmap.Colour(2, 0);
    EXPECT_EQ((std::vector<int>{c0.rgbRed, c0.rgbGreen, c0.rgbBlue}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ((std::vector<int>{c1.rgbRed, c1.rgbGreen, c1.rgbBlue}), (std::vector<int>{10, 20, 30}));
    // Over black each channel becomes value * alpha / 255: 200 * 128 / 255 is 100.4, stored as
    // 100, and likewise 100 gives 50 and 50 gives 25. The fully transparent red turns black.
    EXPECT_EQ((std::vector<int>{c2.rgbRed, c2.rgbGreen, c2.rgbBlue}), (std::vector<int>{100, 50, 25}));

    EXPECT_TRUE(imaging::LoadPictureGdiPlus(Path("missing.png")).IsEmpty());
    QFile junk(Path("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The name and the first four bytes suggest a PNG but the rest does not follow, so decoding
    // must fail and give an empty picture.
    junk.write("\x89PNG not really");
    // Closing flushes the bytes, without which the loader could find an empty file.
    junk.close();
    EXPECT_TRUE(imaging::LoadPictureGdiPlus(Path("junk.png")).IsEmpty());
}

TEST_F(CodecBridge, TiffWithAlphaIsComposedOverBlack) {
    // Two pixels, red and green, the first fully transparent, the second
    // half covered: 4 samples a pixel, the fourth unassociated alpha.
    const QString path = Path(QStringLiteral("alpha.tif"));
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(tif, nullptr);
    // Unassociated means that the colours are stored without being multiplied by alpha, so the
    // loader has to do that itself.
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 2);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // The second pixel's green of 200 with alpha 128 comes out as 100.
    uint8_t row[] = {255, 0, 0, 0, 0, 200, 0, 128};
    ASSERT_EQ(TIFFWriteScanline(tif, row, 0, 0), 1);
    // Closing also writes the directory with the tags, so it has to happen before the file is
    // loaded.
    TIFFClose(tif);

    const platform::gdi::Picture picture = imaging::LoadPictureGdiPlus(path);
    ASSERT_FALSE(picture.IsEmpty());
    const auto c0 = picture.BitmapHandle()->Colour(0, 0), c1 = picture.BitmapHandle()->Colour(1, 0);
    EXPECT_EQ((std::vector<int>{c0.rgbRed, c0.rgbGreen, c0.rgbBlue}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ((std::vector<int>{c1.rgbRed, c1.rgbGreen, c1.rgbBlue}), (std::vector<int>{0, 100, 0}));
}

TEST_F(CodecBridge, TiffWrittenIsLoadedBack) {
    cDIB dib;
    ASSERT_TRUE(dib.Create(9, 7));
    imaging_test::FillRandom(dib, 3);
    ASSERT_TRUE(SaveDIBGdiPlus(dib, Path("x.tif"), imaging::kFormatTiff, 90, 24, 6));
    const platform::gdi::Picture picture = imaging::LoadPictureGdiPlus(Path("x.tif"));
    ASSERT_FALSE(picture.IsEmpty());
    // This closes the loop through the bridge's own loader. The random fourth bytes do not matter,
    // since the file has three samples a pixel and therefore no alpha.
    EXPECT_EQ(platform::gdi::ToQImage(*picture.BitmapHandle()), imaging_test::AsImage(dib));
}

TEST_F(CodecBridge, TiffClaimingBillionsOfPixelsIsRefused) {
    // A header alone, 60000 by 60000 pixels: decoding it would take 14 GB.
    const QString path = Path(QStringLiteral("huge.tif"));
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 60000);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 60000);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // Writing the directory without any scanlines gives a tiny file that still claims the full
    // size. At four bytes a pixel that would be 14.4 billion bytes.
    ASSERT_EQ(TIFFWriteDirectory(tif), 1);
    TIFFClose(tif);

    // The refusal takes the same form as for a missing or broken file, an empty picture.
    EXPECT_TRUE(imaging::LoadPictureGdiPlus(path).IsEmpty());
}

TEST(ImagingModule, ShutdownReleasesTheModuleObjects) {
    // The global is filled first so that the shutdown has something to release.
    imaging::gImagingPal = std::make_shared<imaging::cDIBPal>();
    imaging::ShutdownImaging();
    EXPECT_EQ(imaging::gImagingPal, nullptr);
    EXPECT_EQ(imaging::gImagingToken, 0u);
    // Shutdown may be called again once the globals are cleared.
    imaging::ShutdownImaging();  // nothing set: returns normally
}
