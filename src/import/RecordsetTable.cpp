#include "import/RecordsetTable.h"

#include "platform/data/Recordset.h"
#include "platform/memory/LargeBuffers.h"

#include <QStringDecoder>
#include <limits>
#include <string_view>

namespace import {

namespace {

// Bytes without their leading and trailing blanks (spaces only).
std::string_view TrimmedBlanks(std::string_view bytes) {
    size_t first = 0, last = bytes.size();
    while (first < last && bytes[first] == ' ') ++first;
    while (last > first && bytes[last - 1] == ' ') --last;
    return bytes.substr(first, last - first);
}

// UTF-8 bytes as the text in `into`, whose room is kept from one value to
// the next: a million rows take no allocation a value.
class Decoder {
public:
    const QString& Text(std::string_view bytes) {
        text_.resize(qsizetype(bytes.size()));
        QChar* end = decoder_.appendToBuffer(text_.data(), QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        text_.resize(end - text_.constData());
        return text_;
    }

private:
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    QString text_;
};

// "A<number>" in a text whose room is kept.
const QString& RowKey(QString& key, qsizetype number) {
    char digits[24];
    int length = 0;
    for (quint64 n = quint64(number); n > 0 || length == 0; n /= 10) digits[length++] = char('0' + n % 10);
    key.resize(1 + length);
    key[0] = u'A';
    for (int i = 0; i < length; ++i) key[1 + i] = QLatin1Char(digits[length - 1 - i]);
    return key;
}

}  // namespace

QString TrimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return first == 0 && last == text.size() ? text : text.mid(first, last - first);
}

state::RecordTable TableFromRecordset(platform::data::Recordset& records, RecordsetLayout layout) {
    state::RecordTable table;
    const platform::data::RowSet& rows = records.Rows();
    const int count = rows.ColumnCount();
    for (int j = 1; j <= count; ++j)
        table.AddColumn({rows.names[j - 1], layout.keyedColumns ? QStringLiteral("C%1").arg(j) : QString(),
                         state::RecordTable::kDefaultColumnWidth});
    const qsizetype rowCount = rows.RowCount();
    table.Reserve(rowCount);
    // The table's texts (every value and a key a row) go into room set
    // aside at once, in huge pages, rather than into a store that grows
    // and is copied as it does.
    QByteArray text;
    text.reserve(rows.TextBytes() + rowCount * qsizetype(sizeof("A") + std::numeric_limits<qsizetype>::digits10));
    platform::AdviseHugePages(text.data(), size_t(text.capacity()));
    table.AdoptText(std::move(text));
    Decoder item, field;
    QString key;
    for (qsizetype r = 0; r < rowCount; ++r) {
        const QString& itemText = count > 0 ? item.Text(rows.Bytes(r, 0)) : item.Text({});
        const qsizetype row = table.AddRow(itemText, RowKey(key, r + 1));
        for (int j = 1; j < count; ++j) {
            const std::string_view bytes = rows.Bytes(r, j);
            table.SetField(row, j, field.Text(layout.trimSubItems ? TrimmedBlanks(bytes) : bytes));
        }
        table.SetChecked(row, count > 1);
    }
    return table;
}

}  // namespace import
