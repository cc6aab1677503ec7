#pragma once
// Picture files the tests make: progressive JPEGs and the hostile ones made
// of them, and FIFOs named like pictures.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <atomic>
#include <thread>

namespace testing_support {

// A progressive JPEG of a colour gradient (Qt's writer).
QByteArray ProgressiveJpeg(QSize size);
// The JPEG with its last scan written `times` more times, as a scan bomb
// is made: each repeat makes a decoder read the whole picture again.
QByteArray WithLastScanRepeated(const QByteArray& jpeg, int times);
// The JPEG with the size in its frame header changed: a few bytes that
// claim a picture of any size.
QByteArray WithClaimedSize(const QByteArray& jpeg, QSize size);

// A FIFO at the path. A reader that opens it waits for a writer, which
// comes after `giveUpSeconds` (so that a test whose code under test waits
// for good ends, and fails) or when the FIFO goes; whether it came tells
// whether anything waited on the FIFO for that long.
class PictureFifo {
public:
    PictureFifo(const QString& path, int giveUpSeconds = 20);
    ~PictureFifo();
    PictureFifo(const PictureFifo&) = delete;
    PictureFifo& operator=(const PictureFifo&) = delete;

    bool WriterCame() const { return writerCame_; }

private:
    QString path_;
    std::atomic<bool> done_ = false;
    std::atomic<bool> writerCame_ = false;
    std::thread writer_;
};

}  // namespace testing_support
