#include "platform/gdi/BitmapFile.h"
#include "platform/gdi/Bitmap.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryFile>
#include <fcntl.h>
#include <unistd.h>
#include <cstring>
#include <random>
#include <vector>
#include <gtest/gtest.h>

namespace {

// An image of random pixels in the format given; made as 32-bit pixels
// whose fourth bytes are random too, even in an opaque format.
QImage Noise(int width, int height, QImage::Format format, unsigned seed) {
    const bool raw = format == QImage::Format_RGB32;
    QImage image(width, height, raw ? format : QImage::Format_ARGB32);
    std::mt19937 gen(seed);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] = static_cast<QRgb>(gen());
    }
    return raw ? image : image.convertToFormat(format);
}

// What the image library's bitmap writer writes of the opaque image.
QByteArray LibraryBitmap(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    EXPECT_TRUE(writer.write(image.convertToFormat(QImage::Format_RGB32)));
    return bytes;
}

struct BitmapCase {
    const char* name;
    int width;
    int height;
    QImage::Format format;
    int dotsPerMeter;  // 0: the image's own
};

void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.name; }

class BitmapFileTest : public ::testing::TestWithParam<BitmapCase> {};

}  // namespace

// Byte for byte the file the library writes, for every row padding (widths
// of 0 to 3 spare bytes), odd fourth bytes, other pixel formats and a
// resolution of the image's own; and the 32-bit rows are those of the
// bitmap a load of the file makes: bottom row first, fourth byte 0xFF.
TEST_P(BitmapFileTest, IsTheLibrarysFileAndItsBitmapRows) {
    const BitmapCase& c = GetParam();
    QImage image = Noise(c.width, c.height, c.format, static_cast<unsigned>(c.width * 31 + c.height));
    if (c.dotsPerMeter) {
        image.setDotsPerMeterX(c.dotsPerMeter);
        image.setDotsPerMeterY(c.dotsPerMeter + 7);
    }
    std::vector<uint8_t> rows(static_cast<size_t>(c.width) * c.height * 4, 0x55);
    const QByteArray file = platform::gdi::BitmapFile24(image, rows.data());
    EXPECT_EQ(file, LibraryBitmap(image));
    EXPECT_EQ(platform::gdi::BitmapFile24(image), file);
    // Written to a file in pieces and bands, the same bytes and rows.
    QTemporaryFile written;
    ASSERT_TRUE(written.open());
    std::vector<uint8_t> writtenRows(rows.size(), 0x55);
    ASSERT_TRUE(platform::gdi::WriteBitmapFile24(image, written.handle(), writtenRows.data()));
    written.seek(0);
    EXPECT_EQ(written.readAll(), file);
    EXPECT_EQ(writtenRows, rows);
    // Made alone, without the file, the same rows.
    std::vector<uint8_t> aloneRows(rows.size(), 0x55);
    ASSERT_TRUE(platform::gdi::BitmapRows32(image, aloneRows.data()));
    EXPECT_EQ(aloneRows, rows);

    QImage loaded = QImage::fromData(file, "bmp");
    ASSERT_FALSE(loaded.isNull());
    const auto bitmap = platform::gdi::FromQImage(loaded);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->SizeInBytes(), static_cast<int64_t>(rows.size()));
    EXPECT_EQ(std::memcmp(bitmap->Bits(), rows.data(), rows.size()), 0);
    for (size_t i = 3; i < rows.size(); i += 4) ASSERT_EQ(rows[i], 0xFF) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Images, BitmapFileTest,
    ::testing::Values(BitmapCase{"Width1", 1, 3, QImage::Format_RGB32, 0},
                      BitmapCase{"ManyPieces", 301, 450, QImage::Format_RGB32, 0},
                      BitmapCase{"Width2", 2, 2, QImage::Format_RGB32, 0},
                      BitmapCase{"Width3", 3, 5, QImage::Format_RGB32, 0},
                      BitmapCase{"Width4", 4, 1, QImage::Format_RGB32, 0},
                      BitmapCase{"Width5Alpha", 5, 4, QImage::Format_ARGB32, 0},
                      BitmapCase{"Premultiplied", 37, 11, QImage::Format_ARGB32_Premultiplied, 0},
                      BitmapCase{"ThreeBytes", 22, 9, QImage::Format_RGB888, 0},
                      BitmapCase{"Resolution", 33, 17, QImage::Format_RGB32, 11811}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapFile, NoFileOfANullImageNorThroughAFailingDescriptor) {
    EXPECT_TRUE(platform::gdi::BitmapFile24(QImage()).isEmpty());
    EXPECT_FALSE(platform::gdi::BitmapRows32(QImage(), nullptr));
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    EXPECT_FALSE(platform::gdi::WriteBitmapFile24(QImage(), file.handle()));
    EXPECT_EQ(file.size(), 0);
    const int readOnly = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY);
    EXPECT_FALSE(platform::gdi::WriteBitmapFile24(Noise(400, 500, QImage::Format_RGB32, 4), readOnly));
    ::close(readOnly);
}
