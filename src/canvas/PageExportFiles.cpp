#include "canvas/PageExportFiles.h"

#include "platform/geometry/Units.h"

#include <cmath>

#include "imaging/GdiPlusBridge.h"
#include "platform/gdi/FileReplace.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QStringList>

namespace canvas {

QString ImageSaveFilter() {
    return QStringLiteral("Bitmap (*.bmp)|*.bmp|GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg|PNG (*.png)|*.png|"
                          "TIFF (*.tif)|*.tif");
}

QString FilterPattern(const QString& filter, int index) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    const qsizetype at = qsizetype{index} * 2 - 1;
    return index >= 1 && at < parts.size() ? parts[at] : QString();
}

int FilterIndexForName(const QString& filter, const QString& name) {
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty()) return 1;
    const QString wanted = QStringLiteral("*.") + suffix;
    const qsizetype entries = filter.split(QLatin1Char('|')).size() / 2;
    for (int i = 1; i <= entries; ++i)
        if (FilterPattern(filter, i).compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return 1;
}

QString WithTypeExtension(const QString& path, const QString& fileExt) {
    const QString extension = fileExt.right(4);
    if (path.right(4).compare(extension, Qt::CaseInsensitive) == 0) return path;
    return path + extension;
}

std::optional<ImageWriter> WriterFor(const QString& fileExt) {
    struct Row {
        const char* pattern;
        ImageWriter writer;
    };
    static const Row rows[] = {
        {"*.bmp", {true, 0, 0}},
        {"*.gif", {false, imaging::kFormatGif, 90}},
        {"*.jpg", {false, imaging::kFormatJpeg, 100}},
        {"*.png", {false, imaging::kFormatPng, 90}},
        {"*.tif", {false, imaging::kFormatTiff, 90}},
    };
    for (const Row& row : rows)
        if (fileExt.compare(QLatin1String(row.pattern), Qt::CaseInsensitive) == 0) return row.writer;
    return std::nullopt;
}

QImage BitmapFileImage(const QImage& image) {
    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    const int width = opaque.width(), height = opaque.height();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;
    }
    return opaque;
}

bool SaveBitmapFile(const QImage& image, const QString& path) {
    if (image.isNull()) return false;
    // Without an alpha channel the bitmap writer writes 24 bits a pixel.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    return platform::gdi::ReplaceFile(path, [&opaque](QSaveFile& file) {
        QImageWriter writer(&file, "bmp");
        return writer.write(opaque);
    });
}

PdfPageSize PdfPageFor(double widthTwips, double heightTwips) {
    const double width = widthTwips / platform::units::kTwipsPerInch * platform::units::kPointsPerInch;
    const double height = heightTwips / platform::units::kTwipsPerInch * platform::units::kPointsPerInch;
    return {static_cast<int32_t>(std::nearbyint(width)), static_cast<int32_t>(std::nearbyint(height)), width, height};
}

}  // namespace canvas
