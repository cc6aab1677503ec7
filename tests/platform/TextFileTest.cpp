#include "platform/files/TextFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace platform;

TEST(TextFile, SplitsAtEveryKindOfLineEnd) {
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(SplitLines(QString()).isEmpty());
}

TEST(TextFile, DecodesUtf8AndFallsBackToWindows1252) {
    EXPECT_EQ(DecodeText("\xEF\xBB\xBFK\xC3\xB6ln"), QStringLiteral("K\u00f6ln"));
    // 0xF6 alone is not UTF-8: Windows-1252 o-umlaut; 0x80 is the euro sign.
    EXPECT_EQ(DecodeText("K\xF6ln \x80"), QStringLiteral("K\u00f6ln \u20ac"));
    // Each line on its own: one stray byte garbles nothing on the others.
    EXPECT_EQ(DecodeText("M\xC3\xBCnchen\r\nK\xF6ln\rZ\xC3\xBCrich\n\x80"),
              QStringLiteral("M\u00fcnchen\r\nK\u00f6ln\rZ\u00fcrich\n\u20ac"));
}

TEST(TextFile, WritesCrLfAndReplacesAtomically) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("one"), QStringLiteral("tw\u00f6")}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("one\r\ntw\xC3\xB6\r\n"));
    const auto read = ReadTextLines(path);
    EXPECT_EQ(read.status, FileStatus::Ok);
    EXPECT_EQ(read.lines, (QStringList{"one", "tw\u00f6"}));
}

TEST(TextFile, ReplacingNeverWritesIntoTheOldFile) {
    // A second name for the old file keeps seeing the old bytes: the new
    // text went to a file of its own that then took the name over, so a
    // write that stops half-way can never leave a truncated file behind.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("projects.txt"));
    const QString oldName = dir.filePath(QStringLiteral("old-link"));
    ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("a:/x/a.ztv")}));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(oldName).constData()), 0);
    ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("b:/x/b.ztv")}));
    EXPECT_EQ(ReadTextLines(path).lines, QStringList{QStringLiteral("b:/x/b.ztv")});
    EXPECT_EQ(ReadTextLines(oldName).lines, QStringList{QStringLiteral("a:/x/a.ztv")});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
}

TEST(TextFile, FailedWriteLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing-folder/t.txt"));
    EXPECT_FALSE(WriteTextLines(path, {QStringLiteral("x")}));
    EXPECT_EQ(ReadTextLines(path).status, FileStatus::NotFound);
}
