#pragma once
#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

// Windows cursor files (.cur): an icon file whose directory keeps, for each
// picture, the hot spot where an icon keeps its planes and bit count.
namespace platform {

// A mouse pointer from a cursor file, with the hot spot the file gives;
// nothing when the file is missing or holds no picture Qt can read.
std::optional<QCursor> LoadCursorFile(const QString& path);
// The same, with the standard pointer `standard` in place of a file that is
// missing or cannot be read: a cursor of the installation that has gone
// must not leave the user without a pointer.
QCursor CursorFromFile(const QString& path, Qt::CursorShape standard = Qt::ArrowCursor);

// The hot spot of the first picture of a cursor file's bytes; nothing for
// bytes that are no cursor file (an icon file among them).
std::optional<QPoint> CursorHotSpot(const QByteArray& bytes);

// A cursor file of one picture (at most 256 pixels square), stored as a
// 32-bit bitmap with its transparency mask, and the hot spot.
QByteArray EncodeCursorFile(const QImage& picture, QPoint hotSpot);

}  // namespace platform
