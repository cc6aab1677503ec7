#include "platform/gdi/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The new bytes take the name over from a file of their own: a second name
// for the old file still sees the old bytes, nothing is left beside the
// target, and the file has the mode a new file of the user's gets.
TEST(ScratchFile, ReplacesTheFileWholeWithNothingLeftBeside) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp.bmp"));
    const QString oldName = dir.filePath(QStringLiteral("old-link"));
    ASSERT_TRUE(platform::gdi::ReplaceScratchFile(path, QByteArray("first")));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(oldName).constData()), 0);
    QByteArray large(3 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 + (i >> 12));
    ASSERT_TRUE(platform::gdi::ReplaceScratchFile(path, large));
    EXPECT_EQ(ReadAll(path), large);
    EXPECT_EQ(ReadAll(oldName), QByteArray("first"));
    ASSERT_TRUE(platform::gdi::ReplaceScratchFile(path, QByteArray()));  // an empty file is a file too
    EXPECT_TRUE(ReadAll(path).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"old-link", "temp.bmp"}));

    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST(ScratchFile, AFailedWriteChangesNothing) {
    QTemporaryDir dir;
    // No folder to write in; a folder in the target's place; no name.
    EXPECT_FALSE(platform::gdi::ReplaceScratchFile(dir.filePath(QStringLiteral("missing/temp.bmp")), QByteArray("x")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pdf.jpg")));
    EXPECT_FALSE(platform::gdi::ReplaceScratchFile(dir.filePath(QStringLiteral("pdf.jpg")), QByteArray("x")));
    EXPECT_FALSE(platform::gdi::ReplaceScratchFile(QString(), QByteArray("x")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"pdf.jpg"});
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("pdf.jpg"))).isEmpty());
}

// Written through the descriptor, in several writes: the file holds them
// all; a writer that fails or throws changes nothing and leaves nothing.
TEST(ScratchFile, WrittenPieceByPieceOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp.bmp"));
    ASSERT_TRUE(platform::gdi::ReplaceScratchFile(path, [](int fd) {
        return platform::gdi::WriteFully(fd, QByteArray("one ")) && platform::gdi::WriteFully(fd, QByteArray("two"));
    }));
    EXPECT_EQ(ReadAll(path), QByteArray("one two"));
    EXPECT_FALSE(platform::gdi::ReplaceScratchFile(path, [](int fd) {
        return platform::gdi::WriteFully(fd, QByteArray("half")) && false;
    }));
    EXPECT_THROW(platform::gdi::ReplaceScratchFile(path, [](int fd) -> bool {
                     platform::gdi::WriteFully(fd, QByteArray("half"));
                     throw std::runtime_error("writer failed");
                 }),
                 std::runtime_error);
    EXPECT_EQ(ReadAll(path), QByteArray("one two"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"temp.bmp"});
}

// Made in two steps: what keeps the file from being written is known when
// the new file is made, before any byte; the file written later is
// complete; one never completed leaves nothing behind.
TEST(ScratchFile, ReplacedInTwoStepsOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp.bmp"));
    EXPECT_FALSE(platform::gdi::ScratchFileReplacement(dir.filePath(QStringLiteral("missing/temp.bmp"))).Ready());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pdf.jpg")));
    platform::gdi::ScratchFileReplacement inTheWay(dir.filePath(QStringLiteral("pdf.jpg")));
    EXPECT_FALSE(inTheWay.Ready());
    EXPECT_FALSE(inTheWay.Complete([](int) { return true; }));

    ASSERT_TRUE(platform::gdi::ReplaceScratchFile(path, QByteArray("old")));
    {
        platform::gdi::ScratchFileReplacement abandoned(path);
        ASSERT_TRUE(abandoned.Ready());
    }
    platform::gdi::ScratchFileReplacement later(path);
    ASSERT_TRUE(later.Ready());
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    EXPECT_TRUE(later.Complete([](int fd) { return platform::gdi::WriteFully(fd, QByteArray("new")); }));
    EXPECT_FALSE(later.Complete([](int) { return true; }));  // once only
    EXPECT_EQ(ReadAll(path), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"temp.bmp"});
}

