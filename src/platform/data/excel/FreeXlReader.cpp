/*
 * Reads a workbook's sheet names and, on request, one range of a sheet in a child process, and
 * passes the result back as bytes. ReadHere does the work there: it takes the workbook stream out
 * of the file, lets FreeXL read the cells and then puts the stream's own texts over them. Encode
 * and Decode carry the result across, so they must handle the same fields in the same order and
 * with the same widths.
 */
#include "platform/data/excel/FreeXlReader.h"

#include "platform/data/ChildProcess.h"
#include "platform/data/NumberText.h"
#include "platform/data/excel/BiffCells.h"
#include "platform/data/excel/CompoundFile.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <freexl.h>
#include <map>

namespace platform::data {
namespace {

// Nothing means that the cell is left out of the sheet, as for an empty one; a text cell without a
// text pointer is kept as an empty text.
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

// A failure gives an empty name instead of dropping the sheet, so a position in the list of names
// is also FreeXL's sheet index.
QString SheetName(const void* handle, unsigned short index) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK || !name) return QString();
    return QString::fromUtf8(name);
}

bool ReadSheet(const void* handle, unsigned short index, const SheetRange& range, FreeXlSheet& sheet) {
    sheet.name = SheetName(handle, index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    // The sheet must be selected first, because the dimensions and cell values are those of the
    // active worksheet.
    if (freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return false;
    sheet.rows = int(std::min<unsigned int>(rows, 65536));
    sheet.columns = int(columns);
    // The range's ends are inclusive and the sizes are counts: with 10 rows, a range down to row
    // 99 stops at row 9. A sheet without rows gives -1 and the loop does not run.
    const int lastRow = std::min(range.lastRow, sheet.rows - 1);
    const int lastColumn = std::min(range.lastColumn, sheet.columns - 1);
    for (int r = range.firstRow; r <= lastRow; ++r)
        for (int c = range.firstColumn; c <= lastColumn; ++c) {
            FreeXL_CellValue cell;
            // A cell that FreeXL fails to give is passed over and the rest are still read.
            if (freexl_get_cell_value(handle, unsigned(r), (unsigned short)c, &cell) != FREEXL_OK) continue;
            if (auto text = CellText(cell)) sheet.cells.push_back({r, c, std::move(*text)});
        }
    return true;
}

// The stream's own texts of formula, yes/no and error cells in the range
// take the place of FreeXL's values.
void AddStreamTexts(const QByteArray& stream, const SheetRange& range, FreeXlSheet& sheet) {
    // Uses the sizes and name that ReadSheet stored, so it must run after ReadSheet; both then cut
    // the range at the same edges.
    const int lastRow = std::min(range.lastRow, sheet.rows - 1);
    const int lastColumn = std::min(range.lastColumn, sheet.columns - 1);
    std::map<std::pair<int, int>, QString> cells;
    for (FreeXlCell& cell : sheet.cells) cells[{cell.row, cell.column}] = std::move(cell.text);
    // The temporary result lives until the loop ends, since the loop binds to a member of it.
    for (const auto& [at, text] : ReadBiffSheetCells(stream, sheet.name).texts)
        if (at.first >= range.firstRow && at.first <= lastRow && at.second >= range.firstColumn &&
            at.second <= lastColumn)
            cells[at] = text;
    // Rebuilt from the map, the cells come out by row and then by column, each position once.
    sheet.cells.clear();
    for (auto& [at, text] : cells) sheet.cells.push_back({at.first, at.second, std::move(text)});
}

const QStringList kWorkbookStreams = {QStringLiteral("Workbook"), QStringLiteral("Book")};

// What the child process does: the workbook stream and FreeXL's reading,
// handed back as bytes.
FreeXlWorkbook ReadHere(const QByteArray& path, const QString& wanted, const SheetRange& range) {
    // The early returns below hand back this default status.
    FreeXlWorkbook book;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly)) return book;
    const std::optional<QByteArray> stream = ReadCompoundStream(file.readAll(), kWorkbookStreams);
    file.close();
    if (!stream) return book;
    const void* handle = nullptr;
    if (freexl_open(path.constData(), &handle) != FREEXL_OK || !handle) {
        // FreeXL can open a workbook it cannot read (an encrypted one, some
        // it does not understand) and report success without a handle.
        if (ReadBiffSheetCells(*stream, QString()).encrypted) book.status = FreeXlWorkbook::Encrypted;
        return book;
    }
    unsigned int protection = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK &&
        protection == FREEXL_BIFF_OBFUSCATED) {
        book.status = FreeXlWorkbook::Encrypted;
    } else {
        unsigned int count = 0;
        freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
        // Sheet indexes are 16-bit; beyond 0xFFFF the cast would wrap round to the first sheets.
        for (unsigned int i = 0; i < count && i < 0x10000; ++i) book.sheets << SheetName(handle, (unsigned short)i);
        book.status = FreeXlWorkbook::Read;
        if (!wanted.isEmpty()) {
            const auto found = std::find_if(book.sheets.cbegin(), book.sheets.cend(), [&](const QString& name) {
                return name.compare(wanted, Qt::CaseInsensitive) == 0;
            });
            if (found == book.sheets.cend()) {
                // The names stay in the result although the status is no longer Read.
                book.status = FreeXlWorkbook::NoSuchSheet;
            } else {
                book.sheet.emplace();
                if (ReadSheet(handle, (unsigned short)(found - book.sheets.cbegin()), range, *book.sheet)) {
                    AddStreamTexts(*stream, range, *book.sheet);
                } else {
                    // A failed reading may have filled in the name, so the whole sheet is dropped.
                    book.sheet.reset();
                    book.status = FreeXlWorkbook::Unreadable;
                }
            }
        }
    }
    // Each path after a successful open comes through here, so the handle is closed once.
    freexl_close(handle);
    return book;
}

