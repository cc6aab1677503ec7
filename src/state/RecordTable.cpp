/*
 * Fills, edits, filters and sorts a table whose rows are fixed-size entries pointing into a shared
 * text store, directly or through a list of slots. The first row or reservation fixes the entry
 * size, so columns are best known by then. Entries name text and slots by number, not by address,
 * so rows can be moved by copying their entries while the stores stay put. Edits and removals
 * leave the old text and slots behind unused; Clear gives them back.
 */
#include "state/RecordTable.h"

#include "platform/memory/LargeBuffers.h"
#include "platform/runtime/VbError.h"

#include <algorithm>

namespace state {

namespace {
constexpr long kErrInvalidPropertyValue = 380;
}

void RecordTable::throwTooLarge() { throw platform::VbError(7, QStringLiteral("Out of memory")); }

// Three columns give entries of 4 + 3 = 7 bytes. A table without columns still gets one length
// byte, since that byte also carries the wide mark. Columns added later do not change the size.
void RecordTable::fixLayout() {
    if (stride_ != 0) return;
    width_ = static_cast<uint32_t>(std::max(ColumnCount(), 1));
    stride_ = static_cast<uint32_t>(kHeadBytes + width_);
}

void RecordTable::Reserve(qsizetype rows) {
    fixLayout();
    const size_t used = entries_.size();
    entries_.reserve(std::max(used, static_cast<size_t>(rows) * stride_));
    // Only the part past the rows already held is advised on.
    platform::AdviseHugePages(entries_.data() + used, entries_.capacity() - used);
    ticks_.reserve((static_cast<size_t>(rows) + 63) / 64);
}

// Sets single bits up to a word boundary, then whole words, then the rest. Ten ticked rows from
// row 60 set bits 60 to 63 of the first word, skip the middle loop and set rows 64 to 69 in the
// second.
void RecordTable::appendTicks(size_t from, size_t rows, bool on) {
    const size_t to = from + rows;
    ticks_.resize((to + 63) / 64);
    if (!on) return;  // new words are clear, and no bit past the last row is set
    size_t row = from;
    for (; row < to && row % 64 != 0; ++row) setTick(row, true);
    for (; row + 64 <= to; row += 64) ticks_[row / 64] = ~uint64_t{0};
    for (; row < to; ++row) setTick(row, true);
}

// Clears the bits past the last row as well: appendTicks counts on them being clear for unticked
// rows, and AnyUnchecked compares the last word whole.
void RecordTable::keepTicks(size_t rows) {
    ticks_.resize((rows + 63) / 64);
    if (rows % 64 != 0) ticks_[rows / 64] &= (uint64_t{1} << (rows % 64)) - 1;
}

// The fields and the key must not lie inside the array appended to, because its growth can move
// them while they are still to be read.
void RecordTable::appendWide(platform::PlainArray<Slot>& into, uint8_t* entry, const Slot* fields, uint32_t count,
                             uint32_t width, const Slot* key) {
    const size_t head = into.size();
    into.push_back(Slot{width, key ? kKeyedHead : 0});
    if (key) into.push_back(*key);
    Slot* out = into.Extend(width);
    std::copy(fields, fields + std::min(count, width), out);
    std::fill(out + std::min(count, width), out + width, Slot{});
    setWord(entry, static_cast<uint32_t>(head));
    entry[kHeadBytes] = kWideMark;
}

uint32_t RecordTable::wideWidth(uint32_t count) const {
    const size_t width = std::max<size_t>({count, static_cast<size_t>(ColumnCount()), 1});
    if (width > kMaxSlots) throwTooLarge();
    return static_cast<uint32_t>(width);
}

void RecordTable::addWideRow(const Slot* fields, uint32_t count, bool checked) {
    const uint32_t width = wideWidth(count);
    // The extra slot is the head. The check comes before newEntry, so a refused row is not left
    // half made.
    if (slots_.size() + width + 1 > kMaxSlots) throwTooLarge();
    appendWide(slots_, newEntry(checked), fields, count, width, nullptr);
}

void RecordTable::RowWriter::addWide(uint8_t* entry, const Slot* fields, uint32_t count) {
    // A reader gives at most a field per column; the fields it lacks are
    // empty without a slot of their own.
    const uint32_t width = std::max(count, 1u);
    if (slots_.size() + width + 1 > kMaxSlots) throwTooLarge();
    appendWide(slots_, entry, fields, count, width, nullptr);
    // nextEntry has already counted this row, so its index within the writer is one less.
    wideRows_.push_back(given_ - 1);
}

// Works out each start from the lengths before it: with a gap of 1, lengths 300 and 5 from 100
// give the ranges 100 to 399 and 401 to 405.
void RecordTable::RowWriter::addPlainWide(size_t start, const uint32_t* lengths, uint32_t count) {
    scratch_.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        scratch_[i] = Slot{static_cast<uint32_t>(start), lengths[i]};
        start += lengths[i] + table_->gap_;
    }
    AddRowFields(scratch_.data(), count, true);
}

