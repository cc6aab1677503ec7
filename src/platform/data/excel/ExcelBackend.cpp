#include "platform/data/excel/ExcelBackend.h"

#include "platform/data/DataErrors.h"
#include "platform/data/NumberText.h"
#include "platform/data/excel/BiffCells.h"
#include "platform/data/excel/CompoundFile.h"
#include "platform/data/excel/SheetQuery.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <freexl.h>

namespace platform::data {
namespace {

const QStringList kWorkbookStreams = {QStringLiteral("Workbook"), QStringLiteral("Book")};

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// FreeXL can open a workbook it cannot read (an encrypted one, some it
// does not understand) and report success without a handle: say which.
[[noreturn]] void FailUnreadable(const QString& path) {
    const auto stream = ReadCompoundStream(ReadWholeFile(path), kWorkbookStreams);
    if (stream && ReadBiffSheetCells(*stream, QString()).encrypted)
        Fail(kErrGeneralFailure, QStringLiteral("The workbook '%1' is encrypted and cannot be read.").arg(path));
    Fail(kErrGeneralFailure, QStringLiteral("The file '%1' is not a workbook that can be read.").arg(path));
}

FieldValue CellValue(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT: return FieldValue(QString::number(cell.value.int_value));
    case FREEXL_CELL_DOUBLE: return FieldValue(NumberText(cell.value.double_value));
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return FieldValue(QString::fromUtf8(cell.value.text_value));
    default: return FieldValue();
    }
}

class ExcelBackend : public Backend {
public:
    explicit ExcelBackend(const QString& path) : path_(path) {
        if (path.isEmpty() || !QFileInfo(path).isFile())
            Fail(kErrGeneralFailure, QStringLiteral("Could not find file '%1'.").arg(path));
        const int rc = freexl_open(QFile::encodeName(path).constData(), &handle_);
        if (rc != FREEXL_OK || !handle_) {
            Close();
            FailUnreadable(path);
        }
        unsigned int protection = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK &&
            protection == FREEXL_BIFF_OBFUSCATED) {
            Close();
            Fail(kErrGeneralFailure, QStringLiteral("The workbook '%1' is encrypted and cannot be read.").arg(path));
        }
    }
    ~ExcelBackend() override { Close(); }

    RowSet Query(const QString& query) override {
        const auto parsed = ParseSheetQuery(query);
        if (!parsed)
            Fail(kErrCommand, QStringLiteral("A workbook takes only queries of the form "
                                             "Select * from \"sheet$A1:B2\"."));
        const unsigned short sheet = SheetIndex(parsed->sheet);
        if (freexl_select_active_worksheet(handle_, sheet) != FREEXL_OK) FailRead();
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK) FailRead();

        const QString sheetName = SheetName(sheet);
        const SheetRange& range = parsed->range;
        const int lastRow = std::min<int>(range.lastRow, int(rows) - 1);
        const int lastColumn = std::min<int>(range.lastColumn, int(columns) - 1);
        BiffSheetCells overrides;  // formula results, yes/no and error cells
        if (const auto stream = ReadCompoundStream(ReadWholeFile(path_), kWorkbookStreams))
            overrides = ReadBiffSheetCells(*stream, sheetName);

        // Every cell of the range that the sheet has; then cut the empty
        // rows and columns at its far edges.
        std::vector<std::vector<FieldValue>> grid;
        int usedRows = 0, usedColumns = 0;
        for (int r = range.firstRow; r <= lastRow; ++r) {
            std::vector<FieldValue> line;
            for (int c = range.firstColumn; c <= lastColumn; ++c) {
                FieldValue value = ReadCell(r, c, overrides);
                if (!value.IsNull()) {
                    usedRows = r - range.firstRow + 1;
                    usedColumns = std::max(usedColumns, c - range.firstColumn + 1);
                }
                line.push_back(std::move(value));
            }
            grid.push_back(std::move(line));
        }
        grid.resize(size_t(usedRows));

        RowSet result;
        const int fieldCount = std::max(usedColumns, 1);
        for (int c = 0; c < fieldCount; ++c) {
            const QString header = grid.empty() ? QString() : grid[0][size_t(c)].ToText();
            result.names << (header.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : header);
        }
        for (size_t r = 1; r < grid.size(); ++r) {
            grid[r].resize(size_t(fieldCount));
            result.rows.push_back(std::move(grid[r]));
        }
        return result;
    }

    RowSet Tables() override {
        RowSet result;
        result.names = TablesSchemaNames();
        unsigned int count = 0;
        freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count);
        for (unsigned int i = 0; i < count; ++i)
            result.rows.push_back({FieldValue(), FieldValue(), FieldValue(SheetName(i) + u'$'),
                                   FieldValue(QStringLiteral("SYSTEM TABLE"))});
        return result;
    }

private:
    void Close() {
        if (handle_) freexl_close(handle_);
        handle_ = nullptr;
    }

    [[noreturn]] void FailRead() const {
        Fail(kErrGeneralFailure, QStringLiteral("The workbook '%1' cannot be read.").arg(path_));
    }

    QString SheetName(unsigned int index) const {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle_, (unsigned short)index, &name) != FREEXL_OK || !name) return QString();
        return QString::fromUtf8(name);
    }

    unsigned short SheetIndex(const QString& wanted) const {
        unsigned int count = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) FailRead();
        for (unsigned int i = 0; i < count; ++i)
            if (SheetName(i).compare(wanted, Qt::CaseInsensitive) == 0) return (unsigned short)i;
        Fail(kErrNoSuchTable, QStringLiteral("The workbook '%1' has no sheet named '%2'.").arg(path_, wanted));
    }

    FieldValue ReadCell(int row, int column, const BiffSheetCells& overrides) const {
        const auto found = overrides.texts.find({row, column});
        if (found != overrides.texts.end()) return FieldValue(found->second);
        FreeXL_CellValue cell;
        if (freexl_get_cell_value(handle_, unsigned(row), (unsigned short)column, &cell) != FREEXL_OK)
            return FieldValue();
        return CellValue(cell);
    }

    QString path_;
    const void* handle_ = nullptr;
};

}  // namespace

bool IsExcelDriver(const QString& driver) {
    return driver.startsWith(QStringLiteral("Microsoft Excel Driver"), Qt::CaseInsensitive);
}

std::unique_ptr<Backend> OpenExcel(const QString& path) { return std::make_unique<ExcelBackend>(path); }

}  // namespace platform::data