QByteArray Encode(const FreeXlWorkbook& book) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The flag at the end tells Decode whether a sheet follows.
    out << qint32(book.status) << book.sheets << book.sheet.has_value();
    if (book.sheet) {
        out << book.sheet->name << qint32(book.sheet->rows) << qint32(book.sheet->columns)
            << quint64(book.sheet->cells.size());
        for (const FreeXlCell& cell : book.sheet->cells) out << qint32(cell.row) << qint32(cell.column) << cell.text;
    }
    return bytes;
}

std::optional<FreeXlWorkbook> Decode(const QByteArray& bytes) {
    QDataStream in(bytes);
    FreeXlWorkbook book;
    qint32 status = 0;
    bool hasSheet = false;
    in >> status >> book.sheets >> hasSheet;
    // The number is checked before the cast, which relies on Read being the lowest status and
    // NoSuchSheet the highest; a status added outside them would be refused.
    if (status < FreeXlWorkbook::Read || status > FreeXlWorkbook::NoSuchSheet) return std::nullopt;
    book.status = FreeXlWorkbook::Status(status);
    if (hasSheet) {
        FreeXlSheet sheet;
        qint32 rows = 0, columns = 0;
        quint64 count = 0;
        in >> sheet.name >> rows >> columns >> count;
        // Checked before the resize, so a wrong count cannot ask for huge memory. A true count
        // passes, since each cell takes at least 12 bytes: row, column and text length, 4 each.
        if (in.status() != QDataStream::Ok || count > quint64(bytes.size())) return std::nullopt;
        sheet.rows = rows;
        sheet.columns = columns;
        sheet.cells.resize(size_t(count));
        for (FreeXlCell& cell : sheet.cells) in >> cell.row >> cell.column >> cell.text;
        book.sheet = std::move(sheet);
    }
    // The answer comes whole (ChildProcess.h): it must read as it was written, to its last byte.
    if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
    return book;
}

}  // namespace

FreeXlWorkbook ReadWithFreeXl(const QString& path, const QString& sheet, const SheetRange& range) {
    // FreeXL opens files by a byte string, so the path is put into the file system's encoding.
    const QByteArray encodedPath = QFile::encodeName(path);
    const auto answer =
        RunInChildProcess([&] { return Encode(ReadHere(encodedPath, sheet, range)); }, QFileInfo(path).size());
    // No answer and an answer that Decode refuses look the same to the caller: a default
    // FreeXlWorkbook.
    return answer ? Decode(*answer).value_or(FreeXlWorkbook()) : FreeXlWorkbook();
}

}  // namespace platform::data