// The rows count as present at once, before their entries are written; KeepRows cuts off those
// left unfilled.
void RecordTable::AddRowsToWrite(size_t rows) {
    fixLayout();
    entries_.Extend(rows * stride_);
    appendTicks(rowCount_, rows, true);
    rowCount_ += rows;
}

void RecordTable::KeepRows(size_t rows) {
    if (rows >= rowCount_) return;
    rowCount_ = rows;
    entries_.resize(rows * stride_);
    keepTicks(rows);
}

std::vector<size_t> RecordTable::WritingTurns(const std::vector<size_t>& firstRows) const {
    std::vector<const void*> starts;
    starts.reserve(firstRows.size());
    for (const size_t row : firstRows) starts.push_back(entries_.data() + row * stride_);
    return platform::HugePageTurns(starts);
}

// Growing can move the slots, so the room for all writers is made before joins run on other
// threads.
size_t RecordTable::AddSlotsToJoin(size_t count) {
    const size_t first = slots_.size();
    if (first + count > kMaxSlots) throwTooLarge();
    slots_.Extend(count);
    return first;
}

// A writer numbers its slots from 0, so each wide entry's word is raised by the place its block
// got: head 5 joined at 1000 becomes 1005.
void RecordTable::JoinWide(RowWriter& writer, size_t firstSlot) {
    if (writer.slots_.size() != 0)
        std::memcpy(slots_.data() + firstSlot, writer.slots_.data(), writer.slots_.size() * sizeof(Slot));
    const auto base = static_cast<uint32_t>(firstSlot);
    for (const size_t row : writer.wideRows_) {
        if (row >= writer.room_) break;
        uint8_t* entry = entryAt(writer.first_ + row);
        setWord(entry, wordOf(entry) + base);
    }
    writer.slots_ = {};
    writer.wideRows_ = {};
}

// The row is made wide even when its text is short, with an empty slot for each column there is
// now, so SetField can fill sub-items in place.
qsizetype RecordTable::AddRow(const QString& itemText, const QString& key) {
    fixLayout();
    const Slot keySlot = key.isEmpty() ? Slot{} : storeText(key);
    const Slot item = storeText(itemText);
    const uint32_t width = wideWidth(1);
    // Two slots beside the fields: the head and a possible key.
    if (slots_.size() + width + 2 > kMaxSlots) throwTooLarge();
    appendWide(slots_, newEntry(false), &item, 1, width, key.isEmpty() ? nullptr : &keySlot);
    return RowCount() - 1;
}

void RecordTable::widen(uint8_t* entry) {
    const uint8_t* lengths = entry + kHeadBytes;
    std::vector<Slot> fields(width_);
    size_t at = wordOf(entry);
    // An empty field still takes a gap. From 10 with a gap of 1, lengths 3, 0 and 2 put the fields
    // at 10, 14 and 15.
    for (uint32_t i = 0; i < width_; ++i) {
        if (lengths[i] != 0) fields[i] = Slot{static_cast<uint32_t>(at), lengths[i]};
        at += lengths[i] + gap_;
    }
    if (slots_.size() + width_ + 1 > kMaxSlots) throwTooLarge();
    appendWide(slots_, entry, fields.data(), width_, width_, nullptr);
}

void RecordTable::SetField(qsizetype row, int field, const QString& text) {
    if (field < 0 || (field > 0 && field >= ColumnCount()))
        throw platform::VbError(kErrInvalidPropertyValue, QStringLiteral("Invalid property value"));
    uint8_t* entry = entryAt(static_cast<size_t>(row));
    if (!isWide(entry)) widen(entry);
    uint32_t count = 0;
    const Slot* fields = wideFieldsOf(entry, count);
    if (static_cast<uint32_t>(field) >= count) {
        // Columns were added after the row, or the reader kept only the
        // fields it found: the row moves to the end with room for them.
        const uint32_t width = wideWidth(static_cast<uint32_t>(field) + 1);
        if (slots_.size() + width + 2 > kMaxSlots) throwTooLarge();
        const Slot* head = slots_.data() + wordOf(entry);
        const bool keyed = head->length & kKeyedHead;
        const Slot key = keyed ? head[1] : Slot{};
        // Fields and key are copied out first, since appendWide grows the very array they lie in.
        const std::vector<Slot> kept(fields, fields + count);
        appendWide(slots_, entry, kept.data(), count, width, keyed ? &key : nullptr);
        fields = wideFieldsOf(entry, count);
    }
    // storeText touches only the text store, so the fields pointer still holds; if it throws, the
    // field keeps its old text.
    const Slot slot = storeText(text);
    slots_[static_cast<size_t>(fields - slots_.data()) + static_cast<size_t>(field)] = slot;
}

