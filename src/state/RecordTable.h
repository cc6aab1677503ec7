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
// A row keeps a small entry of fixed size: where its text starts (any
// place in the store: a store holds at most 4 GiB, the most a reader
// takes) and a byte per field for the field's length, the fields following
// each other in the store a fixed gap apart (the delimiter between them);
// its tick is a bit of its own. A row whose fields do not fit that (a long
// field, a quoted one, a key, a row changed after it was read) keeps a
// byte range per field instead. Where a row stands in the store never
// changes its form: the last row of a 4 GiB file costs what the first does.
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

    // A byte range of the text store (which holds at most 4 GiB - 1 bytes).
    struct Slot {
        uint32_t start = 0;
        uint32_t length = 0;
    };

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const Column& ColumnAt(int index) const { return columns_[static_cast<size_t>(index)]; }
    void AddColumn(Column column) { columns_.push_back(std::move(column)); }

    qsizetype RowCount() const { return static_cast<qsizetype>(rowCount_); }
    // The memory the rows take beside the text store: their entries and
    // ticks, and the byte ranges of the rows that keep them.
    size_t RowBytes() const {
        return entries_.size() + ticks_.size() * sizeof(uint64_t) + slots_.size() * sizeof(Slot);
    }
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
        const uint8_t* lengths = entry + kHeadBytes;
        if (lengths[0] != kWideMark) {
            if (field < 0 || static_cast<uint32_t>(field) >= width_) return {};
            const uint32_t length = lengths[field];
            if (length == 0) return {};
            const size_t start = size_t{wordOf(entry)} + static_cast<size_t>(field) * gap_ + SumOfBytes(lengths, field);
            return {text_.constData() + start, length};
        }
        uint32_t count = 0;
        const Slot* fields = wideFieldsOf(entry, count);
        if (field < 0 || static_cast<uint32_t>(field) >= count) return {};
        return {text_.constData() + fields[field].start, fields[field].length};
    }
    // Fields 0 .. count - 1 of a row, each as FieldBytes gives it, the
    // row's entry read once and its fields walked in order: for a reader
    // of several fields of every row.
    void RowFieldBytes(qsizetype row, int count, std::string_view* out) const {
        const uint8_t* entry = entryAt(static_cast<size_t>(row));
        const uint8_t* lengths = entry + kHeadBytes;
        int k = 0;
        if (lengths[0] != kWideMark) {
            const char* at = text_.constData() + wordOf(entry);
            for (const int own = std::min(count, static_cast<int>(width_)); k < own; ++k) {
                const uint32_t length = lengths[k];
                out[k] = length == 0 ? std::string_view() : std::string_view(at, length);
                at += length + gap_;
            }
        } else {
            uint32_t own = 0;
            const Slot* fields = wideFieldsOf(entry, own);
            for (; k < std::min(count, static_cast<int>(own)); ++k)
                out[k] = std::string_view(text_.constData() + fields[k].start, fields[k].length);
        }
        for (; k < count; ++k) out[k] = std::string_view();
    }
    QString Key(qsizetype row) const;
    bool Checked(qsizetype row) const {
        const auto r = static_cast<size_t>(row);
        return (ticks_[r / 64] >> (r % 64)) & 1;
    }
    void SetChecked(qsizetype row, bool checked) { setTick(static_cast<size_t>(row), checked); }

    void RemoveRow(qsizetype row);
    // Drops every unticked row at once (order of the others kept).
    void RemoveUncheckedRows();
    bool AnyUnchecked() const;
    // Orders the rows by one field's text, ascending, ignoring case; rows
    // with equal texts keep their order.
    void SortByField(int field);

    // Every row, then every column; the memory they took is given back.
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
        writeShort(newEntry(checked), fields, count);
    }
    // Room for this many rows in all, set aside at once.
    void Reserve(qsizetype rows);
    // The memory Reserve set aside, faulted in on a thread of its own while
    // the reader fills the table from the front (kept until the filling ends).
    platform::PagesFaultedAhead FaultInReserve();

    // Filling on several threads, each writing rows straight into their
    // place. The columns and the field gap are set first, and nothing else
    // changes the table meanwhile. The filling thread appends the rows to
    // come, ticked (AddRowsToWrite); each thread then writes runs of them
    // through RowWriters of its own, a writer to each run. A wide row's
    // byte ranges stay with its writer until they are joined to the
    // table's: the filling thread appends room for every writer's
    // (AddSlotsToJoin), and each writer's are moved in on any thread
    // (JoinWide), a writer at a time, so that no single thread copies them
    // all.
    class RowWriter {
    public:
        // Rows firstRow .. firstRow + rows - 1, already appended.
        RowWriter(RecordTable& table, size_t firstRow, size_t rows)
            : table_(&table), first_(firstRow), room_(rows), next_(table.entryAt(firstRow)) {}
        // The rows of a writer are ticked: `ticked` is true.
        void AddRowFields(const Slot* fields, uint32_t count, [[maybe_unused]] bool ticked) {
            uint8_t* entry = nextEntry();
            if (!entry) return;
            if (table_->fitsShort(fields, count)) return table_->writeShort(entry, fields, count);
            addWide(entry, fields, count);
        }
        // A row of `count` fields following each other a field gap apart
        // from `start`, of these lengths; `longField` when one is longer
        // than kLongestShortField.
        void AddPlainRow(size_t start, const uint32_t* lengths, uint32_t count, bool longField) {
            if (longField || count > table_->width_) return addPlainWide(start, lengths, count);
            uint8_t* entry = nextEntry();
            if (!entry) return;
            setWord(entry, static_cast<uint32_t>(start));
            uint8_t* out = entry + kHeadBytes;
            uint32_t i = 0;
            for (; i < count; ++i) out[i] = static_cast<uint8_t>(lengths[i]);
            for (; i < table_->width_; ++i) out[i] = 0;
        }
        // Whether exactly the rows of the room were given (rows past it are
        // not written).
        bool Filled() const { return given_ == room_; }
        // Byte ranges of wide rows kept for the join.
        size_t SlotCount() const { return slots_.size(); }

    private:
        friend class RecordTable;
        uint8_t* nextEntry() {
            if (given_++ >= room_) return nullptr;
            uint8_t* entry = next_;
            next_ += table_->stride_;
            return entry;
        }
        void addPlainWide(size_t start, const uint32_t* lengths, uint32_t count);
        void addWide(uint8_t* entry, const Slot* fields, uint32_t count);
        RecordTable* table_;
        size_t first_;
        size_t room_;
        uint8_t* next_;
        size_t given_ = 0;
        // The wide rows' byte ranges, numbered from 0 until JoinWide moves
        // them, and the rows (of the writer) that have them.
        platform::PlainArray<Slot> slots_;
        std::vector<size_t> wideRows_;
        std::vector<Slot> scratch_;
    };
    // `rows` more rows, ticked, their entries left for RowWriters to write.
    void AddRowsToWrite(size_t rows);
    // The rows from `rows` on go (rows a writer did not fill, say).
    void KeepRows(size_t rows);
    // The order in which threads taking turns should write runs of rows
    // beginning at `firstRows` (ascending): each meets fresh memory of its
    // own (platform::HugePageTurns).
    std::vector<size_t> WritingTurns(const std::vector<size_t>& firstRows) const;
    // Room for `count` more byte ranges, numbered from the count before
    // (returned).
    size_t AddSlotsToJoin(size_t count);
    // The writer's wide rows' byte ranges become the table's, numbered
    // from `firstSlot` (room AddSlotsToJoin made); the writer keeps none.
    void JoinWide(RowWriter& writer, size_t firstSlot);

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
    // An entry: a word (4 bytes), then a byte per column. A short row's
    // word is where its first field starts and its bytes are the fields'
    // lengths. A wide row's first byte is kWideMark, a length no short row
    // has, and its word numbers the first of its slots: a head (the field
    // count, and whether a key follows), the key when it has one, then the
    // fields.
    static constexpr size_t kHeadBytes = 4;
    static constexpr uint8_t kWideMark = 0xFF;
    static_assert(kLongestShortField < kWideMark);
    static constexpr uint32_t kKeyedHead = 1;  // in a head slot's length
    static constexpr size_t kMaxSlots = 0xFFFFFFFFu;
    static constexpr size_t kMaxText = 0xFFFFFFFFu;

    static uint32_t wordOf(const uint8_t* entry) {
        uint32_t word;
        std::memcpy(&word, entry, sizeof word);
        return word;
    }
    static void setWord(uint8_t* entry, uint32_t word) { std::memcpy(entry, &word, sizeof word); }
    static bool isWide(const uint8_t* entry) { return entry[kHeadBytes] == kWideMark; }
    // A wide row's fields, and how many it has.
    const Slot* wideFieldsOf(const uint8_t* entry, uint32_t& count) const {
        const Slot* head = slots_.data() + wordOf(entry);
        count = head->start;
        return head + 1 + (head->length & kKeyedHead);
    }
    const uint8_t* entryAt(size_t row) const { return entries_.data() + row * stride_; }
    uint8_t* entryAt(size_t row) { return entries_.data() + row * stride_; }

    // The entry size, fixed by the first row: a length byte per column it
    // found.
    void fixLayout();
    uint8_t* newEntry(bool checked) {
        appendTicks(rowCount_, 1, checked);
        ++rowCount_;
        return entries_.Extend(stride_);
    }
    // A short row's entry.
    void writeShort(uint8_t* entry, const Slot* fields, uint32_t count) const {
        setWord(entry, fields[0].start);
        uint8_t* lengths = entry + kHeadBytes;
        uint32_t i = 0;
        for (; i < count; ++i) lengths[i] = static_cast<uint8_t>(fields[i].length);
        for (; i < width_; ++i) lengths[i] = 0;
    }
    // Whether the fields follow each other in the store, gap_ apart, each
    // short enough for its length byte.
    bool fitsShort(const Slot* fields, uint32_t count) const {
        if (count == 0 || count > width_) return false;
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
    // A wide row's head, key and fields appended to `into` as slots
    // (`width` fields, the ones past `count` empty), the entry naming them.
    static void appendWide(platform::PlainArray<Slot>& into, uint8_t* entry, const Slot* fields, uint32_t count,
                           uint32_t width, const Slot* key);
    // A short row made wide, its fields kept.
    void widen(uint8_t* entry);
    [[noreturn]] static void throwTooLarge();
    Slot storeText(const QString& text);
    QString textOf(Slot slot) const;

    // The ticks, a bit a row (none set past the last row).
    void setTick(size_t row, bool on) {
        const uint64_t bit = uint64_t{1} << (row % 64);
        ticks_[row / 64] = on ? ticks_[row / 64] | bit : ticks_[row / 64] & ~bit;
    }
    // Ticks for `rows` rows from row `from` (the rows before it).
    void appendTicks(size_t from, size_t rows, bool on);
    void keepTicks(size_t rows);

    std::vector<Column> columns_;
    size_t rowCount_ = 0;
    uint32_t width_ = 0;   // length bytes of a short row (0 until the first row)
    uint32_t stride_ = 0;  // bytes of an entry
    uint32_t gap_ = 0;
    platform::PlainArray<uint8_t> entries_;
    platform::PlainArray<uint64_t> ticks_;
    platform::PlainArray<Slot> slots_;
    QByteArray text_;
};

}  // namespace state
