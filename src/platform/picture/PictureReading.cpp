#include "platform/picture/PictureReading.h"

#include "platform/picture/JpegDecoding.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<qint64> bytesLimit = kPictureBytesLimit;

// The device's bytes read ahead in blocks, for a walk over every byte of
// a file of any size.
class ByteWalk {
public:
    explicit ByteWalk(QIODevice& device) : device_(device) {}

    // The next byte, or -1 at the end.
    int Next() {
        if (at_ == filled_ && !fill()) return -1;
        return static_cast<unsigned char>(block_[at_++]);
    }
    // Skips `count` bytes; false when the device ends first.
    bool Skip(qint64 count) {
        const qint64 buffered = std::min<qint64>(count, filled_ - at_);
        at_ += buffered;
        count -= buffered;
        if (count == 0) return true;
        if (!device_.isSequential()) {
            const qint64 target = device_.pos() + count;
            if (target > device_.size()) return false;
            return device_.seek(target);
        }
        while (count > 0) {
            if (!fill()) return false;
            const qint64 step = std::min<qint64>(count, filled_);
            at_ = step;
            count -= step;
        }
        return true;
    }
    // Moves to the next 0xFF byte, reading whole blocks at once.
    bool FindFF() {
        for (;;) {
            if (at_ == filled_ && !fill()) return false;
            const void* found = std::memchr(block_ + at_, 0xFF, size_t(filled_ - at_));
            if (found) {
                at_ = static_cast<const char*>(found) - block_;
                return true;
            }
            at_ = filled_;
        }
    }

private:
    bool fill() {
        filled_ = device_.read(block_, sizeof block_);
        at_ = 0;
        if (filled_ < 0) filled_ = 0;
        return filled_ > 0;
    }

    QIODevice& device_;
    char block_[1 << 16];
    qint64 at_ = 0;
    qint64 filled_ = 0;
};

// The file's bytes as the readers take them, with a look at the watch
// before each piece: a read that once finds the watch stopped fails from
// there on, and the reader ends (Qt's readers take a row of a large
// picture at a time, or a block of its compressed data). Looks come at
// most once per kLookEvery bytes, so that a reader taking a byte at a time
// does not pay for one each.
class WatchedDevice : public QIODevice {
public:
    static constexpr qint64 kLookEvery = qint64{1} << 14;

    WatchedDevice(QIODevice& inner, const PictureWatch& stopped) : inner_(inner), stopped_(stopped) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool Stopped() const { return wasStopped_; }

    bool isSequential() const override { return inner_.isSequential(); }
    qint64 size() const override { return inner_.size(); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && inner_.seek(pos); }

protected:
    qint64 readData(char* data, qint64 most) override {
        if (wasStopped_) return -1;
        if (stopped_ && sinceLook_ <= 0) {
            sinceLook_ = kLookEvery;
            if ((wasStopped_ = stopped_())) return -1;
        }
        const qint64 got = inner_.read(data, most);
        if (got > 0) sinceLook_ -= got;
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& inner_;
    const PictureWatch& stopped_;
    qint64 sinceLook_ = 0;
    bool wasStopped_ = false;
};

// The JPEG's scans (start-of-scan markers), found as a decoder finds them:
// a marker segment is skipped by its length; between segments, and in a
// scan's coded data, the next marker is at the first byte 0xFF that a
// marker code follows (0x00 makes a coded 0xFF, 0xD0 to 0xD7 are restart
// markers within a scan, further 0xFF bytes are fill). 0 for what is no
// JPEG.
int countScans(QIODevice& device) {
    ByteWalk walk(device);
    if (walk.Next() != 0xFF || walk.Next() != 0xD8) return 0;
    int scans = 0;
    for (;;) {
        if (!walk.FindFF()) return scans;
        walk.Next();
        int code = walk.Next();
        while (code == 0xFF) code = walk.Next();
        if (code < 0 || code == 0xD9) return scans;
        if (code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD8)) continue;  // no segment
        // A scan counts from its marker: the decoder starts one there even
        // when the file ends inside the scan's header.
        if (code == 0xDA) ++scans;
        const int high = walk.Next();
        const int low = walk.Next();
        if (low < 0) return scans;
        const int length = (high << 8) | low;
        // A length under 2 skips nothing, as the decoder reads it: stopping
        // there would leave the scans after it uncounted.
        if (length >= 2 && !walk.Skip(length - 2)) return scans;
    }
}

