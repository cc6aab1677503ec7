#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Text as the program's files hold it: UTF-8 on this system, read with a
// fallback to Windows-1252 for files written on Windows, line by line (a
// line that is valid UTF-8 is read as UTF-8, any other as Windows-1252); a
// leading UTF-8 byte-order mark is ignored.
QString DecodeText(const QByteArray& bytes);
// The same, line by line, for a part of such text that begins a line (no
// byte-order mark is looked for): parts cut at line ends decode, one after
// another, as the whole text would.
QString DecodeLines(QByteArrayView bytes);

// Splits text into lines at CR LF, a lone CR or a lone LF. A final line
// end does not start another (empty) line.
QStringList SplitLines(const QString& text);

enum class FileStatus { Ok, NotFound, Unreadable, TooLarge, WriteFailed };

struct TextReadResult {
    FileStatus status = FileStatus::Ok;
    QStringList lines;
};

// Reads every line of a text file. With `mostBytes` (0 or more), a file
// larger than that is refused unread (TooLarge): the file's size decides
// before anything is read, and a file that grows meanwhile is not read past
// the limit.
TextReadResult ReadTextLines(const QString& path, qint64 mostBytes = -1);

// Who may read a written file: whoever the user's file mode lets (an
// existing file keeps its mode), or its owner alone (0600, an existing
// file's mode kept where it is stricter) for a file holding passwords.
enum class FileReaders { AsUsual, OwnerOnly };

// Writes the lines, each followed by CR LF. The target is replaced at once
// (a temporary file beside it, renamed over it): a failed write leaves the
// old file as it was.
bool WriteTextLines(const QString& path, const QStringList& lines, FileReaders readers = FileReaders::AsUsual);

// Creates an empty file where none is (an existing file stays untouched).
bool CreateEmptyFile(const QString& path);

bool FileExists(const QString& path);

}  // namespace platform
