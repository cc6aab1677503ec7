/*
 * Answers queries on an Excel workbook by reading the file anew for each one, holding only its
 * path and sheet names in between. Opening checks that the file can be read and collects the
 * names. A query is parsed, its sheet is looked up among those names, and only then is the range
 * read and turned into records.
 */
#include "platform/data/excel/ExcelBackend.h"

#include "platform/data/DataErrors.h"
#include "platform/data/excel/FreeXlReader.h"
#include "platform/data/excel/SheetQuery.h"

#include <QFileInfo>
#include <algorithm>
#include <map>
#include <utility>

namespace platform::data {
namespace {

[[noreturn]] void FailEncrypted(const QString& path) {
    Fail(kErrGeneralFailure, QStringLiteral("The workbook '%1' is encrypted and cannot be read.").arg(path));
}

[[noreturn]] void FailUnreadable(const QString& path) {
    Fail(kErrGeneralFailure, QStringLiteral("The file '%1' is not a workbook that can be read.").arg(path));
}

class ExcelBackend : public Backend {
public:
    explicit ExcelBackend(const QString& path) : path_(path) {
        if (path.isEmpty() || !QFileInfo(path).isFile())
            Fail(kErrGeneralFailure, QStringLiteral("Could not find file '%1'.").arg(path));
        // Without a sheet name the reading gives the status and the sheet names but no cells.
        const FreeXlWorkbook book = ReadWithFreeXl(path);
        if (book.status == FreeXlWorkbook::Encrypted) FailEncrypted(path);
        if (book.status != FreeXlWorkbook::Read) FailUnreadable(path);
        sheets_ = book.sheets;
    }

    RowSet Query(const QString& query) override {
        const auto parsed = ParseSheetQuery(query);
        if (!parsed)
            Fail(kErrCommand, QStringLiteral("A workbook takes only queries of the form "
                                             "Select * from \"sheet$A1:B2\"."));
        if (!sheets_.contains(parsed->sheet, Qt::CaseInsensitive))
            Fail(kErrNoSuchTable, QStringLiteral("The workbook has no sheet named %1; its sheets are: %2.")
                                      .arg(parsed->sheet, sheets_.join(QStringLiteral(", "))));
        // The file may have changed since it was opened, so the status and the sheet are checked
        // again.
        FreeXlWorkbook book = ReadWithFreeXl(path_, parsed->sheet, parsed->range);
        if (book.status != FreeXlWorkbook::Read || !book.sheet)
            Fail(kErrGeneralFailure, QStringLiteral("The workbook '%1' cannot be read.").arg(path_));
        return Records(*book.sheet, parsed->range);
    }

    RowSet Tables() override {
        RowSet result;
        result.names = TablesSchemaNames();
        for (const QString& sheet : sheets_) {
            result.AppendNull();
            result.AppendNull();
            // The $ is the one that follows the sheet name in a query.
            result.Append(sheet + u'$');
            result.Append("SYSTEM TABLE");
            result.EndRow();
        }
        return result;
    }

private:
    // The range's cells as records: the first row gives the field names,
    // the empty rows and columns at the range's far edges are cut.
    static RowSet Records(FreeXlSheet& sheet, const SheetRange& range) {
        std::map<std::pair<int, int>, QString> cells;  // from the range's corner
        for (FreeXlCell& cell : sheet.cells) cells[{cell.row, cell.column}] = std::move(cell.text);

        int usedRows = 0, usedColumns = 0;
        for (const auto& [at, text] : cells) {
            // Cells carry sheet positions, so the range's corner is subtracted: with firstRow 3, a
            // last cell in row 7 gives 5 rows.
            usedRows = std::max(usedRows, at.first - range.firstRow + 1);
            usedColumns = std::max(usedColumns, at.second - range.firstColumn + 1);
        }
        // A range without values still gets one field, F1, and no records.
        const int fieldCount = std::max(usedColumns, 1);
        std::vector<std::vector<FieldValue>> grid(static_cast<size_t>(usedRows),
                                                 std::vector<FieldValue>(static_cast<size_t>(fieldCount)));
        // Each cell must lie inside the range, or these indexes would leave the grid; ReadSheet
        // and AddStreamTexts keep to that. Places without a cell hold a default FieldValue.
        for (auto& [at, text] : cells)
            grid[size_t(at.first - range.firstRow)][size_t(at.second - range.firstColumn)] = FieldValue(std::move(text));

        RowSet result;
        for (int c = 0; c < fieldCount; ++c) {
            const QString header = grid.empty() ? QString() : grid[0][size_t(c)].ToText();
            result.names << (header.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : header);
        }
        // Row 0 went into the names. An empty row between filled ones still becomes a record.
        for (size_t r = 1; r < grid.size(); ++r) {
            for (FieldValue& value : grid[r]) result.Append(std::exchange(value, FieldValue()));
            result.EndRow();
        }
        return result;
    }

    QString path_;
    QStringList sheets_;
};

}  // namespace

bool IsExcelDriver(const QString& driver) {
    // Only the start is compared, so a name that goes on with a file pattern such as (*.xls)
    // matches too.
    return driver.startsWith(QStringLiteral("Microsoft Excel Driver"), Qt::CaseInsensitive);
}

std::unique_ptr<Backend> OpenExcel(const QString& path) { return std::make_unique<ExcelBackend>(path); }

}  // namespace platform::data
