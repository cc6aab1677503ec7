#pragma once
#include "platform/memory/LargeBuffers.h"
#include "platform/memory/PlainArray.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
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
// straight into them (AdoptText, AddRowFields).
//
// A row keeps a small entry of fixed size: where its text starts and a
// byte per field for the field's length, the fields following each other
// in the store a fixed gap apart (the delimiter between them). A row whose
// fields do not fit that (a long field, a quoted one, a key, a row changed
// after it was read) keeps a byte range per field instead.
class RecordTable {
public:
    // The longest field a row's short entry holds.
    static constexpr uint32_t kLongestShortField = 254;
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

    qsizetype RowCount() const { return static_cast<qsizetype>(rowCount_); }
    // Appends an unticked row with the item text; returns its index.
    qsizetype AddRow(const QString& itemText, const QString& key = QString());
    // Field 0 is the item text. A sub-item at or beyond the column count is
    // refused with the list's invalid-property-value error (380).
    void SetField(qsizetype row, int field, const QString& text);
    // The field's text; empty when the row never had it.
    QString Field(qsizetype row, int field) const;
    // The same as the store holds it, UTF-8, without making a string.
    std::string_view FieldBytes(qsizetype row, int field) const {
        const uint8_t* entry = entryAt(static_cast<size_t>(row));
        const uint32_t head = headOf(entry);
        if (!(head & kWide)) {
            if (field < 0 || static_cast<uint32_t>(field) >= width_) return {};
            const uint8_t* lengths = entry + kHeadBytes;
            const uint32_t length = lengths[field];
            if (length == 0) return {};
            const size_t start = (head & kStartMask) + static_cast<size_t>(field) * gap_ + SumOfBytes(lengths, field);
            return {text_.constData() + start, length};
        }
        if (field < 0 || static_cast<uint32_t>(field) >= (head & kCountMask)) return {};
        const Slot slot = slots_[static_cast<size_t>(firstSlotOf(entry)) + static_cast<size_t>(field)];
        return {text_.constData() + slot.start, slot.length};
    }
    // Fields 0 .. count - 1 of a row, each as FieldBytes gives it, the
    // row's entry read once and its fields walked in order: for a reader
    // of several fields of every row.
    void RowFieldBytes(qsizetype row, int count, std::string_view* out) const {
        const uint8_t* entry = entryAt(static_cast<size_t>(row));
        const uint32_t head = headOf(entry);
        int k = 0;
        if (!(head & kWide)) {
            const uint8_t* lengths = entry + kHeadBytes;
            const char* at = text_.constData() + (head & kStartMask);
            for (const int own = std::min(count, static_cast<int>(width_)); k < own; ++k) {
                const uint32_t length = lengths[k];
                out[k] = length == 0 ? std::string_view() : std::string_view(at, length);
                at += length + gap_;
            }
        } else {
            const Slot* wide = slots_.data() + firstSlotOf(entry);
            for (const int own = std::min(count, static_cast<int>(head & kCountMask)); k < own; ++k)
                out[k] = std::string_view(text_.constData() + wide[k].start, wide[k].length);
        }
        for (; k < count; ++k) out[k] = std::string_view();
    }
    QString Key(qsizetype row) const;
    bool Checked(qsizetype row) const { return headOf(entryAt(static_cast<size_t>(row))) & kChecked; }
    void SetChecked(qsizetype row, bool checked) {
        uint8_t* entry = entryAt(static_cast<size_t>(row));
        setHead(entry, checked ? headOf(entry) | kChecked : headOf(entry) & ~kChecked);
    }

    void RemoveRow(qsizetype row);
    // Drops every unticked row at once (order of the others kept).
    void RemoveUncheckedRows();
    bool AnyUnchecked() const;
    // Orders the rows by one field's text, ascending, ignoring case; rows
    // with equal texts keep their order.
    void SortByField(int field);

    // Every row, then every column.
    void Clear();

