#pragma once
#include "platform/memory/LargeBuffers.h"
#include "platform/memory/PlainArray.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

namespace state {

// The imported table as the record list holds it: column headers, and one
// row per record with its item text (field 0), its sub-items (fields 1 ..
// column count - 1), an optional key and a tick.
//
// Field texts live in one UTF-8 byte store and rows name them by byte
// range, so a table of a million rows costs little more than its file.
// A reader may hand its file bytes over as that store and point the fields
// straight into them (AdoptText, AddRowField, EndRow).
class RecordTable {
public:
    // Default column width of the list, in twips.
    static constexpr int kDefaultColumnWidth = 1440;

    struct Column {
        QString text;
        QString key;
        int width = kDefaultColumnWidth;  // twips
    };

    // A byte range of the text store.
    struct Slot {
        uint32_t start = 0;
        uint32_t length = 0;
    };

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const Column& ColumnAt(int index) const { return columns_[static_cast<size_t>(index)]; }
    void AddColumn(Column column) { columns_.push_back(std::move(column)); }

    qsizetype RowCount() const { return static_cast<qsizetype>(rows_.size()); }
    // Appends an unticked row with the item text; returns its index.
    qsizetype AddRow(const QString& itemText, const QString& key = QString());
    // Field 0 is the item text. A sub-item at or beyond the column count is
    // refused with the list's invalid-property-value error (380).
    void SetField(qsizetype row, int field, const QString& text);
    // The field's text; empty when the row never had it.
    QString Field(qsizetype row, int field) const;
    // The same as the store holds it, UTF-8, without making a string.
    std::string_view FieldBytes(qsizetype row, int field) const {
        const Row& r = rows_[static_cast<size_t>(row)];
        if (field < 0 || static_cast<uint32_t>(field) >= r.slotCount) return {};
        const Slot slot = slots_[static_cast<size_t>(r.firstSlot) + static_cast<size_t>(field)];
        return {text_.constData() + slot.start, slot.length};
    }
    QString Key(qsizetype row) const;
    bool Checked(qsizetype row) const { return rows_[static_cast<size_t>(row)].checked; }
    void SetChecked(qsizetype row, bool checked) { rows_[static_cast<size_t>(row)].checked = checked ? 1 : 0; }

    void RemoveRow(qsizetype row);
    // Drops every unticked row at once (order of the others kept).
    void RemoveUncheckedRows();
    // Orders the rows by one field's text, ascending, ignoring case; rows
    // with equal texts keep their order.
    void SortByField(int field);

    // Every row, then every column.
    void Clear();

    // Fast filling, for readers. AdoptText makes `bytes` the text store of an
    // empty table; each row is given as its fields' byte ranges of the store
    // (AddRowField, at most ColumnCount() of them), closed by EndRow, which
    // fills the missing fields with empty texts. A reader still reading may
    // give rows first and adopt the bytes they range over once all are in.
    // The rows go past the cache: the table is filled once and read far
    // later; EndFilling makes them visible to other threads.
    void AdoptText(QByteArray bytes);
    const QByteArray& Text() const { return text_; }
    char* WritableText() { return text_.data(); }
    void AddRowField(Slot field) { slots_.AppendStreamed(&field, 1, 1); }
    void EndRow(uint32_t fields, bool checked) {
        const size_t width = columns_.empty() ? 1 : columns_.size();
        if (fields < width) slots_.AppendStreamed(nullptr, 0, width - fields);
        if (slots_.size() > kMaxSlots) throwTooLarge();
        Row row;
        row.firstSlot = static_cast<uint32_t>(slots_.size() - width);
        row.slotCount = static_cast<uint32_t>(width);
        row.checked = checked ? 1 : 0;
        rows_.push_back(row);
    }
    void EndFilling() { slots_.EndStreaming(); }
    void Reserve(qsizetype rows);
    // The memory Reserve set aside, faulted in on a thread of its own while
    // the reader fills the table from the front (kept until the filling ends).
    platform::PagesFaultedAhead FaultInReserve();

private:
    static constexpr size_t kMaxSlots = 0xFFFFFFFFu;
    // A keyed row keeps its key in the slot just before its fields.
    struct Row {
        uint32_t firstSlot = 0;
        uint32_t slotCount : 30 = 0;
        uint32_t checked : 1 = 0;
        uint32_t keyed : 1 = 0;
    };
    [[noreturn]] static void throwTooLarge();
    Slot storeText(const QString& text);
    QString textOf(Slot slot) const;

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    platform::PlainArray<Slot> slots_;
    QByteArray text_;
};

}  // namespace state
