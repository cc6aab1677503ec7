#include "platform/picture/CursorFile.h"

#include <QFile>
#include <QPixmap>
#include <QtEndian>

namespace platform {

namespace {

// The file's directory: a 6-byte header (reserved 0, type 2 for a cursor,
// the count of pictures), then one 16-byte entry per picture.
constexpr int kHeaderSize = 6;
constexpr int kEntrySize = 16;
constexpr quint16 kCursorType = 2;

void put16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

}  // namespace

std::optional<QPoint> CursorHotSpot(const QByteArray& bytes) {
    if (bytes.size() < kHeaderSize + kEntrySize) return std::nullopt;
    const char* data = bytes.constData();
    if (qFromLittleEndian<quint16>(data) != 0 || qFromLittleEndian<quint16>(data + 2) != kCursorType ||
        qFromLittleEndian<quint16>(data + 4) == 0)
        return std::nullopt;
    const char* entry = data + kHeaderSize;
    return QPoint(qFromLittleEndian<quint16>(entry + 4), qFromLittleEndian<quint16>(entry + 6));
}

std::optional<QCursor> LoadCursorFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    QImage image;
    if (!image.loadFromData(bytes, "ICO") && !image.loadFromData(bytes)) return std::nullopt;
    // A hot spot outside the picture is no hot spot: Qt then takes the middle.
    QPoint hot(-1, -1);
    if (const std::optional<QPoint> given = CursorHotSpot(bytes); given && image.rect().contains(*given)) hot = *given;
    return QCursor(QPixmap::fromImage(image), hot.x(), hot.y());
}

QCursor CursorFromFile(const QString& path, Qt::CursorShape standard) {
    if (std::optional<QCursor> cursor = LoadCursorFile(path)) return *cursor;
    return QCursor(standard);
}

QByteArray EncodeCursorFile(const QImage& picture, QPoint hotSpot) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    if (width < 1 || height < 1 || width > 256 || height > 256) return {};
    const int maskStride = ((width + 31) / 32) * 4;
    const quint32 pixelBytes = static_cast<quint32>(width * height * 4);
    const quint32 maskBytes = static_cast<quint32>(maskStride * height);
    constexpr quint32 kInfoSize = 40;

    QByteArray out;
    put16(out, 0);
    put16(out, kCursorType);
    put16(out, 1);
    // The entry: size (0 for 256), no palette, the hot spot, then where the
    // picture's bytes lie.
    out.append(static_cast<char>(width & 0xFF));
    out.append(static_cast<char>(height & 0xFF));
    out.append('\0');
    out.append('\0');
    put16(out, static_cast<quint16>(hotSpot.x()));
    put16(out, static_cast<quint16>(hotSpot.y()));
    put32(out, kInfoSize + pixelBytes + maskBytes);
    put32(out, kHeaderSize + kEntrySize);

    // The bitmap's header counts the colour rows and the mask rows together.
    put32(out, kInfoSize);
    put32(out, static_cast<quint32>(width));
    put32(out, static_cast<quint32>(height * 2));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, pixelBytes + maskBytes);
    for (int i = 0; i < 4; ++i) put32(out, 0);

    // Rows bottom up: the colours (blue, green, red, alpha), then the mask,
    // a set bit where the picture is transparent.
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out.append(static_cast<char>(qBlue(row[x])));
            out.append(static_cast<char>(qGreen(row[x])));
            out.append(static_cast<char>(qRed(row[x])));
            out.append(static_cast<char>(qAlpha(row[x])));
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray mask(maskStride, '\0');
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(row[x]) == 0) mask[x / 8] = static_cast<char>(mask[x / 8] | (0x80 >> (x % 8)));
        out.append(mask);
    }
    return out;
}

}  // namespace platform
