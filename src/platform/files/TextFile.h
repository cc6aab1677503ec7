#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Text as the program's files hold it: UTF-8 on this system, read with a
// fallback to Windows-1252 for files written on Windows; a leading UTF-8
// byte-order mark is ignored.
QString DecodeText(const QByteArray& bytes);

// Splits text into lines at CR LF, a lone CR or a lone LF. A final line
// end does not start another (empty) line.
QStringList SplitLines(const QString& text);

enum class FileStatus { Ok, NotFound, Unreadable, WriteFailed };

struct TextReadResult {
    FileStatus status = FileStatus::Ok;
    QStringList lines;
};

// Reads every line of a text file.
TextReadResult ReadTextLines(const QString& path);

// Writes the lines, each followed by CR LF. The target is replaced at once
// (a temporary file beside it, renamed over it): a failed write leaves the
// old file as it was.
bool WriteTextLines(const QString& path, const QStringList& lines);

// Creates an empty file where none is (an existing file stays untouched).
bool CreateEmptyFile(const QString& path);

bool FileExists(const QString& path);

}  // namespace platform
