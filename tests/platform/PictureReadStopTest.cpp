// A picture read looks at its watch as it goes and, once the watch says
// stop, ends there: Cancelled, no picture, and all it took given back.
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/ImageEncoders.h"
#include "platform/picture/JpegDecoding.h"
#include "platform/picture/PictureReading.h"
#include "support/HeapInUse.h"
#include "support/PictureFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <atomic>
#include <fcntl.h>
#include <random>
#include <gtest/gtest.h>

using platform::PictureProblem;
using platform::PictureRead;

namespace {

// A watch that counts its looks and says stop from look `stopAt` on (never
// when 0).
struct CountedWatch {
    explicit CountedWatch(int stopAt) : stopAt(stopAt) {}
    platform::PictureWatch Watch() {
        return [this] { return ++looks >= stopAt && stopAt > 0; };
    }
    int stopAt;
    std::atomic<int> looks = 0;
};

// Flat areas and noise, so every format's data is of some size.
QImage Speckled(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    std::mt19937 gen(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = (x / 64 + y / 64) % 3 == 0 ? qRgb(gen() & 0xF0, 0x40, gen() & 0xF0) : qRgb(x & 0xFF, y & 0xFF, 0x80);
    }
    return image;
}

QString writeBytes(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QString writeWith(const QTemporaryDir& dir, const char* name, bool (*write)(const platform::gdiplus::GpImage&, int),
                  const QImage& image) {
    const QString path = dir.filePath(QLatin1String(name));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_TRUE(write(platform::gdiplus::GpImage(image), fd)) << name;
    return path;
}

QString writeQt(const QTemporaryDir& dir, const char* name, const char* format, const QImage& image) {
    const QString path = dir.filePath(QLatin1String(name));
    EXPECT_TRUE(image.save(path, format)) << name;
    return path;
}

PictureRead readWith(const QString& path, const platform::PictureWatch& watch) {
    platform::PictureReadOptions options;
    options.stopped = watch;
    options.fallback = [path](int fd, const platform::PictureWatch& stopped) {
        return platform::gdiplus::encoders::ReadTiff(fd, path, stopped);
    };
    return platform::ReadPictureFile(path, options);
}

}  // namespace

TEST(PictureReadStop, EveryReaderStopsAtTheLookThatSaysStopAndKeepsNothing) {
    QTemporaryDir dir;
    const QImage speckled = Speckled({2048, 2048});
    const struct {
        const char* name;
        QString path;
        QSize size;
        int leastLooks;  // a full read looks at least this often
    } cases[] = {
        // libjpeg's progress monitor looks at every row of blocks of every
        // scan: far more often than the file's blocks come in.
        {"progressive JPEG", writeBytes(dir, "p.jpg", testing_support::ProgressiveJpeg({4096, 4096})), {4096, 4096},
         4096 / 8},
        {"PNG", writeQt(dir, "s.png", "PNG", speckled), {2048, 2048}, 8},
        {"GIF", writeWith(dir, "s.gif", platform::gdiplus::encoders::WriteGif, speckled), {2048, 2048}, 8},
        {"BMP", writeQt(dir, "s.bmp", "BMP", speckled), {2048, 2048}, 2048 * 2048 * 3 / (1 << 15)},
        {"TIFF", writeWith(dir, "s.tif", platform::gdiplus::encoders::WriteTiff, speckled), {2048, 2048},
         2048 * 2048 * 3 / 8192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountedWatch never(0);
        const PictureRead whole = readWith(c.path, never.Watch());
        ASSERT_EQ(whole.problem, PictureProblem::None);
        EXPECT_EQ(whole.image.size(), c.size);
        const int full = never.looks;
        EXPECT_GE(full, c.leastLooks);

        const qint64 before = testing_support::HeapInUse();
        // Stopped before anything is read, half-way, and near the end: the
        // read ends at that look (a TIFF's closing look at the watch
        // besides), with no picture.
        for (const int stopAt : {1, full / 2, full - 2}) {
            SCOPED_TRACE(stopAt);
            CountedWatch watch(stopAt);
            const PictureRead read = readWith(c.path, watch.Watch());
            EXPECT_EQ(read.problem, PictureProblem::Cancelled);
            EXPECT_TRUE(read.image.isNull());
            EXPECT_GE(watch.looks, stopAt);
            EXPECT_LE(watch.looks, stopAt + 2);
        }
        // What the stopped reads took (libjpeg's scans, the picture's rows)
        // is all given back: the least of these pictures is 12 MB.
        EXPECT_LT(testing_support::HeapInUse(), before + (qint64{1} << 20));
    }
}

TEST(PictureReadStop, AJpegStopsInsideItsFirstScan) {
    // The decoder looks before the picture's memory is taken, before
    // libjpeg's, then at libjpeg's progress monitor, whose first look comes
    // before the first scan's first row of blocks: a watch that says stop at
    // any of these leaves the decode there.
    const QByteArray jpeg = testing_support::ProgressiveJpeg({1024, 1024});
    ASSERT_GT(platform::CountJpegScans(jpeg), 2);
    QBuffer buffer;
    buffer.setData(jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    for (const int stopAt : {1, 2, 3}) {
        SCOPED_TRACE(stopAt);
        buffer.seek(0);
        CountedWatch watch(stopAt);
        const PictureRead read = platform::DecodeJpeg(buffer, watch.Watch());
        EXPECT_EQ(read.problem, PictureProblem::Cancelled);
        EXPECT_TRUE(read.image.isNull());
        EXPECT_EQ(watch.looks, stopAt);
    }

    // Without a watch the same bytes decode whole, as Qt's reader has them.
    buffer.seek(0);
    const PictureRead whole = platform::DecodeJpeg(buffer, {});
    ASSERT_EQ(whole.problem, PictureProblem::None);
    QImage byQt;
    ASSERT_TRUE(byQt.loadFromData(jpeg, "JPEG"));
    EXPECT_EQ(whole.image.format(), byQt.format());
    EXPECT_EQ(whole.image, byQt);
}
