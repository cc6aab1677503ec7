// Every image file the page is exported as carries the page's 96 dots per
// inch, read back by each format's own library: without it another program
// takes 72 dpi and places an 18.06 in page at 24 in. The bitmap alone gives
// none: 0 pixels per metre, its format's "not given".
#include "TestImages.h"
#include "imaging/GdiPlusBridge.h"
#include "imaging/cDIB.h"
#include "imaging/cDIBDither.h"
#include "imaging/cDIBPal.h"
#include "imaging/cDIBSave.h"

#include <QFile>
#include <QTemporaryDir>
#include <csetjmp>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace {

// A file's resolution as its format states it.
struct Resolution {
    double across = 0;
    double down = 0;
    QString unit;  // "inch", "metre", or what else the file says
    bool operator==(const Resolution&) const = default;
};

void PrintTo(const Resolution& r, std::ostream* os) {
    *os << r.across << " x " << r.down << " per " << r.unit.toStdString();
}

Resolution ReadTiffResolution(const QString& path) {
    Resolution r;
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (!tif) return r;
    float x = 0, y = 0;
    uint16_t unit = 0;
    // Only what the file holds: no field filled in by a default.
    if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &x) == 1) r.across = x;
    if (TIFFGetField(tif, TIFFTAG_YRESOLUTION, &y) == 1) r.down = y;
    if (TIFFGetField(tif, TIFFTAG_RESOLUTIONUNIT, &unit) == 1)
        r.unit = unit == RESUNIT_INCH ? QStringLiteral("inch") : QString::number(unit);
    TIFFClose(tif);
    return r;
}

Resolution ReadPngResolution(const QString& path) {
    Resolution r;
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file) return r;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        png_uint_32 x = 0, y = 0;
        int unit = 0;
        if (png_get_pHYs(png, info, &x, &y, &unit) & PNG_INFO_pHYs) {
            r.across = x;
            r.down = y;
            r.unit = unit == PNG_RESOLUTION_METER ? QStringLiteral("metre") : QString::number(unit);
        }
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    std::fclose(file);
    return r;
}

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

Resolution ReadJpegResolution(const QString& path) {
    Resolution r;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return r;
    const QByteArray bytes = file.readAll();
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = [](j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); };
    jpeg_create_decompress(&cinfo);
    if (setjmp(errors.jump) == 0) {
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                     static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&cinfo, TRUE);
        if (cinfo.saw_JFIF_marker) {
            r.across = cinfo.X_density;
            r.down = cinfo.Y_density;
            r.unit = cinfo.density_unit == 1 ? QStringLiteral("inch") : QString::number(cinfo.density_unit);
        }
    }
    jpeg_destroy_decompress(&cinfo);
    return r;
}

// biXPelsPerMeter and biYPelsPerMeter of the info header.
Resolution ReadBmpResolution(const QString& path) {
    Resolution r;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return r;
    const QByteArray b = file.read(54);
    if (b.size() < 54 || !b.startsWith("BM")) return r;
    const auto i32 = [&b](int at) {
        return static_cast<int32_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8) |
                                    (static_cast<uint8_t>(b[at + 2]) << 16) |
                                    (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24));
    };
    r.across = i32(38);
    r.down = i32(42);
    r.unit = QStringLiteral("metre");
    return r;
}

struct FormatCase {
    const char* name;
    const char* file;
    int width, height;
    // Writes the bitmap as the export writes that type.
    std::function<bool(const imaging::cDIB&, const QString&)> write;
    std::function<Resolution(const QString&)> read;
    Resolution expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

bool WriteCodec(int format, const imaging::cDIB& dib, const QString& path) {
    return imaging::SaveDIBGdiPlus(dib, path, format, format == imaging::kFormatJpeg ? 100 : 90, 24, 6);
}

bool WriteBmp(const imaging::cDIB& dib, const QString& path) {
    imaging::cDIBPal pal;
    imaging::cDIBDither dither;
    return imaging::cDIBSave().Save_BMP(path, dib, pal, dither, 24);
}

const Resolution kInch96{96, 96, QStringLiteral("inch")};
const Resolution kMetre3780{3780, 3780, QStringLiteral("metre")};
const Resolution kNotGiven{0, 0, QStringLiteral("metre")};

class ImageResolutionTest : public ::testing::TestWithParam<FormatCase> {
protected:
    QTemporaryDir dir;
};

}  // namespace

TEST_P(ImageResolutionTest, EachFileCarriesTheResolutionOfItsFormat) {
    const FormatCase& c = GetParam();
    imaging::cDIB dib;
    ASSERT_TRUE(dib.Create(c.width, c.height));
    imaging_test::FillRandom(dib, 7);
    const QString path = dir.filePath(QString::fromLatin1(c.file));
    ASSERT_TRUE(c.write(dib, path));
    EXPECT_EQ(c.read(path), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImageResolutionTest,
    ::testing::Values(
        FormatCase{"Tiff", "p.tif", 37, 23, [](auto& d, auto& p) { return WriteCodec(imaging::kFormatTiff, d, p); },
                   ReadTiffResolution, kInch96},
        // Strips of more than one: the tags still follow the pixels.
        FormatCase{"TiffOfManyStrips", "page.tif", 1734, 300,
                   [](auto& d, auto& p) { return WriteCodec(imaging::kFormatTiff, d, p); }, ReadTiffResolution,
                   kInch96},
        FormatCase{"Png", "p.png", 37, 23, [](auto& d, auto& p) { return WriteCodec(imaging::kFormatPng, d, p); },
                   ReadPngResolution, kMetre3780},
        // Large enough to be compressed in pieces and joined.
        FormatCase{"PngInPieces", "page.png", 1734, 1200,
                   [](auto& d, auto& p) { return WriteCodec(imaging::kFormatPng, d, p); }, ReadPngResolution,
                   kMetre3780},
        FormatCase{"Jpeg", "p.jpg", 37, 23, [](auto& d, auto& p) { return WriteCodec(imaging::kFormatJpeg, d, p); },
                   ReadJpegResolution, kInch96},
        FormatCase{"JpegOfJoinedStrips", "page.jpg", 1734, 2600,
                   [](auto& d, auto& p) { return WriteCodec(imaging::kFormatJpeg, d, p); }, ReadJpegResolution,
                   kInch96},
        FormatCase{"Bmp", "p.bmp", 37, 23, WriteBmp, ReadBmpResolution, kNotGiven}),
    [](const auto& info) { return std::string(info.param.name); });

// The large JPEG of the table is the strip joiner's: its restart markers
// show it, so the JFIF header read above is the one the joiner kept.
TEST(ImageResolution, TheLargeJpegIsJoinedFromStrips) {
    imaging::cDIB dib;
    ASSERT_TRUE(dib.Create(1734, 2600));
    imaging_test::FillRandom(dib, 7);
    const QByteArray jpeg = imaging::JpegOfDIB(dib, 100);
    EXPECT_TRUE(jpeg.contains(QByteArray::fromHex("FFDD"))) << "no restart interval: coded whole";
}
