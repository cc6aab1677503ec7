/*
 * Round-trips a small drawn picture through EncodeCursorFile, a file in a temporary folder and
 * LoadCursorFile, then checks the shape, hot spot and pixels that come back. The second test feeds
 * damaged or foreign bytes to the same readers to pin down which failures give an empty optional
 * and which give a fallback pointer.
 */
#include "platform/picture/CursorFile.h"

#include <QBitmap>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A red 5 x 5 square on a transparent 16 x 16 picture.
QImage squarePicture() {
    QImage image(16, 16, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without this fill the checks for alpha 0 outside
    // the square would read garbage.
    image.fill(Qt::transparent);
    for (int y = 2; y < 7; ++y)
        for (int x = 3; x < 8; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

}  // namespace

TEST(CursorFile, KeepsItsPictureAndTheHotSpotItGives) {
    QTemporaryDir dir;
    const QByteArray bytes = EncodeCursorFile(squarePicture(), QPoint(5, 4));
    EXPECT_EQ(CursorHotSpot(bytes), QPoint(5, 4));
    const std::optional<QCursor> cursor = LoadCursorFile(write(dir, "square.cur", bytes));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor->hotSpot(), QPoint(5, 4));
    const QImage shown = cursor->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(16, 16));
    EXPECT_EQ(shown.pixel(3, 2), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(7, 6), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    // The square covers columns 3 to 7 and rows 2 to 6, so (8, 6) is the first pixel past its
    // right edge; a picture shifted by one column would fail here.
    EXPECT_EQ(qAlpha(shown.pixel(8, 6)), 0);
}

TEST(CursorFile, WhatIsNoCursorGivesTheStandardPointer) {
    QTemporaryDir dir;
    const QByteArray cursor = EncodeCursorFile(squarePicture(), QPoint(1, 1));
    QByteArray icon = cursor;
    // Byte 2 is the low byte of the header's type field, 2 for a cursor and 1 for an icon. The
    // write detaches this copy, so the bytes in cursor stay intact for the cases below.
    icon[2] = 1;  // an icon file: no hot spot
    EXPECT_FALSE(CursorHotSpot(icon));
    // The first directory entry ends at byte 22 and its hot spot takes bytes 10 to 13, so 12 bytes
    // hold the x but not the y.
    EXPECT_FALSE(CursorHotSpot(cursor.left(12)));

    EXPECT_EQ(CursorFromFile(dir.filePath("missing.cur"), Qt::CrossCursor).shape(), Qt::CrossCursor);
    EXPECT_FALSE(LoadCursorFile(dir.filePath("missing.cur")));
    // Cut short, or no picture at all: the standard pointer, no crash.
    EXPECT_EQ(CursorFromFile(write(dir, "short.cur", cursor.left(40))).shape(), Qt::ArrowCursor);
    EXPECT_EQ(CursorFromFile(write(dir, "text.cur", "not a cursor")).shape(), Qt::ArrowCursor);
    // A hot spot beyond the picture: Qt's own choice, the middle.
    const QByteArray far = EncodeCursorFile(squarePicture(), QPoint(40, 40));
    const std::optional<QCursor> loaded = LoadCursorFile(write(dir, "far.cur", far));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->hotSpot(), QPoint(8, 8));
}
