#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/ImageEncoders.h"
#include "platform/gdi/JpegStrips.h"

#include <QByteArray>
#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <random>
#include <vector>
#include <gtest/gtest.h>

#include <jpeglib.h>

using platform::gdiplus::GpImage;
namespace encoders = platform::gdiplus::encoders;

namespace {

// A picture with smooth stretches, hard edges and noise, so that its coded
// data holds every kind of byte (stuffed 0xFF among them).
QImage Picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = static_cast<int>(random() % 64);
            row[x] = (x / 37 + y / 23) % 3 == 0 ? qRgb(noise * 4, 255 - noise, (x * 255) / width)
                                                : qRgb((y * 255) / height, (x + y) % 256, noise);
        }
    }
    return image;
}

struct Errors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// The library's own one pass over the whole picture, with the encoder's
// settings: what the strips must decode to.
QByteArray OnePass(const GpImage& image, int quality) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.Width());
    cinfo.image_height = static_cast<JDIMENSION>(image.Height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.Row(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

struct Decoded {
    bool ok = false;
    long warnings = 0;  // corrupt data the decoder read past
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

Decoded Decode(const QByteArray& jpeg) {
    Decoded decoded;
    jpeg_decompress_struct cinfo{};
    Errors errors{};
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = [](j_common_ptr info) { std::longjmp(reinterpret_cast<Errors*>(info->err)->jump, 1); };
    errors.base.output_message = [](j_common_ptr) {};
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        decoded.ok = false;
        return decoded;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    decoded.width = static_cast<int>(cinfo.output_width);
    decoded.height = static_cast<int>(cinfo.output_height);
    decoded.pixels.resize(static_cast<size_t>(decoded.width) * decoded.height * 4);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = decoded.pixels.data() + static_cast<size_t>(cinfo.output_scanline) * decoded.width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    decoded.warnings = errors.base.num_warnings;
    jpeg_destroy_decompress(&cinfo);
    decoded.ok = true;
    return decoded;
}

int RestartMarkers(const QByteArray& jpeg) {
    int count = 0;
    for (qsizetype i = 0; i + 1 < jpeg.size(); ++i)
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (static_cast<unsigned char>(jpeg[i + 1]) & 0xF8) == 0xD0)
            ++count;
    return count;
}

}  // namespace

// The picture coded in strips on several threads decodes, without a
// complaint from the decoder, to exactly what one pass of the library
// over the whole picture decodes to; small pictures are one pass.
TEST(JpegStrips, StripsDecodeToWhatOnePassOverThePictureDecodesTo) {
    struct Case {
        int width, height, quality;
    };
    for (const Case c : {Case{1240, 1754, 100}, Case{1000, 333, 100}, Case{1003, 1001, 75}, Case{17, 5000, 100},
                         Case{4000, 40, 100}, Case{64, 64, 100}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.quality);
        const GpImage image(Picture(c.width, c.height));
        const QByteArray ours = encoders::JpegBytes(image, c.quality);
        const encoders::JpegStrips strips = encoders::JpegStripsOf(c.width, c.height);
        const int expectedRestarts = strips.bands.size() < 2 ? 0 : static_cast<int>(strips.bands.size()) - 1;
        EXPECT_EQ(RestartMarkers(ours), expectedRestarts);
        const Decoded decoded = Decode(ours);
        const Decoded expected = Decode(OnePass(image, c.quality));
        ASSERT_TRUE(decoded.ok);
        ASSERT_TRUE(expected.ok);
        EXPECT_EQ(decoded.warnings, 0);
        EXPECT_EQ(decoded.width, c.width);
        EXPECT_EQ(decoded.height, c.height);
        EXPECT_TRUE(decoded.pixels == expected.pixels);
    }
    // The page sizes the canvas exports are coded in strips.
    EXPECT_GE(encoders::JpegStripsOf(1240, 1754).bands.size(), 8u);
    EXPECT_LE(encoders::JpegStripsOf(17, 60000).bands.size(), 64u);
}

// Strips are joined only when each is a whole JPEG file coded with the
// same tables: anything else gives nothing (and the picture is coded
// whole).
TEST(JpegStrips, StripsCodedDifferentlyOrCutShortAreNotJoined) {
    const QByteArray top = encoders::JpegBytes(GpImage(Picture(160, 64).copy(0, 0, 160, 32)), 100);
    const QByteArray otherQuality = encoders::JpegBytes(GpImage(Picture(160, 64).copy(0, 32, 160, 32)), 80);
    const QByteArray bottom = encoders::JpegBytes(GpImage(Picture(160, 64).copy(0, 32, 160, 32)), 100);
    ASSERT_FALSE(encoders::JoinJpegStrips({top, bottom}, 64, 20).isEmpty());
    for (const std::vector<QByteArray>& bad :
         {std::vector<QByteArray>{top, otherQuality}, {top, bottom.left(bottom.size() - 1)}, {top, QByteArray()},
          {top, QByteArray("\xFF\xD8\xFF\xD9", 4)}, {}}) {
        EXPECT_TRUE(encoders::JoinJpegStrips(bad, 64, 20).isEmpty());
    }
    EXPECT_TRUE(encoders::JoinJpegStrips({top, bottom}, 64, 0).isEmpty());
}
