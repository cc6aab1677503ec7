/*
 * Makes the awkward picture files that loading is tested with: JPEG data built in memory and then
 * altered byte by byte, and a named pipe that gives a reader nothing until a thread opens its
 * other end.
 */
#include "support/PictureFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

QByteArray ProgressiveJpeg(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(picture.rect(), gradient);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Spreads the picture over several scans, the kind of data WithLastScanRepeated lengthens.
    writer.setProgressiveScanWrite(true);
    writer.write(picture);
    return buffer.data();
}

QByteArray WithLastScanRepeated(const QByteArray& jpeg, int times) {
    const qsizetype lastScan = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype end = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    if (lastScan < 0 || end < lastScan) return jpeg;
    // From the last start-of-scan marker up to the end-of-image marker. With these at 60 and 98 in
    // a file of 100 bytes, 3 repeats add 3 x 38 bytes: 214 in all.
    const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
    QByteArray bomb = jpeg.left(end);
    for (int i = 0; i < times; ++i) bomb += scan;
    return bomb + jpeg.mid(end);
}

QByteArray WithClaimedSize(const QByteArray& jpeg, QSize size) {
    QByteArray changed = jpeg;
    for (const char* frame : {"\xFF\xC0", "\xFF\xC1", "\xFF\xC2"}) {
        const qsizetype at = changed.indexOf(QByteArray(frame, 2));
        // The first kind of frame header found is changed and the search ends; without one the
        // data comes back as it was.
        if (at < 0) continue;
        // Marker, length (2), precision (1), then height and width.
        changed[at + 5] = char(size.height() >> 8);
        // Two bytes each, high byte first: 300 is written as 01 2C. Sizes above 65535 do not fit.
        changed[at + 6] = char(size.height() & 0xFF);
        changed[at + 7] = char(size.width() >> 8);
        changed[at + 8] = char(size.width() & 0xFF);
        break;
    }
    return changed;
}

PictureFifo::PictureFifo(const QString& path, int giveUpSeconds) : path_(path) {
    ::mkfifo(QFile::encodeName(path).constData(), 0600);
    writer_ = std::thread([this, giveUpSeconds] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(giveUpSeconds);
        while (!done_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (done_) return;
        writerCame_ = true;
        // A reader blocked in opening the pipe is let through here, and the close gives it an end
        // of file. With no reader, the non-blocking open fails at once instead of holding the
        // thread.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });
}

PictureFifo::~PictureFifo() {
    // Set before the join, so the thread leaves at its next look, about 50 ms later, rather than
    // after the full waiting time.
    done_ = true;
    writer_.join();
    ::unlink(QFile::encodeName(path_).constData());
}

}  // namespace testing_support