    // Fast filling, for readers. AdoptText makes `bytes` the text store of an
    // empty table; each row is given as its fields' byte ranges of the store
    // (at most ColumnCount() of them; the missing ones are empty texts). A
    // reader still reading may give rows first and adopt the bytes they
    // range over once all are in. SetFieldGap tells the bytes between one
    // field and the next in the rows to come (the delimiter's length), so
    // most rows keep the short entry; it is set before the first row.
    void AdoptText(QByteArray bytes);
    const QByteArray& Text() const { return text_; }
    char* WritableText() { return text_.data(); }
    void SetFieldGap(uint32_t gap) { gap_ = gap; }
    void AddRowFields(const Slot* fields, uint32_t count, bool checked) {
        if (stride_ == 0) fixLayout();
        if (!fitsShort(fields, count)) return addWideRow(fields, count, checked);
        writeShort(newEntry(), fields, count, checked);
    }
    // Room for this many rows in all, set aside at once.
    void Reserve(qsizetype rows);
    // Rows that can still be added before the table's memory moves.
    size_t RowRoom() const { return stride_ == 0 ? 0 : (entries_.capacity() - entries_.size()) / stride_; }
    // The memory Reserve set aside, faulted in on a thread of its own while
    // the reader fills the table from the front (kept until the filling ends).
    platform::PagesFaultedAhead FaultInReserve();

    // Filling on several threads: each thread splits its share of the text
    // into RowBatches of its own (the columns and the field gap set first,
    // and nothing else changing the table meanwhile); the filling thread
    // then appends room for all their rows (AddRowsToWrite), has each
    // batch's rows copied into place (PlaceRows, on any thread, each batch
    // to rows of its own) and ends each batch on itself (EndPlacing).
    class RowBatch {
    public:
        // About `rows` rows are expected.
        RowBatch(const RecordTable& table, size_t rows) : table_(&table) { entries_.reserve(rows * table.stride_); }
        void AddRowFields(const Slot* fields, uint32_t count, bool checked) {
            uint8_t* entry = entries_.Extend(table_->stride_);
            ++rows_;
            if (table_->fitsShort(fields, count)) return table_->writeShort(entry, fields, count, checked);
            addWide(entry, fields, count, checked);
        }
        // A ticked row of `count` fields following each other a field gap
        // apart from `start`, of these lengths; `longField` when one is
        // longer than kLongestShortField.
        void AddPlainRow(size_t start, const uint32_t* lengths, uint32_t count, bool longField) {
            if (longField || count > table_->width_ || start > kStartMask) return addPlainWide(start, lengths, count);
            uint8_t* entry = entries_.Extend(table_->stride_);
            ++rows_;
            setHead(entry, static_cast<uint32_t>(start) | kChecked);
            uint8_t* out = entry + kHeadBytes;
            uint32_t i = 0;
            for (; i < count; ++i) out[i] = static_cast<uint8_t>(lengths[i]);
            for (; i < table_->stride_ - kHeadBytes; ++i) out[i] = 0;
        }
        size_t RowCount() const { return rows_; }

    private:
        friend class RecordTable;
        void addPlainWide(size_t start, const uint32_t* lengths, uint32_t count);
        void addWide(uint8_t* entry, const Slot* fields, uint32_t count, bool checked);
        const RecordTable* table_;
        platform::PlainArray<uint8_t> entries_;
        size_t rows_ = 0;
        // The wide rows' slots, numbered from 0 until EndPlacing moves them,
        // and the rows (of the batch) that have them.
        platform::PlainArray<Slot> slots_;
        std::vector<size_t> wideRows_;
    };
    void AddRowsToWrite(size_t rows);
    // The batch's rows become rows firstRow, firstRow + 1, ...
    void PlaceRows(const RowBatch& batch, size_t firstRow);
    void EndPlacing(const RowBatch& batch, size_t firstRow);

