#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

// The one way a picture the user gives (a file, the clipboard's bytes) is
// decoded. Before any pixel is decoded it holds the picture to limits a
// damaged or hostile file cannot talk it out of:
// - only a regular file is opened: a folder, a FIFO or a device named like
//   a picture is refused without waiting on it;
// - a JPEG is refused when it is built of more than kJpegScanLimit scans
//   (every scan decodes the whole picture again: a few hundred kilobytes of
//   repeated scans would hold the program for minutes); common encoders
//   write about ten;
// - a picture whose pixels would take more than the size limit (1 GiB of
//   32-bit pixels, 268,435,456 pixels) is refused by the size its file
//   gives, before the memory is taken.
// A read looks at its watch as it goes (a JPEG at each row of blocks of
// every scan, the other readers at each piece of the file they take, about
// a row of a large picture) and, once the watch says stop, ends there
// holding nothing: a picture given up with the please-wait window's Cancel
// stops decoding instead of running to its end unseen.
namespace platform {

inline constexpr qint64 kPictureBytesLimit = qint64(1) << 30;
inline constexpr int kJpegScanLimit = 100;

enum class PictureProblem {
    None,
    Unreadable,    // missing, no regular file, or it cannot be read
    NotAPicture,   // in no format the program reads, or damaged
    TooLarge,      // more pixels than the size limit holds
    TooManyScans,  // a JPEG of more than kJpegScanLimit scans
    Cancelled,     // the watch stopped the read
};

// What a read looks at to learn that it is to stop; called often, from the
// thread that reads.
using PictureWatch = std::function<bool()>;

struct PictureRead {
    QImage image;  // null unless problem is None
    PictureProblem problem = PictureProblem::None;
    QSize size;         // the size the file gives, where it gives one
    int scans = 0;      // a JPEG's scans
    QByteArray format;  // the image reader's name of the format ("bmp", "ico", ...)
};

struct PictureReadOptions {
    // Whether the file's orientation is applied; unset keeps the reader's own default.
    std::optional<bool> autoTransform;
    // A decoder for what the image readers do not read (TIFF through its
    // own library), given the opened file and the read's watch; a null
    // picture when it cannot (or stopped).
    std::function<QImage(int fd, const PictureWatch& stopped)> fallback;
    // The read's watch; none (the read never stops) when unset.
    PictureWatch stopped;
};

PictureRead ReadPictureFile(const QString& path, const PictureReadOptions& options = {});
PictureRead ReadPictureData(const QByteArray& bytes, const PictureReadOptions& options = {});

// What the user is told of a picture refused by a limit (size or scans);
// empty for the other problems, which each caller tells in its own words.
QString PictureLimitText(const PictureRead& read);

// Whether a picture of that size fits the size limit.
bool PictureFits(qint64 width, qint64 height);
// The size limit in bytes of 32-bit pixels (kPictureBytesLimit unless set,
// as the fuzz targets set a smaller one).
qint64 PictureBytesLimit();
void SetPictureBytesLimit(qint64 bytes);

// The scans of a JPEG's bytes, counted by walking its markers as a decoder
// does; 0 for bytes that are no JPEG.
int CountJpegScans(const QByteArray& bytes);

}  // namespace platform
