/*
 * Gives the picture reader good, damaged and oversized pictures and checks the problem, size and
 * scan count it reports. The same limits are tried by three ways in: a file, bytes in memory and
 * the desktop clipboard. Most of the bad input is a small progressive JPEG with its last scan
 * repeated or its claimed size changed, so the data stays tiny while the cost it announces is
 * large. Files go into a temporary folder that belongs to one test.
 */
#include "platform/clipboard/Clipboard.h"
#include "platform/picture/PictureReading.h"
#include "support/PictureFiles.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::PictureProblem;
using platform::PictureRead;
using namespace testing_support;

namespace {

// Each test gets a fresh fixture, and so an empty folder that is deleted with its contents
// afterwards.
class PictureReading : public ::testing::Test {
protected:
    // Writing to a name again replaces the old contents, which the scan test relies on. The file
    // is closed on return, so the bytes are on disk before a reader opens the path.
    QString write(const QString& name, const QByteArray& bytes) const {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
};

}  // namespace

TEST_F(PictureReading, OnlyRegularFilesAreOpened) {
    // A FIFO named like a picture: nothing waits for a writer that never comes.
    for (const char* name : {"fifo.jpg", "fifo.bmp"}) {
        SCOPED_TRACE(name);
        const PictureFifo fifo(folder.filePath(QString::fromLatin1(name)));
        EXPECT_EQ(platform::ReadPictureFile(folder.filePath(QString::fromLatin1(name))).problem,
                  PictureProblem::Unreadable);
        EXPECT_FALSE(fifo.WriterCame());
    }
    QDir(folder.path()).mkdir(QStringLiteral("folder.png"));
    EXPECT_EQ(platform::ReadPictureFile(folder.filePath(QStringLiteral("folder.png"))).problem, PictureProblem::Unreadable);
    EXPECT_EQ(platform::ReadPictureFile(folder.filePath(QStringLiteral("missing.png"))).problem, PictureProblem::Unreadable);
    // A device without an end: reading until the data runs out would never finish.
    EXPECT_EQ(platform::ReadPictureFile(QStringLiteral("/dev/zero")).problem, PictureProblem::Unreadable);
    // A regular file does get opened, so the answer changes from Unreadable to NotAPicture.
    EXPECT_EQ(platform::ReadPictureFile(write(QStringLiteral("text.jpg"), "no picture")).problem,
              PictureProblem::NotAPicture);
}

namespace {

// The scan bomb's bytes after its start of image marker.
QByteArray bombAfterStart(const QByteArray& progressive) { return WithLastScanRepeated(progressive, 1000).mid(2); }

}  // namespace

TEST_F(PictureReading, AJpegOfTooManyScansIsRefusedBeforeItIsDecoded) {
    const QByteArray progressive = ProgressiveJpeg({64, 48});
    const int scans = platform::CountJpegScans(progressive);
    // More than one scan shows that the sample really is progressive; at most 20 keeps the repeat
    // counts worked out below well above zero.
    ASSERT_GT(scans, 1);
    ASSERT_LE(scans, 20);
    // The cases sit on both sides of the limit. Had the sample 10 scans, 90 repeats would make
    // exactly 100 and pass, while 91 would make 101 and be refused.
    const struct {
        int repeats;
        PictureProblem problem;
    } cases[] = {
        {0, PictureProblem::None},
        {platform::kJpegScanLimit - scans, PictureProblem::None},
        {platform::kJpegScanLimit - scans + 1, PictureProblem::TooManyScans},
        {1000, PictureProblem::TooManyScans},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeats);
        const QByteArray jpeg = WithLastScanRepeated(progressive, c.repeats);
        for (const PictureRead& read : {platform::ReadPictureFile(write(QStringLiteral("scans.jpg"), jpeg)),
                                        platform::ReadPictureData(jpeg)}) {
            // Counting does not stop at the limit: even 1000 repeats are reported in full, and the
            // message checked below quotes that number.
            EXPECT_EQ(read.scans, scans + c.repeats);
            EXPECT_EQ(read.problem, c.problem);
            EXPECT_EQ(read.image.isNull(), c.problem != PictureProblem::None);
        }
    }
    const PictureRead bomb = platform::ReadPictureData(WithLastScanRepeated(progressive, 1000));
    EXPECT_EQ(platform::PictureLimitText(bomb),
              QStringLiteral("The picture is a JPEG of %1 scans: JPEG pictures of up to 100 scans can be opened.")
                  .arg(scans + 1000));
    // Coded bytes that look like markers (a 0xFF stuffed, restart markers)
    // are no scans: a baseline JPEG has one.
    QImage noise(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, qRgb(x * 7 ^ y * 13, x * y, 255 - x));
    QByteArray baseline;
    QBuffer buffer(&baseline);
    buffer.open(QIODevice::WriteOnly);
    // Noise at the highest quality gives plenty of coded data, so that 0xFF bytes turn up in it.
    ASSERT_TRUE(noise.save(&buffer, "JPEG", 100));
    // Makes sure the sample has a stuffed byte, without which the scan count would prove little.
    // The length is passed because the text holds a zero byte.
    EXPECT_TRUE(baseline.contains(QByteArray("\xFF\x00", 2)));
    EXPECT_EQ(platform::CountJpegScans(baseline), 1);