// A user's file written through a descriptor the writer closes: a link is
// followed and stays a link, the old file's permissions pass on, and a
// read-only file, a folder, a failing writer leave everything as it was
// with nothing beside it.
TEST(UserFile, ReplacedThroughADescriptorOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.tif"));
    auto writes = [](const QByteArray& bytes) {
        return [bytes](int fd) {
            const bool written = platform::gdi::WriteFully(fd, bytes);
            return ::close(fd) == 0 && written;
        };
    };
    ASSERT_TRUE(platform::gdi::ReplaceFileByDescriptor(path, writes("first")));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const QString link = dir.filePath(QStringLiteral("link.tif"));
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(platform::gdi::ReplaceFileByDescriptor(link, writes("second")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(path), QByteArray("second"));
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    EXPECT_FALSE(platform::gdi::ReplaceFileByDescriptor(path, [](int fd) {
        ::close(fd);
        return false;
    }));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0440), 0);
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)  // root may write anything
        EXPECT_FALSE(platform::gdi::ReplaceFileByDescriptor(path, writes("third")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.tif")));
    EXPECT_FALSE(platform::gdi::ReplaceFileByDescriptor(dir.filePath(QStringLiteral("folder.tif")), writes("x")));
    EXPECT_EQ(ReadAll(path), QByteArray("second"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              (QStringList{"folder.tif", "link.tif", "page.tif"}));
}

// The replaced file is let go of on a helper: the new bytes are there at
// once, and once that is finished no descriptor of an old file is left
// open, after a run of replacements and after a failed one alike.
TEST(UserFile, TheReplacedFileIsLetGoOf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.tif"));
    const auto openOldFiles = [&] {
        int count = 0;
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
            if (fd.symLinkTarget().startsWith(path)) ++count;
        return count;
    };
    const auto writes = [](const QByteArray& bytes) {
        return [bytes](int fd) {
            const bool written = platform::gdi::WriteFully(fd, bytes);
            return ::close(fd) == 0 && written;
        };
    };
    for (int round = 0; round < 3; ++round) {
        const QByteArray bytes(1 << 20, static_cast<char>('a' + round));
        ASSERT_TRUE(platform::gdi::ReplaceFileByDescriptor(path, writes(bytes)));
        EXPECT_EQ(ReadAll(path), bytes);
    }
    platform::gdi::FinishDroppingReplacedFiles();
    EXPECT_EQ(openOldFiles(), 0);
    EXPECT_FALSE(platform::gdi::ReplaceFileByDescriptor(path, [](int fd) { return ::close(fd) == 0 && false; }));
    platform::gdi::FinishDroppingReplacedFiles();
    EXPECT_EQ(openOldFiles(), 0);
    EXPECT_EQ(ReadAll(path), QByteArray(1 << 20, 'c'));
}

// Rows packed a piece at a time and written in whole pages of the file:
// whatever the sizes of the head and the rows (a row smaller than a page,
// pieces that end inside a page, a row larger than a piece, no rows), the
// file holds the head and then every row once, in order.
TEST(RowsInPieces, TheFileHoldsTheHeadThenEveryRow) {
    struct Case {
        qsizetype head;
        int rows;
        size_t rowBytes;
    };
    const Case cases[] = {{0, 0, 3}, {54, 0, 3}, {8, 1, 3}, {8, 1152, 2304}, {54, 700, 4095},
                          {0, 40, 4096}, {5000, 33, 4097}, {54, 5, 70000}, {3, 100000, 1}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.bin"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "head " << c.head << ", " << c.rows << " rows of " << c.rowBytes);
        QByteArray head(c.head, Qt::Uninitialized);
        for (qsizetype i = 0; i < head.size(); ++i) head[i] = static_cast<char>(0xA0 + i % 7);
        QByteArray expected = head;
        for (int y = 0; y < c.rows; ++y)
            for (size_t x = 0; x < c.rowBytes; ++x) expected.append(static_cast<char>(y * 31 + x * 3));
        ASSERT_TRUE(platform::gdi::ReplaceScratchFile(path, [&](int fd) {
            return platform::gdi::WriteRowsInPieces(fd, head, c.rows, c.rowBytes, [&](int first, int last, uint8_t* out) {
                for (int y = first; y <= last; ++y)
                    for (size_t x = 0; x < c.rowBytes; ++x) *out++ = static_cast<uint8_t>(y * 31 + x * 3);
            });
        }));
        EXPECT_EQ(ReadAll(path), expected);
    }
}

TEST(RowsInPieces, AFailedWriteAnswersFalse) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));  // a descriptor that cannot be written
    EXPECT_FALSE(platform::gdi::WriteRowsInPieces(file.handle(), QByteArray("head"), 100, 3000,
                                                  [](int first, int last, uint8_t* out) { std::fill_n(out, size_t(last - first + 1) * 3000, 0); }));
    EXPECT_FALSE(platform::gdi::WriteRowsInPieces(file.handle(), QByteArray("head"), 0, 3, [](int, int, uint8_t*) {}));
}