    // The sum of the first `count` bytes at `p`.
    static uint32_t SumOfBytes(const uint8_t* p, int count) {
        uint32_t sum = 0;
        int i = 0;
        for (; i + 8 <= count; i += 8) {
            uint64_t v;
            std::memcpy(&v, p + i, sizeof v);
            v = (v & 0x00FF00FF00FF00FFull) + ((v >> 8) & 0x00FF00FF00FF00FFull);
            sum += static_cast<uint32_t>((v * 0x0001000100010001ull) >> 48);
        }
        for (; i < count; ++i) sum += p[i];
        return sum;
    }

private:
    // An entry: its head (4 bytes), then the field lengths (one byte each)
    // of a short row, or the first slot (4 bytes) of a wide one.
    static constexpr size_t kHeadBytes = 4;
    static constexpr uint32_t kChecked = 0x80000000u;
    static constexpr uint32_t kWide = 0x40000000u;
    // Short row: where its first field starts.
    static constexpr uint32_t kStartMask = 0x3FFFFFFFu;
    // Wide row: whether its key is kept in the slot before its fields, and
    // how many fields it has.
    static constexpr uint32_t kKeyed = 0x20000000u;
    static constexpr uint32_t kCountMask = 0x1FFFFFFFu;
    static constexpr size_t kMaxSlots = 0xFFFFFFFFu;

    static uint32_t headOf(const uint8_t* entry) {
        uint32_t head;
        std::memcpy(&head, entry, sizeof head);
        return head;
    }
    static void setHead(uint8_t* entry, uint32_t head) { std::memcpy(entry, &head, sizeof head); }
    static uint32_t firstSlotOf(const uint8_t* entry) {
        uint32_t first;
        std::memcpy(&first, entry + kHeadBytes, sizeof first);
        return first;
    }
    static void setFirstSlot(uint8_t* entry, uint32_t first) { std::memcpy(entry + kHeadBytes, &first, sizeof first); }
    const uint8_t* entryAt(size_t row) const { return entries_.data() + row * stride_; }
    uint8_t* entryAt(size_t row) { return entries_.data() + row * stride_; }

    // The entry size, fixed by the first row: a length byte per column it
    // found, room for a wide row's first slot at least.
    void fixLayout();
    uint8_t* newEntry() {
        ++rowCount_;
        return entries_.Extend(stride_);
    }
    // A short row's entry.
    void writeShort(uint8_t* entry, const Slot* fields, uint32_t count, bool checked) const {
        setHead(entry, fields[0].start | (checked ? kChecked : 0));
        uint8_t* lengths = entry + kHeadBytes;
        uint32_t i = 0;
        for (; i < count; ++i) lengths[i] = static_cast<uint8_t>(fields[i].length);
        for (; i < stride_ - kHeadBytes; ++i) lengths[i] = 0;
    }
    // Whether the fields follow each other in the store, gap_ apart, each
    // short enough for its length byte, the first where a head can say.
    bool fitsShort(const Slot* fields, uint32_t count) const {
        if (count == 0 || count > width_ || fields[0].start > kStartMask) return false;
        uint64_t next = fields[0].start;
        for (uint32_t i = 0; i < count; ++i) {
            if (fields[i].start != next || fields[i].length > kLongestShortField) return false;
            next = uint64_t{fields[i].start} + fields[i].length + gap_;
        }
        return true;
    }
    void addWideRow(const Slot* fields, uint32_t count, bool checked);
    // The slots a wide row of `count` fields takes.
    uint32_t wideWidth(uint32_t count) const;
    // A wide row's fields appended as slots (the key slot first when keyed).
    void appendWide(uint8_t* entry, const Slot* fields, uint32_t count, uint32_t width, const Slot* key, bool checked);
    // A short row made wide, its fields kept.
    void widen(uint8_t* entry);
    [[noreturn]] static void throwTooLarge();
    Slot storeText(const QString& text);
    QString textOf(Slot slot) const;

    std::vector<Column> columns_;
    size_t rowCount_ = 0;
    uint32_t width_ = 0;   // length bytes of a short row (0 until the first row)
    uint32_t stride_ = 0;  // bytes of an entry
    uint32_t gap_ = 0;
    platform::PlainArray<uint8_t> entries_;
    platform::PlainArray<Slot> slots_;
    QByteArray text_;
};

}  // namespace state