    // A segment that gives a length under 2 skips nothing, as the decoder
    // reads it; the scans after it still count.
    const QByteArray app0OfNoLength = QByteArray("\xFF\xD8\xFF\xE0\x00\x00", 6) + bombAfterStart(progressive);
    // The six bytes are a start of image, an APP0 marker and a length of zero; the bomb follows
    // without its own start marker. A count that gave up at that length would miss the scans and
    // let the picture through to decoding.
    EXPECT_EQ(platform::ReadPictureData(app0OfNoLength).problem, PictureProblem::TooManyScans);
}

TEST_F(PictureReading, PicturesUpToAGibibyteOfPixelsAreRead) {
    // A valid 12000 x 9000 JPEG (432 MB of pixels) is read, as Qt's own
    // limit of 128 MB would refuse it.
    QByteArray large;
    {
        // The inner block frees these 432 MB before the reader takes as much again.
        QImage picture(12000, 9000, QImage::Format_RGB32);
        picture.fill(qRgb(40, 90, 160));
        QBuffer buffer(&large);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "JPEG", 50));
    }
    {
        const PictureRead read = platform::ReadPictureFile(write(QStringLiteral("large.jpg"), large));
        EXPECT_EQ(read.problem, PictureProblem::None);
        EXPECT_EQ(read.image.size(), QSize(12000, 9000));
        // The very last pixel, so a decode that ended early would show. JPEG is lossy, hence the
        // tolerance of 3.
        const QRgb corner = read.image.pixel(11999, 8999);
        EXPECT_NEAR(qRed(corner), 40, 3);
        EXPECT_NEAR(qBlue(corner), 160, 3);
    }
    // Past the limit the picture is refused by the size its header gives,
    // before any memory is taken, and the message gives that size.
    const PictureRead huge =
        platform::ReadPictureFile(write(QStringLiteral("huge.jpg"), WithClaimedSize(ProgressiveJpeg({32, 32}), {40000, 30000})));
    // The claimed 1.2 billion pixels would need 4.8 GB at four bytes each, though the file holds
    // data for only 32 x 32.
    EXPECT_EQ(huge.problem, PictureProblem::TooLarge);
    EXPECT_EQ(huge.size, QSize(40000, 30000));
    EXPECT_EQ(platform::PictureLimitText(huge),
              QStringLiteral("The picture is too large (40000 x 30000 pixels): pictures of up to 268435456 pixels can "
                             "be opened."));
    // 16384 x 16384 is 268435456 pixels, 1 GiB at four bytes each: the limit itself still fits,
    // and one more row does not.
    EXPECT_TRUE(platform::PictureFits(16384, 16384));
    EXPECT_FALSE(platform::PictureFits(16384, 16385));
}

TEST_F(PictureReading, TheDesktopClipboardsPictureBytesAreReadTheSameWay) {
    platform::SetClipboard(nullptr);
    platform::Clipboard& clipboard = platform::SystemClipboard();
    const QByteArray progressive = ProgressiveJpeg({40, 30});
    // Offers only encoded bytes, no ready image, so GetImage has to decode them under the reader's
    // limits. The Qt clipboard takes ownership of the mime data.
    const auto offer = [](const QByteArray& jpeg) {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("image/jpeg"), jpeg);
        QGuiApplication::clipboard()->setMimeData(data);
    };
    offer(progressive);
    EXPECT_EQ(clipboard.GetImage().size(), QSize(40, 30));
    offer(WithLastScanRepeated(progressive, 1000));
    // GetImage hands back no problem code; a null image is how a refusal shows here.
    EXPECT_TRUE(clipboard.GetImage().isNull());
    offer(WithClaimedSize(progressive, {40000, 30000}));
    EXPECT_TRUE(clipboard.GetImage().isNull());
    // A picture the program put there itself comes back as it was.
    QImage own(7, 5, QImage::Format_RGB32);
    own.fill(Qt::red);
    clipboard.SetImage(own);
    EXPECT_EQ(clipboard.GetImage().size(), QSize(7, 5));
    // The desktop clipboard outlives this test, so the picture is not left there.
    clipboard.Clear();
}
