/*
 * Turns the text of a select-all query into a sheet name and zero-based cell bounds. One pattern
 * takes the table name out of the query, the last "$" splits it into sheet and range, and
 * ParseCell reads each corner of the range. Text that fails at any step gives nothing, not a
 * half-filled query.
 */
#include "platform/data/excel/SheetQuery.h"

#include <QRegularExpression>

namespace platform::data {
namespace {

struct CellAddress {
    int row;
    int column;
};

// "IV65536" -> row 65535, column 255.
std::optional<CellAddress> ParseCell(const QString& text) {
    static const QRegularExpression cell(QStringLiteral("^([A-Za-z]{1,3})([0-9]{1,7})$"));
    const auto match = cell.match(text);
    if (!match.hasMatch()) return std::nullopt;
    int column = 0;
    // Letters are base-26 digits from A = 1 to Z = 26, with no zero: "IV" gives 9 * 26 + 22 = 256,
    // hence column 255 from 0.
    for (const QChar c : match.captured(1).toUpper()) column = column * 26 + (c.unicode() - 'A' + 1);
    const int row = match.captured(2).toInt();
    if (row < 1) return std::nullopt;
    return CellAddress{row - 1, column - 1};
}

}  // namespace

std::optional<SheetQuery> ParseSheetQuery(const QString& query) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+(?:\"([^\"]+)\"|\\[([^\\]]+)\\]|`([^`]+)`|([^\\s;]+))\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = form.match(query);
    if (!match.hasMatch()) return std::nullopt;
    QString table;
    // The pattern's four ways to write a name exclude each other, so at most one group holds text.
    for (int group = 1; group <= 4 && table.isEmpty(); ++group) table = match.captured(group);

    SheetQuery parsed;
    // The last "$" splits, so a sheet name may hold one itself: "a$b$A1:B2" is sheet "a$b".
    const qsizetype dollar = table.lastIndexOf(u'$');
    parsed.sheet = dollar < 0 ? table : table.left(dollar);
    const QString range = dollar < 0 ? QString() : table.mid(dollar + 1);
    if (parsed.sheet.isEmpty()) return std::nullopt;
    if (range.isEmpty()) return parsed;

    const QStringList corners = range.split(u':');
    if (corners.size() > 2) return std::nullopt;
    // With a single corner, first and last are the same string, so "B2" becomes a range of one
    // cell.
    const auto first = ParseCell(corners.first());
    const auto last = ParseCell(corners.last());
    if (!first || !last || last->row < first->row || last->column < first->column) return std::nullopt;
    parsed.range = {first->row, first->column, last->row, last->column};
    return parsed;
}

}  // namespace platform::data