QString RecordTable::Field(qsizetype row, int field) const {
    const std::string_view bytes = FieldBytes(row, field);
    if (bytes.empty()) return QString();
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A key forces the wide form, so a short row has none.
QString RecordTable::Key(qsizetype row) const {
    const uint8_t* entry = entryAt(static_cast<size_t>(row));
    if (!isWide(entry)) return QString();
    const Slot* head = slots_.data() + wordOf(entry);
    return head->length & kKeyedHead ? textOf(head[1]) : QString();
}

void RecordTable::RemoveRow(qsizetype row) {
    const auto r = static_cast<size_t>(row);
    uint8_t* entry = entryAt(r);
    const uint8_t* end = entries_.data() + entries_.size();
    std::memmove(entry, entry + stride_, static_cast<size_t>(end - entry) - stride_);
    entries_.resize(entries_.size() - stride_);
    // The ticks after the row move down a bit.
    const size_t words = ticks_.size();
    const size_t at = r / 64;
    const uint64_t below = (uint64_t{1} << (r % 64)) - 1;
    const uint64_t next = at + 1 < words ? ticks_[at + 1] : 0;
    // Bits below the row stay, those above move down one, and the next word's first bit fills bit
    // 63. Removing row 2 from ticks 1101 (row 0 rightmost) leaves 101.
    ticks_[at] = (ticks_[at] & below) | ((ticks_[at] >> 1) & ~below) | (next << 63);
    for (size_t w = at + 1; w < words; ++w) ticks_[w] = (ticks_[w] >> 1) | (w + 1 < words ? ticks_[w + 1] << 63 : 0);
    --rowCount_;
    keepTicks(rowCount_);
}

void RecordTable::RemoveUncheckedRows() {
    size_t kept = 0;
    for (size_t row = 0; row < rowCount_; ++row) {
        if (!Checked(static_cast<qsizetype>(row))) continue;
        // Kept rows never overtake the row being read, so packing in place is sound; the ticks are
        // still the old ones until the loop ends.
        if (kept != row) std::memcpy(entryAt(kept), entryAt(row), stride_);
        ++kept;
    }
    rowCount_ = kept;
    entries_.resize(kept * stride_);
    ticks_.clear();
    appendTicks(0, kept, true);
}

// Full words must be all ones; with 70 rows the second word must equal 63, its six lowest bits.
bool RecordTable::AnyUnchecked() const {
    for (size_t w = 0; w < rowCount_ / 64; ++w)
        if (ticks_[w] != ~uint64_t{0}) return true;
    const size_t rest = rowCount_ % 64;
    return rest != 0 && ticks_[rowCount_ / 64] != (uint64_t{1} << rest) - 1;
}

// Each key is decoded once, not at every comparison. order[k] is the old row that goes to place k,
// and entries and ticks are both rebuilt from it.
void RecordTable::SortByField(int field) {
    std::vector<QString> keys;
    keys.reserve(rowCount_);
    for (qsizetype i = 0; i < RowCount(); ++i) keys.push_back(Field(i, field));
    std::vector<size_t> order(rowCount_);
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return keys[a].compare(keys[b], Qt::CaseInsensitive) < 0;
    });
    platform::PlainArray<uint8_t> sorted;
    sorted.reserve(entries_.size());
    platform::PlainArray<uint64_t> ticks;
    ticks.resize(ticks_.size());
    for (size_t k = 0; k < order.size(); ++k) {
        std::memcpy(sorted.Extend(stride_), entryAt(order[k]), stride_);
        if (Checked(static_cast<qsizetype>(order[k]))) ticks[k / 64] |= uint64_t{1} << (k % 64);
    }
    entries_ = std::move(sorted);
    ticks_ = std::move(ticks);
}

void RecordTable::Clear() {
    entries_ = {};
    ticks_ = {};
    slots_ = {};
    rowCount_ = 0;
    columns_ = {};
    text_ = QByteArray();
    // A zero stride lets the next first row fix the layout anew; the field gap has to be set again
    // too.
    width_ = stride_ = gap_ = 0;
}

void RecordTable::AdoptText(QByteArray bytes) { text_ = std::move(bytes); }

// Covers the unused tail as it stands at the call, so Reserve comes first.
platform::PagesFaultedAhead RecordTable::FaultInReserve() {
    return platform::PagesFaultedAhead({{entries_.data() + entries_.size(), entries_.capacity() - entries_.size()}});
}

RecordTable::Slot RecordTable::storeText(const QString& text) {
    if (text.isEmpty()) return {};
    const QByteArray utf8 = text.toUtf8();
    // Summed in 64 bits, as starts and lengths are kept in 32 and text beyond that could not be
    // named.
    if (static_cast<quint64>(text_.size()) + static_cast<quint64>(utf8.size()) > kMaxText) throwTooLarge();
    const Slot slot{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(utf8.size())};
    text_.append(utf8);
    return slot;
}

QString RecordTable::textOf(Slot slot) const {
    if (slot.length == 0) return QString();
    return QString::fromUtf8(text_.constData() + slot.start, slot.length);
}

}  // namespace state
