/*
 * Loads a picture file and chooses the form it is kept in. ReadPictureFile supplies the decoded
 * image and the format name; icons and cursors become icon pictures, and a BMP of 1, 4 or 8 bits
 * with a colour table is rebuilt as an indexed bitmap. What remains goes through FromQImage.
 */
#include "platform/gdi/Picture.h"

#include "platform/gdi/IndexPacking.h"
#include "platform/picture/PictureReading.h"

#include <QFile>

namespace platform::gdi {

namespace {

// The depth a BMP file's info header names; 0 when the file is no BMP.
int BmpDepth(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    // Thirty bytes just reach the depth, a little-endian 16-bit value at offset 28: 04 00 gives 4.
    const QByteArray head = file.read(30);
    if (head.size() < 30 || !head.startsWith("BM")) return 0;
    return static_cast<uint8_t>(head[28]) | (static_cast<uint8_t>(head[29]) << 8);
}

// An indexed bitmap of the image's indices and colour table at the depth.
std::unique_ptr<Bitmap> IndexedBitmap(const QImage& image, int depth) {
    // One byte a pixel, so in[x] below is a whole index whatever the packing of the source image.
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    std::vector<RGBQUAD> table;
    for (QRgb c : indexed.colorTable())
        table.push_back(RGBQUAD{static_cast<uint8_t>(qBlue(c)), static_cast<uint8_t>(qGreen(c)),
                                static_cast<uint8_t>(qRed(c)), 0});
    auto bitmap = Bitmap::CreateDIBSection(
        MakeInfoHeader(indexed.width(), indexed.height(), static_cast<uint16_t>(depth)), table);
    if (!bitmap) return nullptr;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* in = indexed.constScanLine(y);
        // Rows are stored bottom up: in a picture 10 high, row 0 goes to stored row 9.
        uint8_t* row = bitmap->StoredRow(indexed.height() - 1 - y);
        for (int x = 0; x < indexed.width(); ++x) SetIndexAt(row, x, depth, in[x]);
    }
    return bitmap;
}

}  // namespace

Picture LoadPicture(const QString& path) {
    const PictureRead read = ReadPictureFile(path);
    const QByteArray& format = read.format;
    const QImage& image = read.image;
    if (image.isNull()) return {};
    if (format == "ico" || format == "cur") return Picture(PictureType::Icon, FromQImage(image));
    // The depth is read from the file again because QImage has no 4-bit format to report it with.
    const int depth = format == "bmp" ? BmpDepth(path) : 0;
    if ((depth == 1 || depth == 4 || depth == 8) && image.colorCount() > 0)
        return Picture::FromBitmap(IndexedBitmap(image, depth));
    return Picture::FromBitmap(FromQImage(image));
}

}  // namespace platform::gdi
