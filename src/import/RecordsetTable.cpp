#include "import/RecordsetTable.h"

#include "platform/data/Recordset.h"

namespace import {

QString TrimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return first == 0 && last == text.size() ? text : text.mid(first, last - first);
}

state::RecordTable TableFromRecordset(platform::data::Recordset& records, RecordsetLayout layout) {
    state::RecordTable table;
    const platform::data::FieldList fields = records.Fields();
    const int count = static_cast<int>(fields.Count());
    for (int j = 1; j <= count; ++j)
        table.AddColumn({fields[j - 1].Name(), layout.keyedColumns ? QStringLiteral("C%1").arg(j) : QString(),
                         state::RecordTable::kDefaultColumnWidth});
    table.Reserve(records.RecordCount());
    qsizetype number = 1;
    for (records.MoveFirst(); !records.Eof(); records.MoveNext(), ++number) {
        const QString item = count > 0 ? fields[0].Value().ToText() : QString();
        const qsizetype row = table.AddRow(item, QStringLiteral("A%1").arg(number));
        for (int j = 1; j < count; ++j) {
            const QString text = fields[j].Value().ToText();
            table.SetField(row, j, layout.trimSubItems ? TrimBlanks(text) : text);
        }
        table.SetChecked(row, count > 1);
    }
    return table;
}

}  // namespace import
