#include "platform/data/excel/FreeXlReader.h"

#include "platform/data/NumberText.h"

#include <QByteArray>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::data {
namespace {

// Longer than any sound workbook takes; a reader still busy then is stuck.
constexpr qint64 kReadTimeoutMs = 120000;

std::optional<QString> CellText(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT: return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return NumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default: return std::nullopt;
    }
}

QString SheetName(const void* handle, unsigned short index) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK || !name) return QString();
    return QString::fromUtf8(name);
}

bool ReadSheet(const void* handle, unsigned short index, const SheetRange& range, FreeXlSheet& sheet) {
    sheet.name = SheetName(handle, index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return false;
    sheet.rows = int(std::min<unsigned int>(rows, 65536));
    sheet.columns = int(columns);
    const int lastRow = std::min(range.lastRow, sheet.rows - 1);
    const int lastColumn = std::min(range.lastColumn, sheet.columns - 1);
    for (int r = range.firstRow; r <= lastRow; ++r)
        for (int c = range.firstColumn; c <= lastColumn; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, unsigned(r), (unsigned short)c, &cell) != FREEXL_OK) continue;
            if (auto text = CellText(cell)) sheet.cells.push_back({r, c, std::move(*text)});
        }
    return true;
}

// What the child process does: FreeXL's reading, handed back as bytes.
FreeXlWorkbook ReadHere(const QByteArray& path, const QString& wanted, const SheetRange& range) {
    FreeXlWorkbook book;
    const void* handle = nullptr;
    if (freexl_open(path.constData(), &handle) != FREEXL_OK || !handle) return book;
    unsigned int protection = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK &&
        protection == FREEXL_BIFF_OBFUSCATED) {
        book.status = FreeXlWorkbook::Encrypted;
    } else {
        unsigned int count = 0;
        freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
        for (unsigned int i = 0; i < count && i < 0x10000; ++i) book.sheets << SheetName(handle, (unsigned short)i);
        book.status = FreeXlWorkbook::Read;
        if (!wanted.isEmpty()) {
            const auto found = std::find_if(book.sheets.cbegin(), book.sheets.cend(), [&](const QString& name) {
                return name.compare(wanted, Qt::CaseInsensitive) == 0;
            });
            if (found == book.sheets.cend()) {
                book.status = FreeXlWorkbook::NoSuchSheet;
            } else {
                book.sheet.emplace();
                if (!ReadSheet(handle, (unsigned short)(found - book.sheets.cbegin()), range, *book.sheet)) {
                    book.sheet.reset();
                    book.status = FreeXlWorkbook::Unreadable;
                }
            }
        }
    }
    freexl_close(handle);
    return book;
}

QByteArray Encode(const FreeXlWorkbook& book) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(book.status) << book.sheets << book.sheet.has_value();
    if (book.sheet) {
        out << book.sheet->name << qint32(book.sheet->rows) << qint32(book.sheet->columns)
            << quint64(book.sheet->cells.size());
        for (const FreeXlCell& cell : book.sheet->cells) out << qint32(cell.row) << qint32(cell.column) << cell.text;
    }
    out << QByteArrayLiteral("end");  // the whole answer came
    return bytes;
}

std::optional<FreeXlWorkbook> Decode(const QByteArray& bytes) {
    QDataStream in(bytes);
    FreeXlWorkbook book;
    qint32 status = 0;
    bool hasSheet = false;
    in >> status >> book.sheets >> hasSheet;
    if (status < FreeXlWorkbook::Read || status > FreeXlWorkbook::NoSuchSheet) return std::nullopt;
    book.status = FreeXlWorkbook::Status(status);
    if (hasSheet) {
        FreeXlSheet sheet;
        qint32 rows = 0, columns = 0;
        quint64 count = 0;
        in >> sheet.name >> rows >> columns >> count;
        if (in.status() != QDataStream::Ok || count > quint64(bytes.size())) return std::nullopt;
        sheet.rows = rows;
        sheet.columns = columns;
        sheet.cells.resize(size_t(count));
        for (FreeXlCell& cell : sheet.cells) in >> cell.row >> cell.column >> cell.text;
        book.sheet = std::move(sheet);
    }
    QByteArray end;
    in >> end;
    if (in.status() != QDataStream::Ok || end != "end") return std::nullopt;
    return book;
}

void WriteAll(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += n;
    }
}

// Everything the child writes until it closes its end, or nothing once
// the time is up.
std::optional<QByteArray> ReadAll(int fd) {
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    char buffer[65536];
    for (;;) {
        const qint64 left = kReadTimeoutMs - clock.elapsed();
        if (left <= 0) return std::nullopt;
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        bytes.append(buffer, qsizetype(n));
    }
}

}  // namespace

FreeXlWorkbook ReadWithFreeXl(const QString& path, const QString& sheet, const SheetRange& range) {
    const QByteArray encodedPath = QFile::encodeName(path);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return FreeXlWorkbook();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return FreeXlWorkbook();
    }
    if (child == 0) {
        ::close(ends[0]);
        // What the library says on its way down is no message for the user.
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) ::dup2(quiet, STDERR_FILENO);
        WriteAll(ends[1], Encode(ReadHere(encodedPath, sheet, range)));
        ::_exit(0);
    }
    ::close(ends[1]);
    const std::optional<QByteArray> answer = ReadAll(ends[0]);
    ::close(ends[0]);
    if (!answer) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!answer || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return FreeXlWorkbook();
    return Decode(*answer).value_or(FreeXlWorkbook());
}

}  // namespace platform::data
