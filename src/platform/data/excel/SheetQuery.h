#pragma once
#include <QString>
#include <optional>

namespace platform::data {

// The cells a query reads, from 0; an open end reaches the sheet's last cell.
struct SheetRange {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 65535;
    int lastColumn = 255;
};

// "Select * from <table>", where the table is a sheet name and an optional
// range after "$", written "quoted", [bracketed] or bare:
// Select * from "sheet1$A1:IV65536".
struct SheetQuery {
    QString sheet;
    SheetRange range;
};

// Nothing when the text is not such a query or the range is not A1 or A1:B2 form.
std::optional<SheetQuery> ParseSheetQuery(const QString& query);

}  // namespace platform::data
