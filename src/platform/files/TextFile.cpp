/*
 * Turns text files into lists of lines and back. Reading reports a problem as a status with no
 * lines; otherwise it loads the bytes, drops a leading byte-order mark, decodes them and only then
 * splits the text. Writing collects everything in a temporary file that takes the target's place
 * on commit, so the early returns leave the target untouched.
 */
#include "platform/files/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <sys/stat.h>

namespace platform {

namespace {

// Windows-1252's 0x80-0x9F block; the rest of the code page is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

QString decodeCp1252(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Outside the table's range a byte is its own code point: 0xE9 becomes U+00E9.
        text.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

bool restrictToOwner(QSaveFile& file, const QString& path) {
    struct stat existing {};
    const bool exists = ::stat(QFile::encodeName(path).constData(), &existing) == 0;
    // Masking can only take rights away: an existing 0644 gives 0600, while 0400 stays 0400. The
    // mode is set on the temporary file, not on the target.
    const mode_t mode = exists ? (existing.st_mode & (S_IRUSR | S_IWUSR)) : (S_IRUSR | S_IWUSR);
    return ::fchmod(file.handle(), mode) == 0;
}

}  // namespace

QString DecodeText(const QByteArray& raw) {
    QByteArrayView bytes(raw);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    return DecodeLines(bytes);
}

QString DecodeLines(QByteArrayView bytes) {
    if (bytes.isValidUtf8()) return QString::fromUtf8(bytes);
    // One stray byte must not garble the rest: each line on its own.
    QString text;
    text.reserve(bytes.size());
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        // Break bytes are ASCII and never occur inside a multi-byte UTF-8 sequence, so cutting
        // here splits no character. CR LF is cut between its two bytes, which decodes to the same
        // text.
        if (end < bytes.size()) ++end;  // the line break with its line
        const QByteArrayView line = bytes.sliced(start, end - start);
        text += line.isValidUtf8() ? QString::fromUtf8(line) : decodeCp1252(line);
        start = end;
    }
    return text;
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        // "a\r\n\nb" gives "a", "" and "b": the CR takes its LF along, and the second LF ends an
        // empty line.
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < n) lines << text.mid(start);
    return lines;
}

TextReadResult ReadTextLines(const QString& path, qint64 mostBytes) {
    TextReadResult result;
    QFile file(path);
    if (!file.exists()) {
        result.status = FileStatus::NotFound;
        return result;
    }
    // Only a regular file: opening a FIFO would wait for a writer.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        result.status = FileStatus::Unreadable;
        return result;
    }
    if (mostBytes >= 0 && file.size() > mostBytes) {
        result.status = FileStatus::TooLarge;
        return result;
    }
    QByteArray bytes = mostBytes >= 0 ? file.read(file.size()) : file.readAll();
    // A file that grew since: read on, never past the limit.
    while (mostBytes >= 0) {
        // Asking for one byte beyond the limit tells a full file from one that is too large: with
        // a limit of 100 and 100 bytes read, this asks for 1, and getting it means TooLarge.
        const QByteArray more = file.read(std::min<qint64>(qint64{1} << 20, mostBytes + 1 - bytes.size()));
        if (more.isEmpty()) break;
        bytes += more;
        if (bytes.size() > mostBytes) {
            result.status = FileStatus::TooLarge;
            return result;
        }
    }
    result.lines = SplitLines(DecodeText(bytes));
    return result;
}

bool WriteTextLines(const QString& path, const QStringList& lines, FileReaders readers) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The temporary file takes the mode before the first byte, so the
    // renamed file is never readable by others.
    if (readers == FileReaders::OwnerOnly && !restrictToOwner(file, path)) {
        file.cancelWriting();
        return false;
    }
    // Everything is gathered first so that one size comparison covers the whole write. An empty
    // list makes an empty file, and a line with a break inside is read back as several.
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool CreateEmptyFile(const QString& path) {
    // A folder of that name counts as existing here, whereas FileExists accepts only regular
    // files.
    if (QFileInfo::exists(path)) return true;
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }

}  // namespace platform