// Qt's readers keep a limit of their own on the memory a picture may take:
// the same as ours, so that what fits here is not refused there.
void matchReaderLimit() {
    const int mebibytes = int(std::min<qint64>((bytesLimit + (1 << 20) - 1) >> 20, 1 << 30));
    if (QImageReader::allocationLimit() != mebibytes) QImageReader::setAllocationLimit(mebibytes);
}

bool startsAsJpeg(QIODevice& device) {
    const QByteArray start = device.peek(2);
    return start.size() == 2 && uchar(start[0]) == 0xFF && uchar(start[1]) == 0xD8;
}

PictureRead stoppedRead() {
    PictureRead read;
    read.problem = PictureProblem::Cancelled;
    return read;
}

PictureRead decode(QIODevice& file, const QByteArray& formatHint, const PictureReadOptions& options, int fd) {
    WatchedDevice device(file, options.stopped);
    PictureRead read;
    read.scans = countScans(device);
    if (device.Stopped()) return stoppedRead();
    if (read.scans > kJpegScanLimit) {
        read.problem = PictureProblem::TooManyScans;
        return read;
    }
    if (!device.seek(0)) {
        read.problem = PictureProblem::Unreadable;
        return read;
    }
    // A JPEG through libjpeg itself, whose progress monitor can stop it
    // inside a scan; Qt's reader for one turned by its orientation.
    if (startsAsJpeg(device) && !options.autoTransform.value_or(false)) {
        const int scans = read.scans;
        read = DecodeJpeg(device, options.stopped);
        read.scans = scans;
        read.format = "jpeg";
        return read;
    }
    matchReaderLimit();
    QImageReader reader(&device, formatHint);
    if (options.autoTransform) reader.setAutoTransform(*options.autoTransform);
    read.size = reader.size();
    if (device.Stopped()) return stoppedRead();
    if (read.size.isValid() && !PictureFits(read.size.width(), read.size.height())) {
        read.problem = PictureProblem::TooLarge;
        return read;
    }
    read.format = reader.format();
    read.image = reader.read();
    // A reader stopped part-way may hand the rows it had: they are not kept.
    if (device.Stopped()) return stoppedRead();
    if (read.image.isNull() && options.fallback && fd >= 0) read.image = options.fallback(fd, options.stopped);
    if (options.stopped && options.stopped()) return stoppedRead();
    if (!read.image.isNull()) {
        read.size = read.image.size();
    } else {
        read.problem = PictureProblem::NotAPicture;
    }
    return read;
}

// The file opened for reading when it is a regular file; -1 otherwise. It
// is opened without waiting, so a FIFO without a writer does not hold the
// program, and then looked at before a byte is read.
int openRegularFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

PictureRead ReadPictureFile(const QString& path, const PictureReadOptions& options) {
    const int fd = openRegularFile(path);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0) ::close(fd);
        PictureRead read;
        read.problem = PictureProblem::Unreadable;
        return read;
    }
    return decode(file, QFileInfo(path).suffix().toLower().toLatin1(), options, fd);
}

PictureRead ReadPictureData(const QByteArray& bytes, const PictureReadOptions& options) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer, QByteArray(), options, -1);
}

QString PictureLimitText(const PictureRead& read) {
    const QLocale c = QLocale::c();
    switch (read.problem) {
    case PictureProblem::TooLarge:
        return QStringLiteral("The picture is too large (%1 x %2 pixels): pictures of up to %3 pixels can be opened.")
            .arg(c.toString(read.size.width()), c.toString(read.size.height()), c.toString(PictureBytesLimit() / 4));
    case PictureProblem::TooManyScans:
        return QStringLiteral("The picture is a JPEG of %1 scans: JPEG pictures of up to %2 scans can be opened.")
            .arg(c.toString(read.scans), c.toString(kJpegScanLimit));
    default: return QString();
    }
}

bool PictureFits(qint64 width, qint64 height) {
    return width > 0 && height > 0 && width <= bytesLimit / 4 / height;
}

qint64 PictureBytesLimit() { return bytesLimit; }

void SetPictureBytesLimit(qint64 bytes) { bytesLimit = bytes; }

int CountJpegScans(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return countScans(buffer);
}

}  // namespace platform
